// A camera that stays busy far longer than a few tries: the program keeps
// trying while the camera is listed, the pane showing "--", and connects
// once it is free.
#include "UserTest.h"

#include <QAbstractButton>

using namespace usertest;

namespace {

class LongBusyCameraUser : public UserTest {
protected:
    LongBusyCameraUser() { busyAnswersAtStart = 200; }
    bool connected() { return mainWindow().windowTitle() == QStringLiteral("Y 20"); }
    bool paneShowsNoCamera()
    {
        auto* device = shown<QAbstractButton>(QStringLiteral("deviceButton"), &mainWindow());
        return device && device->text() == QStringLiteral("--");
    }
};

} // namespace

TEST_F(LongBusyCameraUser, IsTriedUntilFree)
{
    ASSERT_TRUE(waitUntil([&] { return paneShowsNoCamera() || connected(); }, 40s));
    // Well past the few tries an arrival gets, the pane still shows no camera.
    settle(15s);
    if (!connected()) {
        EXPECT_TRUE(paneShowsNoCamera()) << "the pane shows something else than \"--\"";
    }
    EXPECT_TRUE(waitUntil([&] { return connected(); }, 150s))
        << "the busy camera was given up; title \"" << mainWindow().windowTitle().toStdString() << "\"";
}
