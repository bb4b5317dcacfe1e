#pragma once
// Movie recording options. Image quality and the release button's role are
// two-entry lists whose unlisted camera value falls back to the camera's
// default; the microphone value is a whole-number range from the model
// layer; the frame count is read only; wind-noise reduction follows the
// camera's get/set flag; the recording zone passes the camera's code.
#include <span>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapRange.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvCapWholeRange.h"
#include "CHvIdleSetting.h"

// A short list whose unlisted camera value gives way to the camera's
// default (movie image quality, the release button, the live-view image
// size, the highlight brightness).
struct HvMovieChoiceRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    const char* readFailureText;
    const char* writeFailureText;
    // The model layer's entry on every model; otherwise only on model bit
    // 64, and built-in models wait for recordings and spot measurements.
    bool configuredAlways;
    // The model layer's list where it gives one, else this list and default.
    bool configuredList;
    std::span<const uint32_t> builtInList;
    uint32_t builtInDefault;
    // Where the model layer's list is missing: its line, and kind 6 kept
    // while the built-in list stands in.
    const char* missingListText = nullptr;
};

class CHvCapMovieChoice : public CHvIdleSetting<CHvCapEnumUnsignedLong> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    explicit CHvCapMovieChoice(const HvMovieChoiceRow& row) : CHvIdleSetting<CHvCapEnumUnsignedLong>(row.identity), m_choice(row) {}

private:
    void setUpList();

    const HvMovieChoiceRow& m_choice;
    uint32_t m_ulCameraValue = 0;
};

class CHvCapMovieImageQuality : public CHvCapMovieChoice {
public:
    CHvCapMovieImageQuality();

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

class CHvCapMovieReleaseButton : public CHvCapMovieChoice {
public:
    CHvCapMovieReleaseButton();

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

class CHvCapMovieRecMicrophoneValue : public CHvCapWholeRange {
public:
    CHvCapMovieRecMicrophoneValue();
};

class CHvCapMovieRecFrameCount : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapMovieRecFrameCount();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return false; }
};

class CHvCapMovieWindNoiseReduction : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapMovieWindNoiseReduction();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // A get also takes the camera's flag again.
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    // The camera changed the property: read it again and report.
    bool SetValue(uint32_t ignored) override;

private:
    // The set bit follows the camera's flag; true when it changed.
    bool followCameraFlag();

    bool m_bCameraSettable = true;
};

class CHvCapMovieRecordingZone : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapMovieRecordingZone();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
