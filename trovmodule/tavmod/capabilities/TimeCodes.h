#pragma once
// The movie time code: whether it is recorded, how it counts, drop-frame
// counting. The camera's own lists; the model layer's entry gives the
// operations and rules on every model, and a property the camera reports
// as not settable stays read only. The live-view zoom area is the same
// with a list the model layer thins; the external recording control is a
// plain row.
#include "CHvCameraList.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

struct HvTimeCodeRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    uint32_t fallback;
    const char* readFailureText;
    const char* writeFailureText;
    // An empty camera list takes the model layer's list, else 0 and 1.
    bool configuredWhenEmpty;
    // Initialize tells the watchers as a change (the time-code origin is
    // not to hear of the first value).
    bool notifiesAtStart;
};

class CHvCapTimeCodeSetting : public CHvCameraList<CHvVendorCapability<CHvCapEnumUnsignedLong>> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool SetValue(uint32_t) override { return refreshList(true); }

protected:
    explicit CHvCapTimeCodeSetting(const HvTimeCodeRow& row) : CHvCameraList(row.identity), m_timeCode(row) {}
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    void applyListRule() override;
    // What a class takes out of the camera's list before a value is chosen.
    virtual void thinList() {}
    // Whether the camera's get/set byte can take the set bit away.
    virtual bool cameraFlagHoldsSet() const { return true; }
    // Selects the camera's value, else the fallback; the default likewise.
    void select(uint32_t defaultValue);

private:
    bool setupList();
    bool finishList();
    void holdWhenCameraRefuses();

    const HvTimeCodeRow& m_timeCode;
};

#define HV_TIME_CODE_MEMBER(name)                \
    class name : public CHvCapTimeCodeSetting {  \
    public:                                      \
        name();                                  \
    };
HV_TIME_CODE_MEMBER(CHvCapRecordTimeCodes)
HV_TIME_CODE_MEMBER(CHvCapCountUpMethod)
HV_TIME_CODE_MEMBER(CHvCapDropFrame)
#undef HV_TIME_CODE_MEMBER

class CHvCapExternalRecordingControl : public CHvCapTimeCodeSetting {
public:
    CHvCapExternalRecordingControl();
};
