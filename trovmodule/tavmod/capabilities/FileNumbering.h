#pragma once
// How the camera numbers new files, and two commands: reset the file
// numbering, reset the custom settings. None of them may change while a
// movie records to the card or a spot white balance is measured; the
// numbering pair also not while HDR shooting is on.
#include "CHvLabelledList.h"
#include "CHvVendorProcess.h"

class CHvCapNumberingMode : public CHvLabelledList {
public:
    CHvCapNumberingMode();
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

struct HvCameraResetRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp write;
    int32_t value; // what the property receives to reset
    const char* failureText;
    bool watchesHdr;
};

class CHvCapCameraReset : public CHvVendorCapability<CHvVendorProcess> {
public:
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

protected:
    explicit CHvCapCameraReset(const HvCameraResetRow& row)
        : CHvVendorCapability(row.identity)
        , m_reset(row)
    {
    }
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    const HvCameraResetRow& m_reset;
};

#define HV_CAMERA_RESET_MEMBER(name)                                                                                   \
    class name : public CHvCapCameraReset {                                                                            \
    public:                                                                                                            \
        name();                                                                                                        \
    };
HV_CAMERA_RESET_MEMBER(CHvCapResetCustomSetting)
HV_CAMERA_RESET_MEMBER(CHvCapResetFileNumber)
#undef HV_CAMERA_RESET_MEMBER
