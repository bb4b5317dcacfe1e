/*
 * Finds still-image cameras through libusb and carries their transfers. start() reports the
 * devices already present, by hotplug callbacks where libusb offers them and from a single device
 * list otherwise, and then runs a thread that handles events until stop(). arrived() wraps a
 * device in a UsbCamera whose factory opens and claims the interface; left() and stop() shut that
 * camera down and give the device reference back. The event thread and stop() share the camera
 * map, which is why mutex_ guards it.
 */
#include <libusb.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "platform/usbcamera/InterfaceSelection.h"
#include "platform/usbcamera/LibusbTimeout.h"
#include "platform/usbcamera/UsbBackend.h"

namespace platform::usbcamera {

namespace {

// Keeps apart the failures that have a status of their own; a pipe error means a halted endpoint,
// and other codes become a plain error.
TransferStatus statusOf(int rc)
{
    switch (rc) {
    case LIBUSB_SUCCESS:
        return TransferStatus::ok;
    case LIBUSB_ERROR_TIMEOUT:
        return TransferStatus::timeout;
    case LIBUSB_ERROR_PIPE:
        return TransferStatus::stall;
    case LIBUSB_ERROR_NO_DEVICE:
        return TransferStatus::noDevice;
    default:
        return TransferStatus::error;
    }
}

// Owns an open handle whose interface is already claimed. The destructor releases the interface
// first, because that needs the handle still open.
class LibusbTransfer final : public UsbTransfer {
public:
    LibusbTransfer(libusb_device_handle* handle, StillImageInterface iface) : handle_(handle), iface_(iface) {}
    ~LibusbTransfer() override
    {
        libusb_release_interface(handle_, iface_.number);
        libusb_close(handle_);
    }

    TransferResult bulkOut(std::span<const std::uint8_t> data, std::chrono::milliseconds timeout) override
    {
        // libusb takes one non-const pointer for both directions; for an OUT endpoint it only
        // reads from it.
        return bulk(iface_.bulkOut, const_cast<std::uint8_t*>(data.data()), int(data.size()), timeout);
    }
    TransferResult bulkIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override
    {
        return bulk(iface_.bulkIn, buffer.data(), int(buffer.size()), timeout);
    }
    TransferResult interruptIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override
    {
        // Without an interrupt endpoint no event can come, so this looks like a quiet poll and not
        // like an error.
        if (iface_.interruptIn == 0)
            return {TransferStatus::timeout, 0};
        int done = 0;
        const int rc = libusb_interrupt_transfer(handle_, iface_.interruptIn, buffer.data(), int(buffer.size()), &done,
                                                 libusbTimeoutMs(timeout));
        return {statusOf(rc), std::size_t(done)};
    }
    bool clearHalt() override
    {
        // Both endpoints are cleared before either result is looked at, so a failure on the first
        // does not leave the second halted.
        const int in = libusb_clear_halt(handle_, iface_.bulkIn);
        const int out = libusb_clear_halt(handle_, iface_.bulkOut);
        return in == LIBUSB_SUCCESS && out == LIBUSB_SUCCESS;
    }
    std::size_t maxPacketSize() const override { return iface_.maxPacketSize; }

private:
    TransferResult bulk(std::uint8_t endpoint, std::uint8_t* data, int length, std::chrono::milliseconds timeout)
    {
        int done = 0;
        const int rc = libusb_bulk_transfer(handle_, endpoint, data, length, &done, libusbTimeoutMs(timeout));
        // The count goes along with a failing status too, since part of the data may have moved
        // before a timeout.
        return {statusOf(rc), std::size_t(done)};
    }

    libusb_device_handle* handle_;
    StillImageInterface iface_;
};

std::optional<StillImageInterface> stillImageInterfaceOf(libusb_device* device)
{
    libusb_config_descriptor* config = nullptr;
    // A device that is not configured has no active configuration, so its first one is read
    // instead.
    if (libusb_get_active_config_descriptor(device, &config) != 0 &&
        libusb_get_config_descriptor(device, 0, &config) != 0)
        return std::nullopt;
    std::vector<InterfaceInfo> infos;
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface& iface = config->interface[i];
        // Endpoints belong to an alternate setting, so each setting becomes a candidate of its
        // own: one interface with two settings gives two entries, in order.
        for (int a = 0; a < iface.num_altsetting; ++a) {
            const libusb_interface_descriptor& d = iface.altsetting[a];
            InterfaceInfo info{d.bInterfaceNumber, d.bAlternateSetting, d.bInterfaceClass, d.bInterfaceSubClass,
                               d.bInterfaceProtocol, {}};
            for (int e = 0; e < d.bNumEndpoints; ++e)
                info.endpoints.push_back(
                    {d.endpoint[e].bEndpointAddress, d.endpoint[e].bmAttributes, d.endpoint[e].wMaxPacketSize});
            infos.push_back(std::move(info));
        }
    }
    // infos holds copies of the descriptor's values, so the descriptor can go before the choice is
    // made.
    libusb_free_config_descriptor(config);
    return selectStillImageInterface(infos);
}

std::unique_ptr<UsbTransfer> openTransfer(libusb_device* device, StillImageInterface iface)
{
    libusb_device_handle* handle = nullptr;
    if (libusb_open(device, &handle) != 0)
        return nullptr;
    // The kernel's own still-image driver (if any) gives the interface back to us.
    libusb_set_auto_detach_kernel_driver(handle, 1);
    // The claim below fails while a kernel driver holds the interface, so the driver has to be off
    // first.
    if (libusb_kernel_driver_active(handle, iface.number) == 1)
        libusb_detach_kernel_driver(handle, iface.number);
    if (libusb_claim_interface(handle, iface.number) != 0) {
        // No transfer object owns the handle yet, so it has to be closed here.
        libusb_close(handle);
        return nullptr;
    }
    // An alternate setting can be chosen only on a claimed interface, so this follows the claim.
    if (iface.altSetting != 0)
        libusb_set_interface_alt_setting(handle, iface.number, iface.altSetting);
    return std::make_unique<LibusbTransfer>(handle, iface);
}

// Builds the name from the vendor and product ids as four hex digits each: 0x1234 and 0x00ab give
// "USB camera 1234:00ab".
std::string nameOf(libusb_device* device)
{
    libusb_device_descriptor d{};
    libusb_get_device_descriptor(device, &d);
    char text[64];
    std::snprintf(text, sizeof text, "USB camera %04x:%04x", d.idVendor, d.idProduct);
    return text;
}

class LibusbBackend final : public UsbBackend {
public:
    ~LibusbBackend() override { stop(); }

