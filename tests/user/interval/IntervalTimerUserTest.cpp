// The interval timer dialog as a photographer uses it on the simulated Y 20:
// its start button is its one switch, and starts a series that the dialog
// shows as running and that ends by itself; its number boxes take the keys
// of any number box, from the keyboard alone.
#include "../shootingsettings/GridCells.h"
#include "UserTest.h"

#include "app/controls/NSButton_Hover.h"
#include "app/panes/interval/IntervalStore.h"
#include "app/settings/SettingsStore.h"
#include "app/shared/AppDelegateState.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/Program.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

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
    // A click of the pointer itself, through the X server and the window manager.
    void pointerClick(QWidget* w)
    {
        ASSERT_TRUE(w && w->isVisible() && w->isEnabled());
        desktop().clickAt(w->mapToGlobal(w->rect().center()));
        settle(300ms);
    }
    // The shots field clicked into, its text selected whole and typed over with `digit`.
    void retypeShots(QLineEdit* shots, const std::string& digit)
    {
        pointerClick(shots);
        ASSERT_EQ(QApplication::focusWidget(), shots);
        pressGlobalKey("a", Qt::ControlModifier);
        settle(250ms);
        ASSERT_EQ(shots->selectedText(), shots->text());
        key(digit);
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

// Each number box reached by Tab: Up and Down step it, BackSpace takes its
// digit and a digit typed then is the number, as in the release-mode dialog's box.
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
        // An emptied shots field stays empty: the next digit may still make
        // a count; an emptied interval field reads the 0 it stands for.
        EXPECT_EQ(field->text().toStdString(), i == 0 ? "" : "0") << "BackSpace";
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

// A lone 1 typed over five shots is not a count yet: the pointer's clicks on
// a check box and on the start button leave it pending, so the series takes
// five shots; and the dialog closed by its close button saves the five.
TEST_F(IntervalTimerUser, ALoneOneTypedOverFiveShotsStaysPendingThroughTheClicksAndTheClosing)
{
    QWidget* dialog = openTimer();
    ASSERT_TRUE(dialog);
    auto& state = program().delegate().state();
    QLineEdit* shots = dialog->findChildren<QLineEdit*>().value(0);
    ASSERT_TRUE(shots);
    ASSERT_NO_FATAL_FAILURE(retypeShots(shots, "5"));
    key("Tab");
    ASSERT_EQ(interval::shotsOf(state), 5);
    ASSERT_NO_FATAL_FAILURE(retypeShots(shots, "1"));
    const auto entries = state.undoRedo.undoCount();

    std::vector<NSButton_Hover*> boxes;
    for (auto* b : dialog->findChildren<NSButton_Hover*>())
        if (b->behaviour().isCheckBox_RadioButton && b->isVisible())
            boxes.push_back(b);
    ASSERT_EQ(boxes.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(pointerClick(boxes[0]));
        EXPECT_EQ(interval::shotsOf(state), 5) << "click " << i;
        EXPECT_EQ(shots->text().toStdString(), "1") << "click " << i;
    }
    EXPECT_EQ(state.undoRedo.undoCount(), entries + 2) << "an entry for the shots still being typed";
    auto* start = shown<NSButton_Hover>("startShootingButton", dialog);
    const auto before = savedFiles().size();
    ASSERT_NO_FATAL_FAILURE(pointerClick(start));
    EXPECT_EQ(shots->text().toStdString(), "1");
    ASSERT_TRUE(waitUntil([&] { return !withText("Interval timer shooting", &mainWindow()).empty(); }, 10s))
        << "no series started: " << visibleTexts();
    EXPECT_TRUE(waitUntil([&] { return withText("Interval timer shooting", &mainWindow()).empty(); }, 120s))
        << "the series does not end";
    // Five shots, RAW and JPEG each.
    settle(2s);
    EXPECT_EQ(savedFiles().size(), before + 10);
    EXPECT_EQ(state.undoRedo.undoCount(), entries + 2) << "the start registers an entry";

    ASSERT_TRUE(waitUntil([&] { return shots->isEnabled() && !shots->isReadOnly(); }));
    ASSERT_NO_FATAL_FAILURE(retypeShots(shots, "1"));
    auto* close = shown("closeButton", dialog);
    const QPointer<QWidget> open = dialog;
    ASSERT_NO_FATAL_FAILURE(pointerClick(close));
    ASSERT_TRUE(waitUntil([&] { return !open || !open->isVisible(); }));
    EXPECT_EQ(interval::shotsOf(state), 5);
    const auto record = solvane::settings::restoreStore().readJsonFile(solvane::settings::kRestoreFileName);
    ASSERT_TRUE(record) << "no restore record after the closing";
    EXPECT_EQ(record->intervalNoOfShoot, 5);
}
