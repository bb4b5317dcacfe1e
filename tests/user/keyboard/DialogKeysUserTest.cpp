// The setting dialogs and the main window driven by the keyboard alone, with
// real key presses through the X server: a dialog opens with a control
// focused and ringed, Tab goes round the controls the user sees in reading
// order and stays in the dialog, the arrows step a slider and move through
// icon choices and radio rows, Space and Return choose.
#include "../shootingsettings/GridUser.h"

#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Slider.h"

#include <QApplication>
#include <QImage>
#include <QPointer>

#include <cstdlib>
#include <set>

using namespace usertest;

namespace {

constexpr std::uint16_t kShutterSpeed = 0xD100, kMeteringMode = 0x500B;
// Controls whose middles lie this close in height stand on one row.
constexpr int kSameRow = 8;

class DialogKeysUser : public GridUser {
protected:
    // A key as the keyboard sends it, then time for the program to follow.
    void key(const std::string& keysym, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        pressGlobalKey(keysym, modifiers);
        settle(250ms);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // The dialog's window once it is the active one, with the focus inside.
    QWidget* activeDialogWindow(QWidget* dialog)
    {
        EXPECT_TRUE(dialog) << windowsNow();
        if (!dialog)
            return nullptr;
        QWidget* window = dialog->window();
        const bool active = waitUntil([&] { return QApplication::activeWindow() == window && focused(); });
        EXPECT_TRUE(active) << "the dialog is not the active window with a focused control: " << windowsNow();
        return active ? window : nullptr;
    }
    // What the user sees of a control: some of it is on the screen, inside its window.
    static bool inSight(QWidget* w) { return w && w->isVisible() && !w->visibleRegion().isEmpty(); }
    // A picture of a control as the screen has it.
    static QImage picture(QWidget* w) { return w->grab().toImage(); }
    // The pixels of a picture in the ring's blue.
    static int ringPixels(const QImage& image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.blue() > 190 && c.red() < 110 && c.green() > 110 && c.green() < 190;
            }
        return n;
    }
};

} // namespace

// The shutter-speed dialog: its first control has the focus and the ring; Tab
// visits every control once and comes back to the first without leaving the
// dialog or landing on anything out of sight; Shift+Tab goes back; the arrows
// step the slider, and the camera follows.
TEST_F(DialogKeysUser, TabGoesRoundTheShutterDialogAndTheArrowsStepItsSlider)
{
    QWidget* window = activeDialogWindow(openDialog(CellId::ShutterSpeed, "ShutterSpeedVC"));
    ASSERT_TRUE(window);
    QWidget* first = focused();
    ASSERT_EQ(first->window(), window);
    EXPECT_TRUE(platform::ui::showsFocusRing(*first)) << "no ring on the first control";

    const std::size_t count = platform::ui::tabControls(*window).size();
    ASSERT_GE(count, 2u) << "the dialog offers one control to the keyboard";
    std::set<QWidget*> visited {first};
    for (std::size_t i = 1; i < count; ++i) {
        key("Tab");
        QWidget* now = focused();
        ASSERT_TRUE(now) << "Tab " << i << " left nothing focused";
        EXPECT_EQ(now->window(), window) << "Tab " << i << " left the dialog";
        EXPECT_TRUE(inSight(now)) << "Tab " << i << " went out of sight";
        EXPECT_TRUE(platform::ui::showsFocusRing(*now)) << "Tab " << i;
        visited.insert(now);
    }
    EXPECT_EQ(visited.size(), count) << "a control was visited twice in one round";
    key("Tab");
    EXPECT_EQ(focused(), first) << "Tab does not come round to the first control";
    key("Tab", Qt::ShiftModifier);
    EXPECT_NE(focused(), first) << "Shift+Tab stays";
    key("Tab");
    EXPECT_EQ(focused(), first) << "Shift+Tab is not the way back";

    // To the slider by Tab, as the user goes.
    for (std::size_t i = 0; i < count && !dynamic_cast<platform::ui::Slider*>(focused()); ++i)
        key("Tab");
    ASSERT_TRUE(dynamic_cast<platform::ui::Slider*>(focused())) << "Tab never reaches the slider";
    const auto before = cameraValue(kShutterSpeed);
    key("Left");
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kShutterSpeed) != before; }))
        << "Left on the slider does not reach the camera";
    const auto stepped = cameraValue(kShutterSpeed);
    key("Right");
    EXPECT_TRUE(waitUntil([&] { return cameraValue(kShutterSpeed) == before; })) << "Right is not Left's way back";
    EXPECT_NE(stepped, before);
}

