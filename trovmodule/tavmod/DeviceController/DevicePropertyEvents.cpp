/*
 * Compares a new status word with the last one and turns the flipped bits into events; other
 * selectors map straight to one event, or three for the dual-level selector. A capability of 0
 * ends the call before the stored word is touched.
 */
#include "DevicePropertyEvents.h"

namespace {

constexpr uint32_t kSelectorDualLevels = 113;
constexpr uint32_t kSelectorStatusWord = 213;

} // namespace

PropertyChangeEvents propertyChangeEvents(uint32_t kind, uint32_t selector, uint32_t value, uint32_t capability,
                                          uint32_t& statusWord)
{
    PropertyChangeEvents out;
    if (capability == 0)
        return out;
    if (selector == kSelectorDualLevels) {
        out.events = {{kind, 0x8307, value}, {kind, 0x8308, value}, {kind, capability, value}};
        return out;
    }
    if (selector != kSelectorStatusWord || value == statusWord) {
        out.events = {{kind, capability, value}};
        return out;
    }
    const uint32_t changed = value ^ statusWord;
    // Stored before the fault check returns, so the same standing fault is not reported twice.
    statusWord = value;
    if ((changed & 1u) && (value & 1u)) {
        out.cameraFault = true;
        return out;
    }
    if (changed & (1u << 5))
        out.events.push_back({kind, 0x8144, 0});
    // Only the first matching branch adds an event, while bit 5 above is independent: a change
    // from 0 to 0x22 gives 0x8144 and then 0x30. Bit 0 gets here only when it was cleared.
    if (changed & (1u | 1u << 11 | 1u << 12))
        out.events.push_back({kind, 0x8114, 0x7F000000});
    else if (changed & (1u << 1))
        out.events.push_back({kind, 0x30, 1});
    else if (changed & (1u << 6))
        out.events.push_back({kind, 0x8112, 0xFFFFFFFF});
    return out;
}