    void start(UsbBackendListener& listener) override
    {
        listener_ = &listener;
        if (libusb_init(&context_) != 0) {
            // A null context marks the backend as not running, so stop() returns at once. The
            // listener still hears that enumeration is over, with no cameras found.
            context_ = nullptr;
            listener.backendEnumerated();
            return;
        }
        if (libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
            // The enumerate flag makes libusb call hotplug() for devices already connected before
            // this call returns, so they are reported ahead of backendEnumerated().
            const int rc = libusb_hotplug_register_callback(
                context_, libusb_hotplug_event(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
                LIBUSB_HOTPLUG_ENUMERATE, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
                LIBUSB_HOTPLUG_MATCH_ANY, &LibusbBackend::hotplug, this, &hotplugHandle_);
            hotplugRegistered_ = rc == LIBUSB_SUCCESS;
        }
        // Without hotplug the bus is looked at this once, and cameras connected later are not
        // reported.
        if (!hotplugRegistered_) {
            libusb_device** list = nullptr;
            const ssize_t n = libusb_get_device_list(context_, &list);
            for (ssize_t i = 0; i < n; ++i)
                arrived(list[i]);
            // The 1 drops the list's own references; the cameras' devices survive because
            // arrived() took one for each.
            if (list)
                libusb_free_device_list(list, 1);
        }
        listener.backendEnumerated();
        // Set before the thread starts, or its loop could end at once.
        running_ = true;
        events_ = std::thread([this] {
            while (running_) {
                timeval tv{0, 200000};
                libusb_handle_events_timeout_completed(context_, &tv, nullptr);
            }
        });
    }

    void stop() override
    {
        if (!context_)
            return;
        // The flag goes down before anything wakes the event thread: a wake
        // it met with the flag still up would send it into another slice of
        // 200 ms, and the join (a module's close) would wait it out. The
        // interrupt stays pending until the thread takes it, so it is not
        // lost when the thread is between two slices.
        running_ = false;
        libusb_interrupt_event_handler(context_);
        if (hotplugRegistered_)
            libusb_hotplug_deregister_callback(context_, hotplugHandle_);
        hotplugRegistered_ = false;
        // Joined before the cameras are cleared and the context is freed, as the event thread uses
        // both.
        if (events_.joinable())
            events_.join();
        {
            std::lock_guard lock(mutex_);
            for (auto& [device, camera] : cameras_) {
                camera->shutdown();
                // Returns the reference taken in arrived(), while the context still exists.
                libusb_unref_device(device);
            }
            cameras_.clear();
        }
        libusb_exit(context_);
        context_ = nullptr;
    }

private:
    static int hotplug(libusb_context*, libusb_device* device, libusb_hotplug_event event, void* self)
    {
        auto* backend = static_cast<LibusbBackend*>(self);
        if (event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED)
            backend->arrived(device);
        else
            backend->left(device);
        // Returning 0 keeps the callback registered; 1 would make libusb remove it.
        return 0;
    }

    void arrived(libusb_device* device)
    {
        const auto iface = stillImageInterfaceOf(device);
        if (!iface)
            return;
        // The map key and the factory both keep the bare pointer, so this reference has to hold
        // until left() or stop() gives it back.
        libusb_ref_device(device);
        auto camera = std::make_shared<UsbCamera>(nameOf(device), [device, iface = *iface] {
            return openTransfer(device, iface);
        });
        {
            std::lock_guard lock(mutex_);
            cameras_[device] = camera;
        }
        // mutex_ is already released here, so the listener does not run under it.
        listener_->backendAdded(camera);
    }

    void left(libusb_device* device)
    {
        std::shared_ptr<UsbCamera> camera;
        {
            std::lock_guard lock(mutex_);
            auto it = cameras_.find(device);
            // Devices that were not taken as cameras were never entered, so their leaving is
            // ignored. Erasing the entry under the lock also means that only one of left() and
            // stop() drops the reference.
            if (it == cameras_.end())
                return;
            camera = it->second;
            cameras_.erase(it);
        }
        listener_->backendRemoved(camera);
        camera->shutdown();
        // Comes last, so the device pointer stays valid while the listener is told and the camera
        // shuts down.
        libusb_unref_device(device);
    }

    libusb_context* context_ = nullptr;
    UsbBackendListener* listener_ = nullptr;
    libusb_hotplug_callback_handle hotplugHandle_{};
    bool hotplugRegistered_ = false;
    std::atomic<bool> running_{false};
    std::thread events_;
    std::mutex mutex_;
    std::map<libusb_device*, std::shared_ptr<UsbCamera>> cameras_;
};

} // namespace

std::unique_ptr<UsbBackend> makeLibusbBackend() { return std::make_unique<LibusbBackend>(); }

} // namespace platform::usbcamera
