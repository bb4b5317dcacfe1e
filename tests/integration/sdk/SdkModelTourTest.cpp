// Each simulated model through the staged module as a client uses it: a
// release whose files land under the camera's names, live-view frames with
// the model's own header layout (the Q 700's is the 1024-byte one), a movie
// after stills kept on the card on the models that record movies, and a bulb
// of ten minutes of camera time on a shortened clock that ends with its
// picture.
#include <gtest/gtest.h>

#include "MovieAfterStills.h"
#include "SdkClient.h"
#include "SimulatedCamera.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

using namespace sdkclient;
namespace fs = std::filesystem;

namespace {

// One second of a bulb's length lasts 5 ms on the layer's bulb timer, so ten
// minutes of camera time pass in 3 s. Set before the module reads its
// settings; a run by hand may set another (1000: the real length).
const bool kBulbClockSet = ::setenv("SOLVANE_CSL_BULB_SECOND_MS", "5", 0) == 0;

uint32_t bulbSecondMs()
{
    return static_cast<uint32_t>(std::stoul(std::getenv("SOLVANE_CSL_BULB_SECOND_MS")));
}

using movieafterstills::kSaveMedia;
using movieafterstills::kSaveOnComputerAndCard;

struct Model {
    const char* name;
    uint32_t headerBytes;
    bool recordsMovies;
};

class SdkModelTour : public ::testing::TestWithParam<Model> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kBulbClockSet);
        std::string error;
        ASSERT_TRUE(camera.start(error)) << error;
        ASSERT_TRUE(sdk.load(error)) << error;
        ASSERT_EQ(sdk.openFirstCamera(&caps), kHvTROVResult_OK);
        connected = true;
    }
    // A client that never connected is let go by its destructor.
    void TearDown() override
    {
        if (!connected) {
            return;
        }
        EXPECT_EQ(sdk.disconnect(), kHvTROVResult_OK);
        EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
    }
    // Every file the client was told of lies whole in `folder`, its name
    // matching `stem` before the number and extension the layer adds
    // ("S" or "C" leads: a still, or one of a RAW+JPEG pair).
    void expectSavedAs(const fs::path& folder, const std::string& stem)
    {
        const std::vector<std::string> saved = sdk.savedImages();
        ASSERT_FALSE(saved.empty());
        const std::regex named("[SC]" + stem + "\\.[0-9]{3}\\.(jpg|hvr)");
        for (const std::string& name : saved) {
            EXPECT_TRUE(std::regex_match(name, named)) << name;
            const fs::path file = folder / name;
            ASSERT_TRUE(fs::exists(file)) << name;
            EXPECT_GT(fs::file_size(file), 4u) << name;
        }
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no partial file is left";
        }
    }

    SimulatedCamera camera{Road::PtpIp, GetParam().name};
    SdkClient sdk;
    std::vector<tagHvTROVCapInfo> caps;
    bool connected = false;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Models, SdkModelTour,
                         ::testing::Values(Model{"Y20", 512, true}, Model{"Y5", 384, true}, Model{"Q700", 1024, false}),
                         [](const ::testing::TestParamInfo<Model>& info) { return std::string(info.param.name); });

// With the pictures kept on the card as well, a saved file carries the
// camera's own name of the picture.
TEST_P(SdkModelTour, AReleaseLandsItsFilesUnderTheCamerasNames)
{
    const fs::path folder = freshFolder("sdk-tour-shots");
    ASSERT_EQ(sdk.setUnsigned(kSaveMedia, kSaveOnComputerAndCard), kHvTROVResult_OK);
    ASSERT_EQ(sdk.shootSingle(folder), kHvTROVResult_OK);
    ASSERT_TRUE(sdk.waitForCompletion(std::chrono::seconds(30)));
    EXPECT_EQ(sdk.completionResult(), kHvTROVResult_OK);
    ASSERT_TRUE(sdk.waitUntil([](ClientLog& l) { return !l.savedImages.empty(); }, std::chrono::seconds(30)));
    expectSavedAs(folder, "HLV_[0-9]{4}");
}

