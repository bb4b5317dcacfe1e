/*
 * Works out which exposure mode is in effect by reading ExposureMode and, when that value stands
 * for a scene, an effect or a user setting, the matching second capability. Initialize has to run
 * first: it binds the sibling capabilities found through the parent and registers the given
 * observer with them. The predicates of CHvReadOnlyTavmod go through effectiveMode, which reads
 * current values and may also refresh the stored effect and scene values. GetEffectValue and
 * GetSceneModeValue return whatever the last resolution left there. CHvReadOnlyType2 is a smaller
 * variant that insists on its four siblings.
 */
#include "CHvReadOnlyTavmod.h"

#include "HvComPtr.h"
#include "HvModuleLog.h"
#include "HvTrovConstants.h"

namespace {

constexpr uint32_t kExposureMode = 0x8111;
constexpr uint32_t kUserMode1 = 0x8307;
constexpr uint32_t kUserMode2 = 0x8308;
constexpr uint32_t kEffectMode = 0x8319;
constexpr uint32_t kSceneMode = 0x8283;
constexpr uint32_t kUserMode3 = 0x850D;

// Modes 14 and 17 take their detail from the scene and effects capabilities; 15, 16 and 18 are
// user settings whose own capability holds the real choice.
constexpr uint32_t kModeScene = 14;
constexpr uint32_t kModeUser1 = 15;
constexpr uint32_t kModeUser2 = 16;
constexpr uint32_t kModeEffects = 17;
constexpr uint32_t kModeUser3 = 18;

// Takes the addresses of the pointers so that each can be nulled after its release. Null entries
// are skipped, so a partly finished Initialize can be torn down too.
void releaseAll(std::initializer_list<IHvTransInteger**> pointers)
{
    for (IHvTransInteger** p : pointers) {
        if (*p != nullptr) {
            (*p)->Release();
            *p = nullptr;
        }
    }
}

bool isUserSetting(uint32_t mode)
{
    // Mode 17 lies between the user settings but means effects, so a range test from 15 to 18
    // would not do.
    return mode == kModeUser1 || mode == kModeUser2 || mode == kModeUser3;
}

} // namespace

CHvReadOnlyModeBase::~CHvReadOnlyModeBase()
{
    // The facade is left alone because it is held without a count. Derived destructors run first,
    // so the sibling values are released before the object control.
    if (m_pObjectControl != nullptr) {
        m_pObjectControl->Release();
    }
}

IHvCapabilityManager* hvBindReadOnlyOwner(CHvParent& parent, CHvError& ownerError, CHvError& error,
                                          IHvQK2DeviceControl** facade, IHvIDControl** objectControl,
                                          const uint32_t codes[3])
{
    int32_t kind = 0;
    uint32_t code = 0;
    int32_t sub = 0;
    // The record starts as a copy of the owner's, outer object included; a failing step below then
    // overwrites the kind and code with its own.
    ownerError.GetError(&kind, &code, &sub);
    error.setOuter(ownerError.outer());
    error.SetError(kind, code, sub);
    IHvQK2DeviceControl* held = nullptr;
    if (parent.QueryParent(hv::kIID_DeviceControl, reinterpret_cast<void**>(&held)) != hv::kHvOk) {
        error.SetError(hv::kErrUnexpected, codes[0], 0);
        return nullptr;
    }
    // Gives back the count the query just took, so the facade pointer is valid only while the
    // parent lives.
    parent.ReleaseParent();
    *facade = held;
    // Queries only while the pointer is null, so a repeated Initialize does not take a second
    // count that the destructor would never release.
    if (*objectControl == nullptr &&
        parent.QueryParent(hv::kIID_IDControl, reinterpret_cast<void**>(objectControl)) != hv::kHvOk) {
        *objectControl = nullptr;
        error.SetError(hv::kErrUnexpected, codes[1], 0);
        return nullptr;
    }
    IHvCapabilityManager* manager = nullptr;
    if (parent.QueryParent(hv::kIID_CapabilityManager, reinterpret_cast<void**>(&manager)) != hv::kHvOk) {
        error.SetError(hv::kErrUnexpected, codes[2], 0);
        return nullptr;
    }
    return manager;
}

IHvCapabilityManager* CHvReadOnlyModeBase::bindCommon(CHvParent& parent, CHvError& ownerError, uint32_t facadeCode,
                                                      uint32_t controlCode, uint32_t managerCode)
{
    m_pParent = &parent;
    const uint32_t codes[3] = {facadeCode, controlCode, managerCode};
    return hvBindReadOnlyOwner(parent, ownerError, m_error, &m_pFacade, &m_pObjectControl, codes);
}

