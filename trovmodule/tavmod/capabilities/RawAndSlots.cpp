#include "RawAndSlots.h"

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvCodeListRow kCompressRAW {kHvClassCHvCapCompressRAWEx, &Dc::GetCompressRAWEx, &Dc::SetCompressRAWEx,
    " Error in Reading GetCompressRAW. ", "Error in SetCompressRaw", " Error getting values from config file. ",
    "%d %d %s %s %d GetCompressRAW m_ulValue = %d", nullptr, "%d %d %s %s %d write SetCompressRaw m_ulValue = %d"};
// The compressions of a model the model layer does not describe.
const std::vector<uint32_t> kBuiltInCompressions {0, 1, 2, 3, 4};
constexpr uint32_t kCompressionFallback = 2;

} // namespace

// ---- RAW compression ----

CHvCapCompressRAWEx::CHvCapCompressRAWEx()
    : CHvRowCodeList(kCompressRAW)
{
}

bool CHvCapCompressRAWEx::SetupEnumData()
{
    if ((m_ulOperations & hv::kOpSet) == 0) {
        m_links.logFailure("SetupEnumData", hvvendor::here(), "CHvCapCompressRAWEx is empty");
        m_values.clear();
        m_ulIndex = m_ulDefaultIndex = 0;
        return true;
    }
    return setupConfiguredList(kBuiltInCompressions, kCompressionFallback);
}

bool CHvCapCompressRAWEx::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredListUpdate(capabilityId, eventCall, [this] { SetupEnumData(); });
}

// ---- second slot ----

CHvCapSlot2ImageSaveMode::CHvCapSlot2ImageSaveMode()
    : CHvCodeList(kHvClassCHvCapSlot2ImageSaveMode)
{
}

bool CHvCapSlot2ImageSaveMode::initialize()
{
    auto manager = bindParent();
    return manager && initConfigured(manager.get()) && SetupEnumData() && notifySelf(true);
}

// A rebuild without its list leaves none.
bool CHvCapSlot2ImageSaveMode::SetupEnumData()
{
    m_values.clear();
    return takeRequiredList(hvvendor::here(), " Error getting values from config file. ") && ReadValue(nullptr);
}

bool CHvCapSlot2ImageSaveMode::ReadValue(IHvUnknown**)
{
    return readSelected(&Dc::GetSlot2ImageSaveMode, static_cast<uint32_t>(m_values.size()) - 1, hvvendor::here());
}

bool CHvCapSlot2ImageSaveMode::WriteValue(IHvUnknown**)
{
    return writeSelected(&Dc::SetSlot2ImageSaveMode, hvvendor::here());
}

// A rebuild that fails tells the client nothing.
bool CHvCapSlot2ImageSaveMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredListUpdate(capabilityId, eventCall, [this] { return SetupEnumData(); });
}

// ---- RAW bit depth ----

CHvCapCompressRAWBitMode::CHvCapCompressRAWBitMode()
    : CHvConfiguredCapability(kHvClassCHvCapCompressRAWBitMode, hv::kOpSet)
{
}

bool CHvCapCompressRAWBitMode::initialize()
{
    if (!bindConfigured()) {
        return false;
    }
    m_value = m_defaultValue = 1;
    return applyConfiguredRules(true) && notifySelf(false);
}

bool CHvCapCompressRAWBitMode::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetCompressRAWBitMode, m_value, hvvendor::here());
}

bool CHvCapCompressRAWBitMode::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetCompressRAWBitMode, m_value, hvvendor::here());
}

// ---- slot in use ----

CHvCapActiveSlot::CHvCapActiveSlot()
    : CHvVendorCapability(kHvClassCHvCapActiveSlot)
{
}

bool CHvCapActiveSlot::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    m_value = m_defaultValue = 0;
    ReadValue(nullptr);
    return true;
}

bool CHvCapActiveSlot::ReadValue(IHvUnknown**)
{
    if (!readUnsigned(&Dc::GetActiveSlot, m_value, hvvendor::here(), "Failed to GetActiveSlot")) {
        return false;
    }
    hvlog::write("%d %d %s %s %d GetActiveSlot value = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "ReadValue", hvvendor::here(), static_cast<int>(m_value));
    return true;
}

bool CHvCapActiveSlot::WriteValue(IHvUnknown**)
{
    return failWith(hv::kErrNotSupported, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
}

// ---- vignette control ----

CHvCapVignetteControl::CHvCapVignetteControl()
    : CHvIdleRule(kHvClassCHvCapVignetteControl)
{
}

bool CHvCapVignetteControl::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetVignetteControl, m_value, hvvendor::here());
}

bool CHvCapVignetteControl::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetVignetteControl, m_value, hvvendor::here());
}

bool CHvCapVignetteControl::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleWatch(manager.get(), true)) {
        return false;
    }
    m_value = m_defaultValue = 1;
    applyIdentity();
    return updateObserver(kHvTROVCapability_MovRecInCardStatus, 0);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/RawAndSlots.def"
#undef HV_CLASS
#undef HV_CAPABILITY
