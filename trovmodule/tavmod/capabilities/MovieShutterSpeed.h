#pragma once
// The shutter speed applied while recording movies: the camera lists the
// speeds it accepts with every read, as rational codes shown as texts.
// It can be set only in M with movie live view running and nothing else
// holding the exposure.
#include "CameraListedValue.h"

class CHvCapMovieShutterSpeed : public CHvCameraListedValue {
public:
    CHvCapMovieShutterSpeed();
    bool initialize() override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera reported a change: the list and value are read again.
    bool SetValue(uint32_t cameraValue) override;

    bool SetupEnumData();
    void SetUpReadOnly();

private:
    // Whether the camera's warning changed since the last read.
    bool readWarning();

    uint32_t m_ulGetSet = 0;
    bool m_bWarning = false;
};
