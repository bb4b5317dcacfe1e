#pragma once

#include <cstdint>
#include <memory>

#include "BGLStreamManager.h"

namespace bellgate {

class BGLCommandInputStream;
class BGLEventInputStream;
class BGLCommandOutputStream;
class BGLEventOutputStream;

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

// Cuts incoming bytes into PTP-IP packets by their Length field.
class SLV_BELLGATE_API BGLInputStream : public BGLBaseStream {
public:
    // Largest packet accepted: 64 MiB of payload and the 12-byte Data header.
    static constexpr std::uint32_t kMaxPacketLength = 0x400000C;

    using BGLBaseStream::BGLBaseStream;
    bool handlesData() const override { return true; }
    void streamManagerDidReceiveData(BGLStreamManager&, Bytes data) override { receive(std::move(data)); }
    // Framing; raises "IllegalPtpIpLengthException" on a length that cannot be framed.
    void receive(Bytes bytes);
    const Bytes& dataFragment() const { return dataFragment_; }

protected:
    virtual void classify(std::uint32_t type, const Bytes& packet) = 0;
    // Bytes handed back to the framing, ahead of what is still unread.
    Bytes pushback_;

private:
    Bytes dataFragment_;
};

class SLV_BELLGATE_API BGLCommandInputStream final : public BGLInputStream {
public:
    // Largest data-in phase accepted from a camera.
    static constexpr std::uint64_t kMaxDataPhase = std::uint64_t(1) << 30;

    BGLCommandInputStream(std::shared_ptr<platform::net::TcpStream> stream, BGLCommandInputStreamDelegate* delegate);
    void setDelegate(BGLCommandInputStreamDelegate* d) { delegate_ = d; }

    std::optional<Bytes>& dataPhaseBuffer() { return dataPhaseBuffer_; }
    void setDataPhaseBuffer(std::optional<Bytes> b) { dataPhaseBuffer_ = std::move(b); }
    std::uint64_t dataPhaseLength() const { return dataPhaseLength_; }
    void setDataPhaseLength(std::uint64_t n) { dataPhaseLength_ = n; }

    void streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e) override;
    void streamManagerDidReceiveException(BGLStreamManager&, const BGLError& e) override;
    void streamManagerDidDetectEol(BGLStreamManager&) override;
    void streamManagerDidOpenCompleted(BGLStreamManager&) override;
    void streamManagerDidHasBytesAvailable(BGLStreamManager&) override;

private:
    void classify(std::uint32_t type, const Bytes& packet) override;
    void appendData(const Bytes& packet);

    BGLCommandInputStreamDelegate* delegate_;
    std::optional<Bytes> dataPhaseBuffer_;
    std::uint64_t dataPhaseLength_ = 0;
};

class SLV_BELLGATE_API BGLEventInputStream final : public BGLInputStream {
public:
    BGLEventInputStream(std::shared_ptr<platform::net::TcpStream> stream, BGLEventInputStreamDelegate* delegate);

    void streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e) override;
    void streamManagerDidDetectEol(BGLStreamManager&) override;
    void streamManagerDidOpenCompleted(BGLStreamManager&) override;
    void streamManagerDidHasBytesAvailable(BGLStreamManager&) override;

private:
    void classify(std::uint32_t type, const Bytes& packet) override;
    BGLEventInputStreamDelegate* delegate_;
};

class SLV_BELLGATE_API BGLCommandOutputStream final : public BGLBaseStream {
public:
    BGLCommandOutputStream(std::shared_ptr<platform::net::TcpStream> stream, BGLOutputStreamDelegate* delegate);
    void streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e) override;
    void streamManagerDidDetectEol(BGLStreamManager&) override;
    void streamManagerDidOpenCompleted(BGLStreamManager&) override;
    bool handlesWriteCompleted() const override { return true; }
    void streamManagerDidWriteCompleted(BGLStreamManager&) override;

private:
    BGLOutputStreamDelegate* delegate_;
};

class SLV_BELLGATE_API BGLEventOutputStream final : public BGLBaseStream {
public:
    BGLEventOutputStream(std::shared_ptr<platform::net::TcpStream> stream, BGLOutputStreamDelegate* delegate);
    void streamManagerDidReceiveError(BGLStreamManager&, const BGLError& e) override;
    void streamManagerDidDetectEol(BGLStreamManager&) override;
    void streamManagerDidOpenCompleted(BGLStreamManager&) override;
    bool handlesWriteCompleted() const override { return true; }
    void streamManagerDidWriteCompleted(BGLStreamManager&) override;

private:
    BGLOutputStreamDelegate* delegate_;
};

std::uint32_t readLE32(const Bytes& b, std::size_t at);
std::uint16_t readLE16(const Bytes& b, std::size_t at);

} // namespace bellgate
