/*
 * Splits the bytes of a PTP-IP connection into packets and hands them to a delegate. The stream
 * manager calls streamManagerPull(), which feeds consume(); that loop keeps its place in members,
 * so a packet may arrive in pieces over several turns. Small packets go whole to classify(), while
 * the payload of Data and End Data flows into the data phase buffer or the caller's sink. A
 * transaction must be opened with resetDataPhase() before its packets are taken, and its response
 * closes it. The output side does no framing and passes on stream events by role.
 */
#include "BGLStreams.h"

#include <climits>
#include <cstdint>
#include <span>
#include <variant>

#include "ptp/ByteReader.h"
#include "ptp/PtpIpPacket.h"

namespace bellgate {

namespace {
// Plain integers, so that they compare with the type field of a header and serve as case labels.
constexpr std::uint32_t kInitCommandAck = std::uint32_t(solvane::ptp::PtpIpPacketType::InitCommandAck);
constexpr std::uint32_t kInitEventAck = std::uint32_t(solvane::ptp::PtpIpPacketType::InitEventAck);
constexpr std::uint32_t kInitFail = std::uint32_t(solvane::ptp::PtpIpPacketType::InitFail);
constexpr std::uint32_t kOperationResponse = std::uint32_t(solvane::ptp::PtpIpPacketType::OperationResponse);
constexpr std::uint32_t kEvent = std::uint32_t(solvane::ptp::PtpIpPacketType::Event);
constexpr std::uint32_t kStartData = std::uint32_t(solvane::ptp::PtpIpPacketType::StartData);
constexpr std::uint32_t kData = std::uint32_t(solvane::ptp::PtpIpPacketType::Data);
constexpr std::uint32_t kEndData = std::uint32_t(solvane::ptp::PtpIpPacketType::EndData);
constexpr std::uint32_t kProbeRequest = std::uint32_t(solvane::ptp::PtpIpPacketType::ProbeRequest);

namespace ptp = solvane::ptp;

// A u32 field of a packet head, read through the codec (0 past the end).
std::uint32_t u32At(const Bytes& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    ptp::ByteReader(std::span(bytes).subspan(std::min(at, bytes.size()))).read(value);
    return value;
}

template <class Packet>
std::optional<Packet> decodeAs(const Bytes& packet)
{
    auto decoded = ptp::decodePtpIpPacket(packet);
    if (!decoded.ok())
        return std::nullopt;
    if (auto* typed = std::get_if<Packet>(&decoded.value))
        return std::move(*typed);
    return std::nullopt;
}

[[noreturn]] void illegalLength()
{
    throw BGLException("IllegalPtpIpLengthException", "Detected illegal length in data packet.");
}
} // namespace

// The manager gets this object before the derived parts exist; its constructor just stores the
// pointer and sets the handler, and calls no delegate method.
BGLBaseStream::BGLBaseStream(std::shared_ptr<BGLByteStream> stream)
    : streamManager_(std::make_unique<BGLStreamManager>(std::move(stream), this))
{
}

BGLBaseStream::BGLBaseStream(std::shared_ptr<platform::net::TcpStream> stream)
    : BGLBaseStream(bglTcpStream(std::move(stream)))
{
}

// The derived parts are gone by now, so no delegate call may follow; close() takes the handler
// away first.
BGLBaseStream::~BGLBaseStream() { streamManager_->close(); }

BGLPullResult BGLInputStream::streamManagerPull(BGLStreamManager& manager)
{
    BGLPullResult result;
    // One read takes what the socket holds and the framing's small pieces are
    // served from it; a payload wanted whole is read straight into its buffer.
    // A read that comes back short has emptied the socket, so the turn ends
    // without asking again: the watch reports the next bytes.
    std::size_t at = 0;
    // Both positions last for one turn, so readAhead_ must be used up before returning; bytes left
    // in it would be lost and the framing would lose its place.
    std::size_t held = 0;
    bool emptied = false;
    const auto read = [&](std::uint8_t* buffer, std::size_t n) -> std::size_t {
        if (at == held) {
            if (emptied || result.ended)
                return 0;
            // A large read goes past readAhead_, but only when that is used up, or later bytes
            // would overtake earlier ones.
            if (n >= kReadAheadBytes) {
                const std::size_t got = manager.readSome(buffer, n, result.ended);
                emptied = got < n;
                return got;
            }
            readAhead_.resize(kReadAheadBytes);
            at = 0;
            held = manager.readSome(readAhead_.data(), kReadAheadBytes, result.ended);
            emptied = held < kReadAheadBytes;
        }
        const std::size_t got = std::min(n, held - at);
        std::copy_n(readAhead_.data() + at, got, buffer);
        at += got;
        return got;
    };
    std::weak_ptr<bool> alive = alive_;
    result.taken = consume(read, kReadSliceBytes, kReadSlicePackets);
    // Bytes already read are framed in this turn even past its budgets: no
    // readiness report would come for them.
    while (alive.lock() && at < held) {
        // The budget is exactly what is held: with held 100 and at 60 it is 40, so this pass does
        // not touch the socket again.
        const std::size_t taken = consume(read, held - at, INT_MAX);
        if (taken == 0)
            break;
        result.taken += taken;
    }
    return result;
}

// Feeds bytes that did not come through the manager to the same framing. The reader returns 0 when
// they run out, which ends consume(); a packet cut off there is continued by the next call.
void BGLInputStream::receive(const Bytes& bytes)
{
    std::size_t at = 0;
    consume(
        [&bytes, &at](std::uint8_t* buffer, std::size_t n) {
            n = std::min(n, bytes.size() - at);
            std::copy_n(bytes.begin() + std::ptrdiff_t(at), n, buffer);
            at += n;
            return n;
        },
        SIZE_MAX, INT_MAX);
}

// The members tell what the next bytes are, tested in this order: rest of a payload, bytes to
// skip, a payload announced but not begun, a packet head. A Data packet of length 112 is read as 8
// header bytes, which set headNeeded_ to 12, then 4 more for the transaction id, then 1 byte that
// starts the payload and leaves payloadLeft_ at 99. The result is the number of bytes taken,
// including those dropped.
std::size_t BGLInputStream::consume(const ReadFunction& read, std::size_t byteBudget, int packetBudget)
{
    std::weak_ptr<bool> alive = alive_;
    std::size_t taken = 0;
    std::uint8_t scratch[4096];
    while (taken < byteBudget && packetBudget > 0) {
        const std::size_t room = byteBudget - taken;
        if (payloadLeft_ > 0) {
            // The lock spans choosing the target, reading and counting, so an owner that takes the
            // sink's mutex cannot get in between.
            const auto guard = lockPayload();
            const std::span<std::uint8_t> target = payloadTarget(std::min(payloadLeft_, room));
            const bool kept = !target.empty();
            const std::size_t got = kept ? read(target.data(), target.size())
                                         : read(scratch, std::min({payloadLeft_, room, sizeof scratch}));
            // Called for 0 bytes too: payloadTarget() may have grown the buffer for this read, and
            // this cuts it back.
            payloadWritten(got, kept);
            if (got == 0)
                break;
            taken += got;
            payloadLeft_ -= got;
            continue;
        }
        if (skipLeft_ > 0) {
            const std::size_t got = read(scratch, std::min({skipLeft_, room, sizeof scratch}));
            if (got == 0)
                break;
            taken += got;
            skipLeft_ -= got;
            continue;
        }
        if (payloadPending_) {
            // The payload starts only once its first byte is here, so an announced
            // packet shows as its 12-byte head until then.
            std::uint8_t first = 0;
            if (read(&first, 1) == 0)
                break;
            ++taken;
            // A packet with a payload counts against the packet budget as it begins; its later
            // pieces cost bytes only.
            --packetBudget;
            payloadPending_ = false;
            // The length includes the 12 bytes already in head_, so 112 leaves 100. The head is
            // cleared after the call because beginPayload() reads the transaction id from it.
            payloadLeft_ = beginPayload(headType_, head_, u32At(head_, 0) - 12);
            head_.clear();
            headNeeded_ = 8;
            if (payloadLeft_ == 0) {
                head_.push_back(first);
                continue;
            }
            const auto guard = lockPayload();
            const std::span<std::uint8_t> target = payloadTarget(1);
            if (!target.empty())
                target[0] = first;
            payloadWritten(1, !target.empty());
            --payloadLeft_;
            continue;
        }
        if (head_.size() < headNeeded_) {
            // The packet grows by what came: its announced length is the
            // camera's word only, and making room for it on every piece would
            // zero up to 64 MiB for each few bytes that arrive.
            const std::size_t got = read(scratch, std::min({headNeeded_ - head_.size(), room, sizeof scratch}));
            head_.insert(head_.end(), scratch, scratch + got);
            if (got == 0)
                break;
            taken += got;
            if (head_.size() < headNeeded_)
                continue;
        }
        // headNeeded_ is 8 while a header is awaited. A known packet of just 8 bytes keeps that
        // value and falls through to classify() complete.
        if (headNeeded_ == 8) {
            const auto header = ptp::decodePtpIpHeader(head_);
            const std::uint32_t length = header->length;
            // A length under the 8-byte header cannot be framed; a huge one would
            // make us wait for gigabytes that never come.
            if (!header || length > std::max(kMaxPacketLength, maxPacketLength(header->type)))
                illegalLength();
            headType_ = header->type;
            if (length > 8 && !knowsType(headType_)) {
                // Nothing reads an unknown packet: its bytes pass without being kept.
                skipLeft_ = length - 8;
                head_.clear();
                --packetBudget;
                continue;
            }
            if (length > maxPacketLength(headType_))
                illegalLength();
            // A Data packet of exactly 12 bytes has no payload and is handled as a whole packet.
            const bool streamed = streamsPayload(headType_) && length > 12;
            headNeeded_ = streamed ? 12 : length;
            if (head_.size() < headNeeded_)
                continue;
        }
        if (streamsPayload(headType_) && head_.size() == 12 && u32At(head_, 0) > 12) {
            payloadPending_ = true;
            continue;
        }
        --packetBudget;
        // The framing is set for the next packet before classify() runs, as the delegate may
        // destroy this object or the call may throw.
        Bytes packet = std::move(head_);
        head_.clear();
        headNeeded_ = 8;
        classify(headType_, packet);
        if (!alive.lock())
            return taken;
    }
    return taken;
}

BGLCommandInputStream::BGLCommandInputStream(std::shared_ptr<BGLByteStream> stream,
                                             BGLCommandInputStreamDelegate* delegate)
    : BGLInputStream(std::move(stream)), delegate_(delegate)
{
}

BGLCommandInputStream::BGLCommandInputStream(std::shared_ptr<platform::net::TcpStream> stream,
                                             BGLCommandInputStreamDelegate* delegate)
    : BGLCommandInputStream(bglTcpStream(std::move(stream)), delegate)
{
}

// Opens a transaction and clears what the last one left. Call it before the request goes out:
// while no transaction is open, responses and Start Data are ignored. Without a transaction id,
// packets of any transaction are accepted.
void BGLCommandInputStream::resetDataPhase(std::optional<std::uint32_t> transaction, std::uint64_t limit,
                                           std::shared_ptr<BGLDataSink> sink)
{
    sink_ = std::move(sink);
    if (sink_) {
        const std::lock_guard guard(sink_->mutex);
        sink_->written = sink_->received = 0;
    }
    dataPhaseBuffer_.reset();
    dataPhaseLength_ = 0;
    dataPhaseReceived_ = 0;
    dataPhaseAnnounced_ = false;
    setDataPhaseLimit(limit);
    expectedTransaction_ = transaction;
    transactionOpen_ = true;
}

void BGLCommandInputStream::parseRawData(const Bytes& data)
{
    if (!dataPhaseBuffer_)
        dataPhaseBuffer_.emplace();
    dataPhaseBuffer_->insert(dataPhaseBuffer_->end(), data.begin(), data.end());
}

// Later responses and Start Data are ignored, and payloads that begin later are dropped, until
// resetDataPhase() opens the next transaction.
void BGLCommandInputStream::endTransaction()
{
    transactionOpen_ = false;
    sink_.reset();
}

// The id stands at 8 in a data packet's head and at 10 in a response, after the two-byte code. A
// packet too short to hold it does not match an expected id.
bool BGLCommandInputStream::ofThisTransaction(const Bytes& packet, std::size_t at) const
{
    return !expectedTransaction_ || (packet.size() >= at + 4 && u32At(packet, at) == *expectedTransaction_);
}

// A longer packet of a type missing here is skipped by consume() and does not reach classify(), so
// a new case there needs an entry here too.
bool BGLCommandInputStream::knowsType(std::uint32_t type) const
{
    switch (type) {
    case kInitCommandAck:
    case kInitFail:
    case kOperationResponse:
    case kStartData:
    case kData:
    case kEndData:
        return true;
    default:
        return false;
    }
}

bool BGLCommandInputStream::streamsPayload(std::uint32_t type) const { return type == kData || type == kEndData; }

std::uint32_t BGLCommandInputStream::maxPacketLength(std::uint32_t type) const
{
    // End Data streams into the phase, which its announced total bounds.
    return type == kEndData ? UINT32_MAX : kMaxPacketLength;
}

void BGLCommandInputStream::classify(std::uint32_t type, const Bytes& packet)
{
    switch (type) {
    case kInitCommandAck: {
        const auto ack = decodeAs<ptp::InitCommandAck>(packet);
        if (!ack)
            illegalLength();
        peerGuid_ = ack->guid;
        delegate_->commandInputDidReceiveInitCommandAck(*this, std::int32_t(ack->connectionNumber));
        break;
    }
    case kInitFail:
        delegate_->commandInputDidReceiveInitFail(*this);
        break;
    case kOperationResponse: {
        // An answer to another transaction (a late one, or a camera's stray) is
        // not ours; one too short to name its transaction is, and fails where it is read.
        if (!transactionOpen_ || (packet.size() >= 14 && !ofThisTransaction(packet, 10)))
            break;
        std::optional<Bytes> data = std::move(dataPhaseBuffer_);
        // Moving out of an optional leaves it holding an emptied value; the reset makes it absent
        // for the next transaction.
        dataPhaseBuffer_.reset();
        // The response ends the transaction: its caller may take its buffer
        // back at once, so data that still comes is dropped, never written.
        endTransaction();
        // Comes last, since the delegate may open the next transaction at once, and clearing the
        // state after that would undo it.
        delegate_->commandInputDidReceiveCommandResponse(*this, packet, std::move(data));
        break;
    }
    case kStartData: {
        const auto start = decodeAs<ptp::StartData>(packet);
        if (!start)
            illegalLength();
        if (!transactionOpen_ || (expectedTransaction_ && start->transactionId != *expectedTransaction_))
            break;
        // A second Start Data in one transaction begins the phase anew and discards what was
        // buffered.
        dataPhaseBuffer_.reset();
        dataPhaseReceived_ = 0;
        dataPhaseLength_ = start->totalLength;
        dataPhaseAnnounced_ = true;
        // The whole phase lands in one buffer, sized once from the announced total.
        if (sink_) {
            const std::lock_guard guard(sink_->mutex);
            sink_->written = 0;
            sink_->received = 0;
        } else if (dataPhaseLength_ > 0) {
            // With a total of 0 no buffer is made, so the answer has no data. The reserve is
            // capped by the limit: a total of 1000 with a limit of 400 reserves 400.
            dataPhaseBuffer_.emplace();
            dataPhaseBuffer_->reserve(std::size_t(std::min(dataPhaseLength_, dataPhaseLimit_)));
        }
        break;
    }
    default:
        break; // Data and End Data without payload carry nothing
    }
}

std::size_t BGLCommandInputStream::beginPayload(std::uint32_t, const Bytes& head, std::size_t payload)
{
    // Decided once per packet, so that the later pieces, which carry no id, follow the same
    // choice.
    dropPayload_ = !transactionOpen_ || !ofThisTransaction(head, 8);
    // A total of UINT64_MAX means that the length is not known in advance, so there is no end to
    // check against.
    if (dropPayload_ || !dataPhaseAnnounced_ || dataPhaseLength_ == UINT64_MAX)
        return payload;
    // The phase ends at its announced length: a packet that carries more is
    // no data and no packets either (a response hidden in it would be taken
    // as the answer), so the camera has broken the framing.
    const std::uint64_t left = dataPhaseLength_ - std::min(dataPhaseLength_, dataPhaseReceived_);
    // With dataPhaseLength_ 100 and dataPhaseReceived_ 60, a payload of 40 passes and one of 41
    // throws.
    if (payload > left)
        throw BGLException("IllegalPtpIpLengthException", "The data phase ran past its announced length.",
                           {{"description", "The data phase ran past its announced length."}});
    return payload;
}

std::unique_lock<std::mutex> BGLCommandInputStream::lockPayload()
{
    return sink_ ? std::unique_lock(sink_->mutex) : std::unique_lock<std::mutex>();
}

std::span<std::uint8_t> BGLCommandInputStream::payloadTarget(std::size_t n)
{
    if (dropPayload_)
        return {};
    if (!dataPhaseAnnounced_ && dataPhaseReceived_ + n > dataPhaseLimit_)
        illegalLength(); // data without Start Data: kept only within the bound
    // A full sink gives an empty span, which makes consume() read the rest into its scratch buffer
    // instead of past the capacity.
    if (sink_)
        return {sink_->data + sink_->written, std::min(n, sink_->capacity - sink_->written)};
    if (!dataPhaseBuffer_)
        dataPhaseBuffer_.emplace();
    Bytes& buffer = *dataPhaseBuffer_;
    // More than the caller can take is read and dropped.
    const std::size_t room = std::size_t(dataPhaseLimit_ - std::min<std::uint64_t>(dataPhaseLimit_, buffer.size()));
    // With a limit of 10, 8 bytes held and 5 wanted, the span covers 2; the next call gives an
    // empty one and the other 3 are dropped. targetAt_ keeps the old end for payloadWritten().
    targetAt_ = buffer.size();
    buffer.resize(targetAt_ + std::min(n, room));
    return {buffer.data() + targetAt_, buffer.size() - targetAt_};
}

void BGLCommandInputStream::payloadWritten(std::size_t n, bool kept)
{
    dataPhaseReceived_ += n;
    if (sink_) {
        sink_->written += kept ? n : 0;
        sink_->received += n;
    } else if (kept) {
        // The buffer was grown for the whole request: if it went from 8 to 10 and just 1 byte was
        // read, it is cut to 9.
        dataPhaseBuffer_->resize(targetAt_ + n);
    }
}

void BGLCommandInputStream::streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e)
{
    delegate_->commandInputDidReceiveError(*this, e);
}
// Framing violations and failed reads thrown during a pull arrive here. The manager does not close
// the stream for them, so that is left to the delegate.
void BGLCommandInputStream::streamManagerDidReceiveException(BGLStreamManager&, const BGLError& e)
{
    delegate_->commandInputDidReceiveException(*this, e);
}
void BGLCommandInputStream::streamManagerDidDetectEol(BGLStreamManager&) { delegate_->commandInputDidDetectEol(*this); }
void BGLCommandInputStream::streamManagerDidOpenCompleted(BGLStreamManager&)
{
    delegate_->commandInputOpenCompleted(*this);
}
void BGLCommandInputStream::streamManagerDidHasBytesAvailable(BGLStreamManager&)
{
    delegate_->commandInputHasBytesAvailable(*this);
}

