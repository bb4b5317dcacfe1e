// The main window taken full screen by the window manager (as its key or
// menu would), folded and unfolded there with the fold button, and back, at
// both display sizes. Pictures go to build/screens/ for people to look at.
#include "UserTest.h"

#include <QAbstractButton>
#include <QWindow>

using namespace usertest;

namespace {

class FullScreenUser : public UserTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startAtDisplaySize(GetParam()));
        UserTest::SetUp();
    }
    void shot(const std::string& name)
    {
        settle(200ms);
        saveDesktopPicture("desktop-fullscreen-" + name + (GetParam() ? "-150" : "-100") + ".png");
    }
};

} // namespace

TEST_P(FullScreenUser, FoldingKeepsTheWindowFullScreen)
{
    QWidget& window = mainWindow();
    const QRect screen = desktop().screenRect();
    const auto fullScreen = [&] { return window.isFullScreen() && window.geometry() == screen; };
    // Framed and placed by the window manager first, as a user sees it.
    ASSERT_TRUE(waitUntil([&] { return !window.windowHandle()->frameMargins().isNull(); }, 5s));
    settle();
    window.windowHandle()->setWindowState(Qt::WindowFullScreen);
    ASSERT_TRUE(waitUntil(fullScreen, 5s)) << window.isFullScreen() << " " << window.geometry().width() << "x"
                                           << window.geometry().height() << " max " << window.maximumHeight();
    auto* fold = shown<QAbstractButton>("bottomButton", &window);
    ASSERT_NE(fold, nullptr);
    for (const char* press : {"folded", "unfolded"}) {
        SCOPED_TRACE(press);
        click(fold);
        settle(500ms);
        EXPECT_TRUE(fullScreen()) << window.geometry().width() << "x" << window.geometry().height();
        EXPECT_LE(window.minimumHeight(), screen.height());
        shot(press);
    }
    window.windowHandle()->setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(waitUntil([&] { return !window.isFullScreen(); }, 5s));
    // The windowed frame's width again, whole on the screen.
    const auto windowed = [&] { return window.width() < screen.width() && screen.contains(desktop().frameRect(window)); };
    EXPECT_TRUE(waitUntil(windowed, 5s)) << desktop().frameRect(window).y() << " " << desktop().frameRect(window).width()
                                         << "x" << desktop().frameRect(window).height();
    shot("left");
}

INSTANTIATE_TEST_SUITE_P(DisplaySizes, FullScreenUser, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? "At150" : "At100"; });
