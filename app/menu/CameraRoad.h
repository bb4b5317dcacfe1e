#pragma once

#include "MenuCamera.h"
#include "WriteRoad.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// A connected camera's one write road with the writer behind it. Every
// camera write of the interface is submitted here: a dialog's SettingWrite
// as it stands, and the menu's steps (Undo, Redo, the camera commands),
// whose writes the road's three value kinds do not carry (ranges, the
// skin-tone record, save folders, reads into derived lists). Both go down
// the same serial queue in the order they were submitted, so a menu step
// never overtakes or interleaves with a dialog's write.
namespace solvane::menu {

class CameraRoad {
public:
    // Runs on the road's queue; its result runs on the main thread.
    using QueueStep = std::function<std::function<void()>(MenuCamera& camera)>;

    // `camera` outlives the road's queued work (the bridge lives for the
    // application); the road itself may go while writes are still queued.
    CameraRoad(MenuCamera& camera, settingpane::WriteRoadHost host, const std::string& cameraName);
    CameraRoad(const CameraRoad&) = delete;
    CameraRoad& operator=(const CameraRoad&) = delete;

    // Main thread, both.
    void submit(settingpane::SettingWrite write);
    // `setting` labels the step on the road; the step's main-thread result
    // runs before "UpdateUINotif" is posted.
    void submitStep(std::int32_t setting, QueueStep step);

private:
    class Writer final : public settingpane::SettingWriter {
    public:
        explicit Writer(MenuCamera& camera)
            : camera_(camera)
        {
        }
        void push(std::optional<std::function<void(MenuCamera&)>> step);
        bool setBoolCapability(std::int32_t n, bool v) override;
        bool setUnsignedIntCapability(std::int32_t n, std::uint32_t v) override;
        bool setEnumCapability(std::int32_t n, std::int32_t i) override;
        std::int32_t getBoolCapability(std::int32_t n) override { return camera_.getBoolCapability(n); }
        std::int32_t getUnsignedIntCapability(std::int32_t n) override { return camera_.getUnsignedIntCapability(n); }
        std::int32_t getEnumCapability(std::int32_t n, std::vector<std::string>* texts) override
        {
            return camera_.getEnumCapability(n, texts);
        }
        bool setRangeCapability(std::int32_t n, double v) override;
        bridge::HvTROVRange getRangeCapability(std::int32_t n) override { return camera_.getRangeCapability(n); }

    private:
        // The front of the list belongs to the write the road is making now:
        // a step of the menu runs in its place, a dialog's write goes through.
        std::optional<std::function<void(MenuCamera&)>> next();
        MenuCamera& camera_;
        std::mutex mutex_;
        std::deque<std::optional<std::function<void(MenuCamera&)>>> steps_;
    };

    // Held by every write on the road too, so it outlives the last of them.
    std::shared_ptr<Writer> writer_;
    std::unique_ptr<settingpane::WriteRoad> road_;
};

} // namespace solvane::menu
