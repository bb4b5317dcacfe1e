#pragma once
// Focus assists: detection peaking (the camera's list, settable while the
// camera says so), the subject the autofocus detects (the model layer's
// list, fixed once initialised) and the focus-point lock (the camera's
// list, read again at every refresh and matching rule); stills and movies.
#include "CHvCodeList.h"

class CHvCapDetectionPeaking : public CHvCodeList {
public:
    CHvCapDetectionPeaking();
    bool initialize() override;
    // A get reports the last refresh, never a fresh camera read.
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    // Ignores its argument: reads list, code and settable flag again.
    bool SetValue(uint32_t ignored) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;

    bool SetupEnumData();

private:
    // The set bit is the camera's flag; true when it changed.
    bool applyCameraFlag();

    bool m_bCameraSettable = false;
};

// The list is built once, at Initialize; a code the list lacks selects 1.
class CHvCapSubjectDetection : public CHvRowCodeList {
public:
    bool initialize() override { return initializeConfigured(); }

    bool SetupEnumData() override;

protected:
    using CHvRowCodeList::CHvRowCodeList;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

#define HV_FOCUS_ASSIST_MEMBER(name, family) \
    class name : public family {             \
    public:                                  \
        name();                              \
    };
HV_FOCUS_ASSIST_MEMBER(CHvCapAFSubjectDetection, CHvCapSubjectDetection)
HV_FOCUS_ASSIST_MEMBER(CHvCapMovieAFSubjectDetection, CHvCapSubjectDetection)
HV_FOCUS_ASSIST_MEMBER(CHvCapFocusPointLock, CHvConfiguredCameraList)
HV_FOCUS_ASSIST_MEMBER(CHvCapMovieFocusPointLock, CHvConfiguredCameraList)
#undef HV_FOCUS_ASSIST_MEMBER
