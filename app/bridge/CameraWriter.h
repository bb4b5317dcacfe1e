#pragma once

#include "app/bridge/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The camera calls of the connected camera's write road, spelt as
// AppController spells them: AppController is the road's writer itself, and
// tests put a fake in its place. Called on the road's queue, never on the
// main thread; every call may wait for the camera.
namespace solvane::bridge {

// What a setting write and its re-read need.
class SettingWriter {
public:
    virtual ~SettingWriter() = default;
    virtual bool setBoolCapability(std::int32_t number, bool value) = 0;
    virtual bool setUnsignedIntCapability(std::int32_t number, std::uint32_t value) = 0;
    virtual bool setEnumCapability(std::int32_t number, std::int32_t index) = 0;
    // 1 or 0; -1 when the camera does not let it be read.
    virtual std::int32_t getBoolCapability(std::int32_t number) = 0;
    virtual std::int32_t getUnsignedIntCapability(std::int32_t number) = 0;
    // Fills `texts` with the allowed values' names and answers the current one's index.
    virtual std::int32_t getEnumCapability(std::int32_t number, std::vector<std::string>* texts) = 0;
    // A range setting by its step index. Writers without ranges refuse them.
    virtual bool setRangeCapability(std::int32_t, double) { return false; }
    virtual HvTROVRange getRangeCapability(std::int32_t) { return {}; }
};

// Beyond the three value kinds: the menu's steps (undo and redo of ranges,
// the skin-tone record, save folders, the flicker-reduction speed).
class CameraWriter : public SettingWriter {
public:
    bool setRangeCapability(std::int32_t number, double value) override = 0;
    HvTROVRange getRangeCapability(std::int32_t number) override = 0;
    virtual bool setSkinToneBalanceDataSet(const HVSkinToneBalanceDataSet& dataSet) = 0;
    virtual HVSkinToneBalanceDataSet getSkinToneBalanceDataSet(std::uint32_t mode) = 0;
    virtual bool setStringStepCapability(std::int32_t number, double steps, std::uint32_t direction) = 0;
    virtual HvTROVStringStep getStringStepCapability(std::int32_t number) = 0;
    virtual bool SetSavePath(const std::string& imageFolder, const std::string& movieFolder, bool movieFolderUsed) = 0;
};

// The label of camera work on the road that no setting's write follows (a
// save folder, a screen's focus drive).
constexpr std::int32_t kNoSetting = -1;

// The connected camera's road as the bridge hands screens' camera work to it.
class CameraRoadSteps {
public:
    virtual ~CameraRoadSteps() = default;
    // Main thread. Queues `work` behind every write already on the road;
    // `setting` labels it there. False: no camera's road now, nothing queued.
    virtual bool submitWork(std::int32_t setting, std::function<void()> work) = 0;
    // The same on the road of `camera`, a camera just connected whose model
    // the panes do not hold yet; its road is made for it now.
    virtual bool submitWorkFor(const DeviceDetails& camera, std::int32_t setting, std::function<void()> work) = 0;
};

} // namespace solvane::bridge
