#pragma once
// Flicker reduction of stills and the high-frequency flicker reduction of
// stills and movies: the camera's own lists, always settable on built-in
// models; on the configuration path the model layer's rules decide.
#include "CHvCameraList.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvReadOnlyTavmod.h"

struct HvFlickerRow {
    enum class Start : uint8_t { Plain, WatchBracketing, TellWatchers };

    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    uint32_t fallback;
    const char* readFailureText;
    const char* writeFailureText;
    bool logsFailedGet;
    Start start;
};

class CHvCapFlickerReduction : public CHvCameraList<CHvVendorCapability<CHvCapEnumUnsignedLong>> {
public:
    bool initialize() override;
    // The value the camera reported, not the selected entry.
    uint32_t GetValue() override { return m_ulCameraValue; }
    // A get reads the camera's value (not its list).
    bool ReadValue(IHvUnknown** task) override;
    bool SetValue(uint32_t) override { return refreshList(false); }

protected:
    explicit CHvCapFlickerReduction(const HvFlickerRow& row) : CHvCameraList(row.identity), m_flicker(row) {}
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool bindBracketing(IHvCapabilityManager* manager);

    const HvFlickerRow& m_flicker;
    CHvReadOnlyTavmod m_mode;
};

#define HV_FLICKER_MEMBER(name)                \
    class name : public CHvCapFlickerReduction { \
    public:                                    \
        name();                                \
    };
HV_FLICKER_MEMBER(CHvCapDecreaseFlicker)
HV_FLICKER_MEMBER(CHvCapHighSpeedFlickerReduction)
HV_FLICKER_MEMBER(CHvCapMovieHighSpeedFlickerReduction)
#undef HV_FLICKER_MEMBER
