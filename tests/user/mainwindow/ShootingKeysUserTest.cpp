// The shooting keys and the live view's AF-point keys pressed on the keyboard
// (real X key events) while a window manager manages the program's windows.
#include "UserTest.h"

#include "app/liveview/window/LiveViewWindowController.h"

using namespace usertest;

namespace {

class ShootingKeysUser : public UserTest {
protected:
    // The window picked in the task bar: in front, with the keyboard focus.
    void focus(QWidget& window)
    {
        desktop().activate(window);
        ASSERT_TRUE(waitUntil([&] { return desktop().activeWindow() == window.winId() && window.isActiveWindow(); }))
            << window.windowTitle().toStdString() << " did not take the focus";
    }
    void openLiveView()
    {
        click(shown("lVButton", &mainWindow()));
        ASSERT_TRUE(waitUntil([&] { return liveViewWindow() != nullptr; })) << "the live-view window did not open";
    }
};

} // namespace

// Each key with each window in front, a program start each: the key's own shot is all that runs.
struct KeyCase {
    const char* name;
    const char* key;
    Qt::KeyboardModifiers modifiers;
    bool liveViewInFront;
};

class ShootingKeyUser : public ShootingKeysUser, public ::testing::WithParamInterface<KeyCase> { };

TEST_P(ShootingKeyUser, ShootsWhicheverWindowHasTheFocus)
{
    const KeyCase& c = GetParam();
    openLiveView();
    ASSERT_NO_FATAL_FAILURE(focus(c.liveViewInFront ? *liveViewWindow() : mainWindow()));
    // As a user does, the key waits until the pane's buttons take presses:
    // the pane sets them on the main loop's turn after the camera's reads.
    for (const char* button : {"shootButton", "aFShootButton"})
        ASSERT_TRUE(waitUntil([&] { return shown(button, &mainWindow())->isEnabled(); }, 15s)) << button;
    const auto before = savedFiles().size();
    pressGlobalKey(c.key, c.modifiers);
    EXPECT_TRUE(waitUntil([&] { return savedFiles().size() >= before + 2; }, 20s));
}

// The default keys: Ctrl+1 releases, Ctrl+Shift+1 releases with autofocus.
INSTANTIATE_TEST_SUITE_P(DefaultKeys, ShootingKeyUser,
    ::testing::Values(KeyCase {"ReleaseLiveViewInFront", "1", Qt::ControlModifier, true},
        KeyCase {"ReleaseMainWindowInFront", "1", Qt::ControlModifier, false},
        KeyCase {"AfLiveViewInFront", "1", Qt::ControlModifier | Qt::ShiftModifier, true},
        KeyCase {"AfMainWindowInFront", "1", Qt::ControlModifier | Qt::ShiftModifier, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShootingKeysUser, ReleaseKeyShootsAfterTheOptionsWindowWasClosed)
{
    withModal([&] { chooseMenu({"Environment", "Options..."}); },
        [&](QWidget& options) { click(shown("cancelButton", &options)); });
    ASSERT_NO_FATAL_FAILURE(focus(mainWindow()));
    const auto before = savedFiles().size();
    pressGlobalKey("1", Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return savedFiles().size() >= before + 2; }, 20s));
}

TEST_F(ShootingKeysUser, ArrowKeysStepTheAfPointWhileTheLiveViewWindowHasTheFocus)
{
    openLiveView();
    ASSERT_NO_FATAL_FAILURE(focus(*liveViewWindow()));
    // The camera runs live view, and its first frames reach the window.
    constexpr std::uint16_t kLiveViewStatus = 0xD1A2;
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kLiveViewStatus) == 1u; }));
    settle(1500ms);
    using Point = std::pair<std::uint16_t, std::uint16_t>;
    // Up lowers y and right raises x in the camera's live-view area; each
    // step also moves a little across its direction.
    const struct {
        const char* key;
        bool moved(const Point& from, const Point& to) const
        {
            const std::string k = key;
            return k == "Up" ? to.second < from.second
                : k == "Down" ? to.second > from.second
                : k == "Right" ? to.first > from.first
                               : to.first < from.first;
        }
    } keys[] = {{"Up"}, {"Right"}, {"Down"}, {"Left"}};
    // Where the camera puts the frame until it is moved: the middle of its 6000 x 4000 area.
    Point at = camera().afPoint().value_or(Point {3000, 2000});
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        pressGlobalKey(k.key);
        EXPECT_TRUE(waitUntil([&] {
            const auto now = camera().afPoint();
            return now && k.moved(at, *now);
        })) << "the AF point stayed at " << at.first << ", " << at.second;
        at = camera().afPoint().value_or(at);
        // The moved frame comes back in the live view before the next key.
        settle(1s);
    }
}
