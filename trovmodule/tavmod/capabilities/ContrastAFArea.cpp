#include "ContrastAFArea.h"

#include "HvModuleLog.h"

using namespace hvvendor;

CHvCapContrastAFArea::CHvCapContrastAFArea()
    : CHvConfiguredCapability(kHvClassCHvCapContrastAFArea, hv::kOpSet)
{
}

bool CHvCapContrastAFArea::initialize()
{
    m_point = {0, 0};
    return bindConfigured(__LINE__) && applyConfiguredRules(true);
}

// A set only; nobody is told of the move.
int32_t CHvCapContrastAFArea::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command != hv::kCmdSet || (m_ulOperations & hv::kOpSet) == 0) {
        return failWith(hv::kErrNotSupported, __LINE__, "Operation", nullptr);
    }
    if (dataType != hv::kDataPoint || data == nullptr) {
        return failWith(hv::kErrDataType, __LINE__, "Operation", " Error : UnexpectedDataType. ");
    }
    const tagHvTROVPoint previous = m_point;
    m_point = *static_cast<const tagHvTROVPoint*>(data);
    if (WriteValue(task)) {
        return hv::kOpDone;
    }
    m_point = previous;
    return m_error.GetErrorKind() == hv::kErrBusy ? hv::kOpDone : hv::kOpFailed;
}

bool CHvCapContrastAFArea::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    command.dwParam1 = static_cast<uint32_t>(m_point.x);
    command.dwParam2 = static_cast<uint32_t>(m_point.y);
    hvlog::write("%d %d %s %s %d vDevCommand.dwParam1 = %d, m_stPoint.y = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "WriteValue", __LINE__, m_point.x, m_point.y);
    return m_links.call(
        &IHvQK2DeviceControl::ChangeAFArea, command, m_error, "WriteValue", __LINE__, " Error in  ChangeAFArea(). ");
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ContrastAFArea.def"
#undef HV_CLASS
#undef HV_CAPABILITY
