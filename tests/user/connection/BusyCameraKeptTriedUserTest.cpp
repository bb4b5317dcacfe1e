// A camera that stays busy far longer than a few tries: the program keeps
// trying while the camera is listed, says so, and connects once it is free.
#include "UserTest.h"

using namespace usertest;

namespace {

class LongBusyCameraUser : public UserTest {
protected:
    LongBusyCameraUser() { busyAnswersAtStart = 200; }
    bool connected() { return mainWindow().windowTitle() == QStringLiteral("Y 20"); }
};

} // namespace

TEST_F(LongBusyCameraUser, IsTriedUntilFreeAndSaidToBeBusyMeanwhile)
{
    const QString busy = QStringLiteral("Camera busy, still trying...");
    ASSERT_TRUE(waitUntil([&] { return !withText(busy, &mainWindow()).empty() || connected(); }, 40s));
    // Well past the few tries an arrival gets, the pane still says so.
    settle(15s);
    if (!connected()) {
        EXPECT_FALSE(withText(busy, &mainWindow()).empty()) << "the pane stopped saying the camera is busy";
    }
    EXPECT_TRUE(waitUntil([&] { return connected(); }, 150s))
        << "the busy camera was given up; title \"" << mainWindow().windowTitle().toStdString() << "\"";
    EXPECT_TRUE(withText(busy, &mainWindow()).empty());
}
