#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

#include "platform/net/NetExport.h"

namespace platform::net {

enum class StreamEvent { openCompleted, hasBytesAvailable, hasSpaceAvailable, errorOccurred, endEncountered };
enum class StreamStatus { notOpen, opening, open, atEnd, closed, error };

class TcpConnection;

// One side of a TCP connection, driven by the run loop of the thread that made
// the pair: every event handler runs there. Reads and writes never block.
class SLV_NET_API TcpStream {
public:
    using Handler = std::function<void(StreamEvent)>;
    virtual ~TcpStream();
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    void setHandler(Handler handler);
    // Starts connecting (once per pair); openCompleted or errorOccurred follows.
    void open();
    // Stops events for this side; the socket closes when both sides are closed.
    void close();
    StreamStatus status() const;
    // errno of the failure behind errorOccurred, else 0.
    int error() const;

protected:
    TcpStream(std::shared_ptr<TcpConnection> connection, bool input);
    std::shared_ptr<TcpConnection> connection_;
    const bool input_;
    friend class TcpConnection;
};

class SLV_NET_API TcpInputStream final : public TcpStream {
public:
    explicit TcpInputStream(std::shared_ptr<TcpConnection> connection);
    bool hasBytesAvailable() const;
    // Bytes read; 0 at the end of the stream; -1 with nothing to read or on an error.
    ssize_t read(std::uint8_t* buffer, std::size_t length);
};

class SLV_NET_API TcpOutputStream final : public TcpStream {
public:
    explicit TcpOutputStream(std::shared_ptr<TcpConnection> connection);
    // Takes the whole block: what the socket cannot take now is sent as it drains
    // (hasSpaceAvailable follows once everything is out). -1 when not open.
    ssize_t write(const std::uint8_t* data, std::size_t length);
    std::size_t pendingBytes() const;
};

struct StreamPair {
    std::shared_ptr<TcpInputStream> input;
    std::shared_ptr<TcpOutputStream> output;
};

// An unconnected pair to host:port on the calling thread's run loop.
SLV_NET_API StreamPair makeStreamPair(const std::string& host, std::uint16_t port);

} // namespace platform::net
