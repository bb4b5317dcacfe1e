#pragma once
// Module-wide state behind the entry points that other layers read or set.

// Set by the device controller's driver binding when the driver cannot be
// bound or refuses to open; the entry points then run in a reduced mode.
void hvSetDriverUnavailable(bool unavailable);
bool hvDriverUnavailable();

// Set when an event check answers battery exhausted; reported once by
// command 0 on a module.
bool hvBatteryExhausted();
