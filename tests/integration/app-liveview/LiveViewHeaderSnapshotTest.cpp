#include "app/model/liveview/context/LiveViewHeaderSnapshot.h"

#include "CHVControlServiceUtility.h"
#include "CHVPrefetchLiveviewThread.h"
#include "simulator/core/LiveViewHeader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

using namespace solvane::liveview;

namespace {

// A frame as the application receives it: the simulated camera's header and
// picture bytes, read by the module into the boundary record, the picture
// copied out of it as the bridge does.
struct ReceivedFrame {
    tagHvTROVLiveViewData record {};
    std::vector<std::uint8_t> jpeg;
};

ReceivedFrame receive(std::uint32_t headerSize, const sim::LiveViewFrameState& state)
{
    std::vector<std::uint8_t> bytes = sim::makeLiveViewHeader(headerSize, state);
    const std::vector<std::uint8_t> picture {0xFF, 0xD8, 0x01, 0x02, 0xFF, 0xD9};
    bytes.insert(bytes.end(), picture.begin(), picture.end());
    setClientMemoryFunctions(&std::malloc, [](void* block, std::uint32_t) { std::free(block); });
    ReceivedFrame frame;
    EXPECT_TRUE(ParseLiveViewData(bytes.data(), bytes.size(), &frame.record, headerSize));
    if (frame.record.pImageData) {
        frame.jpeg.assign(frame.record.pImageData, frame.record.pImageData + frame.record.ulLvImageSize);
        std::free(frame.record.pImageData);
        frame.record.pImageData = nullptr;
    }
    setClientMemoryFunctions(nullptr, nullptr);
    return frame;
}

// Roll 5 and a half, no pitch, yaw 1 and three quarters (the decimal word's
// top bits are halves and quarters).
sim::LiveViewFrameState cameraState()
{
    return {.jpegWidth = 1024, .jpegHeight = 682, .totalWidth = 6000, .totalHeight = 4000, .afCentreX = 1200,
            .afCentreY = 900, .focused = 1, .rollInteger = 5, .rollDecimal = 0x8000, .pitchInteger = 0xFFFF,
            .yawInteger = 1, .yawDecimal = 0xC000};
}

} // namespace

TEST(LiveViewHeaderSnapshot, ReadsTheSimulatedCamerasHeadersOfEveryLayout)
{
    for (std::uint32_t size : {384u, 512u, 1024u}) {
        SCOPED_TRACE(size);
        const ReceivedFrame frame = receive(size, cameraState());
        const LiveViewHeaderRead read = readLiveViewHeader(frame.record, frame.jpeg);
        ASSERT_TRUE(read.ok());
        EXPECT_FALSE(read.error);
        const LiveViewHeaderSnapshot& s = *read.snapshot;
        EXPECT_EQ(s.total, (CameraSize {6000, 4000}));
        EXPECT_EQ(s.displayArea, (CameraSize {6000, 4000}));
        EXPECT_EQ(s.displayCentreX, 3000);
        EXPECT_EQ(s.displayCentreY, 2000);
        EXPECT_EQ(s.jpeg, (CameraSize {1024, 682}));
        EXPECT_EQ(s.afFrame, (CameraFrame {{600, 400}, 1200, 900}));
        EXPECT_EQ(s.focused, 1);
        EXPECT_EQ(s.faceCount, 0u);
        EXPECT_FALSE(s.selectedFace);
        if (size == 384)
            continue; // the short layout carries no converted angles
        EXPECT_EQ(s.roll.degrees(), 5.5f);
        EXPECT_FALSE(s.pitch.available());
        EXPECT_FALSE(s.pitch.degrees());
        EXPECT_EQ(s.yaw.degrees(), 1.75f);
    }
}

// The camera's count and selection stand as it sends them (a negative count is
// none); the entries held are those the arrays have room for.
TEST(LiveViewHeaderSnapshot, KeepsTheCamerasCountAndSelectionAndTheArraysEntries)
{
    ReceivedFrame frame = receive(1024, cameraState());
    HvLiveViewHeader& h = frame.record.stLiveViewHeader;
    for (std::size_t i = 0; i < kHvLiveViewFaceCount; ++i) {
        h.m_FaceRecogAF_FrameW[i] = static_cast<std::uint16_t>(100 + i);
        h.m_FaceRecogAF_CenterY[i] = static_cast<std::uint16_t>(i);
    }
    struct Case {
        std::int8_t count;
        std::int8_t index;
        std::size_t counted, faces;
        std::optional<std::size_t> selected;
    };
    const Case cases[] = {
        {3, 2, 3, 3, 2},
        {3, 3, 3, 3, std::nullopt},
        {96, 95, 96, 96, 95},
        {127, 100, 127, 96, 100}, // the camera's count beyond the arrays
        {127, 127, 127, 96, std::nullopt},
        {-5, 0, 0, 0, std::nullopt},
        {0, 0, 0, 0, std::nullopt},
        {5, -1, 5, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.count));
        h.m_cFaceRecogNum = c.count;
        h.m_cFaceRecogIdx = c.index;
        const LiveViewHeaderRead read = readLiveViewHeader(frame.record, frame.jpeg);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.snapshot->faceCount, c.counted);
        EXPECT_EQ(read.snapshot->faces().size(), c.faces);
        EXPECT_EQ(read.snapshot->selectedFace, c.selected);
        if (c.faces > 0) {
            EXPECT_EQ(read.snapshot->faces().back(),
                      (CameraFrame {{std::uint16_t(99 + c.faces), 0}, 0, std::uint16_t(c.faces - 1)}));
        }
    }
}

