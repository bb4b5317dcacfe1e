// The main window and its shutter pane as a photographer first meets them.
#include "UserTest.h"

using namespace usertest;

namespace {

class MainWindowUser : public UserTest { };

} // namespace

TEST_F(MainWindowUser, NamesTheConnectedCameraAndSavesAReleaseFromTheShutterPane)
{
    EXPECT_TRUE(mainWindow().windowTitle().contains(QStringLiteral("Y 20"))) << mainWindow().windowTitle().toStdString();
    const auto before = savedFiles().size();
    click(shown("shootButton", &mainWindow()));
    // The simulated camera records RAW and JPEG: both land.
    EXPECT_TRUE(waitUntil([&] { return savedFiles().size() >= before + 2; }, 30s))
        << "nothing landed in " << saveFolder();
}
