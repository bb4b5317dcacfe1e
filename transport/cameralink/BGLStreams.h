#pragma once

#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <span>

#include "BGLStreamManager.h"
#include "ptp/Guid.h"

namespace bellgate {

class BGLCommandInputStream;
class BGLEventInputStream;
class BGLOutputStream;
using BGLCommandOutputStream = BGLOutputStream;
using BGLEventOutputStream = BGLOutputStream;

// What the four streams of a PTP-IP connection report to their owner.
class BGLCommandInputStreamDelegate {
public:
    virtual ~BGLCommandInputStreamDelegate() = default;
    virtual void commandInputDidReceiveError(BGLCommandInputStream&, const BGLError&) = 0;
    virtual void commandInputDidReceiveException(BGLCommandInputStream&, const BGLError&) = 0;
    virtual void commandInputDidReceiveInitCommandAck(BGLCommandInputStream&, std::int32_t connectionNumber) = 0;
    virtual void commandInputDidReceiveCommandResponse(BGLCommandInputStream&, const Bytes& packet,
                                                       std::optional<Bytes> data) = 0;
    virtual void commandInputDidDetectEol(BGLCommandInputStream&) = 0;
    virtual void commandInputOpenCompleted(BGLCommandInputStream&) {}
    virtual void commandInputHasBytesAvailable(BGLCommandInputStream&) = 0;
    virtual void commandInputDidReceiveInitFail(BGLCommandInputStream&) = 0;
};

class BGLEventInputStreamDelegate {
public:
    virtual ~BGLEventInputStreamDelegate() = default;
    virtual void eventInputDidReceiveError(BGLEventInputStream&, const BGLError&) {}
    // Bytes that cannot be framed (an illegal length): nothing after them can be read.
    virtual void eventInputDidReceiveException(BGLEventInputStream&, const BGLError&) {}
    virtual void eventInputDidReceiveInitEventAck(BGLEventInputStream&) = 0;
    virtual void eventInputDidReceiveEvent(BGLEventInputStream&, const Bytes& packet) = 0;
    virtual void eventInputDidDetectEol(BGLEventInputStream&) {}
    virtual void eventInputOpenCompleted(BGLEventInputStream&) {}
    virtual void eventInputHasBytesAvailable(BGLEventInputStream&) {}
    virtual void eventInputDidReceiveProbeRequest(BGLEventInputStream&) = 0;
    virtual void eventInputDidReceiveInitFail(BGLEventInputStream&) {}
};

class BGLOutputStreamDelegate {
public:
    virtual ~BGLOutputStreamDelegate() = default;
    virtual void commandOutputDidReceiveError(BGLCommandOutputStream&, const BGLError&) {}
    virtual void commandOutputDidDetectEol(BGLCommandOutputStream&) {}
    virtual void commandOutputOpenCompleted(BGLCommandOutputStream&) {}
    virtual void commandOutputWriteCompleted(BGLCommandOutputStream&) {}
    virtual void eventOutputDidReceiveError(BGLEventOutputStream&, const BGLError&) {}
    virtual void eventOutputDidDetectEol(BGLEventOutputStream&) {}
    virtual void eventOutputOpenCompleted(BGLEventOutputStream&) {}
    virtual void eventOutputWriteCompleted(BGLEventOutputStream&) {}
};

// One side of a PTP-IP connection: owns its stream manager and answers its reports.
class SLV_BELLGATE_API BGLBaseStream : public BGLStreamManagerDelegate {
public:
    explicit BGLBaseStream(std::shared_ptr<BGLByteStream> stream);
    explicit BGLBaseStream(std::shared_ptr<platform::net::TcpStream> stream);
    ~BGLBaseStream() override;
    void openWith(BGLStreamManager::OpenCompletion completion) { streamManager_->openWith(std::move(completion)); }
    void close() { streamManager_->close(); }
    void writeData(const Bytes& data) { streamManager_->writeData(data); }
    BGLStreamManager& streamManager() { return *streamManager_; }

    void streamManagerDidReceiveError(BGLStreamManager&, const BGLError&) override {}
    void streamManagerDidReceiveException(BGLStreamManager&, const BGLError&) override {}
    void streamManagerDidDetectEol(BGLStreamManager&) override {}
    void streamManagerDidOpenCompleted(BGLStreamManager&) override {}
    void streamManagerDidHasBytesAvailable(BGLStreamManager&) override {}

private:
    std::unique_ptr<BGLStreamManager> streamManager_;
};

// Cuts incoming bytes into PTP-IP packets by their Length field. Control
// packets are assembled whole; the payload of a data packet is read straight
// into the data-phase buffer, and packets of an unknown type are skipped
// without being kept.
class SLV_BELLGATE_API BGLInputStream : public BGLBaseStream {
public:
    // Largest packet accepted: 64 MiB of payload and the 12-byte Data header.
    static constexpr std::uint32_t kMaxPacketLength = 0x400000C;
    // What one readiness report may take from the socket before the loop runs
    // its other work again (a flooding camera cannot pin the thread).
    static constexpr std::size_t kReadSliceBytes = std::size_t(4) << 20;
    static constexpr int kReadSlicePackets = 256;
    // The most one read of the socket takes (twice the largest TCP window
    // without scaling).
    static constexpr std::size_t kReadAheadBytes = 131070;

