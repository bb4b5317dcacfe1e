#include "LiveViewWBTune.h"

#include <algorithm>

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvLiveViewWBTuneRow kColorTemp{kHvClassCHvCapLiveViewWBTuneColorTemp, &Dc::GetLiveViewWBTuneColorTemp,
                                     &Dc::SetLiveViewWBTuneColorTemp, {10000, 2500, 5000, 10}, true};
const HvLiveViewWBTuneRow kColorAdjust{kHvClassCHvCapLiveViewWBTuneColorAdjust, &Dc::GetLiveViewWBTuneColorAdjust,
                                       &Dc::SetLiveViewWBTuneColorAdjust, {48, 0, 24, 1}, false};

// The step width or packing factor of a record that gives only two numbers.
constexpr int32_t kThirdWhenAbsent = 15;

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LiveViewWBTune.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapLiveViewWBTuneColorTemp::CHvCapLiveViewWBTuneColorTemp() : CHvCapLiveViewWBTune(kColorTemp)
{
    m_ulConfigFailureLine = 9490;
}
CHvCapLiveViewWBTuneColorAdjust::CHvCapLiveViewWBTuneColorAdjust() : CHvCapLiveViewWBTune(kColorAdjust)
{
    m_ulConfigFailureLine = 11416;
}

bool CHvCapLiveViewWBTune::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    setUpRange();
    return ReadValue(nullptr) && applyConfiguredRules(true) && notifySelf(false);
}

// The entry's bounds as they are, but for two that would give a step count
// without meaning: bounds the wrong way round (the count wraps), and a
// negative bound under the packed adjustment's unsigned division (a factor
// of 2 or more). Those take the built-in range.
void CHvCapLiveViewWBTune::setUpRange()
{
    auto range = hvConfiguredRange(m_links.modelBit(), ownId());
    if (range && range->third == 0) {
        range->third = kThirdWhenAbsent;
    }
    if (!range || range->upper < range->lower || (!m_tune.stepWidth && range->lower < 0 && range->third >= 2)) {
        range = m_tune.builtIn;
    }
    m_ulFactor = 1;
    m_ulRemainder = 0;
    if (m_tune.stepWidth) {
        m_ulSteps = static_cast<uint32_t>((range->upper - range->lower) / std::max(range->third, 1) + 1);
    } else {
        m_ulFactor = static_cast<uint32_t>(std::max(range->third, 1));
        range->upper = static_cast<int32_t>(static_cast<uint32_t>(range->upper) / m_ulFactor);
        range->lower = static_cast<int32_t>(static_cast<uint32_t>(range->lower) / m_ulFactor);
        range->defaultValue = unpack(static_cast<uint32_t>(range->defaultValue));
        m_ulSteps = static_cast<uint32_t>(range->upper - range->lower + 1);
    }
    m_lfUpper = range->upper;
    m_lfLower = range->lower;
    m_lfDefault = m_lfValue = range->defaultValue;
    m_lCameraValue = range->defaultValue;
}

int32_t CHvCapLiveViewWBTune::unpack(uint32_t code)
{
    if (m_ulFactor < 2) {
        m_ulRemainder = 0;
        return static_cast<int32_t>(code);
    }
    m_ulRemainder = code % m_ulFactor;
    return static_cast<int32_t>(code / m_ulFactor);
}

bool CHvCapLiveViewWBTune::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(m_tune.read, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    m_lCameraValue = unpack(static_cast<uint32_t>(command.lValue));
    m_lfValue = m_lCameraValue;
    m_lfDefault = m_ulFactor < 2 ? command.lDefault : static_cast<double>(static_cast<uint32_t>(command.lDefault) / m_ulFactor);
    return true;
}

bool CHvCapLiveViewWBTune::WriteValue(IHvUnknown**)
{
    m_lCameraValue = static_cast<int32_t>(m_lfValue);
    DevCommand command{};
    command.lValue = m_ulFactor < 2 ? m_lCameraValue
                                    : static_cast<int32_t>(m_ulFactor * static_cast<uint32_t>(m_lCameraValue) +
                                                           m_ulRemainder);
    return m_links.call(m_tune.write, command, m_error, "WriteValue", hvvendor::here(), nullptr);
}

bool CHvCapLiveViewWBTune::SetDeviceValue(uint32_t cameraValue)
{
    return takeWholeValue(m_lCameraValue, unpack(cameraValue));
}

uint32_t CHvCapLiveViewWBTune::truncatedIndex(double value) const
{
    if (m_ulSteps < 2 || m_lfUpper <= m_lfLower) {
        return 0;
    }
    // A camera value outside the bounds names the nearest end.
    const double inside = std::clamp(value, m_lfLower, m_lfUpper);
    return static_cast<uint32_t>((inside - m_lfLower) * (m_ulSteps - 1) / (m_lfUpper - m_lfLower));
}

// The colour temperature reports the indexes of a get truncated, not
// rounded.
int32_t CHvCapLiveViewWBTune::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    // The colour temperature's get and set are its own, refused at their own places.
    if (m_tune.stepWidth) {
        struct Refusal {
            int32_t kind;
            uint32_t code;
        };
        const auto refuse = [this](Refusal r) {
            m_error.SetError(r.kind, r.code, 0);
            return hv::kOpFailed;
        };
        const auto* record = static_cast<const tagHvTROVRange*>(data);
        if (command == hv::kCmdGet) {
            if ((m_ulOperations & hv::kOpGet) == 0) {
                return refuse({hv::kErrNotSupported, 0x1725F7});
            }
            if (dataType != hv::kDataRange || record == nullptr) {
                return refuse({hv::kErrDataType, 0x1725FD});
            }
        } else if (command == hv::kCmdSet) {
            if ((m_ulOperations & hv::kOpSet) == 0) {
                return refuse({hv::kErrNotSupported, 0x1725C6});
            }
            if (dataType != hv::kDataUInt32Value && (dataType != hv::kDataRange || record == nullptr)) {
                return refuse({hv::kErrDataType, 0x1725D5});
            }
            const uint32_t index = dataType == hv::kDataUInt32Value
                ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data))
                : record->ulValueIndex;
            if (m_ulSteps == 0 || index > m_ulSteps - 1) {
                return refuse({hv::kErrRange, 0x1725DB});
            }
        } else {
            return refuse({hv::kErrNotSupported, 0x172616});
        }
    }
    const int32_t result = CHvCapRange::Operation(command, dataType, data, task);
    if (m_tune.stepWidth && command == hv::kCmdGet && result == hv::kOpDone && dataType == hv::kDataRange &&
        data != nullptr) {
        auto* range = static_cast<tagHvTROVRange*>(data);
        range->ulValueIndex = truncatedIndex(m_lfValue);
        range->ulDefaultIndex = truncatedIndex(m_lfDefault);
    }
    return result;
}

// The model layer's rules never rebuild the range.
bool CHvCapLiveViewWBTune::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredOperationsUpdate(capabilityId, eventCall);
}
