// The live-view window's six focus-drive buttons name their keys in their
// tool tips; each key, pressed on the keyboard while the window is in
// front, drives the focus as its button does, and no other drive.
#include "UserTest.h"

#include <QAction>
#include <QWidget>

#include <array>

using namespace usertest;

namespace {

// Checks each key by counting: every drive's menu item gets a counter on its triggered signal, and
// a key press must move its own counter and leave the other five alone. The test first finds all
// buttons and items and connects the counters, then brings the window to the front and presses the
// keys in table order.
constexpr std::uint16_t kLiveViewStatus = 0xD1A2;

struct DriveKey {
    const char* button;
    const char* item;
    const char* keysym;
    Qt::KeyboardModifiers modifiers;
    const char* named; // the key as the tool tip ends
};

// Rows with the same keysym differ only in their modifiers, so a match that ignored Shift or Ctrl
// would move the wrong counter. The row order is also the index into the test's items and
// counters.
const std::array<DriveKey, 6> kDriveKeys {{
    {"focusLeftArrow1Button", "Focus Nearer (Small Step)", "comma", Qt::AltModifier, "Alt + [,]"},
    {"focusLeftArrow2Button", "Focus Nearer (Medium Step)", "comma", Qt::AltModifier | Qt::ShiftModifier,
        "Alt + Shift + [,]"},
    {"focusLeftArrow3Button", "Focus Nearer (Large Step)", "comma",
        Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier, "Alt + Ctrl + Shift + [,]"},
    {"focusRightArrow1Button", "Focus Farther (Small Step)", "period", Qt::AltModifier, "Alt + [.]"},
    {"focusRightArrow2Button", "Focus Farther (Medium Step)", "period", Qt::AltModifier | Qt::ShiftModifier,
        "Alt + Shift + [.]"},
    {"focusRightArrow3Button", "Focus Farther (Large Step)", "period",
        Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier, "Alt + Ctrl + Shift + [.]"},
}};

class FocusDriveKeysUser : public UserTest {};

} // namespace

TEST_F(FocusDriveKeysUser, EachDriveKeyTheToolTipsNameDrivesItsOwnStep)
{
    click(shown("lVButton", &mainWindow()));
    ASSERT_TRUE(waitUntil([&] { return liveViewWindow() != nullptr; })) << "the live-view window did not open";
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kLiveViewStatus) == 1u; }));
    settle(2s);
    QWidget& window = *liveViewWindow();
    std::array<QAction*, kDriveKeys.size()> items {};
    std::array<int, kDriveKeys.size()> chosen {};
    for (std::size_t i = 0; i < kDriveKeys.size(); ++i) {
        const DriveKey& k = kDriveKeys[i];
        QWidget* button = shown(k.button, &window);
        ASSERT_TRUE(button) << k.button;
        ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); })) << k.button << " stays disabled";
        EXPECT_TRUE(button->toolTip().endsWith(k.named)) << k.button << ": " << button->toolTip().toStdString();
        items[i] = menuItem({"Environment", "Live View Screen", k.item});
        ASSERT_TRUE(items[i]) << k.item;
        // The index is captured by value, since the loop variable moves on, and the counters by
        // reference, so that later presses reach the array the test reads.
        QObject::connect(items[i], &QAction::triggered, [&chosen, i] { ++chosen[i]; });
    }
    ASSERT_TRUE(bringToFront(window));
    for (std::size_t i = 0; i < kDriveKeys.size(); ++i) {
        const DriveKey& k = kDriveKeys[i];
        // The counters are never reset, so each press is compared with a copy: before the fourth
        // key they should read 1,1,1,0,0,0 and after it 1,1,1,1,0,0.
        const auto before = chosen;
        pressGlobalKey(k.keysym, k.modifiers);
        EXPECT_TRUE(waitUntil([&] { return chosen[i] == before[i] + 1; }, 3s)) << k.named << " drives nothing";
        // The wait above ends as soon as the key's own counter moves; this pause lets a stray
        // second drive arrive before the others are compared.
        settle(300ms);
        for (std::size_t j = 0; j < kDriveKeys.size(); ++j) {
            if (j != i) {
                EXPECT_EQ(chosen[j], before[j]) << k.named << " also drives " << kDriveKeys[j].item;
            }
        }
    }
}
