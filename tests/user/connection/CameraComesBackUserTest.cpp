// A network camera listed by its address (the static list, no announcement
// when it comes back) that is switched off and on again while the program
// runs: the program lets it go, and connects it again once it answers.
#include "UserTest.h"

using namespace usertest;

namespace {

class CameraComesBackUser : public UserTest {
protected:
    bool titleNamesTheCamera() { return mainWindow().windowTitle() == QStringLiteral("Y 20"); }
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
// connection pane says so and that the program keeps trying (it used to go
// on showing "--"), and the camera is connected once it takes the connection.
class BusyCameraUser : public CameraComesBackUser {
protected:
    BusyCameraUser() { busyAnswersAtStart = 60; }
};

TEST_F(BusyCameraUser, IsSaidToBeBusyAndTriedAgain)
{
    const QString busy = QStringLiteral("Camera busy, still trying...");
    EXPECT_TRUE(waitUntil([&] { return !withText(busy, &mainWindow()).empty() || titleNamesTheCamera(); }, 40s));
    EXPECT_FALSE(withText(busy, &mainWindow()).empty()) << "the busy camera is not said";
    EXPECT_TRUE(waitUntil([&] { return titleNamesTheCamera(); }, 60s))
        << "not connected after the busy answers; title \"" << mainWindow().windowTitle().toStdString() << "\"";
    EXPECT_TRUE(withText(busy, &mainWindow()).empty());
    EXPECT_FALSE(withText(QStringLiteral("Y 20"), &mainWindow()).empty());
}
