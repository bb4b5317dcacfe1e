/*
 * Drives one direction of a connection from the events of a byte stream and reports to a delegate.
 * openWith() starts the opening and a timer; handle() then turns events into delegate calls, and
 * for waiting bytes lets the delegate pull them through readSome(). A delegate call may destroy
 * the manager, so handle() checks alive_ before it touches its members again. The stream is closed
 * before its end or an error is reported.
 */
#include "BGLStreamManager.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstring>
#include <mutex>

namespace bellgate {

using platform::net::StreamEvent;
using platform::net::StreamStatus;

namespace {

// Finds out at run time which side the platform stream is; calls for the other side answer -1, or
// 0 pending bytes.
class TcpByteStream final : public BGLByteStream {
public:
    explicit TcpByteStream(std::shared_ptr<platform::net::TcpStream> stream)
        : stream_(std::move(stream)), input_(dynamic_cast<platform::net::TcpInputStream*>(stream_.get())),
          output_(dynamic_cast<platform::net::TcpOutputStream*>(stream_.get()))
    {
    }
    void setHandler(platform::net::TcpStream::Handler handler) override { stream_->setHandler(std::move(handler)); }
    void open() override { stream_->open(); }
    void close() override { stream_->close(); }
    StreamStatus status() const override { return stream_->status(); }
    int error() const override { return stream_->error(); }
    bool isInput() const override { return input_ != nullptr; }
    ssize_t read(std::uint8_t* buffer, std::size_t n) override { return input_ ? input_->read(buffer, n) : -1; }
    bool isOutput() const override { return output_ != nullptr; }
    ssize_t write(const std::uint8_t* data, std::size_t n) override { return output_ ? output_->write(data, n) : -1; }
    std::size_t pendingBytes() const override { return output_ ? output_->pendingBytes() : 0; }

private:
    // Declared before the two raw pointers, which are taken from it during construction and point
    // into the object it keeps alive.
    std::shared_ptr<platform::net::TcpStream> stream_;
    platform::net::TcpInputStream* input_;
    platform::net::TcpOutputStream* output_;
};

std::mutex pairMakerMutex;
BGLStreamPairMaker pairMaker;

} // namespace

std::shared_ptr<BGLByteStream> bglTcpStream(std::shared_ptr<platform::net::TcpStream> stream)
{
    return stream ? std::make_shared<TcpByteStream>(std::move(stream)) : nullptr;
}

void setBGLStreamPairMaker(BGLStreamPairMaker maker)
{
    const std::lock_guard lock(pairMakerMutex);
    pairMaker = std::move(maker);
}

BGLStreamPair makeBGLStreamPair(const std::string& host, std::uint16_t port)
{
    BGLStreamPairMaker maker;
    {
        // Copied out so that the maker runs without the mutex; a maker that called
        // setBGLStreamPairMaker() would otherwise deadlock.
        const std::lock_guard lock(pairMakerMutex);
        maker = pairMaker;
    }
    if (maker)
        return maker(host, port);
    auto pair = platform::net::makeStreamPair(host, port);
    return {bglTcpStream(std::move(pair.input)), bglTcpStream(std::move(pair.output))};
}

BGLStreamManager::BGLStreamManager(std::shared_ptr<platform::net::TcpStream> stream,
                                   BGLStreamManagerDelegate* delegate)
    : BGLStreamManager(bglTcpStream(std::move(stream)), delegate)
{
}

BGLStreamManager::BGLStreamManager(std::shared_ptr<BGLByteStream> stream, BGLStreamManagerDelegate* delegate)
    : delegate_(delegate), stream_(std::move(stream))
{
    // The handler holds a weak reference that expires with the manager, so an event delivered
    // after that does not reach handle().
    std::weak_ptr<bool> alive = alive_;
    stream_->setHandler([this, alive](StreamEvent event) {
        if (alive.lock())
            handle(event);
    });
}

BGLStreamManager::~BGLStreamManager()
{
    *alive_ = false;
    close();
}

bool BGLStreamManager::isOpen() const { return stream_ && stream_->status() == StreamStatus::open; }

void BGLStreamManager::openWith(OpenCompletion completion)
{
    nextBlock_ = std::move(completion);
    if (!stream_)
        return;
    const StreamStatus status = stream_->status();
    // An opening under way is not started twice: the new completion replaces the former one and
    // the first timer goes on running.
    if (status == StreamStatus::opening || status == StreamStatus::open)
        return;
    stream_->open();
    std::weak_ptr<bool> alive = alive_;
    watchdog_ = platform::RunLoop::current().addTimer(bglSettings().streamOpenTimeout, [this, alive] {
        if (alive.lock())
            watchdog();
    });
}

void BGLStreamManager::watchdog()
{
    // A timer that fires after the stream opened or was dropped has nothing to do.
    if (!stream_ || stream_->status() == StreamStatus::open)
        return;
    closeStream();
    delegate_->streamManagerDidDetectEol(*this);
    stream_.reset();
    if (nextBlock_)
        nextBlock_(BGLError{});
}

void BGLStreamManager::closeStream()
{
    watchdog_.cancel();
    if (!stream_)
        return;
    // The handler goes first, so that closing cannot report an event back into this manager.
    stream_->setHandler(nullptr);
    stream_->close();
}

// Unlike closeStream(), this also drops the stream, after which hasStream() is false.
void BGLStreamManager::close()
{
    closeStream();
    stream_.reset();
}

std::size_t BGLStreamManager::readSome(std::uint8_t* buffer, std::size_t n, bool& ended)
{
    if (!stream_ || !stream_->isInput() || n == 0)
        return 0;
    const ssize_t got = stream_->read(buffer, n);
    if (got > 0)
        return std::size_t(got);
    if (got == 0) {
        ended = true;
        return 0;
    }
    // A negative result without an error code means no bytes yet: the caller gets 0 and ended
    // stays as it was.
    if (stream_->error() != 0)
        throw BGLException("ReadBytesException", "cannot read from stream.",
                           {{"description", "input stream returns minus value."}});
    return 0;
}

std::size_t BGLStreamManager::pendingOutput() const
{
    return stream_ && stream_->isOutput() ? stream_->pendingBytes() : 0;
}

long BGLStreamManager::writeData(const Bytes& data)
{
    const bool output = stream_ && stream_->isOutput();
    // Checked before the block is added, so one block may take the backlog past the limit: with
    // exactly 8 MiB pending a further block is accepted, with one byte more it is refused.
    if (output && stream_->pendingBytes() > kMaxPendingOutput)
        throw BGLException("SendRequestException", "cannot write to stream.",
                           {{"description", "the peer does not take what is sent."}});
    // The stream keeps what the socket cannot take at once and sends it as it
    // drains, so a short write is always continued.
    const ssize_t n = output ? stream_->write(data.data(), data.size()) : -1;
    if (n < 0)
        throw BGLException("SendRequestException", "cannot write to stream.", {{"description", "stream returns 0."}});
    return long(n);
}

void BGLStreamManager::setOptionsWith(const Bytes& nativeHandle)
{
    int socket = -1;
    // Fewer bytes than an int cannot hold a handle and are ignored. The copy below avoids reading
    // an int from bytes that may not be aligned for one.
    if (nativeHandle.size() < sizeof socket)
        return;
    std::memcpy(&socket, nativeHandle.data(), sizeof socket);
    const int one = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void BGLStreamManager::handle(StreamEvent event)
{
    std::weak_ptr<bool> alive = alive_;
    try {
        switch (event) {
        case StreamEvent::openCompleted:
            watchdog_.cancel();
            delegate_->streamManagerDidOpenCompleted(*this);
            // The completion is a member, so it runs only if the delegate has left the manager
            // alive.
            if (alive.lock() && nextBlock_)
                nextBlock_(std::nullopt);
            break;
        case StreamEvent::hasBytesAvailable: {
            delegate_->streamManagerDidHasBytesAvailable(*this);
            if (!alive.lock())
                return;
            // Readable with nothing to read is the end of the stream.
            const BGLPullResult pulled = delegate_->handlesData() ? delegate_->streamManagerPull(*this) : BGLPullResult{};
            if (!alive.lock())
                return;
            // A delegate that does not handle data gives an empty result, which counts as the end
            // here too.
            if (pulled.taken == 0 || pulled.ended) {
                closeStream();
                delegate_->streamManagerDidDetectEol(*this);
            }
            break;
        }
        case StreamEvent::hasSpaceAvailable:
            if (delegate_->handlesWriteCompleted())
                delegate_->streamManagerDidWriteCompleted(*this);
            break;
        case StreamEvent::errorOccurred: {
            BGLError error;
            error.code = stream_ ? stream_->error() : -1;
            error.userInfo["description"] = "stream error";
            closeStream();
            delegate_->streamManagerDidReceiveError(*this, error);
            if (alive.lock())
                stream_.reset();
            break;
        }
        case StreamEvent::endEncountered:
            closeStream();
            delegate_->streamManagerDidDetectEol(*this);
            break;
        }
    } catch (const BGLException& e) {
        // A BGLException thrown in a delegate call, such as a framing error during the pull, ends
        // here instead of in the run loop; the stream is not closed for it.
        if (alive.lock())
            delegate_->streamManagerDidReceiveException(*this, errorFrom(e, -1));
    }
}

} // namespace bellgate
