#pragma once

#include "app/panes/settingpane/DialogContext.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace settingpanetest {

// A setting dialog's camera as the tests give it: each answer is the test's
// own where it set one, otherwise a camera-less application's (no model, no
// capability, nothing settable, photo mode, no undo entry, the key as its
// text); a write goes to `submits`, else to `writeRoad`, else nowhere, and
// a step to `steps`, else to `writeRoad`, else it is refused.
struct DialogCameraDouble : solvane::settingpane::DialogCamera {
    std::shared_ptr<solvane::bridge::DeviceDetails> model() override { return modelOf ? modelOf() : nullptr; }
    std::int32_t mapCapValue(std::int32_t number) override { return capabilityOf ? capabilityOf(number) : -1; }
    bool canSet(std::int64_t capability) override { return settable && settable(capability); }
    bool movieMode() override { return inMovie && inMovie(); }
    bool submit(solvane::camera::RoadItem item) override
    {
        if (auto* write = std::get_if<solvane::camera::SettingWrite>(&item)) {
            if (submits)
                submits(std::move(*write));
            else if (writeRoad)
                writeRoad->submit(std::move(*write));
            return true;
        }
        if (steps)
            return steps(std::move(item));
        if (!writeRoad)
            return false;
        writeRoad->submit(std::move(item));
        return true;
    }
    void registerUndo(std::int32_t setting, std::any value, const std::string& notification) override
    {
        if (keepsUndo)
            keepsUndo(setting, std::move(value), notification);
    }
    std::string localized(std::string_view key) override { return texts ? texts(key) : std::string(key); }

    std::function<std::shared_ptr<solvane::bridge::DeviceDetails>()> modelOf;
    std::function<std::int32_t(std::int32_t number)> capabilityOf;
    std::function<bool(std::int64_t capability)> settable;
    std::function<bool()> inMovie;
    std::function<void(solvane::camera::SettingWrite)> submits;
    // A step or a piece of work: the test's own, else down `writeRoad`.
    std::function<bool(solvane::camera::RoadItem)> steps;
    std::function<void(std::int32_t setting, std::any value, const std::string& notification)> keepsUndo;
    std::function<std::string(std::string_view key)> texts;
    solvane::camera::CameraRoad* writeRoad = nullptr;
};

// A context over a fresh camera double.
inline solvane::settingpane::DialogContext fakeContext()
{
    return solvane::settingpane::DialogContext(std::make_shared<DialogCameraDouble>());
}

// The camera double of a context made by fakeContext().
inline DialogCameraDouble& fakeCamera(const solvane::settingpane::DialogContext& context)
{
    return static_cast<DialogCameraDouble&>(*context.camera);
}

} // namespace settingpanetest
