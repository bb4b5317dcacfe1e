#include "platform/net/TcpStream.h"

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "platform/runloop/RunLoop.h"

namespace platform::net {

// The socket behind both sides of a pair. Lives on its run loop's thread.
class TcpConnection : public std::enable_shared_from_this<TcpConnection> {
public:
    TcpConnection(std::string host, std::uint16_t port)
        : host_(std::move(host)), port_(port), loop_(RunLoop::current().shared())
    {
    }
    ~TcpConnection()
    {
        watch_.cancel();
        if (fd_ >= 0)
            ::close(fd_);
    }

    struct Side {
        StreamStatus status = StreamStatus::notOpen;
        TcpStream::Handler handler;
    };

    Side& side(bool input) { return input ? input_ : output_; }

    void open(bool input)
    {
        Side& s = side(input);
        if (s.status != StreamStatus::notOpen)
            return;
        s.status = StreamStatus::opening;
        if (connected_) {
            later([input](TcpConnection& c) { c.opened(input); });
        } else if (!connecting_ && fd_ < 0) {
            startConnect();
        }
    }

    void close(bool input)
    {
        Side& s = side(input);
        if (s.status == StreamStatus::closed)
            return;
        s.status = StreamStatus::closed;
        s.handler = nullptr;
        const auto done = [](StreamStatus st) { return st == StreamStatus::closed || st == StreamStatus::notOpen; };
        if (done(input_.status) && done(output_.status)) {
            watch_.cancel();
            watch_ = {};
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = -1;
            pending_.clear();
        } else {
            updateWatch();
        }
    }

    bool hasBytesAvailable() const
    {
        if (fd_ < 0 || input_.status != StreamStatus::open)
            return false;
        int n = 0;
        return ::ioctl(fd_, FIONREAD, &n) == 0 && n > 0;
    }

    ssize_t read(std::uint8_t* buffer, std::size_t length)
    {
        if (fd_ < 0 || input_.status != StreamStatus::open)
            return -1;
        const ssize_t n = ::recv(fd_, buffer, length, 0);
        if (n == 0)
            input_.status = StreamStatus::atEnd;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            error_ = errno;
        return n;
    }

    ssize_t write(const std::uint8_t* data, std::size_t length)
    {
        if (fd_ < 0 || output_.status != StreamStatus::open)
            return -1;
        std::size_t sent = 0;
        if (pending_.empty()) {
            while (sent < length) {
                const ssize_t n = ::send(fd_, data + sent, length - sent, MSG_NOSIGNAL);
                if (n > 0) {
                    sent += std::size_t(n);
                    continue;
                }
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                    error_ = errno;
                    return -1;
                }
                break;
            }
        }
        pending_.insert(pending_.end(), data + sent, data + length);
        spaceArmed_ = true;
        updateWatch();
        return ssize_t(length);
    }

    std::size_t pendingBytes() const { return pending_.size(); }
    int error() const { return error_; }

private:
    void later(std::function<void(TcpConnection&)> fn)
    {
        std::weak_ptr<TcpConnection> weak = weak_from_this();
        loop_->post([weak, fn = std::move(fn)] {
            if (auto self = weak.lock())
                fn(*self);
        });
    }

    void emit(bool input, StreamEvent event)
    {
        auto keep = shared_from_this();
        TcpStream::Handler handler = side(input).handler;
        if (handler)
            handler(event);
    }

    void opened(bool input)
    {
        Side& s = side(input);
        if (s.status != StreamStatus::opening)
            return;
        s.status = StreamStatus::open;
        emit(input, StreamEvent::openCompleted);
        if (!input && output_.status == StreamStatus::open) {
            spaceArmed_ = true;
        }
        updateWatch();
    }

    void fail(int error)
    {
        error_ = error;
        connecting_ = false;
        watch_.cancel();
        watch_ = {};
        for (bool input : {true, false}) {
            Side& s = side(input);
            if (s.status == StreamStatus::opening || s.status == StreamStatus::open) {
                s.status = StreamStatus::error;
                emit(input, StreamEvent::errorOccurred);
            }
        }
    }

