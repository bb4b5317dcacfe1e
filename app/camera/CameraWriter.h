#pragma once

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// The camera calls a road makes, spelt as AppController spells them:
// AppController is every road's writer itself, and tests put a fake in its
// place. Called on a road's queue, never on the main thread; every call may
// wait for the camera.
namespace solvane::camera {

class CameraWriter {
public:
    virtual ~CameraWriter() = default;
    virtual bool setBoolCapability(std::int32_t number, bool value) = 0;
    virtual bool setUnsignedIntCapability(std::int32_t number, std::uint32_t value) = 0;
    virtual bool setEnumCapability(std::int32_t number, std::int32_t index) = 0;
    // 1 or 0; -1 when the camera does not let it be read.
    virtual std::int32_t getBoolCapability(std::int32_t number) = 0;
    virtual std::int32_t getUnsignedIntCapability(std::int32_t number) = 0;
    // Fills `texts` with the allowed values' names and answers the current one's index.
    virtual std::int32_t getEnumCapability(std::int32_t number, std::vector<std::string>* texts) = 0;
    // A range setting by its step index.
    virtual bool setRangeCapability(std::int32_t number, double value) = 0;
    virtual bridge::HvTROVRange getRangeCapability(std::int32_t number) = 0;
    // Beyond the setting kinds: the skin-tone record, text steps (the
    // flicker-reduction speed), the save folders.
    virtual bool setSkinToneBalanceDataSet(const bridge::HVSkinToneBalanceDataSet& dataSet) = 0;
    virtual bridge::HVSkinToneBalanceDataSet getSkinToneBalanceDataSet(std::uint32_t mode) = 0;
    virtual bool setStringStepCapability(std::int32_t number, double steps, std::uint32_t direction) = 0;
    virtual bridge::HvTROVStringStep getStringStepCapability(std::int32_t number) = 0;
    virtual bool SetSavePath(const std::string& imageFolder, const std::string& movieFolder, bool movieFolderUsed) = 0;
    // The live view's focus, touch and zoom calls (the road's focus drives
    // and power zoom, app/camera/FocusDrive.h).
    virtual bool setPointCapability(std::int32_t number, std::int32_t x, std::int32_t y) = 0;
    virtual bool checkSetAFTrackingPointCapability(std::int32_t number) const = 0;
    virtual bool setAFTrackingPointCapability(std::int32_t number, std::int32_t x, std::int32_t y, std::uint32_t mode) = 0;
    virtual bool setOperation(std::int32_t number) = 0;
    virtual bool setSetPowerZoomDrive(std::uint32_t command, std::uint32_t direction, std::uint32_t speed) = 0;
    // Lets the connected camera go (an unlock's last step when it lets go).
    virtual void disConnectDevice() = 0;
    // Reads which operations the camera grants, after a write changed them.
    virtual void readOperations() = 0;
};

} // namespace solvane::camera
