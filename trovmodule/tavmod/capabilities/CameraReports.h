#pragma once
// Numbers the camera only reports: read with one facade operation on every
// get, never written, observing nothing. The classes differ only in their
// row: operation, failure text, whether the number is capped by the upper
// bound the camera reports with it, and whether Initialize reads it.
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"

struct HvCameraReportRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    const char* failureText; // null: no log place
    bool cappedByUpperBound;
    bool writeAnswer; // what a direct WriteValue answers
    bool firstRead; // Initialize reads the camera and tells the observers
    // The information stands before that read; else only once the camera answered.
    bool identityBeforeRead = false;
};

class CHvCameraReport : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return m_report.writeAnswer; }

protected:
    explicit CHvCameraReport(const HvCameraReportRow& row)
        : CHvVendorCapability(row.identity)
        , m_report(row)
    {
    }

private:
    const HvCameraReportRow& m_report;
};

class CHvCapRemainContinuousShooting : public CHvCameraReport {
public:
    CHvCapRemainContinuousShooting();
};

class CHvCapRemainCountInMedia : public CHvCameraReport {
public:
    CHvCapRemainCountInMedia();
};

class CHvCapMirrorUpStatus : public CHvCameraReport {
public:
    CHvCapMirrorUpStatus();
};

class CHvCapMirrorUpReleaseShootingCount : public CHvCameraReport {
public:
    CHvCapMirrorUpReleaseShootingCount();
};

class CHvCapCameraInclination : public CHvCameraReport {
public:
    CHvCapCameraInclination();
};

// The RAW+JPEG status word of an image object's item, from the item's
// cached file information.
class CHvCapRawJpegImageStatus : public CHvCameraReport {
public:
    CHvCapRawJpegImageStatus();
    bool ReadValue(IHvUnknown** task) override;
};

// The model family code, from the model bit alone; never read from the camera.
class CHvCapCameraType : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapCameraType();
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }

    static uint32_t codeOfModel(int32_t modelBit);
};
