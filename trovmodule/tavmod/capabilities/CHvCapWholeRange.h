#pragma once
// A range of whole camera numbers whose bounds and default come from the
// model layer's range record on every model (one step per number), with a
// built-in range where the model layer has none. The model layer's rules
// switch the set bit.
#include <optional>

#include "CHvCapRange.h"
#include "CHvVendorCapability.h"

// A model layer's range record (kind 5): bounds, default and the third
// number (a step width or packing factor where a class reads one).
struct HvWholeRangeBounds {
    int32_t upper;
    int32_t lower;
    int32_t defaultValue;
    int32_t third = 0;
};
std::optional<HvWholeRangeBounds> hvConfiguredRange(int32_t modelBit, uint32_t capabilityId);

struct HvWholeRangeRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    HvWholeRangeBounds builtIn;
    const char* noRangeText;
    const char* readFailureText;
    const char* writeFailureText;
    // Non-null: every read takes the default from the model layer again and
    // fails (kind 6, this text) without it.
    const char* noDefaultText;
    // The start runs every configured rule whatever it answers and then
    // tells the own watchers of the first value; otherwise the first
    // refusal of a rule ends it and the watchers hear nothing.
    bool startTellsWatchers = false;
    // A configured list rule reads the camera again; otherwise it is only
    // reported to the client.
    bool ruleRereads = true;
};

class CHvCapWholeRange : public CHvVendorCapability<CHvCapRange> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // A value the camera reported: taken and told, not written back.
    bool SetDeviceValue(uint32_t cameraValue) override;

protected:
    explicit CHvCapWholeRange(const HvWholeRangeRow& row) : CHvVendorCapability(row.identity), m_range(row) {}
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    const HvWholeRangeRow& m_range;
    int32_t m_lCameraValue = 0;
};
