#pragma once

#include "HvTROVLiveView.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The header of one live-view frame, read once when the frame arrives and
// kept with it. Views read this value, never the module's record: the record
// the bridge holds is replaced by the next frame while a view may still be
// drawing, and its counts come from the camera unchecked.
namespace solvane::liveview {

// A size or position in the camera's live-view area: origin at its top left,
// x to the right, y downwards.
struct CameraSize {
    std::uint16_t width = 0, height = 0;
    friend bool operator==(const CameraSize&, const CameraSize&) = default;
};

// A frame the camera asks to be drawn: its size and its centre.
struct CameraFrame {
    CameraSize size;
    std::uint16_t centreX = 0, centreY = 0;
    friend bool operator==(const CameraFrame&, const CameraFrame&) = default;
};

// One tilt angle as the module converts it: whole degrees and ten-thousandths.
struct HeaderAngle {
    std::uint32_t integer = 0;
    std::uint32_t decimal = 0;
    // The camera reports no angle when either word is all ones.
    bool available() const { return integer != kHvLiveViewAngleUnknown && decimal != kHvLiveViewAngleUnknown; }
    // Degrees from 0 up; absent while unavailable.
    std::optional<float> degrees() const;
    friend bool operator==(const HeaderAngle&, const HeaderAngle&) = default;
};

struct LiveViewHeaderSnapshot {
    std::uint16_t majorVersion = 0, minorVersion = 0;
    std::int8_t imageCompression = 0;
    // Focus: AF on, the drive's and the focus state, recognition and tracking.
    std::int8_t afEnable = 0, afDriveStatus = 0, focused = 0;
    std::int8_t faceRecognition = 0, trackingAFStatus = 0;
    std::int8_t rotation = 0; // the camera's orientation code, as sent
    // White balance: the spot measurement's state and the live-view white balance.
    std::int8_t spotWbState = 0, liveViewWBStatus = 0;
    // Movie and output: recording, HDMI, time code, temperature, sound levels.
    std::int8_t movieRecState = 0, hdmiRecStatus = 0, timeCodeStatus = 0, temperatureStatus = 0;
    std::int8_t microphonePeakL = 0, microphonePeakR = 0, microphoneL = 0, microphoneR = 0;
    HvCTimeCode timeCode {};
    std::uint16_t timeRemain = 0;
    std::uint32_t movieRemainMSec = 0, movieElapsedMSec = 0;
    bool movieElapsedApplicable = false;

    // Geometry: the whole area, the part the picture shows and its centre,
    // the picture's own size, the AF frame.
    CameraSize total, displayArea;
    std::uint16_t displayCentreX = 0, displayCentreY = 0;
    CameraSize jpeg;
    CameraFrame afFrame;

    HeaderAngle roll, pitch, yaw;

    // The face, subject or AF-area frames the camera reports: the header's 96
    // entries, those past the count zero. The count is the camera's own (0 to
    // 127), which may pass the entries.
    std::array<CameraFrame, kHvLiveViewFaceCount> faceFrames {};
    std::size_t faceCount = 0;
    // The raw index field, and the frame it selects when it is below the count.
    std::int8_t faceIndexRaw = 0;
    std::optional<std::size_t> selectedFace;

    // The entries the count takes in.
    std::span<const CameraFrame> faces() const
    {
        return {faceFrames.data(), std::min(faceCount, faceFrames.size())};
    }
    // Frame `index` of the count; one past the header's entries is entry 0.
    const CameraFrame& face(std::size_t index) const
    {
        return index < faceFrames.size() ? faceFrames[index] : faceFrames[0];
    }
    // Face or subject recognition is on (the camera reports 1 or 2).
    bool recognitionOn() const { return faceRecognition == 1 || faceRecognition == 2; }
};

enum class LiveViewHeaderError {
    shortRecord,     // fewer bytes than one frame record
    oversizedRecord, // more bytes than one frame record
    tornRecord,      // fields that no whole record from the module carries
};

// A header read, or why it was refused (one of the two is present); a frame
// whose header is refused is not shown.
struct LiveViewHeaderRead {
    std::optional<LiveViewHeaderSnapshot> snapshot;
    std::optional<LiveViewHeaderError> error;
    bool ok() const { return snapshot.has_value(); }
};

// Reads the record the module handed over, with the picture bytes that were
// copied out of it. The record is torn when its constant words are not the
// module's (1 physical byte, 8 logical bits, zero padding) or when its image
// size is not the number of bytes held.
LiveViewHeaderRead readLiveViewHeader(const tagHvTROVLiveViewData& record, std::span<const std::uint8_t> jpeg);

// The same from the record's bytes, which must be exactly one record long.
LiveViewHeaderRead readLiveViewRecordBytes(std::span<const std::uint8_t> recordBytes,
                                           std::span<const std::uint8_t> jpeg);

} // namespace solvane::liveview
