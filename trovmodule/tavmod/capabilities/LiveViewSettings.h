#pragma once
// Applying the live-view setting (a camera list that waits for recordings
// and spot measurements) and the live-view zoom area (the camera's list on
// the model layer's entry, thinned by it while a spot measurement runs or a
// movie records).
#include "MovieLog.h"
#include "TimeCodes.h"

class CHvCapApplyLiveViewSetting : public CHvCapMovieOutputSetting {
public:
    CHvCapApplyLiveViewSetting();
};

class CHvCapLiveViewZoomArea : public CHvCapTimeCodeSetting {
public:
    CHvCapLiveViewZoomArea();
    // Its observers learn its value on their own; it tells them nothing here.
    bool initialize() override;

protected:
    void thinList() override;
    // Refused while the entry loaded is not its own.
    bool configuredRules(uint32_t changedId, int32_t eventCall) override
    {
        return configuredUpdate(changedId, eventCall != 0, hv::kOpSet);
    }
    // Its 16-bit description carries no get/set byte, so only the model
    // layer's entry decides, through its rules alone.
    void refreshRule() override {}
    // The code last read or sent: a refresh after a refused write reports
    // the camera's code coming back.
    uint32_t comparedValue() override { return m_ulCameraValue; }
};