// The metering dialog's icon choices: the arrows move the ring from cell to
// cell, Space and Return choose the ringed cell, and the ring is drawn.
TEST_F(DialogKeysUser, TheIconChoicesTakeTheArrowsSpaceAndReturn)
{
    QWidget* dialog = openDialog(CellId::Metering, "MeteringModeVC");
    QWidget* window = activeDialogWindow(dialog);
    ASSERT_TRUE(window);
    // The cells are looked up afresh after each key: the dialog fills them anew when the camera answers.
    auto cell = [&](std::size_t i) -> QWidget* {
        const auto cells = choices(dialog);
        return i < cells.size() ? cells[i] : nullptr;
    };
    // Once the camera's answers are in, the cells stand still.
    settle(1s);
    ASSERT_GE(choices(dialog).size(), 3u);
    ASSERT_EQ(focused(), cell(0)) << "the first cell is not the first focus";

    // The ring is what the focus looks like: the same cell without it is drawn otherwise.
    QPointer<QWidget> first = focused();
    EXPECT_TRUE(platform::ui::showsFocusRing(*first)) << "the first focus has no ring";
    const QImage ringed = picture(first);
    key("Right");
    ASSERT_EQ(focused(), cell(1)) << "Right does not go to the next cell";
    ASSERT_TRUE(first) << "the cells were filled anew";
    EXPECT_TRUE(picture(first) != ringed) << "no ring was drawn on the focused cell";
    EXPECT_TRUE(platform::ui::showsFocusRing(*focused()));
    key("Left");
    EXPECT_EQ(focused(), cell(0)) << "Left does not come back";
    key("Left");
    EXPECT_EQ(focused(), cell(0)) << "Left at the first cell leaves the row";

    const auto before = cameraValue(kMeteringMode);
    key("Right");
    key("space");
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kMeteringMode) != before; })) << "Space does not choose";
    const auto spaced = cameraValue(kMeteringMode);
    // The dialog may fill its cells anew: the focus keeps its place.
    QWidget* now = focused();
    ASSERT_TRUE(now && now->window() == window) << "the choice lost the focus";
    key("Right");
    key("Return");
    EXPECT_TRUE(waitUntil([&] { return cameraValue(kMeteringMode) != spaced; })) << "Return does not choose";
}

// The Shadow Boost dialog's radio rows: the dialog opens with the focus on
// the chosen row; Down and Up choose the next and the previous row, as a
// radio group does, and the focus stays on the chosen row when the rows are
// filled anew.
TEST_F(DialogKeysUser, TheRadioRowsChooseByTheArrows)
{
    QWidget* dialog = openDialog(CellId::ShadowBoost, "ShadowBoostVC");
    QWidget* window = activeDialogWindow(dialog);
    ASSERT_TRUE(window);
    auto onRow = [&]() -> int {
        const auto rows = choices(dialog);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (auto* b = dynamic_cast<platform::ui::Button*>(rows[i]); b && b->isOn())
                return int(i);
        return -1;
    };
    const auto focusedRow = [&]() -> int {
        const auto rows = choices(dialog);
        const auto at = std::find(rows.begin(), rows.end(), focused());
        return at == rows.end() ? -1 : int(at - rows.begin());
    };
    const int rows = int(choices(dialog).size());
    ASSERT_GE(rows, 3);
    const int first = focusedRow();
    ASSERT_GE(first, 0) << "no row has the first focus";
    EXPECT_EQ(first, onRow()) << "the first focus is not on the chosen row";
    ASSERT_LT(first, rows - 1);
    key("Down");
    ASSERT_TRUE(waitUntil([&] { return onRow() == first + 1; })) << "Down does not choose the next row";
    // The rows are filled anew once the camera has the value: the focus stays on the chosen one.
    settle(500ms);
    EXPECT_EQ(focusedRow(), first + 1) << "the focus is not on the chosen row";
    ASSERT_TRUE(focused());
    EXPECT_TRUE(platform::ui::showsFocusRing(*focused()));
    key("Up");
    EXPECT_TRUE(waitUntil([&] { return onRow() == first; })) << "Up does not choose the row above";
    EXPECT_EQ(focusedRow(), first);
}

