#pragma once
// Automatic ISO: the fine adjustment of the automatic slowest shutter time
// (a small whole-number range from the model layer), and automatic ISO on
// or off for stills and for movies, held while a movie records to the card
// (movies: outside M only), a spot white balance is measured, the mirror is
// up or the exposure mode is above M.
#include <span>

#include "CHvCapBoolean.h"
#include "CHvCapWholeRange.h"
#include "CHvHeldSetting.h"
#include "HvSettingRow.h"

class CHvCapISOAutoShutterTimeAutoValue : public CHvCapWholeRange {
public:
    CHvCapISOAutoShutterTimeAutoValue();
};

// What sets the still and movie switches apart.
struct HvIsoControlRow {
    HvSettingRow camera;
    std::span<const hvvendor::SiblingSpec> watch; // bound in this order
    bool recordingHeldInManual; // a recording holds the switch in M too
    bool refreshTellsChange; // notify flag after a configured re-read
    // Log texts of a missing event capability and of a refused notification
    // of a reported value (null: none).
    const char* sinkMissingText = nullptr;
    const char* notifyFailureText = nullptr;
    // A value given through the boolean face is stored as the boolean base
    // stores it (non-zero is on), not taken as a camera report (only 1 is on).
    bool storesGivenValue = false;
};

// Only the camera's 1 is on. A value the camera reports is stored and told,
// never written back; on the configuration path a rule that changes the
// value list makes it read the camera again.
class CHvIsoControlSetting : public CHvHeldSetting<CHvCapBoolean> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool SetValue(uint32_t value) override;

protected:
    explicit CHvIsoControlSetting(const HvIsoControlRow& row);
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    bool isHeld() override;

private:
    const HvIsoControlRow& m_iso;
};

class CHvCapMovieISOControl : public CHvIsoControlSetting {
public:
    CHvCapMovieISOControl();
};