    using BGLBaseStream::BGLBaseStream;
    bool handlesData() const override { return true; }
    BGLPullResult streamManagerPull(BGLStreamManager& manager) override;
    // Framing of bytes already read; raises "IllegalPtpIpLengthException" on a
    // length that cannot be framed.
    void receive(const Bytes& bytes);
    // The bytes of the packet being assembled.
    const Bytes& dataFragment() const { return head_; }

    // Pulls bytes through read(buffer, n) -> bytes read (0: none now) until
    // read stops giving, or the budgets run out. Returns the bytes taken.
    using ReadFunction = std::function<std::size_t(std::uint8_t*, std::size_t)>;
    std::size_t consume(const ReadFunction& read, std::size_t byteBudget, int packetBudget);

protected:
    virtual void classify(std::uint32_t type, const Bytes& packet) = 0;
    // Packet types this connection reads; others are skipped unread.
    virtual bool knowsType(std::uint32_t type) const = 0;
    // The longest packet of a type it reads; a longer one breaks the framing.
    virtual std::uint32_t maxPacketLength(std::uint32_t) const { return kMaxPacketLength; }
    // True for the packet types whose payload goes to payloadTarget.
    virtual bool streamsPayload(std::uint32_t) const { return false; }
    // A streamed packet starts: returns how many of its payload bytes belong
    // to it (the rest is framed as further packets); raises on a payload the
    // connection cannot take.
    virtual std::size_t beginPayload(std::uint32_t type, const Bytes& head, std::size_t payload) = 0;
    // Room for up to n payload bytes; empty to read and drop them.
    virtual std::span<std::uint8_t> payloadTarget(std::size_t n) = 0;
    virtual void payloadWritten(std::size_t n, bool kept) = 0;
    // Held from payloadTarget to payloadWritten: the target may be a caller's
    // buffer that another thread takes back.
    virtual std::unique_lock<std::mutex> lockPayload() { return {}; }

private:
    Bytes head_;
    std::size_t headNeeded_ = 8;
    std::uint32_t headType_ = 0;
    std::size_t payloadLeft_ = 0;
    std::size_t skipLeft_ = 0;
    bool payloadPending_ = false;
    Bytes readAhead_; // what one read took, served to the framing
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SLV_BELLGATE_API BGLCommandInputStream final : public BGLInputStream {
public:
    // Largest data-in phase taken from a camera when the caller names no
    // smaller bound (a documented ceiling; a caller's own bound is its buffer).
    static constexpr std::uint64_t kMaxDataPhase = std::uint64_t(256) << 20;

    BGLCommandInputStream(std::shared_ptr<BGLByteStream> stream, BGLCommandInputStreamDelegate* delegate);
    BGLCommandInputStream(std::shared_ptr<platform::net::TcpStream> stream, BGLCommandInputStreamDelegate* delegate);
    void setDelegate(BGLCommandInputStreamDelegate* d) { delegate_ = d; }

    std::optional<Bytes>& dataPhaseBuffer() { return dataPhaseBuffer_; }
    void setDataPhaseBuffer(std::optional<Bytes> b) { dataPhaseBuffer_ = std::move(b); }
    std::uint64_t dataPhaseLength() const { return dataPhaseLength_; }
    void setDataPhaseLength(std::uint64_t n) { dataPhaseLength_ = n; }
    // Adds bytes to the data-phase buffer as they stand, unframed.
    void parseRawData(const Bytes& data);
    // Bytes of a data phase kept at most; those past it are read and dropped.
    void setDataPhaseLimit(std::uint64_t n) { dataPhaseLimit_ = std::min(n, kMaxDataPhase); }
    std::uint64_t dataPhaseLimit() const { return dataPhaseLimit_; }
    // The transaction whose data and response are awaited; packets of any
    // other transaction are dropped. None accepts every id.
    void setExpectedTransaction(std::optional<std::uint32_t> id) { expectedTransaction_ = id; }
    // True when the data phase announced more bytes than arrived before its
    // response (an all-ones total announces no length).
    std::uint64_t dataPhaseReceived() const { return dataPhaseReceived_; }
    bool dataPhaseShort() const { return dataPhaseLength_ != UINT64_MAX && dataPhaseReceived_ < dataPhaseLength_; }
    // The GUID of the last Init Command Ack (null when the Ack was too short to carry one).
    const solvane::ptp::Guid& peerGuid() const { return peerGuid_; }
    // Starts a new request: no data, no limit but the ceiling. With a sink the
    // data phase goes there (what does not fit is dropped) instead of to a buffer.
    void resetDataPhase(std::optional<std::uint32_t> transaction, std::uint64_t limit = kMaxDataPhase,
                        std::shared_ptr<BGLDataSink> sink = nullptr);

    void streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e) override;
    void streamManagerDidReceiveException(BGLStreamManager&, const BGLError& e) override;
    void streamManagerDidDetectEol(BGLStreamManager&) override;
    void streamManagerDidOpenCompleted(BGLStreamManager&) override;
    void streamManagerDidHasBytesAvailable(BGLStreamManager&) override;

private:
    void classify(std::uint32_t type, const Bytes& packet) override;
    bool knowsType(std::uint32_t type) const override;
    bool streamsPayload(std::uint32_t type) const override;
    std::uint32_t maxPacketLength(std::uint32_t type) const override;
    std::size_t beginPayload(std::uint32_t type, const Bytes& head, std::size_t payload) override;
    std::span<std::uint8_t> payloadTarget(std::size_t n) override;
    void payloadWritten(std::size_t n, bool kept) override;
    std::unique_lock<std::mutex> lockPayload() override;
    bool ofThisTransaction(const Bytes& packet, std::size_t at) const;
    // Its response came: what the camera still sends for the transaction is
    // read and dropped, and the sink is let go.
    void endTransaction();

