// The interval timer dialog as a photographer uses it on the simulated Y 20:
// its start button is its one switch, and starts a series that the dialog
// shows as running and that ends by itself; its number boxes take the keys
// of any number box, from the keyboard alone.
#include "../shootingsettings/GridCells.h"
#include "UserTest.h"

#include "app/controls/NSButton_Hover.h"
#include "app/panes/interval/IntervalStore.h"
#include "app/shared/AppDelegateState.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/Program.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace usertest;
using solvane::shootingsettings::CellId;

namespace {

class IntervalTimerUser : public UserTest {
protected:
    // The dialog opened from its grid cell, as its own active window.
    QWidget* openTimer()
    {
        auto* cell = gridCell(mainWindow(), CellId::IntervalTimer);
        EXPECT_TRUE(cell);
        if (!cell || !waitUntil([&] { return cell->isEnabled(); }))
            return nullptr;
        click(cell);
        if (!waitUntil([&] { return shown("IntervalTimerVC") != nullptr; }))
            return nullptr;
        QWidget* dialog = shown("IntervalTimerVC");
        EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == dialog->window() && QApplication::focusWidget(); }))
            << windowsNow();
        // Once the camera's answers are in, the controls stand still.
        settle(500ms);
        return dialog;
    }
    std::string visibleTexts()
    {
        std::string texts;
        for (auto* l : mainWindow().findChildren<QLabel*>())
            if (l->isVisible())
                texts += "[" + l->text().toStdString() + "]";
        for (auto* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                texts += " {" + w->objectName().toStdString() + " " + w->windowTitle().toStdString() + "}";
        return texts;
    }
    // A key as the keyboard sends it, then time for the program to follow.
    void key(const std::string& keysym)
    {
        pressGlobalKey(keysym);
        settle(250ms);
    }
};

} // namespace

// No ON or OFF beside the start button: the start button alone starts the
// series, reads "Stop" while it runs, and the series takes its shots.
TEST_F(IntervalTimerUser, TheStartButtonAloneStartsTheSeriesWhichTakesItsShots)
{
    QWidget* dialog = openTimer();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(shown("ONButton", dialog), nullptr) << "an ON stands beside the start button";
    EXPECT_EQ(shown("OFFButton", dialog), nullptr) << "an OFF stands beside the start button";
    auto* start = shown<NSButton_Hover>("startShootingButton", dialog);
    ASSERT_TRUE(start);
    const std::string startTitle = start->title();
    const auto before = savedFiles().size();
    click(start);
    ASSERT_TRUE(waitUntil([&] { return !withText("Interval timer shooting", &mainWindow()).empty(); }, 10s))
        << "no series started: " << visibleTexts() << " files " << savedFiles().size() - before;
    settle(500ms);
    EXPECT_EQ(start->title(), "Stop") << "the start button does not offer to stop the running series";
    // Two shots (RAW and JPEG each), then the pane is free again.
    EXPECT_TRUE(waitUntil([&] { return savedFiles().size() >= before + 4; }, 60s)) << savedFiles().size() - before;
    EXPECT_TRUE(waitUntil([&] { return withText("Interval timer shooting", &mainWindow()).empty(); }, 15s))
        << "the window stays locked in the series";
    EXPECT_TRUE(waitUntil([&] { return start->title() == startTitle; }, 5s)) << start->title();
    EXPECT_EQ(savedFiles().size(), before + 4) << "the series took more shots than it was set to";
}

// Each number box reached by Tab: Up and Down step it, BackSpace empties it
// and a digit typed then is the number, as in the release-mode dialog's box.
TEST_F(IntervalTimerUser, EachNumberBoxTakesUpDownBackSpaceAndDigitsFromTheKeyboard)
{
    QWidget* dialog = openTimer();
    ASSERT_TRUE(dialog);
    // The shots, hours, minutes and seconds fields, in that order.
    const auto fields = dialog->findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QLineEdit* field = fields[i];
        for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != field; ++tabs)
            key("Tab");
        ASSERT_EQ(QApplication::focusWidget(), field) << "Tab never reaches the box";
        const int start = field->text().toInt();
        key("Up");
        EXPECT_EQ(field->text().toStdString(), std::to_string(start + 1)) << "Up";
        key("Down");
        EXPECT_EQ(field->text().toStdString(), std::to_string(start)) << "Down";
        key("End");
        key("BackSpace");
        EXPECT_EQ(field->text().toStdString(), "") << "BackSpace";
        key("6");
        EXPECT_EQ(field->text().toStdString(), "6") << "BackSpace, 6";
    }
    key("Tab");
    auto& state = program().delegate().state();
    EXPECT_EQ(interval::shotsOf(state), 6);
    EXPECT_EQ(interval::intervalOf(state), (interval::IntervalTime {6, 6, 6}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fields[i]->text().toStdString(), "6") << i;
}
