#pragma once

#include "DialogContext.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace settingpanetest {

// A setting dialog's camera as the tests give it: each answer is the test's
// own where it set one, otherwise a camera-less application's (no model, no
// capability, nothing settable, photo mode, no road of its own).
struct DialogCameraDouble : solvane::settingpane::DialogCamera {
    std::shared_ptr<solvane::bridge::DeviceDetails> model() override { return modelOf ? modelOf() : nullptr; }
    std::int32_t mapCapValue(std::int32_t number) override { return capabilityOf ? capabilityOf(number) : -1; }
    bool canSet(std::int64_t capability) override { return settable && settable(capability); }
    bool movieMode() override { return inMovie && inMovie(); }
    solvane::settingpane::WriteRoad* road() override { return writeRoad; }

    std::function<std::shared_ptr<solvane::bridge::DeviceDetails>()> modelOf;
    std::function<std::int32_t(std::int32_t number)> capabilityOf;
    std::function<bool(std::int64_t capability)> settable;
    std::function<bool()> inMovie;
    solvane::settingpane::WriteRoad* writeRoad = nullptr;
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
