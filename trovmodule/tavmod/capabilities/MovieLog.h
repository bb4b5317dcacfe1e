#pragma once
// The movie log output and log setting and the HDMI output's data depth:
// the camera's own lists, passed through unchanged. The log setting may be
// set only while the HDMI output carries a depth other than 0; both it and
// the depth wait for recordings and spot measurements. The log output is
// read only, and only some models are asked for it.
#include "CHvCameraList.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvIdleSetting.h"

// A camera list that waits for recordings and spot measurements (the log
// setting, the HDMI data depth, the movie vignette control).
struct HvMovieOutputRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    uint32_t fallback;
    bool needsDataDepth; // also read only while the HDMI data depth is 0
    bool notifiesAtStart;
    bool ruleOnRefresh; // a refresh applies the rule again
    bool watchesMirror; // also read only while a mirror is up, where the camera has one
    const char* readFailureText = nullptr;
    const char* writeFailureText = nullptr;
    const char* valueTrace = nullptr; // written once after each value the camera lists
};

class CHvCapMovieOutputSetting : public CHvCameraList<CHvIdleSetting<CHvCapEnumUnsignedLong>> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool SetValue(uint32_t) override
    {
        return refreshListBy(true, [this] { return readList(); });
    }

protected:
    explicit CHvCapMovieOutputSetting(const HvMovieOutputRow& row) : CHvCameraList(row.identity), m_output(row) {}
    // The camera's list, value and default, with the row's trace.
    bool readList();
    bool isTrigger(uint32_t capabilityId) const override;
    bool alsoReadOnly() override;
    void applyListRule() override;

private:
    const HvMovieOutputRow& m_output;
};

class CHvCapMovieLogSetting : public CHvCapMovieOutputSetting {
public:
    CHvCapMovieLogSetting();
};

class CHvCapHDMIOutputDataDepth : public CHvCapMovieOutputSetting {
public:
    CHvCapHDMIOutputDataDepth();
};

class CHvCapMovieLogOutput : public CHvCameraList<CHvVendorCapability<CHvCapEnumUnsignedLong>> {
public:
    CHvCapMovieLogOutput();
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    // The camera is never written; a set the model layer allows stays here.
    bool WriteValue(IHvUnknown**) override { return true; }
    bool SetValue(uint32_t ignored) override;

private:
    bool asksCamera() const;
    bool setupList();
};
