#pragma once
// The bracketing program once bracketing is on: the type, the AE step, the
// white-balance step and the Shadow Boost type. Lists, operations and rules
// come from the model layer on every model; the four differ in their camera
// property, their list record and how an unlisted camera value is shown.
#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

// What a read shows when the camera reports a value the list lacks.
enum class HvUnlistedStep : uint8_t { DefaultEntry, LastEntry, CameraDefault };
// What a read keeps as the value: every value it selects, only the camera's
// default it fell back to, or nothing (the value is the last one written).
enum class HvReadKeeps : uint8_t { EveryValue, FallbackDefault, Nothing };
// The default entry after a read: the configured one, the camera's (none
// where the list lacks it), or the camera's held to the last entry.
enum class HvReadDefault : uint8_t { Configured, Camera, CameraUpToLast };

struct HvBracketingProgramRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    const char* configFailure;
    uint32_t initialValue;
    HvUnlistedStep unlisted;
    HvReadDefault readDefault;
    // What a read keeps as the value besides what is written.
    HvReadKeeps keeps;
    // The value is the one kept, not the selected entry's.
    bool showsKeptValue;
};

class CHvBracketingProgram : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    uint32_t GetValue() override
    {
        return m_program.showsKeptValue ? m_ulValue : CHvVendorCapability::GetValue();
    }
    // The argument is not used: list and value are read anew.
    bool SetValue(uint32_t ignored) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

    // Builds the list from the configuration, then reads the camera.
    bool SetupEnumData();

protected:
    explicit CHvBracketingProgram(const HvBracketingProgramRow& row)
        : CHvVendorCapability(row.identity)
        , m_program(row)
    {
    }
    // The list from the model layer; false (kind 6) without a usable record.
    virtual bool buildList();
    bool configFailed(uint32_t place);
    // Reads one of the camera's properties and selects its value.
    bool readFrom(HvVendorLinks::FacadeOp op, std::optional<uint32_t> forced = std::nullopt);
    bool writeTo(HvVendorLinks::FacadeOp op);

    const HvBracketingProgramRow& m_program;
    uint32_t m_ulValue = 0;
    // The default the camera gave with the last read.
    uint32_t m_ulCameraDefault = 0;
};

class CHvCapBracketingType : public CHvBracketingProgram {
public:
    CHvCapBracketingType();
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // Selects a listed camera value; anything else changes nothing.
    bool SetValue(uint32_t cameraValue) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

protected:
    bool buildList() override;

private:
    // The white-balance program is a property of its own.
    bool variesWhiteBalance(bool traced);
    bool largeStepChosen();
    void logSetRequest(uint32_t dataType, void* data);

    bool m_bLargeStep = false;
};

class CHvCapAEBracketingStep : public CHvBracketingProgram {
public:
    CHvCapAEBracketingStep();

protected:
    bool buildList() override;
};

class CHvCapWBBracketingStep : public CHvBracketingProgram {
public:
    CHvCapWBBracketingStep();
};

class CHvCapSHBBracketingType : public CHvBracketingProgram {
public:
    CHvCapSHBBracketingType();
};
