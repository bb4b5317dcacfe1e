// The shutter pane's image counter as a photographer watches it during an
// interval series and a burst on the simulated Y 20.
#include "../shootingsettings/GridCells.h"
#include "UserTest.h"

#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

using namespace usertest;
using solvane::shootingsettings::CellId;

namespace {

class ImageCounterUser : public UserTest {
protected:
    bool lineReads(const std::string& text) { return !withText(QString::fromStdString(text), &mainWindow()).empty(); }
    // A number typed into a field of the open dialog and taken with Return.
    void typeInto(QLineEdit* field, const char* number)
    {
        ASSERT_NE(field, nullptr);
        click(field);
        field->selectAll();
        QTest::keyClicks(field, number);
        QTest::keyClick(field, Qt::Key_Return);
        settle(200ms);
    }
};

} // namespace

// Four shots three seconds apart: the line counts each shot received and the
// time the rest of the series takes, 1/4 ... 4/4.
TEST_F(ImageCounterUser, AnIntervalSeriesCountsItsShotsAndTheTimeToGo)
{
    auto* cell = gridCell(mainWindow(), CellId::IntervalTimer);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(waitUntil([&] { return cell->isEnabled(); })) << "the cell stays disabled";
    click(cell);
    ASSERT_TRUE(waitUntil([&] { return shown("IntervalTimerVC") != nullptr; }));
    auto* dialog = shown("IntervalTimerVC");
    // The shots, hours, minutes and seconds fields, in that order.
    const auto fields = dialog->findChildren<QLineEdit*>();
    ASSERT_GE(fields.size(), 4);
    typeInto(fields[0], "4");
    typeInto(fields[3], "3");
    click(shown("ONButton", dialog));
    for (const char* line : {"    1/4    00:00:09", "    2/4    00:00:06", "    3/4    00:00:03", "    4/4    00:00:00"})
        EXPECT_TRUE(waitUntil([&] { return lineReads(line); }, 20s)) << "never showed [" << line << "]";
    EXPECT_TRUE(waitUntil([&] { return withText("Interval timer shooting", &mainWindow()).empty(); }, 20s))
        << "the series does not end";
}
