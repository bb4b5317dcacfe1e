#include "BGLStreamManager.h"

namespace bellgate {

using platform::net::StreamEvent;
using platform::net::StreamStatus;

BGLStreamManager::BGLStreamManager(std::shared_ptr<platform::net::TcpStream> stream,
                                   BGLStreamManagerDelegate* delegate)
    : delegate_(delegate), stream_(std::move(stream))
{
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
    stream_->setHandler(nullptr);
    stream_->close();
}

void BGLStreamManager::close()
{
    closeStream();
    stream_.reset();
}

std::size_t BGLStreamManager::readSome(std::uint8_t* buffer, std::size_t n, bool& ended)
{
    auto* input = dynamic_cast<platform::net::TcpInputStream*>(stream_.get());
    if (!input || n == 0)
        return 0;
    const ssize_t got = input->read(buffer, n);
    if (got > 0)
        return std::size_t(got);
    if (got == 0) {
        ended = true;
        return 0;
    }
    if (stream_->error() != 0)
        throw BGLException("ReadBytesException", "cannot read from stream.",
                           {{"description", "input stream returns minus value."}});
    return 0;
}

std::size_t BGLStreamManager::pendingOutput() const
{
    auto* output = dynamic_cast<platform::net::TcpOutputStream*>(stream_.get());
    return output ? output->pendingBytes() : 0;
}

long BGLStreamManager::writeData(const Bytes& data)
{
    auto* output = dynamic_cast<platform::net::TcpOutputStream*>(stream_.get());
    if (output && output->pendingBytes() > kMaxPendingOutput)
        throw BGLException("SendRequestException", "cannot write to stream.",
                           {{"description", "the peer does not take what is sent."}});
    // The stream keeps what the socket cannot take at once and sends it as it
    // drains, so a short write is always continued.
    const ssize_t n = output ? output->write(data.data(), data.size()) : -1;
    if (n < 0)
        throw BGLException("SendRequestException", "cannot write to stream.", {{"description", "stream returns 0."}});
    return long(n);
}

void BGLStreamManager::handle(StreamEvent event)
{
    std::weak_ptr<bool> alive = alive_;
    try {
        switch (event) {
        case StreamEvent::openCompleted:
            watchdog_.cancel();
            delegate_->streamManagerDidOpenCompleted(*this);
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
        if (alive.lock())
            delegate_->streamManagerDidReceiveException(*this, errorFrom(e, -1));
    }
}

} // namespace bellgate
