#pragma once
// Enumerations whose allowed values are the list the camera itself reports
// with the value. The camera is read only when the list is rebuilt
// (Initialize, a refresh through the value interface's set, a configured
// list rule); a get answers the list and index of the last rebuild. The
// classes differ only in their row.
#include <vector>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

struct HvCameraListRow {
    enum class Notify : uint8_t { Never, BeforeEventsWhenValueChanged, AfterEventsWhenAnythingChanged };

    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write; // null: a set changes the index in the module only
    const char* readFailureText;
    const char* writeFailureText;
    bool configured; // operations, texts and rules from the configuration on every model
    bool configuredOrder; // the configuration's value list orders and completes the camera's
    bool emptyIsFallback; // no allowed value: the list is the fallback value alone
    bool rulesRebuildList; // the configured rules apply (and can rebuild the list)
    bool initialNotification; // Initialize ends with NotifySubject (false)
    bool failedRefreshAnswer; // what a refresh answers when the camera read fails
    bool writeWithoutCamera; // what WriteValue answers when there is no write
    bool rawValue; // GetValue answers the camera's value, not the list entry
    Notify notify;
};

class CHvCameraListEnum : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override;
    // A refresh request: the given value is ignored and the camera re-read.
    bool SetValue(uint32_t cameraValue) override;

    // Rebuilds the list from the camera; a failed read changes nothing.
    bool SetupEnumData();

protected:
    explicit CHvCameraListEnum(const HvCameraListRow& row)
        : CHvVendorCapability(row.identity)
        , m_list(row)
    {
    }

private:
    void orderByConfiguration(const DevCommand& record);

    const HvCameraListRow& m_list;
    uint32_t m_ulRawValue = 0;
};

class CHvCapXFIntegrationFlashReady : public CHvCameraListEnum {
public:
    CHvCapXFIntegrationFlashReady();
};

class CHvCapMovieFileType : public CHvCameraListEnum {
public:
    CHvCapMovieFileType();
};

class CHvCapMovieAttenuator : public CHvCameraListEnum {
public:
    CHvCapMovieAttenuator();
};

class CHvCapLiveViewImageStatus : public CHvCameraListEnum {
public:
    CHvCapLiveViewImageStatus();
};
