#pragma once
// Resolves the camera's effective exposure mode from ExposureMode and the
// scene, effects and user-setting capabilities, and answers the mode
// predicates with which capabilities decide whether they are changeable.
#include "CHvError.h"
#include "CHvParent.h"
#include "HvInterfaces.h"

class IHvQK2DeviceControl;

// Takes what a configuration mixin needs from its owner's parent: the
// facade (held without a count), the object control (counted, once) and the
// capability manager (counted, for the caller). Null with kind 5 and the
// step's code in `error` when a step fails.
IHvCapabilityManager* hvBindReadOnlyOwner(CHvParent& parent, CHvError& ownerError, CHvError& error,
                                          IHvQK2DeviceControl** facade, IHvIDControl** objectControl,
                                          const uint32_t codes[3]);

// Shared by the two exposure-mode mixins: facade, object control, parent
// link, error, and the binding of one sibling's integer value.
class CHvReadOnlyModeBase {
public:
    CHvReadOnlyModeBase(const CHvReadOnlyModeBase&) = delete;
    CHvReadOnlyModeBase& operator=(const CHvReadOnlyModeBase&) = delete;
    CHvError& error() { return m_error; }

protected:
    CHvReadOnlyModeBase() = default;
    ~CHvReadOnlyModeBase();
    // Facade (uncounted), object control (kept) and the capability manager.
    IHvCapabilityManager* bindCommon(CHvParent& parent, CHvError& ownerError, uint32_t facadeCode,
                                     uint32_t controlCode, uint32_t managerCode);
    // Finds a sibling and takes its integer value; re-registers the observer.
    // Returns false only when a found sibling lacks the integer value.
    bool bindSibling(IHvCapabilityManager* manager, uint32_t capId, IHvIDObserver* observer,
                     IHvTransInteger** into, bool* present);
    static int32_t valueOf(IHvTransInteger* capability)
    {
        return static_cast<int32_t>(capability->GetValue());
    }

    IHvQK2DeviceControl* m_pFacade = nullptr;
    IHvIDControl* m_pObjectControl = nullptr;
    CHvParent* m_pParent = nullptr;
    CHvError m_error;
};

class CHvReadOnlyTavmod : public CHvReadOnlyModeBase {
public:
    CHvReadOnlyTavmod() = default;
    ~CHvReadOnlyTavmod();

    bool Initialize(CHvParent& parent, CHvError& ownerError, IHvIDObserver* observer);
    uint32_t GetExposureMode();
    uint32_t ResolveUserSettingMode();
    bool IsEffectsMode();
    bool IsEffectsModeZero();
    bool IsEffectsModeTwo();
    bool IsEffectsModeThree();
    bool IsEffectsModeSeven();
    bool IsEffectsModeNine();
    bool IsEffectsModeTen();
    bool IsEffectsModeEleven();
    bool IsExposureModeFiveOrThirteen();
    bool IsModeAboveThree();
    bool IsModeBelowFourOrFive();
    int32_t GetEffectValue() const { return m_lEffectValue; }
    int32_t GetSceneModeValue() const { return m_lSceneValue; }

private:
    bool effectIs(int32_t effect);
    // The effective mode, or empty when ExposureMode is missing (logged).
    bool effectiveMode(uint32_t* mode);

    IHvTransInteger* m_pExposureMode = nullptr;
    IHvTransInteger* m_pUserMode1 = nullptr;
    IHvTransInteger* m_pUserMode2 = nullptr;
    IHvTransInteger* m_pEffectMode = nullptr;
    IHvTransInteger* m_pSceneMode = nullptr;
    IHvTransInteger* m_pUserMode3 = nullptr;
    int32_t m_lEffectValue = 0;
    int32_t m_lSceneValue = 0;
};

class CHvReadOnlyType2 : public CHvReadOnlyModeBase {
public:
    CHvReadOnlyType2() = default;
    ~CHvReadOnlyType2();

    bool Initialize(CHvParent& parent, CHvError& ownerError, IHvIDObserver* observer);
    // True when the effective exposure mode is 4 or above.
    bool GetExposureMode();

private:
    IHvTransInteger* m_pExposureMode = nullptr;
    IHvTransInteger* m_pUserMode1 = nullptr;
    IHvTransInteger* m_pUserMode2 = nullptr;
    IHvTransInteger* m_pUserMode3 = nullptr;
};
