#include "DcOperations.h"

#include <array>
#include <atomic>
#include <string_view>

#include "ptp/PtpCodes.h"

namespace {

struct OperationRow {
    std::string_view name;
    uint16_t defaultCode;
    uint16_t paramCount;
    DcDataPhase phase;
};

constexpr std::array<OperationRow, static_cast<size_t>(PtpOp::Count)> kOperations{{
#define PTP_OPERATION(name, params, phase) {#name, solvane::ptp::op::name, params, phase},
#include "PtpOperations.def"
#undef PTP_OPERATION
}};
static_assert(kOperations.size() == 72);

// Read by every transaction without a lock; written only while a session is
// being opened, before it carries other traffic.
std::array<std::atomic<uint16_t>, kOperations.size()> g_codes;

// Fills the codes before the module's first use.
const bool g_codesReady = [] {
    for (size_t i = 0; i < kOperations.size(); ++i)
        g_codes[i].store(kOperations[i].defaultCode);
    return true;
}();

thread_local DcCommandInfo t_found{};

} // namespace

uint16_t PtpOpCode(PtpOp op) { return g_codes[static_cast<size_t>(op)].load(std::memory_order_relaxed); }

const DcCommandInfo* FindCommandInfo(uint16_t opCode)
{
    for (size_t i = 0; i < kOperations.size(); ++i) {
        if (g_codes[i].load(std::memory_order_relaxed) == opCode) {
            t_found = {opCode, kOperations[i].paramCount, kOperations[i].phase};
            return &t_found;
        }
    }
    return nullptr;
}

void ResetPtpCommandCodes()
{
    for (size_t i = 0; i < kOperations.size(); ++i)
        g_codes[i].store(kOperations[i].defaultCode);
}

void ApplyPtpCommandMap(const std::map<std::string, uint16_t>& map)
{
    for (const auto& [name, code] : map) {
        for (size_t i = 0; i < kOperations.size(); ++i) {
            if (kOperations[i].name == name) {
                g_codes[i].store(code);
                break;
            }
        }
    }
}
