#pragma once

#include <cstdint>
#include <vector>

namespace sim {

// What one live-view frame reports besides its picture.
struct LiveViewFrameState {
    std::uint16_t jpegWidth = 0, jpegHeight = 0;
    std::uint32_t jpegLength = 0;
    std::uint16_t totalWidth = 6000, totalHeight = 4000;
    bool afEnabled = true;
    // The AF frame's centre in total-image coordinates; 0 puts it in the middle.
    std::uint16_t afCentreX = 0, afCentreY = 0;
    std::uint8_t afDriveStatus = 0;
    std::uint8_t focused = 0;
    std::uint8_t movieRecording = 0;
    std::uint32_t movieRemainSeconds = 0;
    std::uint32_t movieElapsedSeconds = 0;
    // Spirit level words as the camera sends them: roll, pitch and yaw, each whole degrees and a decimal.
    std::uint16_t rollInteger = 0, rollDecimal = 0;
    std::uint16_t pitchInteger = 0, pitchDecimal = 0;
    std::uint16_t yawInteger = 0, yawDecimal = 0;
    // The displayed part of the whole area while zoomed; 0 shows the whole area.
    std::uint16_t displayWidth = 0, displayHeight = 0, displayCentreX = 0, displayCentreY = 0;
    // Face or subject recognition (0 off, 1 faces, 2 subjects), the tracking
    // state, the orientation code (0 to 3 as the camera defines them; others
    // are sent as they are) and the spot white-balance state.
    std::uint8_t recognition = 0, trackingStatus = 0, spotWbState = 0;
    std::int8_t rotation = 0;
    // The count byte as sent (it may claim more than the layout holds) and
    // the frames, width, height, centre x, centre y; the layout writes those
    // it has room for.
    // The movie microphone: each channel's level and peak as lit segments (0 to 12).
    std::uint8_t micLeft = 0, micRight = 0, micPeakLeft = 0, micPeakRight = 0;
    std::uint8_t faceCount = 0;
    std::int8_t faceIndex = -1;
    struct Face {
        std::uint16_t width = 0, height = 0, centreX = 0, centreY = 0;
    };
    std::vector<Face> faces {};
};

// The big-endian header that precedes each live-view JPEG, in the layout of
// its size (384, 512 or 1024 bytes). Fields the layout lacks are left out.
std::vector<std::uint8_t> makeLiveViewHeader(std::uint32_t size, const LiveViewFrameState& state);

} // namespace sim
