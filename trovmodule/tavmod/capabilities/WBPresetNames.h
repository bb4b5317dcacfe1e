#pragma once
// The names of the six white-balance presets, one 256-byte slot each, read
// and written all at once. The camera keeps 36 characters a name; a preset
// that the configured rules report protected keeps its name.
#include <array>
#include <string>

#include "CHvCapArray.h"
#include "CHvVendorCapability.h"

struct HvWBPresetNameRow {
    const HvCapabilityIdentity& identity;
    bool (IHvQK2DeviceControl::*read)(DevCommand*, uint32_t preset);
    bool (IHvQK2DeviceControl::*write)(DevCommand*, uint32_t preset);
    std::array<uint32_t, 6> protectIds;
};

class CHvCapWBPresetNames : public CHvVendorCapability<CHvCapArray> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    explicit CHvCapWBPresetNames(const HvWBPresetNameRow& row) : CHvVendorCapability(row.identity), m_names(row) {}
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool isProtected(size_t preset);

    const HvWBPresetNameRow& m_names;
    std::array<std::string, 6> m_lastRead; // the names of the last read
};

class CHvCapWBPresetName : public CHvCapWBPresetNames {
public:
    CHvCapWBPresetName();
};

class CHvCapMovieWBPresetName : public CHvCapWBPresetNames {
public:
    CHvCapMovieWBPresetName();
};
