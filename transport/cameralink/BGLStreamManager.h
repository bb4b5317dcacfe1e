#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "BGLTypes.h"
#include "platform/net/TcpStream.h"
#include "platform/runloop/RunLoop.h"

namespace bellgate {

class BGLStreamManager;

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
    virtual void streamManagerDidReceiveData(BGLStreamManager&, Bytes) {}
    virtual bool handlesWriteCompleted() const { return false; }
    virtual void streamManagerDidWriteCompleted(BGLStreamManager&) {}
};

// Wraps one side of a TCP pair on the creating thread's run loop: opens it under
// a watchdog, reads everything available, writes whole blocks.
class SLV_BELLGATE_API BGLStreamManager {
public:
    using OpenCompletion = std::function<void(BGLErrorOpt)>;
    static constexpr std::size_t kReadSize = 131070;

    BGLStreamManager(std::shared_ptr<platform::net::TcpStream> stream, BGLStreamManagerDelegate* delegate);
    ~BGLStreamManager();
    BGLStreamManager(const BGLStreamManager&) = delete;
    BGLStreamManager& operator=(const BGLStreamManager&) = delete;

    void openWith(OpenCompletion completion);
    // Raises "ReadBytesException".
    std::optional<Bytes> readData();
    // Raises "SendRequestException" when the stream refuses the block.
    long writeData(const Bytes& data);
    void close();
    bool hasStream() const { return stream_ != nullptr; }
    bool isOpen() const;

private:
    void handle(platform::net::StreamEvent event);
    void closeStream();
    void watchdog();

    OpenCompletion nextBlock_;
    BGLStreamManagerDelegate* delegate_;
    std::shared_ptr<platform::net::TcpStream> stream_;
    platform::Timer watchdog_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace bellgate
