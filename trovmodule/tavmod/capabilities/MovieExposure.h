#pragma once
// The exposure the camera applies while recording movies, beside the movie
// shutter speed: the aperture (a list the camera gives with every read,
// which follows the mounted lens), the sensitivity (ISO codes shown by the
// name table's labels) and the exposure compensation (an EV range whose
// steps follow the interval setting).
#include <mutex>
#include <vector>

#include "Aperture.h"
#include "CameraListedValue.h"
#include "ExposureComp.h"

// The still aperture's list and lens handling with rules of its own: set in
// A or M with movie live view running.
class CHvCapMovieAperture : public CHvCapAperture {
public:
    CHvCapMovieAperture();
    bool initialize() override;
    // The camera reported a change: the list and value are read again.
    bool SetValue(uint32_t cameraValue) override;
    void SetupReadOnly(uint32_t getSet) override;
};

class CHvCapMovieSensitivity : public CHvCameraListedValue {
public:
    static constexpr uint32_t kDefaultCode = 31;

    CHvCapMovieSensitivity();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // Reads the list again whatever the camera reported; observers always
    // hear of it.
    bool SetValue(uint32_t cameraValue) override;

    bool SetupEnumData();
    // The name resource of a camera code on this model.
    uint32_t resourceOf(uint32_t code);

private:
    bool alternativeNames();
    bool logOutput();
    uint32_t readInterval();
    bool configuredUpdateMovie(uint32_t capabilityId, int32_t eventCall);
    void applySetRule();
    template <class T> void refreshOnChange(T& kept, T now)
    {
        if (kept != now) {
            kept = now;
            m_bRebuild = true;
        }
    }
    struct Entry {
        uint32_t value;
        uint32_t resourceId;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> listed() const;

    bool m_bRebuild = false;
    uint32_t m_ulInterval = 0;
    bool m_bLogOutput = false;
    uint32_t m_ulExtendedIsoStep = 0;
};

class CHvCapMovieExposureComp : public CHvEvRange {
public:
    CHvCapMovieExposureComp();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera reported a change: read again and re-evaluated.
    bool SetDeviceValue(uint32_t cameraValue) override;

    void RefreshOperations();

private:
    bool setUpBounds(const char* failureText);
    // Steps per EV from the interval siblings or the configured pairs;
    // false when a configured interval cannot be read.
    bool stepsPerEv(uint32_t* steps);
    bool settableNow();
};
