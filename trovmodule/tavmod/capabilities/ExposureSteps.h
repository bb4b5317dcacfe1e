#pragma once
// The step widths of exposure control and of exposure compensation: one
// third, half or full stops, labelled lists that other settings' values
// depend on. Read-only while a movie records to the card, a spot white
// balance is measured or the mirror is up. The members differ only in
// their row.
#include <span>

#include "CHvLabelledList.h"

struct HvExposureStepRow {
    const HvCapabilityIdentity& identity;
    HvLabelledListAccess access;
    // Built-in models: these entries, or (empty) the model's configured
    // list with labels by resource `firstStepResource - value`.
    std::span<const CHvCapEnumPackedString::Entry> builtIn;
    uint32_t firstStepResource;
    const char* listFailureText;
    // Strict members need spot white balance and card recording, and a
    // first read on every path.
    bool strict;
};

class CHvCapExposureStep : public CHvLabelledList {
public:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

protected:
    explicit CHvCapExposureStep(const HvExposureStepRow& row)
        : CHvLabelledList(row.identity, row.access)
        , m_step(row)
    {
    }

private:
    bool initConfiguredPath(IHvCapabilityManager* manager);
    bool initBuiltInPath(IHvCapabilityManager* manager);
    // The configured list, labelled by the model layer's texts on the
    // configuration path and by resource on built-in models.
    bool takeStepList();

    const HvExposureStepRow& m_step;
};

#define HV_EXPOSURE_STEP_MEMBER(name)                                                                                  \
    class name : public CHvCapExposureStep {                                                                           \
    public:                                                                                                            \
        name();                                                                                                        \
    };
HV_EXPOSURE_STEP_MEMBER(CHvCapEVInterval)
HV_EXPOSURE_STEP_MEMBER(CHvCapExpCompInterval)
#undef HV_EXPOSURE_STEP_MEMBER
