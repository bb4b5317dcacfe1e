#pragma once

#include <cstdint>
#include <string>

namespace sim {

// Faults the simulator injects on purpose, chosen by option.
struct FaultOptions {
    // Close the connection after this many payload bytes of the first data-in
    // phase that is longer (0: never).
    std::uint64_t dropAfterBytes = 0;
    // Answer the first N operations of a session with Device Busy (0: never).
    int busyOperations = 0;
    // Answer the first request of this operation with a packet whose length field is impossible (0: never).
    std::uint16_t malformedOperation = 0;
    // Never answer the first request of this operation (0: never).
    std::uint16_t stallOperation = 0;
    // Refuse the first N property writes with Device Busy (0: never).
    int propertyBusy = 0;
    // Every event poll carries N extra property-change events (0: none).
    int eventFlood = 0;
    // Go away while sending the live-view frame after the first N (0: never).
    int liveViewDropAfterFrames = 0;
    // Refuse the first N spot white-balance measurements asked while spot
    // white balance is on: the measure is answered with General Error and the
    // live-view frames tell the measurement failed until the next one or the
    // end of its display (0: never).
    int spotWBRefusals = 0;
    // Answer the first N cancels of an image in memory with Device Busy (0:
    // never). The image stays to be read out, or it leaves memory before its
    // information is read, or once its information is read (its data fails).
    enum class CancelLoss { None, Information, Data };
    int cancelBusy = 0;
    CancelLoss cancelLoss = CancelLoss::None;
};

// Parses "drop:N", "busy:N", "malformed:0xCODE", "stall:0xCODE", "propbusy:N",
// "flood:N", "lvdrop:N", "spotwbfail:N", "cancelbusy:N", "cancelgone:N" or
// "cancelcut:N" into the options; false for anything else.
bool parseFault(const std::string& text, FaultOptions& options);

} // namespace sim
