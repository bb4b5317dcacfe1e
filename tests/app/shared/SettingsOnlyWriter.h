#pragma once

#include "app/camera/CameraWriter.h"

#include <cstdint>

// A writer double for tests of setting writes: the live view's point, focus
// and zoom calls and the connection's calls answer nothing here.
struct SettingsOnlyWriter : solvane::camera::CameraWriter {
    bool setPointCapability(std::int32_t, std::int32_t, std::int32_t) override { return false; }
    bool checkSetAFTrackingPointCapability(std::int32_t) const override { return false; }
    bool setAFTrackingPointCapability(std::int32_t, std::int32_t, std::int32_t, std::uint32_t) override { return false; }
    bool setOperation(std::int32_t) override { return false; }
    bool setSetPowerZoomDrive(std::uint32_t, std::uint32_t, std::uint32_t) override { return false; }
    void disConnectDevice() override { }
    void readOperations() override { }
};
