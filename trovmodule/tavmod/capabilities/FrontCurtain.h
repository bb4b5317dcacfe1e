#pragma once
// The electronic front-curtain shutter: a plain value, and the same camera
// property as the camera's list. Read only during a recording, a spot
// measurement, live-view photo shooting or above M (the plain one also with
// the mirror up); the model layer's rules on the configuration path.
#include "CHvCameraList.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvIdleSetting.h"
#include "CHvReadOnlyTavmod.h"

template <class Frame>
class CHvFrontCurtainRule : public CHvIdleRule<Frame> {
protected:
    using CHvIdleRule<Frame>::CHvIdleRule;

    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override
    {
        if (!this->m_links.configured()) {
            return CHvIdleRule<Frame>::updateObserver(capabilityId, eventCall);
        }
        const uint32_t operations = this->m_ulOperations;
        if (!this->configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        this->reportOperations(operations, this->m_ulVisibility, eventCall != 0);
        return true;
    }
    bool isTrigger(uint32_t capabilityId) const override
    {
        return capabilityId == kHvTROVCapability_ExposureMode || capabilityId == kHvTROVCapability_UserMode1 ||
               capabilityId == kHvTROVCapability_UserMode2 || capabilityId == kHvTROVCapability_UserMode3 ||
               capabilityId == kHvTROVCapability_LiveViewPhotoShootingMode ||
               (m_bWatchesMirror && capabilityId == kHvTROVCapability_MirrorUpStatus) ||
               CHvIdleRule<Frame>::isTrigger(capabilityId);
    }
    bool alsoReadOnly() override
    {
        return m_mode.IsModeAboveThree() || this->m_links.integerIs(kHvTROVCapability_LiveViewPhotoShootingMode, 1) ||
               (m_bWatchesMirror && this->m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1));
    }

    CHvReadOnlyTavmod m_mode;
    bool m_bWatchesMirror = false;
};

class CHvCapElectronicFrontCurtainShutter : public CHvFrontCurtainRule<CHvVendorCapability<CHvCapUnsignedInteger>> {
public:
    CHvCapElectronicFrontCurtainShutter();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
};

class CHvCapElectronicFrontCurtainShutterEx
    : public CHvCameraList<CHvFrontCurtainRule<CHvVendorCapability<CHvCapEnumUnsignedLong>>> {
public:
    CHvCapElectronicFrontCurtainShutterEx();
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    // The camera changed it: read its list and value again.
    bool SetValue(uint32_t) override { return refreshList(true); }
};