TEST(LiveViewHeaderSnapshot, RefusesTornShortAndOversizedRecords)
{
    const ReceivedFrame frame = receive(1024, cameraState());
    ASSERT_TRUE(readLiveViewHeader(frame.record, frame.jpeg).ok());

    // The picture held is not the one the record counts.
    std::vector<std::uint8_t> cut(frame.jpeg.begin(), frame.jpeg.end() - 1);
    EXPECT_EQ(readLiveViewHeader(frame.record, cut).error, LiveViewHeaderError::tornRecord);
    EXPECT_FALSE(readLiveViewHeader(frame.record, {}).ok());
    // Constant words that no record from the module carries.
    tagHvTROVLiveViewData blank {};
    EXPECT_EQ(readLiveViewHeader(blank, {}).error, LiveViewHeaderError::tornRecord);
    tagHvTROVLiveViewData padded = frame.record;
    padded.ulPadding = 7;
    EXPECT_EQ(readLiveViewHeader(padded, frame.jpeg).error, LiveViewHeaderError::tornRecord);

    std::vector<std::uint8_t> bytes(sizeof(tagHvTROVLiveViewData));
    std::memcpy(bytes.data(), &frame.record, bytes.size());
    const LiveViewHeaderRead whole = readLiveViewRecordBytes(bytes, frame.jpeg);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.snapshot->afFrame, (CameraFrame {{600, 400}, 1200, 900}));

    const std::span<const std::uint8_t> all(bytes);
    EXPECT_EQ(readLiveViewRecordBytes(all.first(bytes.size() - 1), frame.jpeg).error, LiveViewHeaderError::shortRecord);
    EXPECT_EQ(readLiveViewRecordBytes({}, frame.jpeg).error, LiveViewHeaderError::shortRecord);
    bytes.push_back(0);
    EXPECT_EQ(readLiveViewRecordBytes(bytes, frame.jpeg).error, LiveViewHeaderError::oversizedRecord);
}

TEST(LiveViewHeaderSnapshot, ReadsTheSimulatedCamerasFacesZoomRotationAndTracking)
{
    sim::LiveViewFrameState state = cameraState();
    // Zoomed to a quarter of each side around the AF point.
    std::tie(state.displayWidth, state.displayHeight, state.displayCentreX, state.displayCentreY) =
        std::tuple {1500, 1000, 1200, 900};
    std::tie(state.recognition, state.trackingStatus, state.rotation, state.spotWbState) = std::tuple {1, 1, 3, 4};
    state.faceCount = 120; // more than any layout holds
    state.faceIndex = 2;
    state.faces.push_back({600, 400, 1200, 900}); // the AF frame comes first
    for (std::uint16_t i = 1; i < 120; ++i)
        state.faces.push_back({200, 200, std::uint16_t(100 + 40 * i), 2000});
    struct Layout {
        std::uint32_t size;
        std::size_t faces; // what the layout has room for
        bool tracking, angles;
    };
    for (const Layout& l : {Layout {384, 35, false, false}, Layout {512, 42, true, true}, Layout {1024, 96, true, true}}) {
        SCOPED_TRACE(l.size);
        const ReceivedFrame frame = receive(l.size, state);
        const LiveViewHeaderRead read = readLiveViewHeader(frame.record, frame.jpeg);
        ASSERT_TRUE(read.ok());
        const LiveViewHeaderSnapshot& s = *read.snapshot;
        EXPECT_EQ(s.displayArea, (CameraSize {1500, 1000}));
        EXPECT_EQ(s.displayCentreX, 1200);
        EXPECT_EQ(s.displayCentreY, 900);
        EXPECT_EQ(s.faceRecognition, 1);
        EXPECT_TRUE(s.recognitionOn());
        EXPECT_EQ(s.rotation, 3);
        EXPECT_EQ(s.spotWbState, 4);
        EXPECT_EQ(s.trackingAFStatus, l.tracking ? 1 : 0);
        // The count the camera claims stands; the entries held are the arrays'.
        EXPECT_EQ(s.faceCount, 120u);
        EXPECT_EQ(s.faces().size(), 96u);
        EXPECT_EQ(s.selectedFace, std::optional<std::size_t>(2));
        EXPECT_EQ(s.faces()[1], (CameraFrame {{200, 200}, 140, 2000}));
        EXPECT_EQ(s.faces()[l.faces - 1].centreX, 100 + 40 * (l.faces - 1));
        if (l.faces < 96) {
            EXPECT_EQ(s.faces()[l.faces], CameraFrame {}); // past what the layout carries
        }
    }
    // An invalid orientation code travels as it is; the screen decides.
    state.rotation = 7;
    EXPECT_EQ(readLiveViewHeader(receive(1024, state).record, receive(1024, state).jpeg).snapshot->rotation, 7);
}
