// The interval timer dialog as a photographer uses it on the simulated Y 20:
// its ON button starts a series that the dialog shows as on and that ends
// by itself, as one from its start button does.
#include "../shootingsettings/GridCells.h"
#include "UserTest.h"

#include "app/controls/NSButton_Hover.h"

#include <QApplication>
#include <QLabel>


using namespace usertest;
using solvane::shootingsettings::CellId;

namespace {

class IntervalTimerUser : public UserTest { };

} // namespace

TEST_F(IntervalTimerUser, TheOnButtonsSeriesShowsOnAndEndsByItself)
{
    auto* cell = gridCell(mainWindow(), CellId::IntervalTimer);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(waitUntil([&] { return cell->isEnabled(); })) << "the cell stays disabled";
    click(cell);
    ASSERT_TRUE(waitUntil([&] { return shown("IntervalTimerVC") != nullptr; }));
    auto* on = shown<QAbstractButton>("ONButton");
    auto* off = shown<QAbstractButton>("OFFButton");
    ASSERT_TRUE(on && off);
    const auto before = savedFiles().size();
    click(on);
    // The series runs and the dialog says so.
    ASSERT_TRUE(waitUntil([&] { return !withText("Interval timer shooting", &mainWindow()).empty(); }, 10s))
        << "no series started: " << [&] {
               std::string texts;
               for (auto* l : mainWindow().findChildren<QLabel*>())
                   if (l->isVisible())
                       texts += "[" + l->text().toStdString() + "]";
               for (auto* w : QApplication::topLevelWidgets())
                   if (w->isVisible())
                       texts += " {" + w->objectName().toStdString() + " " + w->windowTitle().toStdString() + "}";
               return texts + " files " + std::to_string(savedFiles().size() - before) + " on "
                   + std::to_string(dynamic_cast<NSButton_Hover*>(on)->isOn());
           }();
    settle(500ms);
    auto* onButton = dynamic_cast<NSButton_Hover*>(on);
    ASSERT_TRUE(onButton);
    EXPECT_TRUE(onButton->isOn()) << "the dialog shows OFF while its series runs";
    // Two shots (RAW and JPEG each), then the pane is free again.
    EXPECT_TRUE(waitUntil([&] { return savedFiles().size() >= before + 4; }, 60s)) << savedFiles().size();
    EXPECT_TRUE(waitUntil([&] { return withText("Interval timer shooting", &mainWindow()).empty(); }, 15s))
        << "the window stays locked in the series";
    EXPECT_TRUE(waitUntil([&] { return dynamic_cast<NSButton_Hover*>(off)->isOn(); }, 5s));
}
