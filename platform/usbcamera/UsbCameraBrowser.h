#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/usbcamera/UsbCamera.h"
#include "platform/usbcamera/UsbCameraExport.h"

namespace platform::usbcamera {

class UsbBackend;

class UsbCameraBrowserDelegate {
public:
    virtual ~UsbCameraBrowserDelegate() = default;
    virtual void usbCameraAdded(const std::shared_ptr<UsbCamera>& camera, bool moreComing) = 0;
    virtual void usbCameraRemoved(const std::shared_ptr<UsbCamera>& camera, bool moreGoing) = 0;
    virtual void usbCamerasEnumerated() = 0;
};

// Still-image cameras on the USB bus (libusb, with hot-plug where the system has
// it) and on the in-process bus. Reports go through the executor, normally the
// run loop of the thread that started the browser. When the bus cannot be
// opened or holds no camera, the enumeration is still reported as over.
class SLV_USBCAMERA_API UsbCameraBrowser {
public:
    using BackendFactory = std::function<std::unique_ptr<UsbBackend>()>;
    // The libusb bus and the in-process bus.
    static std::vector<BackendFactory> defaultBackends();

    explicit UsbCameraBrowser(std::vector<BackendFactory> backends = defaultBackends());
    ~UsbCameraBrowser();
    UsbCameraBrowser(const UsbCameraBrowser&) = delete;
    UsbCameraBrowser& operator=(const UsbCameraBrowser&) = delete;

    void start(UsbCameraBrowserDelegate* delegate, Executor executor);
    void stop();
    std::vector<std::shared_ptr<UsbCamera>> cameras() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    std::vector<BackendFactory> factories_;
    std::vector<std::unique_ptr<UsbBackend>> backends_;
};

} // namespace platform::usbcamera