BGLEventInputStream::BGLEventInputStream(std::shared_ptr<BGLByteStream> stream,
                                         BGLEventInputStreamDelegate* delegate)
    : BGLInputStream(std::move(stream)), delegate_(delegate)
{
}

BGLEventInputStream::BGLEventInputStream(std::shared_ptr<platform::net::TcpStream> stream,
                                         BGLEventInputStreamDelegate* delegate)
    : BGLEventInputStream(bglTcpStream(std::move(stream)), delegate)
{
}

// Other types, such as a command response on this connection, are skipped by consume() without
// being kept.
bool BGLEventInputStream::knowsType(std::uint32_t type) const
{
    return type == kInitEventAck || type == kInitFail || type == kEvent || type == kProbeRequest;
}

void BGLEventInputStream::classify(std::uint32_t type, const Bytes& packet)
{
    switch (type) {
    case kInitEventAck:
        delegate_->eventInputDidReceiveInitEventAck(*this);
        break;
    case kInitFail:
        delegate_->eventInputDidReceiveInitFail(*this);
        break;
    case kEvent:
        delegate_->eventInputDidReceiveEvent(*this, packet);
        break;
    case kProbeRequest:
        delegate_->eventInputDidReceiveProbeRequest(*this);
        break;
    default:
        break;
    }
}

