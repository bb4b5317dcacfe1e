// The options window closed each way a user meets: the shooting keys it
// took away while it was open work again afterwards.
#include "UserTest.h"

#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"

#include <QApplication>

using namespace usertest;

namespace {

enum class Way { ok, cancel, titleBar, escape, applicationAsks };

struct CloseCase {
    const char* name;
    Way way;
};

class OptionsCloseUser : public UserTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    void focus(QWidget& window)
    {
        desktop().activate(window);
        ASSERT_TRUE(waitUntil([&] { return desktop().activeWindow() == window.winId() && window.isActiveWindow(); }))
            << window.windowTitle().toStdString() << " did not take the focus";
    }
    void close(QWidget& options, Way way)
    {
        switch (way) {
        case Way::ok:
            click(shown("okButton", &options));
            break;
        case Way::cancel:
            click(shown("cancelButton", &options));
            break;
        case Way::titleBar:
            // The window manager's close (its Alt+F4 binding) asks the window to close.
            ASSERT_NO_FATAL_FAILURE(focus(options));
            ASSERT_TRUE(desktop().pressKey("F4", Qt::AltModifier));
            break;
        case Way::escape:
            ASSERT_NO_FATAL_FAILURE(focus(options));
            ASSERT_TRUE(desktop().pressKey("Escape"));
            break;
        case Way::applicationAsks:
            // What a movie start or a release on the camera body posts; the
            // simulated camera cannot be operated by hand, so it is posted here.
            platform::NotificationCenter::defaultCenter().post(
                std::string(Constants::close_optionView_DisplayNotif));
            break;
        }
        EXPECT_TRUE(waitUntil([&] { return !options.isVisible(); })) << "the options window stayed open";
    }
};

} // namespace

TEST_P(OptionsCloseUser, ReleaseKeyShootsAfterTheOptionsWindowClosed)
{
    const Way way = GetParam().way;
    withModal([&] { chooseMenu({"Environment", "Options..."}); },
        [&](QWidget& options) { ASSERT_NO_FATAL_FAILURE(close(options, way)); });
    ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(focus(mainWindow()));
    const auto before = savedFiles().size();
    pressGlobalKey("1", Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return savedFiles().size() >= before + 2; }, 20s)) << "the release key did nothing";
}

INSTANTIATE_TEST_SUITE_P(EachWay, OptionsCloseUser,
    ::testing::Values(CloseCase {"Ok", Way::ok}, CloseCase {"Cancel", Way::cancel},
        CloseCase {"TitleBar", Way::titleBar}, CloseCase {"Escape", Way::escape},
        CloseCase {"ApplicationAsks", Way::applicationAsks}),
    [](const auto& info) { return std::string(info.param.name); });
