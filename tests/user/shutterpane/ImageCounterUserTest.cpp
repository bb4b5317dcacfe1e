// The shutter pane's image counter as a photographer watches it during an
// interval series and a burst on the simulated Y 20.
#include "../shootingsettings/GridCells.h"
#include "UserTest.h"

#include <QLineEdit>
#include <QTest>

#include <cstdint>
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
    click(shown("startShootingButton", dialog));
    for (const std::string line :
        {"    1/4    00:00:09", "    2/4    00:00:06", "    3/4    00:00:03", "    4/4    00:00:00"}) {
        EXPECT_TRUE(waitUntil([&] { return lineReads(line); }, 20s)) << "never showed [" << line << "]";
        // For people to look at: the pane while the next shot is three seconds off.
        if (line.starts_with("    2/4")) {
            settle(200ms);
            saveDesktopPicture("image-counter-interval-2of4.png");
        }
    }
    EXPECT_TRUE(waitUntil([&] { return withText("Interval timer shooting", &mainWindow()).empty(); }, 20s))
        << "the series does not end";
}

// A burst of two set on the camera's body: the line counts the images still
// to come as each one reaches the computer, down to none, and gives way to
// the exposure values once the burst is over.
TEST_F(ImageCounterUser, ABurstCountsTheImagesStillToCome)
{
    std::vector<std::uint8_t> continuousLow {0x10, 0x80};
    ASSERT_EQ(camera().handle({0x1016, 0, {0x5013}}, &continuousLow).code, 0x2001);
    // The release cell shows the burst's count once the program has the mode
    // (the grid may build its cells anew meanwhile: looked up each time).
    const auto releaseCell = [&] {
        auto* cell = gridCell(mainWindow(), CellId::ReleaseMode);
        return cell ? cell->look().title() : std::string("(no cell)");
    };
    ASSERT_TRUE(waitUntil([&] { return releaseCell() == "2s"; })) << releaseCell();
    auto* release = shown("shootButton", &mainWindow());
    ASSERT_NE(release, nullptr);
    click(release);
    // Counted from the first image on: before it the line shows the whole
    // burst only when the pane's refresh comes first.
    for (const char* line : {"   Transferred 1 remaining", "   Transferred 0 remaining"})
        EXPECT_TRUE(waitUntil([&] { return lineReads(line); }, 20s)) << "never showed [" << line << "]";
    EXPECT_TRUE(waitUntil([&] { return !lineReads("   Transferred 0 remaining") && release->isEnabled(); }, 20s))
        << "the burst does not end";
}
