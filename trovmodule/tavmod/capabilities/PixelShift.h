#pragma once
// Pixel-shift shooting settings, and the settings whose lists work the same
// way (MovieRecording.cpp). The lists are the camera's when it reports
// values, else the model layer's, else built in; the running status raises
// the start and end of a pixel-shift run. The interval is a range of whole
// steps between the camera's bounds.
#include <span>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapRange.h"
#include "CHvConfiguredCapability.h"

// The lines a setting of the family names itself with ("%d %d %s %s %d"
// formats take the values; a null one writes nothing).
struct HvPixelShiftTexts {
    const char* readFailure;
    const char* countTrace;    // the camera's value count
    const char* configMissing; // no list from the camera nor the model layer
    const char* valueTrace;    // the value selected, then the camera's count
    const char* writeTrace;
    const char* writeFailure;
    const char* refreshTrace = nullptr; // the value a refresh starts from
    const char* rulesTrace = nullptr;   // the operations before and after the configured rules
    // The camera's value and count once the list is chosen, before a value
    // is selected in it.
    const char* listTrace = nullptr;
};

struct HvPixelShiftRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    std::span<const uint32_t> builtIn;
    uint32_t fallback; // also the value before the first read
    bool isStatus;
    bool keepsListWhenUnread;     // the built-in list stands after a failed read
    bool notifiesAtStart = true;  // tells its watchers its first value
    bool newListIsNewValue = false; // a new list also sends event 6
    const HvPixelShiftTexts* texts = nullptr;
    // A negative count from the camera leaves no list (else the configured
    // or built-in one, as for a count of 0).
    bool negativeCountLeavesNoList = false;
};

class CHvCapPixelShiftSetting : public CHvConfiguredCapability<CHvCapEnumUnsignedLong> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    // Reads the camera again and reports what changed.
    bool SetValue(uint32_t ignored) override;

    bool SetupEnumData();

protected:
    explicit CHvCapPixelShiftSetting(const HvPixelShiftRow& row)
        : CHvConfiguredCapability(row.identity, hv::kOpSet), m_shift(row)
    {
    }

private:
    void onListRule() override { SetupEnumData(); }
    const char* rulesTrace() const override { return m_shift.texts != nullptr ? m_shift.texts->rulesTrace : nullptr; }
    uint32_t select(uint32_t value);
    void trace(const char* format, const char* method, int place, uint32_t first, uint32_t second = 0) const;

    const HvPixelShiftRow& m_shift;
};

#define HV_PIXEL_SHIFT_MEMBER(name)             \
    class name : public CHvCapPixelShiftSetting { \
    public:                                     \
        name();                                 \
    };
HV_PIXEL_SHIFT_MEMBER(CHvCapPixelShiftShootingMode)
HV_PIXEL_SHIFT_MEMBER(CHvCapPixelShiftShootingNumberOfShots)
HV_PIXEL_SHIFT_MEMBER(CHvCapPixelShiftShootingDelay)
HV_PIXEL_SHIFT_MEMBER(CHvCapPixelShiftShootingStatus)
HV_PIXEL_SHIFT_MEMBER(CHvCapMovieRecordDestination)
HV_PIXEL_SHIFT_MEMBER(CHvCapAudioInputSelection)
HV_PIXEL_SHIFT_MEMBER(CHvCapFineResZoom)
#undef HV_PIXEL_SHIFT_MEMBER

class CHvCapPixelShiftShootingInterval : public CHvConfiguredCapability<CHvCapRange> {
public:
    CHvCapPixelShiftShootingInterval();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool SetDeviceValue(uint32_t cameraValue) override;

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    int32_t m_lValue = 0;
};