bool CHvReadOnlyModeBase::bindSibling(IHvCapabilityManager* manager, uint32_t capId, IHvIDObserver* observer,
                                      IHvTransInteger** into, bool* present)
{
    IHvUnknown* sibling = manager->FindCapability(capId);
    *present = sibling != nullptr;
    // Absence is not a failure at this level; the caller decides by looking at present.
    if (sibling == nullptr) {
        return true;
    }
    IHvTransInteger* value = nullptr;
    if (sibling->QueryInterface(hv::kIID_TransInteger, reinterpret_cast<void**>(&value)) != hv::kHvOk) {
        return false;
    }
    // The earlier value is released only once the new query has succeeded, so a failure leaves the
    // old binding in place.
    if (*into != nullptr) {
        (*into)->Release();
    }
    *into = value;
    if (auto subject = hvQuery<IHvIDObserverSubject>(sibling, hv::kIID_IDObserverSubject)) {
        // Detaching first keeps a repeated Initialize from registering the observer twice, which
        // would have it told twice of one change.
        subject->Detach(observer);
        subject->Attach(observer);
    }
    return true;
}

CHvReadOnlyTavmod::~CHvReadOnlyTavmod()
{
    // The fields in reverse: the user mode 3 first, the exposure mode last.
    releaseAll({&m_pUserMode3, &m_pSceneMode, &m_pEffectMode, &m_pUserMode2, &m_pUserMode1, &m_pExposureMode});
}

bool CHvReadOnlyTavmod::Initialize(CHvParent& parent, CHvError& ownerError, IHvIDObserver* observer)
{
    auto manager =
        HvComPtr<IHvCapabilityManager>::adopt(bindCommon(parent, ownerError, 0x111BCC, 0x111BD4, 0x111BDC));
    if (!manager) {
        return false;
    }
    struct Binding {
        uint32_t capId;
        IHvTransInteger** into;
        uint32_t code;
    };
    const Binding bindings[] = {
        {kExposureMode, &m_pExposureMode, 0x111BEC}, {kUserMode1, &m_pUserMode1, 0x111C01},
        {kUserMode2, &m_pUserMode2, 0x111C16},       {kUserMode3, &m_pUserMode3, 0x111C2B},
        {kEffectMode, &m_pEffectMode, 0x111C40},     {kSceneMode, &m_pSceneMode, 0x111C55},
    };
    for (const Binding& b : bindings) {
        bool present = false;
        // The present flag is not tested: any of these siblings may be absent, and the resolving
        // methods check each pointer for null before reading it.
        if (!bindSibling(manager.get(), b.capId, observer, b.into, &present)) {
            m_error.SetError(hv::kErrUnexpected, b.code, 0);
            return false;
        }
    }
    // The getters return these values until a resolution stores others.
    m_lEffectValue = 11;
    m_lSceneValue = 13;
    return true;
}

// Turns a user setting's number into an ordinary mode and stores the effect or scene value on the
// way. The raw mode comes back when the setting's capability is absent, so callers can still
// receive 15, 16 or 18.
uint32_t CHvReadOnlyTavmod::ResolveUserSettingMode()
{
    if (m_pExposureMode == nullptr) {
        return 0;
    }
    auto mode = static_cast<uint32_t>(valueOf(m_pExposureMode));
    if (mode == kModeScene) {
        if (m_pSceneMode != nullptr) {
            m_lSceneValue = valueOf(m_pSceneMode);
        }
        return mode;
    }
    if (mode == kModeEffects) {
        if (m_pEffectMode != nullptr) {
            m_lEffectValue = valueOf(m_pEffectMode);
        }
        return mode;
    }
    IHvTransInteger* user = mode == kModeUser1 ? m_pUserMode1 : mode == kModeUser2 ? m_pUserMode2
                                                             : mode == kModeUser3 ? m_pUserMode3
                                                                                  : nullptr;
    if (!isUserSetting(mode) || user == nullptr) {
        return mode;
    }
    int32_t u = valueOf(user);
    // The number is itself the scene value here: 7 gives mode 14 with scene value 7.
    if ((u >= 0 && u <= 9) || (u >= 13 && u <= 18)) {
        m_lSceneValue = u;
        return kModeScene;
    }
    if (u >= 10 && u <= 12) {
        m_lEffectValue = u - 6; // 4, 5, 6
        return kModeEffects;
    }
    if (u >= 19 && u <= 24) {
        constexpr uint32_t plain[] = {0, 2, 1, 3, 5, 13};
        // Numbers 19 to 24 stand for plain modes and touch neither stored value; 23 picks entry 4
        // and gives mode 5.
        return plain[u - 19];
    }
    if (u == 25) {
        m_lEffectValue = 0;
        return kModeEffects;
    }
    if (u >= 27 && u <= 32) {
        constexpr int32_t effects[] = {2, 3, 7, 9, 10, 11};
        // Number 29 picks entry 2, giving mode 17 with effect 7.
        m_lEffectValue = effects[u - 27];
        return kModeEffects;
    }
    // What remains, such as 26, 33 or a negative number, counts as scene mode and leaves the
    // stored scene value as it was.
    return kModeScene;
}

