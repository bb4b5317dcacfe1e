#pragma once

#include "AppState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The reads of single camera settings into the connected camera's model. The
// facade is reached through this narrow interface; each read stores what the
// facade answers, error values included, and skips its write when no camera
// is connected at that moment.
namespace solvane::utilities {

struct CapabilityFacade {
    std::function<std::int32_t(std::int32_t number, std::vector<std::string>* titles)> getEnum;
    std::function<std::int32_t(std::int32_t number)> getUnsigned;
    std::function<std::int32_t(std::int32_t number)> getBool;
    std::function<bridge::HvTROVRange(std::int32_t number)> getRange;
};

class CapabilityReads {
public:
    CapabilityReads(AppState& app, CapabilityFacade facade) : app_(app), facade_(std::move(facade)) {}

#define READ_LIST(fn, number, index, list, then) void fn();
#define READ_VALUE(fn, number, call, field) void fn();
#define READ_RANGE(fn, number, field) void fn();
#include "CapabilityReads.def"
    void getPixelShiftShootingIntervalSDKData();
    std::int32_t getExposureUserModeSDKData(std::int32_t capID);

    // The read function of a setting number, when it has one.
    bool readByNumber(std::int32_t number);

private:
    void readList(std::int32_t number, std::int32_t bridge::DeviceDetails::*index,
        std::shared_ptr<bridge::TitleList> bridge::DeviceDetails::*list);

    AppState& app_;
    CapabilityFacade facade_;
};

} // namespace solvane::utilities