// The main window: Tab puts a ring on a control the user sees, each time;
// a setting cell reached by Tab opens its dialog by Space, and the dialog
// has the keyboard.
TEST_F(DialogKeysUser, TabInTheMainWindowShowsTheRingAndSpaceOpensACell)
{
    ASSERT_TRUE(bringToFront(mainWindow()));
    QWidget* previous = nullptr;
    QImage previousRinged;
    for (int i = 0; i < 6; ++i) {
        key("Tab");
        QWidget* now = focused();
        ASSERT_TRUE(now) << "Tab " << i << " left nothing focused";
        EXPECT_EQ(now->window(), &mainWindow()) << "Tab " << i;
        EXPECT_TRUE(inSight(now)) << "Tab " << i << " went out of sight: " << now->metaObject()->className();
        // The control the focus left is drawn otherwise than while it had the ring.
        if (previous && previous != now) {
            EXPECT_TRUE(picture(previous) != previousRinged)
                << "Tab " << i - 1 << ": no ring on " << previous->metaObject()->className() << " \""
                << previous->objectName().toStdString() << "\"";
        }
        previous = now;
        previousRinged = picture(now);
    }
    auto* metering = cell(CellId::Metering);
    ASSERT_TRUE(metering);
    for (int i = 0; i < 80 && focused() != metering; ++i)
        key("Tab");
    ASSERT_EQ(focused(), metering) << "Tab never reaches the metering cell";
    key("space");
    QWidget* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = shown("MeteringModeVC")) != nullptr; })) << "Space opens nothing";
    EXPECT_TRUE(activeDialogWindow(dialog));
    key("Escape");
    EXPECT_TRUE(waitUntil([&] { return shown("MeteringModeVC") == nullptr; })) << "Escape leaves the dialog open";
}

// The dialogs whose controls are of every kind (choice rows, cells, drop-downs,
// number fields, sliders, buttons): Tab goes through them as the user reads,
// row by row from the top and along a row from the left; each control it
// lands on is in sight in the dialog and draws the ring's blue around it; and
// Escape closes the dialog.
TEST_F(DialogKeysUser, TabReadsEveryDialogInOrderAndRingsEachControl)
{
    const struct {
        CellId cell;
        const char* dialog;
    } dialogs[] = {
        {CellId::Bracketing, "AutoBracketingVC"},
        {CellId::PixelShift, "PixelShiftShootingVC"},
        {CellId::IntervalTimer, "IntervalTimerVC"},
        {CellId::ISO, "ISOVC"},
        {CellId::LookProfile, "LookProfileVC"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog);
        QWidget* window = activeDialogWindow(openDialog(d.cell, d.dialog));
        ASSERT_TRUE(window);
        // Once the camera's answers are in, the controls stand still.
        settle(500ms);
        const std::size_t count = platform::ui::tabControls(*window).size();
        // Where a control stands in the dialog: its middle.
        const auto at = [&](QWidget* w) { return w->mapTo(window, w->rect().center()); };
        QWidget* before = focused();
        for (std::size_t i = 0; i < count; ++i) {
            key("Tab");
            QWidget* now = focused();
            // Within one round, the next control stands on a lower row, or on the same one to the right.
            if (i + 1 < count && before && now) {
                const QPoint a = at(before), b = at(now);
                EXPECT_TRUE(b.y() > a.y() + kSameRow || (std::abs(b.y() - a.y()) <= kSameRow && b.x() > a.x()))
                    << "Tab " << i << " goes back up or left: from " << before->metaObject()->className() << " at "
                    << a.x() << "," << a.y() << " to " << (now ? now->metaObject()->className() : "") << " at " << b.x()
                    << "," << b.y();
            }
            before = now;
            ASSERT_TRUE(now) << "Tab " << i << " left nothing focused";
            const std::string what = now->metaObject()->className();
            EXPECT_EQ(now->window(), window) << "Tab " << i << " left the dialog: " << what;
            EXPECT_TRUE(inSight(now)) << "Tab " << i << " went out of sight: " << what;
            EXPECT_GE(ringPixels(picture(now)), 2 * (now->width() + now->height())) << "Tab " << i << ": no ring drawn on " << what;
        }
        key("Escape");
        EXPECT_TRUE(waitUntil([&] { return shown(d.dialog) == nullptr; })) << "Escape leaves the dialog open";
    }
}
