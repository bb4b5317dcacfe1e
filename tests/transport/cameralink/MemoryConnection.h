#pragma once

// One connection carried in memory instead of a socket, for tests and fuzz
// targets that play the camera in the same process: the initiator gets a pair
// of byte streams on the run loop of the thread that made the connection, the
// test holds the other end. What the initiator writes reaches the test's
// receiver at once on that thread; what the test sends is read on a later
// turn of the loop, as bytes from a socket are. Everything runs on the loop's
// thread.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "BGLStreamManager.h"
#include "platform/runloop/RunLoop.h"

namespace transporttest {

class MemoryConnection : public std::enable_shared_from_this<MemoryConnection> {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Receiver = std::function<void(std::span<const std::uint8_t>)>;
    using StreamEvent = platform::net::StreamEvent;
    using StreamStatus = platform::net::StreamStatus;

    static std::shared_ptr<MemoryConnection> make()
    {
        return std::shared_ptr<MemoryConnection>(new MemoryConnection());
    }

    // The initiator's two sides (made once).
    bellgate::BGLStreamPair streams()
    {
        auto self = shared_from_this();
        return {std::make_shared<Side>(self, true), std::make_shared<Side>(self, false)};
    }

    void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }
    // Bytes the initiator reads next; none once the connection has ended.
    void send(std::span<const std::uint8_t> bytes)
    {
        if (ended_)
            return;
        incoming_.insert(incoming_.end(), bytes.begin(), bytes.end());
        scheduleRead();
    }
    // Ends the connection: the initiator reads what was sent, then the end;
    // what it writes from now on fails.
    void hangUp()
    {
        ended_ = true;
        scheduleRead();
    }
    // Runs the task on a later turn once the initiator has read all that was
    // sent so far (or stopped reading).
    void whenDrained(std::function<void()> task)
    {
        drainedTasks_.push_back(std::move(task));
        if (drained())
            later([](MemoryConnection& c) { c.runDrained(); });
    }

private:
    struct End {
        StreamStatus status = StreamStatus::notOpen;
        platform::net::TcpStream::Handler handler;
    };

    class Side final : public bellgate::BGLByteStream {
    public:
        Side(std::shared_ptr<MemoryConnection> connection, bool input) : c_(std::move(connection)), input_(input) {}
        ~Side() override { close(); }
        void setHandler(platform::net::TcpStream::Handler handler) override { c_->end(input_).handler = std::move(handler); }
        void open() override { c_->open(input_); }
        void close() override { c_->close(input_); }
        StreamStatus status() const override { return c_->end(input_).status; }
        int error() const override { return c_->error_; }
        bool isInput() const override { return input_; }
        ssize_t read(std::uint8_t* buffer, std::size_t n) override { return input_ ? c_->read(buffer, n) : -1; }
        bool isOutput() const override { return !input_; }
        ssize_t write(const std::uint8_t* data, std::size_t n) override { return input_ ? -1 : c_->write(data, n); }

    private:
        std::shared_ptr<MemoryConnection> c_;
        const bool input_;
    };

    MemoryConnection() : loop_(platform::RunLoop::current().shared()) {}

    End& end(bool input) { return input ? in_ : out_; }
    std::size_t unread() const { return incoming_.size() - at_; }
    bool drained() const { return unread() == 0 || in_.status != StreamStatus::open; }

    void later(std::function<void(MemoryConnection&)> task)
    {
        std::weak_ptr<MemoryConnection> weak = weak_from_this();
        loop_->post([weak, task = std::move(task)] {
            if (auto self = weak.lock())
                task(*self);
        });
    }

    void emit(bool input, StreamEvent event)
    {
        auto keep = shared_from_this();
        if (auto handler = end(input).handler)
            handler(event);
    }

    void open(bool input)
    {
        if (end(input).status != StreamStatus::notOpen)
            return;
        end(input).status = StreamStatus::opening;
        later([input](MemoryConnection& c) {
            if (c.end(input).status != StreamStatus::opening)
                return;
            c.end(input).status = StreamStatus::open;
            c.emit(input, StreamEvent::openCompleted);
            if (input)
                c.scheduleRead();
            else
                c.scheduleSpace();
        });
    }

    void close(bool input)
    {
        if (end(input).status == StreamStatus::closed)
            return;
        end(input).status = StreamStatus::closed;
        end(input).handler = nullptr;
        if (input)
            runDrained();
    }

    ssize_t read(std::uint8_t* buffer, std::size_t n)
    {
        if (in_.status != StreamStatus::open)
            return -1;
        if (unread() == 0) {
            if (!ended_)
                return -1;
            in_.status = StreamStatus::atEnd;
            return 0;
        }
        n = std::min(n, unread());
        std::copy_n(incoming_.begin() + std::ptrdiff_t(at_), n, buffer);
        at_ += n;
        if (at_ == incoming_.size()) {
            incoming_.clear();
            at_ = 0;
        }
        return ssize_t(n);
    }

    ssize_t write(const std::uint8_t* data, std::size_t n)
    {
        if (out_.status != StreamStatus::open)
            return -1;
        if (ended_) {
            error_ = EPIPE;
            return -1;
        }
        scheduleSpace();
        if (Receiver receiver = receiver_)
            receiver(std::span<const std::uint8_t>(data, n));
        return ssize_t(n);
    }

    // Readable is level-triggered, as a socket's is: reported again while bytes are left.
    void scheduleRead()
    {
        if (readPosted_ || in_.status != StreamStatus::open || (unread() == 0 && !ended_))
            return;
        readPosted_ = true;
        later([](MemoryConnection& c) {
            c.readPosted_ = false;
            if (c.in_.status == StreamStatus::open && (c.unread() > 0 || c.ended_))
                c.emit(true, StreamEvent::hasBytesAvailable);
            if (c.drained())
                c.runDrained();
            else
                c.scheduleRead();
        });
    }

    void scheduleSpace()
    {
        if (spacePosted_)
            return;
        spacePosted_ = true;
        later([](MemoryConnection& c) {
            c.spacePosted_ = false;
            if (c.out_.status == StreamStatus::open)
                c.emit(false, StreamEvent::hasSpaceAvailable);
        });
    }

    void runDrained()
    {
        auto tasks = std::move(drainedTasks_);
        drainedTasks_.clear();
        for (auto& task : tasks)
            task();
    }

    std::shared_ptr<platform::RunLoop> loop_;
    End in_, out_;
    Receiver receiver_;
    Bytes incoming_;
    std::size_t at_ = 0;
    bool ended_ = false;
    int error_ = 0;
    bool readPosted_ = false;
    bool spacePosted_ = false;
    std::vector<std::function<void()>> drainedTasks_;
};

} // namespace transporttest