    void startConnect()
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port_);
        if (::getaddrinfo(host_.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
            later([](TcpConnection& c) { c.fail(EHOSTUNREACH); });
            return;
        }
        int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
        if (fd < 0) {
            ::freeaddrinfo(found);
            later([e = errno](TcpConnection& c) { c.fail(e); });
            return;
        }
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
        const int rc = ::connect(fd, found->ai_addr, found->ai_addrlen);
        const int err = errno;
        ::freeaddrinfo(found);
        fd_ = fd;
        if (rc == 0) {
            later([](TcpConnection& c) { c.connectedNow(); });
        } else if (err == EINPROGRESS) {
            connecting_ = true;
            updateWatch();
        } else {
            later([err](TcpConnection& c) { c.fail(err); });
        }
    }

    void connectedNow()
    {
        connecting_ = false;
        connected_ = true;
        for (bool input : {true, false})
            if (side(input).status == StreamStatus::opening)
                opened(input);
        updateWatch();
    }

    void updateWatch()
    {
        if (fd_ < 0)
            return;
        FdEvents events = 0;
        if (input_.status == StreamStatus::open)
            events |= kFdReadable;
        if (connecting_ || (output_.status == StreamStatus::open && (spaceArmed_ || !pending_.empty())))
            events |= kFdWritable;
        const bool wanted = events != 0 || output_.status == StreamStatus::open;
        if (watch_.isActive() && wanted && (events == watchedEvents_ || watch_.setEvents(events))) {
            // Changed in place: a write's wait for space costs no new watch.
            watchedEvents_ = events;
            return;
        }
        watch_.cancel();
        watch_ = {};
        watchedEvents_ = events;
        if (!wanted)
            return;
        std::weak_ptr<TcpConnection> weak = weak_from_this();
        watch_ = loop_->watchFd(fd_, events, [weak](FdEvents ready) {
            if (auto self = weak.lock())
                self->ready(ready);
        });
    }

    void ready(FdEvents ready)
    {
        auto keep = shared_from_this();
        if (connecting_) {
            int err = 0;
            socklen_t len = sizeof err;
            ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
            if (err != 0)
                fail(err);
            else if (ready & (kFdWritable | kFdError))
                connectedNow();
            return;
        }
        if (ready & kFdError) {
            int err = 0;
            socklen_t len = sizeof err;
            ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
            if (err != 0) {
                fail(err);
                return;
            }
        }
        if ((ready & (kFdReadable | kFdError)) && input_.status == StreamStatus::open) {
            emit(true, StreamEvent::hasBytesAvailable);
            if (fd_ < 0)
                return;
        }
        if ((ready & kFdError) && !(ready & kFdReadable) && output_.status == StreamStatus::open) {
            output_.status = StreamStatus::atEnd;
            emit(false, StreamEvent::endEncountered);
            watch_.cancel();
            watch_ = {};
            return;
        }
        if ((ready & kFdWritable) && output_.status == StreamStatus::open) {
            while (!pending_.empty()) {
                const ssize_t n = ::send(fd_, pending_.data(), pending_.size(), MSG_NOSIGNAL);
                if (n > 0) {
                    pending_.erase(pending_.begin(), pending_.begin() + n);
                    continue;
                }
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                    fail(errno);
                    return;
                }
                break;
            }
            if (pending_.empty() && spaceArmed_) {
                spaceArmed_ = false;
                emit(false, StreamEvent::hasSpaceAvailable);
            }
        }
        updateWatch();
    }

    const std::string host_;
    const std::uint16_t port_;
    std::shared_ptr<RunLoop> loop_;
    int fd_ = -1;
    int error_ = 0;
    bool connecting_ = false;
    bool connected_ = false;
    bool spaceArmed_ = false;
    Side input_, output_;
    std::vector<std::uint8_t> pending_;
    FdWatch watch_;
    FdEvents watchedEvents_ = 0;
};

TcpStream::TcpStream(std::shared_ptr<TcpConnection> connection, bool input)
    : connection_(std::move(connection)), input_(input)
{
}

TcpStream::~TcpStream() { close(); }

void TcpStream::setHandler(Handler handler) { connection_->side(input_).handler = std::move(handler); }
void TcpStream::open() { connection_->open(input_); }
void TcpStream::close() { connection_->close(input_); }
StreamStatus TcpStream::status() const { return connection_->side(input_).status; }
int TcpStream::error() const { return connection_->error(); }

TcpInputStream::TcpInputStream(std::shared_ptr<TcpConnection> connection) : TcpStream(std::move(connection), true) {}
bool TcpInputStream::hasBytesAvailable() const { return connection_->hasBytesAvailable(); }
ssize_t TcpInputStream::read(std::uint8_t* buffer, std::size_t length) { return connection_->read(buffer, length); }

TcpOutputStream::TcpOutputStream(std::shared_ptr<TcpConnection> connection) : TcpStream(std::move(connection), false)
{
}
ssize_t TcpOutputStream::write(const std::uint8_t* data, std::size_t length)
{
    return connection_->write(data, length);
}
std::size_t TcpOutputStream::pendingBytes() const { return connection_->pendingBytes(); }

StreamPair makeStreamPair(const std::string& host, std::uint16_t port)
{
    auto connection = std::make_shared<TcpConnection>(host, port);
    return {std::make_shared<TcpInputStream>(connection), std::make_shared<TcpOutputStream>(connection)};
}

} // namespace platform::net
