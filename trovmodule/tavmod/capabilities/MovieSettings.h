#pragma once
// Movie high-ISO noise reduction, the highlight-weighted exposure base
// (ExposureBase.h), and movie metering and look profile, whose rules and
// fallback lists come from the model layer.
#include <span>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapRange.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvConfiguredCapability.h"
#include "CHvIdleSetting.h"
#include "ExposureBase.h"

class CHvCapMovieNoiseReductionHighISO : public CHvIdleSetting<CHvCapUnsignedInteger> {
public:
    CHvCapMovieNoiseReductionHighISO();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool isTrigger(uint32_t capabilityId) const override;
    bool alsoReadOnly() override;
};

// The lines a list names itself with where it logs more than the others.
struct HvMovieListTexts {
    const char* configMissing;  // instead of the plain text for a missing model-layer list
    const char* readFailure;    // a failed camera read
    const char* valueTrace;     // the camera's value ("%d ... %d")
    const char* indexTrace;     // the camera's value, its index and the list's size
    const char* writeTrace;     // the value written
    const char* writeFailure;   // a failed write
    bool tracesSelectedValue; // the value place gives the value selected, not the camera's
    const char* countTrace = nullptr; // the number of values the camera listed, and its get/set flag
    const char* rulesTrace = nullptr; // the operations before and after the configured rules
    const char* refreshTrace = nullptr; // a refresh from the camera begins
};

struct HvMovieListRow {
    // Whether the camera's get/set flag decides the set bit too: not at
    // all, the flag itself, or the flag unless the camera lists no values.
    enum class CameraFlag : uint8_t { Ignored, Flag, FlagUnlessNoValues };
    // How a refresh reports: a changed list (4) or value (6); also a change
    // of the operations first (267); or operations (4) before value (6).
    // Reported: no refresh, a reported value is selected as it is.
    enum class Refresh : uint8_t { ListValue, OperationsListValue, OperationsValue, Reported };

    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    std::span<const uint32_t> fallback;
    uint32_t defaultFallback;    // the default when the camera's is not listed
    bool currentFallsToDefault; // an unlisted camera value: the default entry, else the entry of 0
    CameraFlag cameraFlag;
    Refresh refresh;
    bool notifiesAtStart = false; // tells its watchers its first value
    const HvMovieListTexts* texts = nullptr; // none: only the plain lines
    bool configuredDefault = false; // the model layer's default stands until the camera gives its own
    bool readsCameraFirst = false; // the camera is asked before the list is built
    bool refreshOutlivesAFailedRead = false; // a refresh whose read failed reports what changed, and succeeds
};

// A list from the model layer (or the built-in one); the camera gives the
// current and default values when the list is built.
class CHvCapMovieList : public CHvConfiguredCapability<CHvCapEnumUnsignedLong> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    // The camera changed it: read the list and value again (or, where the
    // row says so, select the value reported).
    bool SetValue(uint32_t reported) override;

    bool SetupEnumData();
    // A line of the list's own (a null format writes nothing).
    void traceList(const char* format, uint32_t place, uint32_t first, uint32_t second = 0, uint32_t third = 0) const;

protected:
    explicit CHvCapMovieList(const HvMovieListRow& row) : CHvConfiguredCapability(row.identity, hv::kOpSet), m_list(row)
    {
    }

private:
    void onListRule() override { SetupEnumData(); }
    void afterConfiguredRules(bool ruleApplied) override;
    const char* rulesTrace() const override { return m_list.texts != nullptr ? m_list.texts->rulesTrace : nullptr; }
    // Clears the set bit while the camera refuses sets; true when it did.
    bool cameraRefusesSet();

    const HvMovieListRow& m_list;
    bool m_bCameraAllowsSet = true;
    // The camera's get/set byte of the last read.
    uint8_t m_ucGetSet = 0;
};

class CHvCapMovieMeteringMode : public CHvCapMovieList {
public:
    CHvCapMovieMeteringMode();
};

class CHvCapMovieLookProfile : public CHvCapMovieList {
public:
    CHvCapMovieLookProfile();
};

// The portrait settings of stills and movies: skin softening and skin tone
// balance.
#define HV_PORTRAIT_MEMBER(name)        \
    class name : public CHvCapMovieList { \
    public:                             \
        name();                         \
    };
HV_PORTRAIT_MEMBER(CHvCapSkinSoftening)
HV_PORTRAIT_MEMBER(CHvCapMovieSkinSoftening)
HV_PORTRAIT_MEMBER(CHvCapSkinToneBalance)
HV_PORTRAIT_MEMBER(CHvCapMovieSkinToneBalance)
HV_PORTRAIT_MEMBER(CHvCapMovieCCDDataMode)
#undef HV_PORTRAIT_MEMBER
