#include "CHvPointCommand.h"

#include "HvModuleLog.h"

CHvPointCommand::CHvPointCommand(const HvPointCommandRow& row)
    : CHvConfiguredCapability(row.identity, hv::kOpSet)
    , m_command(row)
{
}

bool CHvPointCommand::initialize()
{
    m_point = {0, 0};
    return bindConfigured() && applyConfiguredRules(true);
}

// A set only; nobody is told of the move.
int32_t CHvPointCommand::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command != hv::kCmdSet || (m_ulOperations & hv::kOpSet) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    if (dataType != hv::kDataPoint || data == nullptr) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", m_command.wrongTypeText);
    }
    const tagHvTROVPoint previous = m_point;
    m_point = *static_cast<const tagHvTROVPoint*>(data);
    if (WriteValue(task)) {
        return hv::kOpDone;
    }
    m_point = previous;
    return m_error.GetErrorKind() == hv::kErrBusy ? hv::kOpDone : hv::kOpFailed;
}

bool CHvPointCommand::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    command.dwParam1 = static_cast<uint32_t>(m_point.x);
    command.dwParam2 = static_cast<uint32_t>(m_point.y);
    hvlog::write("%d %d %s %s %d %s%d, %s%d", hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(),
        "WriteValue", hvvendor::here(), m_command.xLabel, m_point.x, m_command.yLabel, m_point.y);
    return m_links.call(m_command.move, command, m_error, "WriteValue", hvvendor::here(), m_command.failureText);
}
