#include "SelectedSlot.h"

#include <iterator>
#include <vector>

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "Storage.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kFirstSlot = 0x10001;
constexpr uint32_t kSecondSlot = 0x20001;
constexpr uint16_t kReadOnly = 1;
constexpr uint32_t kProhibitNoSpace = 0x8;
constexpr uint32_t kProhibitCardError = 0x100806;
constexpr uint32_t kProhibitNoCard = 0x1;

uint32_t byActiveSlot(uint32_t active)
{
    switch (active) {
    case 0:
        return kHvSlotNoCard;
    case 1:
        return kHvSlotFirst;
    case 2:
        return kHvSlotSecond;
    default:
        return kHvSlotBoth;
    }
}

uint32_t movieSlot(const HvSlotInputs& in, uint32_t previous)
{
    uint32_t slot = kHvSlotNoCard;
    if (in.cards == 1) {
        slot = in.activeSlot ? byActiveSlot(*in.activeSlot) : kHvSlotSingle;
    } else if (in.cards == 2) {
        slot = in.recordDestination ? (*in.recordDestination == 1 ? kHvSlotFirst : kHvSlotSecond)
               : in.activeSlot      ? byActiveSlot(*in.activeSlot)
                                    : previous;
    }
    if (in.prohibitions & kProhibitNoSpace) {
        return slot == kHvSlotSecond ? kHvSlotSecondNoSpace : slot == kHvSlotFirst ? kHvSlotFirstNoSpace : kHvSlotNoSpace;
    }
    if (in.prohibitions & kProhibitCardError) {
        return kHvSlotCardError;
    }
    return (in.prohibitions & kProhibitNoCard) ? kHvSlotNoCard : slot;
}

uint32_t stillSlot(const HvSlotInputs& in)
{
    if (in.cards == 0) {
        return kHvSlotNoCard;
    }
    const bool full = in.remaining == 0;
    if (!in.activeSlot) {
        return !full ? kHvSlotSingle : in.firstReadOnly ? kHvSlotCardError : kHvSlotNoSpace;
    }
    switch (*in.activeSlot) {
    case 0:
        return kHvSlotNoCard;
    case 1:
        return !full ? kHvSlotFirst : in.firstReadOnly ? kHvSlotCardError : kHvSlotFirstNoSpace;
    case 2:
        return !full ? kHvSlotSecond : in.secondReadOnly ? kHvSlotCardError : kHvSlotSecondNoSpace;
    default:
        if (!full) {
            return kHvSlotBoth;
        }
        return *in.activeSlot == 3 && in.readOnlyCards >= 2 ? kHvSlotCardError : kHvSlotNoSpace;
    }
}

} // namespace

// Movie rules apply only while live view runs with the movie selector.
bool hvSlotMovieRules(const HvSlotInputs& in)
{
    return in.liveViewStatus && in.liveViewSelector && *in.liveViewStatus != 0 && *in.liveViewSelector == 1;
}

uint32_t hvSelectedSlot(const HvSlotInputs& in, uint32_t previous)
{
    return hvSlotMovieRules(in) ? movieSlot(in, previous) : stillSlot(in);
}

CHvCapSelectedSlot::CHvCapSelectedSlot() : CHvConfiguredCapability(kHvClassCHvCapSelectedSlot, hv::kOpGet) {}

bool CHvCapSelectedSlot::initialize()
{
    if (!bindConfigured()) {
        return false;
    }
    m_value = m_defaultValue = kHvSlotNoCard;
    ReadValue(nullptr);
    m_ulOperations = hv::kOpGet;
    return applyConfiguredRules(true) && notifySelf(true);
}

namespace {

// The values the state is computed from, each logged as present or not.
struct ObservedValue {
    uint32_t capabilityId;
    const char* present;
    const char* absent;
};
constexpr ObservedValue kObservedValues[] = {
    {kHvTROVCapability_LiveViewStatus, "%d %d %s %s %d LiveViewStatus Present. ulLiveViewStatus = %d",
     "%d %d %s %s %d LiveViewStatus not Present."},
    {kHvTROVCapability_LiveViewSelector, "%d %d %s %s %d LiveViewSelector Present. ulLiveViewSelector = %d",
     "%d %d %s %s %d LiveViewSelector not Present."},
    {kHvTROVCapability_ActiveSlot, "%d %d %s %s %d ActiveSlot Present. ulActiveSlot = %d",
     "%d %d %s %s %d ActiveSlot not Present."},
    {kHvTROVCapability_MovieRecDestination, "%d %d %s %s %d MovieRecDestination Present. ulMovieRecDestination = %d",
     "%d %d %s %s %d MovieRecDestination not Present."},
    {kHvTROVCapability_MovRecInCardProhibit,
     "%d %d %s %s %d MovRecInCardProhibit Present. ulMovRecInCardProhibit = %d",
     "%d %d %s %s %d MovRecInCardProhibit not Present."},
    {kHvTROVCapability_RemainCountInMedia, "%d %d %s %s %d RemainCountInMedia Present. ulRemainCountInMedia = %d",
     "%d %d %s %s %d RemainCountInMedia not Present."},
};

} // namespace

