#pragma once
// The automatic ISO control's shutter time and high limit: lists from the
// camera or the configuration, texts and rules from the model layer on
// every model; the high limit's configured list follows the step interval.
#include "CHvCapEnumPackedString.h"
#include "CHvVendorCapability.h"
#include "HvModuleLog.h"

// What both share: the configuration path, the camera value and the write.
class CHvIsoAutoLimit : public CHvVendorCapability<CHvCapEnumPackedStringEx> {
public:
    bool initialize() override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override { return m_ulValue; }
    virtual bool SetupEnumData() = 0;

protected:
    CHvIsoAutoLimit(const HvCapabilityIdentity& row, HvVendorLinks::FacadeOp write, const char* writeFailure)
        : CHvVendorCapability(row)
        , m_write(write)
        , m_writeFailure(writeFailure)
    {
    }
    // Entries of the values with the configured texts; the default's index.
    // `textConditions`: a configured text counts only while its condition holds.
    void setEntries(const std::vector<uint32_t>& values, bool textConditions = true);
    void selectDefault(uint32_t defaultValue);

    uint32_t m_ulValue = 0;
    uint32_t m_ulDefaultValue = 0;

private:
    HvVendorLinks::FacadeOp m_write;
    const char* m_writeFailure;
};

class CHvCapISOAutoShutterTime : public CHvIsoAutoLimit {
public:
    CHvCapISOAutoShutterTime();
    bool SetupEnumData() override;
    bool ReadValue(IHvUnknown** task) override;
    // Selects a listed camera value; anything else changes nothing.
    bool SetValue(uint32_t cameraValue) override;
};

// The operations and texts that tell the high limits of stills, movies and
// flash apart; the list rules are the same for all three.
struct HvIsoHighLimitRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    const char* readFailure;
    const char* writeFailure;
    const char* configFailure;
    // An unlisted camera value selects the default entry, not the first.
    bool unlistedTakesDefault;
    // The list is emptied only once the camera answered: a failed read keeps it.
    bool keepsListOnFailedRead = false;
    // Traces of the read: the camera's count, each camera value, the current
    // value, and the old value when the selection falls past the list (null: none).
    const char* countTrace = nullptr;
    const char* valueTrace = nullptr;
    const char* currentTrace = nullptr;
    const char* pastEndTrace = nullptr;
    int traceCategory = 3;
    // Each step the model layer gives, with the model bit, its value and its
    // availability number (null: untraced).
    const char* stepTrace = nullptr;
    // The configured texts label their values whatever condition they carry.
    bool textsUnconditioned = false;
    // The current value and the fall past the list are plain value traces.
    int selectionCategory = hvlog::kCategoryFailure;
    // Without a configured list the facade's error is taken, not one of the class's own.
    bool configFailureTakesFacadeError = false;
};

class CHvCapISOAutoHiLimit : public CHvIsoAutoLimit {
public:
    CHvCapISOAutoHiLimit();
    bool SetupEnumData() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    // The camera reported a change: the list and value are read again.
    bool SetValue(uint32_t cameraValue) override;

    // Whether an availability number offers a value at a step interval.
    static bool offeredAt(int32_t availability, uint32_t interval);

protected:
    explicit CHvCapISOAutoHiLimit(const HvIsoHighLimitRow& row);

private:
    void trace(const char* format, int32_t value, int category) const;

    const HvIsoHighLimitRow& m_row;
};

class CHvCapMovieISOAutoHiLimit : public CHvCapISOAutoHiLimit {
public:
    CHvCapMovieISOAutoHiLimit();
};

class CHvCapFlashISOAutoHighLimit : public CHvCapISOAutoHiLimit {
public:
    CHvCapFlashISOAutoHighLimit();
};