    BGLCommandInputStreamDelegate* delegate_;
    std::optional<Bytes> dataPhaseBuffer_;
    std::uint64_t dataPhaseLength_ = 0;
    std::uint64_t dataPhaseLimit_ = kMaxDataPhase;
    std::uint64_t dataPhaseReceived_ = 0; // kept and dropped bytes of the phase
    std::optional<std::uint32_t> expectedTransaction_;
    bool transactionOpen_ = true;
    bool dataPhaseAnnounced_ = false; // a Start Data of this transaction came
    std::shared_ptr<BGLDataSink> sink_;
    bool dropPayload_ = false;
    std::size_t targetAt_ = 0;
    solvane::ptp::Guid peerGuid_;
};

class SLV_BELLGATE_API BGLEventInputStream final : public BGLInputStream {
public:
    // An Event with its three parameters is the longest packet of the connection.
    static constexpr std::uint32_t kMaxEventPacketLength = 8 + 2 + 4 + 3 * 4;

    BGLEventInputStream(std::shared_ptr<BGLByteStream> stream, BGLEventInputStreamDelegate* delegate);
    BGLEventInputStream(std::shared_ptr<platform::net::TcpStream> stream, BGLEventInputStreamDelegate* delegate);

    void streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e) override;
    // Framing cannot resume after bytes it refused: reported as the connection's error.
    void streamManagerDidReceiveException(BGLStreamManager&, const BGLError& e) override;
    void streamManagerDidDetectEol(BGLStreamManager&) override;
    void streamManagerDidOpenCompleted(BGLStreamManager&) override;
    void streamManagerDidHasBytesAvailable(BGLStreamManager&) override;
    // Public for the fuzz target: one framed packet of the event connection.
    void classify(std::uint32_t type, const Bytes& packet) override;

private:
    bool knowsType(std::uint32_t type) const override;
    std::uint32_t maxPacketLength(std::uint32_t) const override { return kMaxEventPacketLength; }
    std::size_t beginPayload(std::uint32_t, const Bytes&, std::size_t) override { return 0; }
    std::span<std::uint8_t> payloadTarget(std::size_t) override { return {}; }
    void payloadWritten(std::size_t, bool) override {}
    BGLEventInputStreamDelegate* delegate_;
};

// The sending side of either connection; its role picks the delegate's reports.
class SLV_BELLGATE_API BGLOutputStream final : public BGLBaseStream {
public:
    enum class Role { command, event };
    BGLOutputStream(std::shared_ptr<BGLByteStream> stream, BGLOutputStreamDelegate* delegate,
                    Role role = Role::command);
    BGLOutputStream(std::shared_ptr<platform::net::TcpStream> stream, BGLOutputStreamDelegate* delegate,
                    Role role = Role::command);
    void streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e) override;
    void streamManagerDidDetectEol(BGLStreamManager&) override;
    void streamManagerDidOpenCompleted(BGLStreamManager&) override;
    bool handlesWriteCompleted() const override { return true; }
    void streamManagerDidWriteCompleted(BGLStreamManager&) override;
    std::size_t pendingBytes() { return streamManager().pendingOutput(); }

private:
    BGLOutputStreamDelegate* delegate_;
    Role role_;
};


} // namespace bellgate