bool CHvReadOnlyTavmod::effectiveMode(uint32_t* mode)
{
    if (m_pExposureMode == nullptr) {
        hvlog::failure(hvlog::kUnitCapabilityBasic, "GetExposureMode", __LINE__, " m_pExposureMode is null");
        return false;
    }
    auto m = static_cast<uint32_t>(valueOf(m_pExposureMode));
    // If the second capability is missing, the mode still stands and the stored value keeps its
    // earlier content.
    if (m == kModeEffects && m_pEffectMode != nullptr) {
        m_lEffectValue = valueOf(m_pEffectMode);
    } else if (m == kModeScene && m_pSceneMode != nullptr) {
        m_lSceneValue = valueOf(m_pSceneMode);
    } else if (isUserSetting(m)) {
        m = ResolveUserSettingMode();
    }
    *mode = m;
    return true;
}

uint32_t CHvReadOnlyTavmod::GetExposureMode()
{
    uint32_t mode = 0;
    // A missing ExposureMode gives 0 as well, the same number that user setting number 19 resolves
    // to.
    return effectiveMode(&mode) ? mode : 0;
}

bool CHvReadOnlyTavmod::IsEffectsMode()
{
    uint32_t mode = 0;
    return effectiveMode(&mode) && mode == kModeEffects;
}

bool CHvReadOnlyTavmod::effectIs(int32_t effect)
{
    uint32_t mode = 0;
    // The order matters: effectiveMode refreshes m_lEffectValue, so comparing first would test the
    // previous reading. User setting number 25 yields mode 17 and effect 0, which makes
    // IsEffectsModeZero true.
    return effectiveMode(&mode) && mode == kModeEffects && m_lEffectValue == effect;
}

bool CHvReadOnlyTavmod::IsEffectsModeZero() { return effectIs(0); }
bool CHvReadOnlyTavmod::IsEffectsModeTwo() { return effectIs(2); }
bool CHvReadOnlyTavmod::IsEffectsModeThree() { return effectIs(3); }
bool CHvReadOnlyTavmod::IsEffectsModeSeven() { return effectIs(7); }
bool CHvReadOnlyTavmod::IsEffectsModeNine() { return effectIs(9); }
bool CHvReadOnlyTavmod::IsEffectsModeTen() { return effectIs(10); }
bool CHvReadOnlyTavmod::IsEffectsModeEleven() { return effectIs(11); }

bool CHvReadOnlyTavmod::IsExposureModeFiveOrThirteen()
{
    uint32_t mode = 0;
    return effectiveMode(&mode) && (mode == 5 || mode == 13);
}

bool CHvReadOnlyTavmod::IsModeAboveThree()
{
    uint32_t mode = 0;
    // The comparison is unsigned, so a negative reading also counts as above 3.
    return effectiveMode(&mode) && mode > 3;
}

bool CHvReadOnlyTavmod::IsModeBelowFourOrFive()
{
    uint32_t mode = 0;
    // Not the opposite of IsModeAboveThree: mode 5 satisfies both, and without ExposureMode both
    // are false.
    return effectiveMode(&mode) && (mode <= 3 || mode == 5);
}

CHvReadOnlyType2::~CHvReadOnlyType2()
{
    releaseAll({&m_pExposureMode, &m_pUserMode1, &m_pUserMode2, &m_pUserMode3});
}

bool CHvReadOnlyType2::Initialize(CHvParent& parent, CHvError& ownerError, IHvIDObserver* observer)
{
    auto manager =
        HvComPtr<IHvCapabilityManager>::adopt(bindCommon(parent, ownerError, 0x111D00, 0x111D08, 0x111D10));
    if (!manager) {
        return false;
    }
    struct Binding {
        uint32_t capId;
        IHvTransInteger** into;
    };
    const Binding bindings[] = {{kExposureMode, &m_pExposureMode},
                                {kUserMode1, &m_pUserMode1},
                                {kUserMode2, &m_pUserMode2},
                                {kUserMode3, &m_pUserMode3}};
    for (const Binding& b : bindings) {
        bool present = false;
        // An absent sibling fails here too, and both causes report the same code.
        if (!bindSibling(manager.get(), b.capId, observer, b.into, &present) || !present) {
            m_error.SetError(hv::kErrUnexpected, hv::errCode(0x11, 0x1D20), 0);
            return false;
        }
    }
    return true;
}

bool CHvReadOnlyType2::GetExposureMode()
{
    if (m_pExposureMode == nullptr) {
        return false;
    }
    auto mode = static_cast<uint32_t>(valueOf(m_pExposureMode));
    if (isUserSetting(mode)) {
        mode = static_cast<uint32_t>(valueOf(m_pExposureMode));
        IHvTransInteger* user = mode == kModeUser1 ? m_pUserMode1 : mode == kModeUser2 ? m_pUserMode2
                                                                 : mode == kModeUser3 ? m_pUserMode3
                                                                                      : nullptr;
        if (user != nullptr) {
            int32_t u = valueOf(user);
            constexpr uint32_t plain[] = {2, 1, 3, 5, 13};
            // Numbers 20 to 24 are translated, and any other answers false at once. Number 23
            // becomes mode 5 and gives true; 20 becomes mode 2 and gives false.
            if (u < 20 || u > 24) {
                return false;
            }
            mode = plain[u - 20];
        }
    }
    return mode >= 4;
}
