#pragma once
// The camera's face-detection setting: a list of values from the model
// layer (a built-in list where it names none); its availability follows the
// model layer's rules on every model.
#include "CHvCapEnumUnsignedLong.h"
#include "CHvConfiguredCapability.h"

class CHvCapFaceDetection : public CHvConfiguredCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapFaceDetection();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

    // Builds the list, then reads the camera; answers the read's result.
    bool SetupEnumData();

private:
    // A value-list rule that holds: the camera's value may have moved.
    void onListRule() override { ReadValue(nullptr); }
};
