#pragma once
// Camera values that are settable exactly while the camera says so: the
// shutter-speed and aperture lock settings of stills and movies, the still
// tone mode and the movie extended ISO steps. They hold no list; a get and every refresh
// through the integer set re-read the camera and its settable flag.
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"
#include "HvSettingRow.h"

struct HvCameraFlagRow {
    HvSettingRow camera;
    // Still rules: Initialize needs its first read on the models that read
    // at start, the set bit is the camera's flag alone, and a refresh whose
    // read fails fails. Otherwise the first read may fail, the model
    // layer's read-only rules count too, and a refresh goes on without it.
    bool stillRules;
    // Takes the configuration path where the model layer drives it.
    bool configurable;
    // Reaches the camera only on the models that read at start (and on the
    // configuration path); elsewhere reads and writes succeed untouched.
    bool cameraOnReadingModelsOnly;
    // A sibling whose change on a built-in model makes it read again (0: none).
    uint32_t refreshTrigger;
    // The text with which a refresh traces its steps (none: untraced).
    const char* refreshTrace = nullptr;
    // A watcher's refusal at a configured start goes unlogged.
    bool quietConfiguredRefusal = false;
};

class CHvCameraFlagValue : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    bool initialize() override;
    // A get re-reads the camera and follows its settable flag (event 4).
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    // Ignores its argument: reads the camera again and tells what changed.
    bool SetValue(uint32_t ignored) override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    explicit CHvCameraFlagValue(const HvCameraFlagRow& row)
        : CHvVendorCapability(row.camera.identity)
        , m_flag(row)
    {
    }
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool reachesCamera() const;
    // A step of a refresh, when the member traces them.
    void traceRefresh(uint32_t place, const char* format, uint32_t first = 0, uint32_t second = 0) const;
    // The set bit from the camera's flag (and the model layer's rules).
    void refreshOperations();

    const HvCameraFlagRow& m_flag;
    bool m_bCameraSettable = true;
};

#define HV_CAMERA_FLAG_MEMBER(name)               \
    class name : public CHvCameraFlagValue {      \
    public:                                       \
        name();                                   \
    };
HV_CAMERA_FLAG_MEMBER(CHvCapShutterSpeedLockSetting)
HV_CAMERA_FLAG_MEMBER(CHvCapApertureLockSetting)
HV_CAMERA_FLAG_MEMBER(CHvCapToneMode)
HV_CAMERA_FLAG_MEMBER(CHvCapMovieExtendedIsoStepManual)
HV_CAMERA_FLAG_MEMBER(CHvCapMovieShutterSpeedLockSetting)
HV_CAMERA_FLAG_MEMBER(CHvCapMovieApertureLockSetting)
#undef HV_CAMERA_FLAG_MEMBER
