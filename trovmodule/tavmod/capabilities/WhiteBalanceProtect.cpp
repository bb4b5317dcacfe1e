/*
 * Controls the automatic white-balance type, the protection of the six still presets and the reset
 * command. The type and the reset are held settings: a change of one of their triggers leads to
 * isHeld, which reads the bound siblings and decides whether set or start is available. On
 * built-in models initialize therefore binds the siblings before the first observer pass. The
 * protections are rows over the movie implementation and add no logic.
 */
#include "WhiteBalanceProtect.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// The camera reports the normal automatic type, a client never chooses it.
constexpr uint32_t kAutoTypeNormal = 0;
// The start value differs from the normal type, so a write before the first read is not refused
// for its value.
constexpr uint32_t kAutoTypeDefault = 3;
// The movie white balance that follows the still setting.
constexpr uint32_t kMovieWBSameAsStill = 15;

// Holds the siblings that isHeld of the automatic type reads. A condition added there needs an
// entry here and one in the triggers.
constexpr SiblingSpec kAutoTypeWatch[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovieWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MirrorUpStatus},
};
// The movie white-balance mode is absent, because the reset is held during card recording whatever
// that mode is.
constexpr SiblingSpec kResetWatch[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true, " Error in  getting kHvTROVCapability_SpotWBMode. "},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true,
     " Error in  getting kHvTROVCapability_MovRecInCardStatus. "},
    {kHvTROVCapability_MirrorUpStatus},
};
// Wider than the watch list: the exposure mode and the user modes are here because isHeld also
// depends on the exposure mode through m_mode.
constexpr uint32_t kAutoTypeTriggers[] = {
    kHvTROVCapability_ExposureMode, kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,    kHvTROVCapability_SpotWBMode,         kHvTROVCapability_MovieWBMode,
    kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_UserMode3,
};
constexpr uint32_t kResetTriggers[] = {
    kHvTROVCapability_MovRecInCardStatus,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MirrorUpStatus,
};

// The pasted number ties the identity to the camera calls of the same preset, so row 4 cannot read
// preset 5.
#define HV_WB_PROTECT_ROW(n)                                                                                     \
    const HvPresetProtectRow kProtect##n{kHvClassCHvCapWBPresetProtect##n, &Dc::GetWBPresetProtect##n,            \
                                         &Dc::SetWBPresetProtect##n, true};
HV_WB_PROTECT_ROW(1)
HV_WB_PROTECT_ROW(2)
HV_WB_PROTECT_ROW(3)
HV_WB_PROTECT_ROW(4)
HV_WB_PROTECT_ROW(5)
HV_WB_PROTECT_ROW(6)
#undef HV_WB_PROTECT_ROW

} // namespace

// Only the row number sets the six constructors apart; class and row must carry the same one, or a
// client would change the protection of another preset.
CHvCapWBPresetProtect1::CHvCapWBPresetProtect1() : CHvCapMovieWBPresetProtectBase(kProtect1) {}
CHvCapWBPresetProtect2::CHvCapWBPresetProtect2() : CHvCapMovieWBPresetProtectBase(kProtect2) {}
CHvCapWBPresetProtect3::CHvCapWBPresetProtect3() : CHvCapMovieWBPresetProtectBase(kProtect3) {}
CHvCapWBPresetProtect4::CHvCapWBPresetProtect4() : CHvCapMovieWBPresetProtectBase(kProtect4) {}
CHvCapWBPresetProtect5::CHvCapWBPresetProtect5() : CHvCapMovieWBPresetProtectBase(kProtect5) {}
CHvCapWBPresetProtect6::CHvCapWBPresetProtect6() : CHvCapMovieWBPresetProtectBase(kProtect6) {}

// ---- the automatic type ----

CHvCapWBAutoType::CHvCapWBAutoType() : CHvHeldSetting(kHvClassCHvCapWBAutoType, kAutoTypeTriggers) {}

// Nothing is read from the camera before the first get.
bool CHvCapWBAutoType::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    m_value = m_defaultValue = kAutoTypeDefault;
    // A configured model takes its rules from the configuration and needs none of the sibling
    // watch below.
    if (m_links.configured()) {
        return applyConfiguredRules(true);
    }
    if (!bindHeldWatch(manager.get(), kAutoTypeWatch, true)) {
        return false;
    }
    detachFromEffectModeOnW71(manager.get());
    applyIdentity();
    // Works out the hold for the first time, without an event. The id has to be one of the
    // triggers; which one makes no difference to isHeld.
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

bool CHvCapWBAutoType::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetWBAutoType, m_value, hvvendor::here(), " Error in  GetWBAutoType(). ");
}

bool CHvCapWBAutoType::WriteValue(IHvUnknown**)
{
    // The camera may report type 0 and ReadValue stores it, so writing back a value just read can
    // end here. The refusal comes before any camera call.
    if (m_value == kAutoTypeNormal) {
        // The class's own code for it.
        return failWith(hv::kErrRange, 0x150191, "CheckOfValueSetError", " Error Invaid value kHvWBAutoType_Normal. ")
            == hv::kOpDone;
    }
    return writeUnsigned(&Dc::SetWBAutoType, m_value, hvvendor::here(), " Error in  SetWBAutoType(). ");
}

bool CHvCapWBAutoType::isHeld()
{
    // Recording to the card with movie mode 15 leaves the type free, since the movie then follows
    // the still setting; with mode 2, for example, it is held. The other three conditions hold it
    // by themselves.
    return (m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) &&
            !m_links.integerIs(kHvTROVCapability_MovieWBMode, kMovieWBSameAsStill)) ||
           m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || m_mode.IsModeAboveThree() ||
           m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
}

// ---- the reset ----

CHvCapResetWBMode::CHvCapResetWBMode() : CHvHeldSetting(kHvClassCHvCapResetWBMode, kResetTriggers, hv::kOpStart) {}

// Much like the start of the automatic type, but with no value to preset and no effect-mode step.
bool CHvCapResetWBMode::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        return applyConfiguredRules(true);
    }
    if (!bindHeldWatch(manager.get(), kResetWatch)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

int32_t CHvCapResetWBMode::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    // Both tests are needed: a client may send another command, or send start while a hold has
    // taken the start operation away.
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        // The class's own code for either.
        return failWith(hv::kErrNotSupported, 0x1524BB, "Operation", nullptr);
    }
    // The camera call gets a fixed 1, as the reset has no value of its own, and the data passed by
    // the client is ignored. The bool result is turned into the operation codes that callers of
    // Operation expect.
    return writeUnsigned(&Dc::SetResetWBMode, 1, hvvendor::here(), " Error in SetResetWBMode(). ", "Operation")
        ? hv::kOpDone
        : hv::kOpFailed;
}

bool CHvCapResetWBMode::isHeld()
{
    // Stricter than the automatic type on recording, which blocks the reset even when the movie
    // follows the still setting, but with no test of the exposure mode.
    return m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) ||
           m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) ||
           m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/WhiteBalanceProtect.def"
#undef HV_CLASS
#undef HV_CAPABILITY