bool CHvCapSelectedSlot::ReadValue(IHvUnknown**)
{
    const auto log = [this](const char* format, uint32_t place, auto... values) {
        hvlog::write(format, hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "ReadValue",
            static_cast<int>(place), static_cast<int>(values)...);
    };
    // Everything is read first, then told in one block.
    std::optional<uint32_t> values[std::size(kObservedValues)];
    for (size_t i = 0; i < std::size(kObservedValues); ++i) {
        int32_t value = 0;
        if (m_config.QueryObserverValue(kObservedValues[i].capabilityId, &value)) {
            values[i] = static_cast<uint32_t>(value);
        }
    }
    HvSlotInputs in;
    in.liveViewStatus = values[0];
    in.liveViewSelector = values[1];
    in.activeSlot = values[2];
    in.recordDestination = values[3];
    in.prohibitions = values[4].value_or(0);
    in.remaining = values[5].value_or(0);

    HvStorageIDList list{};
    uint32_t size = sizeof(list);
    const bool listed = m_config.ForwardObserverRecord(kHvClassCHvCapGetStorageIDS.capabilityId, &list, &size);
    if (!listed) {
        list.ulCount = 0;
    }
    struct StorageRead {
        uint32_t storage;
        bool read;
        uint32_t access;
    };
    std::vector<StorageRead> reads;
    for (uint32_t i = 0; i < hvStorageIDCount(list); ++i) {
        const uint32_t storage = list.aulStorageID[i];
        HvStorageInfoRecord info{};
        info.ulStorageID = storage;
        bool read = false;
        if (storage == kFirstSlot || storage == kSecondSlot) {
            ++in.cards;
            uint32_t infoSize = sizeof(info);
            read = m_config.ForwardObserverRecord(kHvClassCHvCapGetStorageInfoDataSet.capabilityId, &info, &infoSize);
            const bool readOnly = read && info.usAccessCapability == kReadOnly;
            (storage == kFirstSlot ? in.firstReadOnly : in.secondReadOnly) |= readOnly;
            in.readOnlyCards += readOnly ? 1 : 0;
        }
        reads.push_back({storage, read, info.usAccessCapability});
    }
    for (size_t i = 0; i < std::size(kObservedValues); ++i) {
        if (values[i]) {
            log(kObservedValues[i].present, hvvendor::here(), *values[i]);
        } else {
            log(kObservedValues[i].absent, hvvendor::here());
        }
    }
    if (listed) {
        log("%d %d %s %s %d GetStorageIDS Present. ulArrayCount = %d", hvvendor::here(), list.ulCount);
        for (const StorageRead& r : reads) {
            if (r.read) {
                log("%d %d %s %s %d GetStorageInfoDataSet Present. storage id = %d, AccessCapability = %d",
                    hvvendor::here(), r.storage, r.access);
            } else {
                log("%d %d %s %s %d GetStorageInfoDataSet not Present. storage id = %d", hvvendor::here(), r.storage);
            }
        }
    } else {
        log("%d %d %s %s %d GetStorageIDS not Present.", hvvendor::here());
    }
    if (!in.liveViewSelector || !in.liveViewStatus || *in.liveViewStatus == 0) {
        log("%d %d %s %s %d changed ulLiveViewSelector = %d.", hvvendor::here(), 0);
    }
    if (!hvSlotMovieRules(in) && in.cards > 1 && !in.activeSlot) {
        m_links.logFailure(
            "ReadValue", hvvendor::here(), "Failed usSotagePresent > 1 and ActiveSlot capability not present");
    }
    m_value = hvSelectedSlot(in, m_value);
    hvlog::write("%d %d %s %s %d Selected Slot = %d", hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(),
        "ReadValue", hvvendor::here(), static_cast<int>(m_value));
    return true;
}

// A list rule of the model layer recomputes; a new state is told to the
// client whatever the caller asked.
bool CHvCapSelectedSlot::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    const uint32_t before = m_value;
    m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpGet);
    if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
        ReadValue(nullptr);
        if (m_value != before) {
            sendEvent(kEventValueOnly);
        }
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/SelectedSlot.def"
#undef HV_CLASS
#undef HV_CAPABILITY
