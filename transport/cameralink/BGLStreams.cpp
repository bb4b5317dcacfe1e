#include "BGLStreams.h"

namespace bellgate {

namespace {
constexpr std::uint32_t kInitCommandAck = 2;
constexpr std::uint32_t kInitEventAck = 4;
constexpr std::uint32_t kInitFail = 5;
constexpr std::uint32_t kOperationResponse = 7;
constexpr std::uint32_t kEvent = 8;
constexpr std::uint32_t kStartData = 9;
constexpr std::uint32_t kData = 10;
constexpr std::uint32_t kEndData = 12;
constexpr std::uint32_t kProbeRequest = 13;

[[noreturn]] void illegalLength()
{
    throw BGLException("IllegalPtpIpLengthException", "Detected illegal length in data packet.");
}
} // namespace

std::uint32_t readLE32(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t readLE16(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }

BGLBaseStream::BGLBaseStream(std::shared_ptr<platform::net::TcpStream> stream)
    : streamManager_(std::make_unique<BGLStreamManager>(std::move(stream), this))
{
}

BGLBaseStream::~BGLBaseStream() { streamManager_->close(); }

void BGLInputStream::receive(Bytes bytes)
{
    // Bytes accumulate in place, so a large packet arriving in many reads is not copied again and again.
    Bytes buffer = std::move(dataFragment_);
    dataFragment_.clear();
    if (buffer.empty())
        buffer = std::move(bytes);
    else
        buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    std::size_t offset = 0;
    for (;;) {
        const std::size_t left = buffer.size() - offset;
        if (left >= 8) {
            const std::uint32_t length = readLE32(buffer, offset);
            // A length under the 8-byte header cannot be framed; a huge one would
            // make us wait for gigabytes that never come.
            if (length < 8 || length > kMaxPacketLength)
                illegalLength();
            if (left >= length) {
                const Bytes packet(buffer.begin() + std::ptrdiff_t(offset),
                                   buffer.begin() + std::ptrdiff_t(offset + length));
                offset += length;
                classify(readLE32(packet, 4), packet);
                if (!pushback_.empty()) {
                    Bytes rest = std::move(pushback_);
                    pushback_.clear();
                    rest.insert(rest.end(), buffer.begin() + std::ptrdiff_t(offset), buffer.end());
                    buffer = std::move(rest);
                    offset = 0;
                }
                continue;
            }
        }
        buffer.erase(buffer.begin(), buffer.begin() + std::ptrdiff_t(offset));
        dataFragment_ = std::move(buffer);
        return;
    }
}

BGLCommandInputStream::BGLCommandInputStream(std::shared_ptr<platform::net::TcpStream> stream,
                                             BGLCommandInputStreamDelegate* delegate)
    : BGLInputStream(std::move(stream)), delegate_(delegate)
{
}

void BGLCommandInputStream::classify(std::uint32_t type, const Bytes& packet)
{
    switch (type) {
    case kInitCommandAck:
        if (packet.size() < 12)
            illegalLength();
        delegate_->commandInputDidReceiveInitCommandAck(*this, std::int32_t(readLE32(packet, 8)));
        break;
    case kInitFail:
        delegate_->commandInputDidReceiveInitFail(*this);
        break;
    case kOperationResponse:
        delegate_->commandInputDidReceiveCommandResponse(*this, packet, dataPhaseBuffer_);
        break;
    case kStartData:
        if (packet.size() < 20)
            illegalLength();
        dataPhaseBuffer_.reset();
        dataPhaseLength_ = readLE32(packet, 12) | std::uint64_t(readLE32(packet, 16)) << 32;
        if (dataPhaseLength_ > kMaxDataPhase)
            illegalLength();
        break;
    case kData:
    case kEndData:
        appendData(packet);
        break;
    default:
        break;
    }
}

void BGLCommandInputStream::appendData(const Bytes& packet)
{
    if (packet.size() <= 12)
        return;
    if (!dataPhaseBuffer_)
        dataPhaseBuffer_.emplace();
    Bytes& buffer = *dataPhaseBuffer_;
    buffer.insert(buffer.end(), packet.begin() + 12, packet.end());
    if (dataPhaseLength_ == 0) {
        // Data without Start Data: keep it, within the bound.
        if (buffer.size() > kMaxDataPhase)
            illegalLength();
        return;
    }
    if (buffer.size() > dataPhaseLength_) {
        // Bytes past the announced total start further packets; they leave the
        // buffer so that they are framed once only.
        pushback_.assign(buffer.begin() + std::ptrdiff_t(dataPhaseLength_), buffer.end());
        buffer.resize(dataPhaseLength_);
    }
}

void BGLCommandInputStream::streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e)
{
    delegate_->commandInputDidReceiveError(*this, e);
}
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

BGLEventInputStream::BGLEventInputStream(std::shared_ptr<platform::net::TcpStream> stream,
                                         BGLEventInputStreamDelegate* delegate)
    : BGLInputStream(std::move(stream)), delegate_(delegate)
{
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
void BGLEventInputStream::streamManagerDidDetectEol(BGLStreamManager&) { delegate_->eventInputDidDetectEol(*this); }
void BGLEventInputStream::streamManagerDidOpenCompleted(BGLStreamManager&) { delegate_->eventInputOpenCompleted(*this); }
void BGLEventInputStream::streamManagerDidHasBytesAvailable(BGLStreamManager&)
{
    delegate_->eventInputHasBytesAvailable(*this);
}

BGLCommandOutputStream::BGLCommandOutputStream(std::shared_ptr<platform::net::TcpStream> stream,
                                               BGLOutputStreamDelegate* delegate)
    : BGLBaseStream(std::move(stream)), delegate_(delegate)
{
}
void BGLCommandOutputStream::streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e)
{
    delegate_->commandOutputDidReceiveError(*this, e);
}
void BGLCommandOutputStream::streamManagerDidDetectEol(BGLStreamManager&) { delegate_->commandOutputDidDetectEol(*this); }
void BGLCommandOutputStream::streamManagerDidOpenCompleted(BGLStreamManager&)
{
    delegate_->commandOutputOpenCompleted(*this);
}
void BGLCommandOutputStream::streamManagerDidWriteCompleted(BGLStreamManager&)
{
    delegate_->commandOutputWriteCompleted(*this);
}

BGLEventOutputStream::BGLEventOutputStream(std::shared_ptr<platform::net::TcpStream> stream,
                                           BGLOutputStreamDelegate* delegate)
    : BGLBaseStream(std::move(stream)), delegate_(delegate)
{
}
void BGLEventOutputStream::streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e)
{
    delegate_->eventOutputDidReceiveError(*this, e);
}
void BGLEventOutputStream::streamManagerDidDetectEol(BGLStreamManager&) { delegate_->eventOutputDidDetectEol(*this); }
void BGLEventOutputStream::streamManagerDidOpenCompleted(BGLStreamManager&) { delegate_->eventOutputOpenCompleted(*this); }
void BGLEventOutputStream::streamManagerDidWriteCompleted(BGLStreamManager&)
{
    delegate_->eventOutputWriteCompleted(*this);
}

} // namespace bellgate
