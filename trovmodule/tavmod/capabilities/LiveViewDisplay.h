#pragma once
// Live view and display: the camera's blinking (exposure display) status,
// read only; the photo shooting mode used during live view, held while a
// movie records, a spot measurement runs or the mirror is up; and the
// live-view image size and highlight brightness, short lists from the
// model layer.
#include "CHvCapUnsignedInteger.h"
#include "CHvHeldSetting.h"
#include "CHvRereadValue.h"
#include "MovieRecordingOptions.h"
#include "ShadowBoostStep.h"

class CHvCapBlinkingStatus : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapBlinkingStatus();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
};

class CHvCapLiveViewPhotoShootingMode : public CHvRereadValue<CHvHeldSetting<CHvCapUnsignedInteger>> {
public:
    CHvCapLiveViewPhotoShootingMode();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // The camera changed the mode: read it again and report.
    bool SetValue(uint32_t) override { return rereadValue(m_value); }

protected:
    bool isHeld() override;
};

class CHvCapLiveViewImageSize : public CHvCapMovieChoice {
public:
    CHvCapLiveViewImageSize();

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
