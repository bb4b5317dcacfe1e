#pragma once
// The movie focus mode and the AF mode at live view: lists the camera gives,
// read through the camera's AF-mode property while live view is off on the
// models that have one, and filtered by the camera lock on the W 71 and W 80.
#include "CHvCapEnumUnsignedLong.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"

struct HvFocusListRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp get;
    HvVendorLinks::FacadeOp set;
    const char* getFailure;
    const char* setFailure;
};

class CHvFocusModeList : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    // The camera is read only when the list is built.
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;

protected:
    explicit CHvFocusModeList(const HvFocusListRow& row)
        : CHvVendorCapability(row.identity)
        , m_list(row)
    {
    }
    // The AF-mode property when `tryAfMode` and it answers (one log line when
    // it does not), else the class's own; false when the own one fails.
    bool readCamera(DevCommand& command, bool tryAfMode);
    // The events of a refresh, measured against the state before it.
    void reportRefresh(const std::vector<uint32_t>& list, bool valueChanged, uint32_t operations) const;

    const HvFocusListRow& m_list;
    uint32_t m_ulValue = 0;
    bool m_bAfModeSource = false;
};

class CHvCapMovieFocusMode : public CHvFocusModeList {
public:
    CHvCapMovieFocusMode();
    // The value given is not used: the camera is read again.
    bool SetValue(uint32_t) override;
    bool SetupEnumData();

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool lockModel() const;
    void readOnlyRule();

    CHvReadOnlyTavmod m_mode;
    bool m_bExposureFlag = true;
    bool m_bUserModeFlag = true;
    bool m_bLocked = false;
};

// Driven by the model layer on every model.
class CHvCapAFModeAtLiveView : public CHvFocusModeList {
public:
    CHvCapAFModeAtLiveView();
    // The value given is not used: the camera is read again.
    bool SetValue(uint32_t) override;
    bool SetupEnumData();

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
