#pragma once

#include "platform/runloop/RunLoop.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The application's model of one camera: identity, allowed values and current
// value of every setting, and the state of the activities the application
// runs on it. Data only; every property starts at zero, false or absent.
//
// Owner: the main thread. Only the main thread writes a DeviceDetails, and
// every write goes through edit(). Background work (camera tasks, the release
// task, movie recording, the camera write road) reads the model it was handed
// and returns what it learnt in a task posted to the main thread, which
// applies it; so no thread waits on a camera to reach the model, and the
// panes read it on the main thread without locks. Tests turn the owner check
// on (DeviceDetails::checkOwner): a write from another thread then fails them.
namespace solvane::bridge {

using TitleList = std::vector<std::string>;
using KeyedEntry = std::map<std::string, std::string>;
using KeyedList = std::vector<KeyedEntry>;

struct HvTROVRange {
    double currValue = 0;
    double rangeLower = 0;
    double rangeUpper = 0;
    std::int32_t ulSteps = 0;
    std::int32_t ulValueIndex = 0;
    std::int32_t ulDefaultIndex = 0;
    bool operator==(const HvTROVRange&) const = default;
};

struct HvTROVStringStep {
    char strCurrentValue[256] = {};
    char strDefaultValue[256] = {};
    std::uint32_t ulMaxAllowedSteps = 0;
    std::uint32_t ulChangedSteps = 0;
    std::uint32_t ulDirection = 0;
};

struct HvTROVSpecialShootingInfo {
    std::uint32_t usVersion = 0;
    std::uint32_t usShootingType = 0;
    std::uint32_t ulNumShorts = 0;
    std::uint32_t ulShootingTime = 0;
    bool operator==(const HvTROVSpecialShootingInfo&) const = default;
};

struct HVSkinToneBalanceDataSet {
    std::uint32_t ulLiveViewMode = 0;
    std::uint32_t ulMode = 0;
    std::int32_t lBrightness = 0;
    std::int32_t lHue = 0;
    std::uint32_t ulDefaultFlag = 0;
    bool operator==(const HVSkinToneBalanceDataSet&) const = default;
};

// Lists and strings are shared, not copied, by whoever sets them, as the
// panes expect: a list changed through another holder changes here too.
struct DeviceDetails {
#define DEVICE_DETAILS_INT(name) std::int32_t name = 0;
#define DEVICE_DETAILS_BOOL(name) bool name = false;
#define DEVICE_DETAILS_STRING(name) std::shared_ptr<std::string> name;
#define DEVICE_DETAILS_TITLE_LIST(name) std::shared_ptr<TitleList> name;
#define DEVICE_DETAILS_KEYED_LIST(name) std::shared_ptr<KeyedList> name;
#define DEVICE_DETAILS_RANGE(name) HvTROVRange name;
#define DEVICE_DETAILS_STRING_STEP(name) HvTROVStringStep name;
#define DEVICE_DETAILS_SPECIAL_SHOOTING(name) HvTROVSpecialShootingInfo name;
#define DEVICE_DETAILS_SKIN_TONE(name) HVSkinToneBalanceDataSet name;
#include "DeviceDetails.def"

    // The title at `index` of a list, or empty when the list or index is out of reach.
    static std::string titleAt(const std::shared_ptr<TitleList>& list, std::int32_t index)
    {
        if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size())
            return {};
        return (*list)[static_cast<std::size_t>(index)];
    }
    static std::string text(const std::shared_ptr<std::string>& s) { return s ? *s : std::string(); }

    // The way to every write: `d->edit().field = value`.
    DeviceDetails& edit()
    {
        if (auto caught = foreignWrite().load(std::memory_order_relaxed); caught && !platform::RunLoop::isMainThread())
            caught();
        return *this;
    }

    // Turns the owner check on: a write off the main thread calls `caught`.
    // nullptr, the default, checks nothing; the tests turn it on.
    using ForeignWrite = void (*)();
    static void checkOwner(ForeignWrite caught) { foreignWrite().store(caught); }

private:
    static std::atomic<ForeignWrite>& foreignWrite()
    {
        static std::atomic<ForeignWrite> caught {nullptr};
        return caught;
    }
};

} // namespace solvane::bridge
