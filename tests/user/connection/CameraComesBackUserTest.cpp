// A network camera listed by its address (the static list, no announcement
// when it comes back) that is switched off and on again while the program
// runs: the program lets it go, and connects it again once it answers.
#include "UserTest.h"

#include <QAbstractButton>

using namespace usertest;

namespace {

class CameraComesBackUser : public UserTest {
protected:
    bool titleNamesTheCamera() { return mainWindow().windowTitle() == QStringLiteral("Y 20"); }
    bool paneShowsNoCamera()
    {
        auto* device = shown<QAbstractButton>(QStringLiteral("deviceButton"), &mainWindow());
        return device && device->text() == QStringLiteral("--");
    }
};

} // namespace

TEST_F(CameraComesBackUser, IsConnectedAgainWhenItAnswers)
{
    ASSERT_TRUE(titleNamesTheCamera()) << mainWindow().windowTitle().toStdString();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        switchCameraOff();
        ASSERT_TRUE(waitUntil([&] { return !titleNamesTheCamera(); }, 20s)) << "the lost camera stayed connected";
        settle(1500ms);
        ASSERT_NO_FATAL_FAILURE(switchCameraOn());
        EXPECT_TRUE(waitUntil([&] { return titleNamesTheCamera(); }, 40s))
            << "not connected again; title \"" << mainWindow().windowTitle().toStdString() << "\"";
        ASSERT_FALSE(HasFailure());
    }
}

// A camera that answers busy for a while as the program starts: the
// connection pane shows "--" meanwhile, and the camera is connected once it
// takes the connection (no arrival comes then: the program tries again).
class BusyCameraUser : public CameraComesBackUser {
protected:
    BusyCameraUser() { busyAnswersAtStart = 60; }
};

TEST_F(BusyCameraUser, IsTriedAgainAndConnectedOnceFree)
{
    EXPECT_TRUE(waitUntil([&] { return paneShowsNoCamera() || titleNamesTheCamera(); }, 40s));
    EXPECT_TRUE(paneShowsNoCamera()) << "the busy camera's pane does not show \"--\"";
    EXPECT_TRUE(waitUntil([&] { return titleNamesTheCamera(); }, 60s))
        << "not connected after the busy answers; title \"" << mainWindow().windowTitle().toStdString() << "\"";
    EXPECT_FALSE(withText(QStringLiteral("Y 20"), &mainWindow()).empty());
}
