/*
 * Copies single camera settings from the facade into the connected camera's model.
 * CapabilityReads.def is expanded twice with different macros, first into the read functions and
 * then into the cases of readByNumber, so an entry added there gets both. The camera pointer is
 * fetched again after each facade call, since the camera tested before the call may no longer be
 * the connected one.
 */
#include "CapabilityReads.h"

namespace solvane::utilities {

void CapabilityReads::readList(std::int32_t number, std::int32_t bridge::DeviceDetails::*index,
    std::shared_ptr<bridge::TitleList> bridge::DeviceDetails::*list)
{
    if (!app_.connectedDeviceDetails || !facade_.getEnum)
        return;
    // A new list each time: a holder of the old one keeps what it had.
    auto titles = std::make_shared<bridge::TitleList>();
    // The titles are filled before the list is published, so the model does not show a half-filled
    // one.
    const std::int32_t current = facade_.getEnum(number, titles.get());
    if (auto camera = app_.connectedDeviceDetails)
        (*camera).*index = current;
    if (auto camera = app_.connectedDeviceDetails)
        (*camera).*list = titles;
}

// The extra step in `then` runs after readList returns, even when that stored nothing because
// getEnum is unset.
#define READ_LIST(fn, number, index, list, then) \
    void CapabilityReads::fn() \
    { \
        if (!app_.connectedDeviceDetails) \
            return; \
        readList(number, &bridge::DeviceDetails::index, &bridge::DeviceDetails::list); \
        then \
    }
// `call` is pasted onto "get", so an entry picks the facade function by its suffix, such as Bool
// or Unsigned.
#define READ_VALUE(fn, number, call, field) \
    void CapabilityReads::fn() \
    { \
        if (!app_.connectedDeviceDetails || !facade_.get##call) \
            return; \
        const std::int32_t value = facade_.get##call(number); \
        if (auto camera = app_.connectedDeviceDetails) \
            camera->field = value; \
    }
#define READ_RANGE(fn, number, field) \
    void CapabilityReads::fn() \
    { \
        if (!app_.connectedDeviceDetails || !facade_.getRange) \
            return; \
        const bridge::HvTROVRange value = facade_.getRange(number); \
        if (auto camera = app_.connectedDeviceDetails) \
            camera->field = value; \
    }
#include "CapabilityReads.def"

// Written by hand because one answer fills two fields: the range and a counter that starts at its
// current value.
void CapabilityReads::getPixelShiftShootingIntervalSDKData()
{
    if (!app_.connectedDeviceDetails || !facade_.getRange)
        return;
    const bridge::HvTROVRange value = facade_.getRange(126);
    if (auto camera = app_.connectedDeviceDetails) {
        camera->edit().pixelShiftShootingInterval = value;
        camera->edit().pixelShootinSecCounter = static_cast<std::int32_t>(value.currValue);
    }
}

// Returns the value without storing it, and needs no connected camera.
std::int32_t CapabilityReads::getExposureUserModeSDKData(std::int32_t capID)
{
    return facade_.getUnsigned ? facade_.getUnsigned(capID) : -1;
}

// True means the number has a read function, not that a value was stored: the read may have
// returned early.
bool CapabilityReads::readByNumber(std::int32_t number)
{
    switch (number) {
// Each entry becomes a case label, so a number listed twice, or 126 listed as well, does not
// compile.
#define READ_LIST(fn, n, index, list, then) case n: fn(); return true;
#define READ_VALUE(fn, n, call, field) case n: fn(); return true;
#define READ_RANGE(fn, n, field) case n: fn(); return true;
#include "CapabilityReads.def"
    case 126:
        getPixelShiftShootingIntervalSDKData();
        return true;
    default:
        return false;
    }
}

} // namespace solvane::utilities
