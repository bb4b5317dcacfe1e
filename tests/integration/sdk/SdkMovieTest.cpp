// A movie recorded after stills kept on the card, through the staged module
// and the simulated camera on both roads: the movie lands once in the
// movie folder under the camera's name, and the stills already saved are
// not copied from the card a second time.
#include <gtest/gtest.h>

#include "MovieAfterStills.h"
#include "SimulatedCamera.h"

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
