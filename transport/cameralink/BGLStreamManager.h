#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "BGLTypes.h"
#include "platform/net/TcpStream.h"
#include "platform/runloop/RunLoop.h"

namespace bellgate {

class BGLStreamManager;

// One side of a connection as the stream manager drives it: the events,
// status, reads and writes of a platform::net stream, none of them blocking.
// The product's connections are TCP; a test may carry the bytes itself.
class SLV_BELLGATE_API BGLByteStream {
public:
    virtual ~BGLByteStream() = default;
    virtual void setHandler(platform::net::TcpStream::Handler handler) = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual platform::net::StreamStatus status() const = 0;
    virtual int error() const = 0;
    // The reading side: bytes read, 0 at the end of the stream, -1 with none now.
    virtual bool isInput() const { return false; }
    virtual ssize_t read(std::uint8_t*, std::size_t) { return -1; }
    // The writing side takes the whole block (-1 when not open).
    virtual bool isOutput() const { return false; }
    virtual ssize_t write(const std::uint8_t*, std::size_t) { return -1; }
    virtual std::size_t pendingBytes() const { return 0; }
};

struct BGLStreamPair {
    std::shared_ptr<BGLByteStream> input;
    std::shared_ptr<BGLByteStream> output;
};

// A TCP stream as the manager drives it.
SLV_BELLGATE_API std::shared_ptr<BGLByteStream> bglTcpStream(std::shared_ptr<platform::net::TcpStream> stream);

// The unconnected pair of one connection to host:port on the calling
// thread's run loop: TCP, unless a test has set a maker of its own (before
// it makes any camera; an empty maker gives TCP again).
using BGLStreamPairMaker = std::function<BGLStreamPair(const std::string& host, std::uint16_t port)>;
SLV_BELLGATE_API void setBGLStreamPairMaker(BGLStreamPairMaker maker);
SLV_BELLGATE_API BGLStreamPair makeBGLStreamPair(const std::string& host, std::uint16_t port);

struct BGLPullResult {
    std::size_t taken = 0; // bytes read in this turn
    bool ended = false;    // the peer closed its side
};

class BGLStreamManagerDelegate {
public:
    virtual ~BGLStreamManagerDelegate() = default;
    virtual void streamManagerDidReceiveError(BGLStreamManager&, const BGLError&) = 0;
    virtual void streamManagerDidReceiveException(BGLStreamManager&, const BGLError&) = 0;
    virtual void streamManagerDidDetectEol(BGLStreamManager&) = 0;
    virtual void streamManagerDidOpenCompleted(BGLStreamManager&) = 0;
    virtual void streamManagerDidHasBytesAvailable(BGLStreamManager&) = 0;
    // Optional reports: asked for before they are made.
    virtual bool handlesData() const { return false; }
    // Bytes are waiting: read a bounded slice of them through readSome().
    virtual BGLPullResult streamManagerPull(BGLStreamManager&) { return {}; }
    virtual bool handlesWriteCompleted() const { return false; }
    virtual void streamManagerDidWriteCompleted(BGLStreamManager&) {}
};

// Wraps one side of a TCP pair on the creating thread's run loop: opens it under
// a watchdog, lets its owner read in bounded slices, writes whole blocks.
class SLV_BELLGATE_API BGLStreamManager {
public:
    using OpenCompletion = std::function<void(BGLErrorOpt)>;
    // Output the peer has not taken yet, beyond which it counts as gone (a
    // camera that asks for answers but never reads them cannot grow us).
    static constexpr std::size_t kMaxPendingOutput = std::size_t(8) << 20;

    BGLStreamManager(std::shared_ptr<BGLByteStream> stream, BGLStreamManagerDelegate* delegate);
    BGLStreamManager(std::shared_ptr<platform::net::TcpStream> stream, BGLStreamManagerDelegate* delegate);
    ~BGLStreamManager();
    BGLStreamManager(const BGLStreamManager&) = delete;
    BGLStreamManager& operator=(const BGLStreamManager&) = delete;

    void openWith(OpenCompletion completion);
    // Up to n bytes into buffer; 0 when none are waiting, and ended set at the
    // end of the stream. Raises "ReadBytesException" on a failed read.
    std::size_t readSome(std::uint8_t* buffer, std::size_t n, bool& ended);
    // Raises "SendRequestException" when the stream refuses the block or the
    // peer leaves more than kMaxPendingOutput unread.
    long writeData(const Bytes& data);
    std::size_t pendingOutput() const;
    // Keep-alive and no-delay on the socket whose native handle the bytes hold.
    void setOptionsWith(const Bytes& nativeHandle);
    void close();
    bool hasStream() const { return stream_ != nullptr; }
    bool isOpen() const;

private:
    void handle(platform::net::StreamEvent event);
    void closeStream();
    void watchdog();

    OpenCompletion nextBlock_;
    BGLStreamManagerDelegate* delegate_;
    std::shared_ptr<BGLByteStream> stream_;
    platform::Timer watchdog_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace bellgate
