// A movie recorded after stills kept on the card, through the staged module
// and the simulated camera on both roads: the movie lands once in the
// movie folder under the camera's name, and the stills already saved are
// not copied from the card a second time. A large movie passes through in
// pieces: the process's memory stays bounded and the file is the camera's
// movie byte for byte.
#include <gtest/gtest.h>

#include "MovieAfterStills.h"
#include "SimulatedCamera.h"
#include "simulator/core/ObjectStore.h"
#include "simulator/core/PtpCodes.h"

#include <cctype>
#include <fstream>
#include <string>

using namespace sdkclient;

namespace {

struct MovieRoad {
    Road road;
    const char* model;
};

class SdkMovie : public ::testing::TestWithParam<MovieRoad> {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(camera.start(error)) << error;
        ASSERT_TRUE(sdk.load(error)) << error;
        std::vector<tagHvTROVCapInfo> caps;
        ASSERT_EQ(sdk.openFirstCamera(&caps), kHvTROVResult_OK);
    }

    SimulatedCamera camera{GetParam().road, GetParam().model};
    SdkClient sdk;
};

// This process's resident memory in bytes: its peak (VmHWM) or now (VmRSS).
uint64_t residentBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stoull(line.substr(std::string(field).size())) * 1024;
        }
    }
    return 0;
}

// Lets the peak start again from what the process holds now.
bool resetPeak()
{
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return static_cast<bool>(refs);
}

// The card movie a saved file came from: its number is the name's.
uint32_t movieHandleOf(const std::string& name)
{
    uint32_t number = 0;
    for (char c : name) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number = number * 10 + static_cast<uint32_t>(c - '0');
        }
    }
    return sim::ObjectStore::handle(sim::ObjectStore::kCardMovie, number);
}

// The offset of the first piece where the file and the camera's object
// differ; the file's size when they agree up to there.
uint64_t firstDifference(sim::CameraCore& core, uint32_t handle, const std::filesystem::path& file)
{
    constexpr uint32_t kPiece = 4u << 20;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> piece(kPiece);
    uint64_t at = 0;
    for (;;) {
        in.read(piece.data(), kPiece);
        const auto got = static_cast<size_t>(in.gcount());
        if (got == 0) {
            return at;
        }
        sim::Command read;
        read.code = sim::code::kGetPartialObject;
        read.parameters = {handle, static_cast<uint32_t>(at), static_cast<uint32_t>(got)};
        const sim::Reply camera = core.handle(read, nullptr);
        if (camera.data.size() != got || !std::equal(camera.data.begin(), camera.data.end(),
                                                     reinterpret_cast<const uint8_t*>(piece.data()))) {
            return at;
        }
        at += got;
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Roads, SdkMovie,
                         // Each model on one road is in the model tour (SdkModelTourTest).
                         ::testing::Values(MovieRoad{Road::PtpIp, "Y20"}, MovieRoad{Road::Usb, "Y20"}),
                         [](const ::testing::TestParamInfo<MovieRoad>& info) {
                             return std::string(info.param.road == Road::PtpIp ? "PtpIp" : "Usb") + info.param.model;
                         });

TEST_P(SdkMovie, AMovieAfterStillsOnTheCardSavesOnlyTheMovie)
{
    ASSERT_NO_FATAL_FAILURE(movieafterstills::recordMovieAfterStillsOnTheCard(sdk));
    EXPECT_EQ(sdk.disconnect(), kHvTROVResult_OK);
    EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
}

// A movie of 256 MiB is saved in pieces as it arrives: the file is the
// camera's movie byte for byte, and the process (camera included, whose
// movie is made as it is read) grows by less than 64 MiB on the way.
TEST_P(SdkMovie, ALargeMovieIsSavedInBoundedMemoryByteForByte)
{
    constexpr uint64_t kBytes = 256ull << 20;
    constexpr uint64_t kGrowth = 64ull << 20;
    camera.core()->setMovieBytes(kBytes);
    const std::filesystem::path stills = freshFolder("sdk-large-movie-stills");
    const std::filesystem::path movies = freshFolder("sdk-large-movie");
    ASSERT_EQ(sdk.setSavePaths(stills, movies), kHvTROVResult_OK);
    const uint64_t before = residentBytes("VmRSS:");
    ASSERT_TRUE(resetPeak());
    ASSERT_NO_FATAL_FAILURE(movieafterstills::recordMovie(sdk, movies, kBytes, std::chrono::seconds(120)));
    const uint64_t peak = residentBytes("VmHWM:");

    const std::set<std::string> saved = movieafterstills::filesIn(movies);
    ASSERT_EQ(saved.size(), 1u) << movieafterstills::describe(movies);
    const std::filesystem::path file = movies / *saved.begin();
    EXPECT_EQ(std::filesystem::file_size(file), kBytes);
    EXPECT_EQ(firstDifference(*camera.core(), movieHandleOf(saved.begin()->c_str()), file), kBytes);
#if !defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps freed pieces in quarantine, so the bound
    // holds for the product's allocator only.
    EXPECT_LT(peak, before + kGrowth) << "before " << (before >> 20) << " MiB, peak " << (peak >> 20) << " MiB";
#else
    (void)before;
    (void)peak;
    (void)kGrowth;
#endif
    std::filesystem::remove(file);
    EXPECT_EQ(sdk.disconnect(), kHvTROVResult_OK);
    EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
}

// A client that lets the camera go as soon as the recording is complete
// still finds the movie whole: the disconnection waits for the movie on
// its way in.
TEST_P(SdkMovie, AMovieOnItsWayInWhenTheClientLetsGoArrivesWhole)
{
    constexpr uint64_t kBytes = 64ull << 20;
    camera.core()->setMovieBytes(kBytes);
    const std::filesystem::path movies = freshFolder("sdk-movie-let-go");
    ASSERT_EQ(sdk.setSavePaths(freshFolder("sdk-movie-let-go-stills"), movies), kHvTROVResult_OK);
    ASSERT_NO_FATAL_FAILURE(movieafterstills::recordUntilComplete(sdk, movies));
    EXPECT_EQ(sdk.disconnect(), kHvTROVResult_OK);
    EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
    const std::set<std::string> saved = movieafterstills::filesIn(movies);
    ASSERT_EQ(saved.size(), 1u) << movieafterstills::describe(movies);
    EXPECT_TRUE(saved.begin()->ends_with(".MOV")) << *saved.begin();
    EXPECT_EQ(std::filesystem::file_size(movies / *saved.begin()), kBytes);
}