// The frames carry the model's header decoded: its own length, the image's
// length and the frame's size.
TEST_P(SdkModelTour, LiveViewFramesArriveWithTheModelsHeader)
{
    // The last frame's header and JPEG size, kept under the log's mutex.
    HvLiveViewHeader header{};
    uint32_t imageSize = 0;
    log().onFrame = [&](const tagHvTROVLiveViewData& frame) {
        std::lock_guard lock(log().mutex);
        header = frame.stLiveViewHeader;
        imageSize = frame.ulLvImageSize;
    };
    const int32_t started = sdk.startLiveView();
    EXPECT_EQ(started, kHvTROVResult_OK);
    const bool arrived = started == kHvTROVResult_OK &&
                         sdk.waitUntil([](ClientLog& l) { return l.frames >= 3; }, std::chrono::seconds(20));
    if (started == kHvTROVResult_OK) {
        EXPECT_EQ(sdk.stopLiveView(), kHvTROVResult_OK);
    }
    log().onFrame = nullptr;
    ASSERT_TRUE(arrived) << sdk.frameCount() << " frames";
    const FrameFacts last = sdk.lastFrame();
    EXPECT_TRUE(last.jpeg);
    std::lock_guard lock(log().mutex);
    EXPECT_EQ(header.LvShowInfoLength, GetParam().headerBytes);
    EXPECT_EQ(header.LvImageLength, imageSize);
    EXPECT_GT(imageSize, 1000u);
    EXPECT_EQ(header.m_JpegW, 1024);
    EXPECT_EQ(header.m_JpegH, 682);
}

// "Computer + Card": the stills are saved once, and at the movie's end only
// the movie is copied. A model that records no movie (its list has no movie
// recording) refuses one and saves nothing.
TEST_P(SdkModelTour, AMovieAfterStillsOnTheCardSavesOnlyTheMovie)
{
    if (GetParam().recordsMovies) {
        ASSERT_NO_FATAL_FAILURE(movieafterstills::recordMovieAfterStillsOnTheCard(sdk));
        return;
    }
    const fs::path movies = freshFolder("sdk-tour-movies");
    EXPECT_NE(sdk.startMovie(movies), kHvTROVResult_OK);
    EXPECT_TRUE(fs::is_empty(movies));
}

// Ten minutes of bulb, far past the driver's bound at the same scale (60 s of
// 600 cut to 300 ms of 3 s): the exposure runs its length and ends with its
// picture.
TEST_P(SdkModelTour, ATenMinuteBulbEndsWithItsPicture)
{
    constexpr uint32_t kBulbSeconds = 600;
    struct Bound {
        Bound() { ::setenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS", "300", 1); }
        ~Bound() { ::unsetenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS"); }
    } bound;
    const fs::path folder = freshFolder("sdk-tour-bulb");
    const auto began = std::chrono::steady_clock::now();
    ASSERT_EQ(sdk.startBulb(folder, kBulbSeconds), kHvTROVResult_OK);
    const std::chrono::milliseconds length(uint64_t{kBulbSeconds} * bulbSecondMs());
    ASSERT_TRUE(sdk.waitForCompletion(length + std::chrono::seconds(60))) << "the bulb ends";
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_GE(took, length) << "the bulb ran its length";
    ASSERT_TRUE(sdk.waitUntil([](ClientLog& l) { return !l.savedImages.empty(); }, std::chrono::seconds(30)))
        << "completion " << sdk.completionResult();
    expectSavedAs(folder, "Image");
}

// The colour space each model's table carries is listed and read with the
// camera's two values, so a settings file's colour space has a list to go by.
TEST_P(SdkModelTour, TheColourSpaceIsListedWithTheCamerasValues)
{
    const bool listed = std::any_of(caps.begin(), caps.end(), [](const tagHvTROVCapInfo& c) {
        return c.ulID == kHvTROVCapability_ImageColorSpace;
    });
    ASSERT_TRUE(listed) << "the model lists no colour space";
    const std::optional<EnumState> space = sdk.enumIndex(kHvTROVCapability_ImageColorSpace);
    ASSERT_TRUE(space.has_value());
    EXPECT_EQ(space->count, 2u);
    EXPECT_EQ(space->index, 0u);
}
