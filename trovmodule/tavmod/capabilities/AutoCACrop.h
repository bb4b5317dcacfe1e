#pragma once
// The automatic CA crop of stills and of movies: two camera switches that
// the model configuration drives on every model. Both start with default
// true whatever the camera holds.
#include "CHvCapBoolean.h"
#include "CHvVendorCapability.h"
#include "HvSettingRow.h"

class CHvAutoCropSwitch : public CHvVendorCapability<CHvCapBoolean> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // The camera's value (only 1 is on) as reported by the camera; observers
    // hear of a change, the camera is not written.
    bool SetValue(uint32_t value) override;

protected:
    explicit CHvAutoCropSwitch(const HvSettingRow& row)
        : CHvVendorCapability(row.identity)
        , m_camera(row)
    {
    }
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    const HvSettingRow& m_camera;
};

#define HV_AUTO_CROP_MEMBER(name)                \
    class name : public CHvAutoCropSwitch {      \
    public:                                      \
        name();                                  \
    };
HV_AUTO_CROP_MEMBER(CHvCapAutoCACrop)
HV_AUTO_CROP_MEMBER(CHvCapMovieAutoCACrop)
#undef HV_AUTO_CROP_MEMBER