void BGLEventInputStream::streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e)
{
    delegate_->eventInputDidReceiveError(*this, e);
}
void BGLEventInputStream::streamManagerDidReceiveException(BGLStreamManager&, const BGLError& e)
{
    delegate_->eventInputDidReceiveException(*this, e);
}
void BGLEventInputStream::streamManagerDidDetectEol(BGLStreamManager&) { delegate_->eventInputDidDetectEol(*this); }
void BGLEventInputStream::streamManagerDidOpenCompleted(BGLStreamManager&) { delegate_->eventInputOpenCompleted(*this); }
void BGLEventInputStream::streamManagerDidHasBytesAvailable(BGLStreamManager&)
{
    delegate_->eventInputHasBytesAvailable(*this);
}

BGLOutputStream::BGLOutputStream(std::shared_ptr<BGLByteStream> stream, BGLOutputStreamDelegate* delegate, Role role)
    : BGLBaseStream(std::move(stream)), delegate_(delegate), role_(role)
{
}

BGLOutputStream::BGLOutputStream(std::shared_ptr<platform::net::TcpStream> stream, BGLOutputStreamDelegate* delegate,
                                 Role role)
    : BGLOutputStream(bglTcpStream(std::move(stream)), delegate, role)
{
}
// One delegate interface serves both connections, so the role given at construction picks the
// method.
void BGLOutputStream::streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e)
{
    if (role_ == Role::command)
        delegate_->commandOutputDidReceiveError(*this, e);
    else
        delegate_->eventOutputDidReceiveError(*this, e);
}
void BGLOutputStream::streamManagerDidDetectEol(BGLStreamManager&)
{
    if (role_ == Role::command)
        delegate_->commandOutputDidDetectEol(*this);
    else
        delegate_->eventOutputDidDetectEol(*this);
}
void BGLOutputStream::streamManagerDidOpenCompleted(BGLStreamManager&)
{
    if (role_ == Role::command)
        delegate_->commandOutputOpenCompleted(*this);
    else
        delegate_->eventOutputOpenCompleted(*this);
}
// Comes from the stream's report of free space and names no block; pendingOutput() of the manager
// tells how much is still waiting.
void BGLOutputStream::streamManagerDidWriteCompleted(BGLStreamManager&)
{
    if (role_ == Role::command)
        delegate_->commandOutputWriteCompleted(*this);
    else
        delegate_->eventOutputWriteCompleted(*this);
}

} // namespace bellgate
