// Quitting while the camera is busy with a shooting of the computer's (an
// interval series): the shooting is ended, what it gave so far stays in the
// folder, the camera is handed back and the program is done promptly.
#include "../shootingsettings/GridCells.h"
#include "UserTest.h"

#include "app/panes/interval/IntervalStore.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/Program.h"

using namespace usertest;
using solvane::shootingsettings::CellId;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr auto kQuitBound = 4s;
#else
constexpr auto kQuitBound = 2s;
#endif

class QuitDuringShootingUser : public UserTest {
protected:
    // An interval series of 20 shots 3 s apart from the interval timer
    // dialog's ON button, once its first picture has landed; the dialog is
    // closed again.
    void startSeries()
    {
        interval::storeShots(program().delegate().state(), 20);
        interval::storeInterval(program().delegate().state(), {0, 0, 3});
        QWidget* on = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            auto* cell = gridCell(mainWindow(), CellId::IntervalTimer);
            return cell && cell->isEnabled();
        })) << "the interval timer cell stays disabled";
        click(gridCell(mainWindow(), CellId::IntervalTimer));
        ASSERT_TRUE(waitUntil([&] { return (on = shown("ONButton", shownWindow("IntervalTimerVC"))) != nullptr; }));
        const auto before = savedFiles().size();
        click(on);
        ASSERT_TRUE(waitUntil([&] { return seriesShown(); }, 10s)) << "no series started";
        ASSERT_TRUE(waitUntil([&] { return savedFiles().size() > before; }, 30s)) << "no picture of the series";
        if (QWidget* dialog = shownWindow("IntervalTimerVC"))
            dialog->close();
        ASSERT_TRUE(seriesShown()) << "the series ended before the quit";
    }
    bool seriesShown() { return !withText("Interval timer shooting", &mainWindow()).empty(); }
    // The program's end after the quit the user asked for: the camera handed
    // back within the bound (its session closed: TearDown sees to it), what
    // had landed still there.
    void expectPromptEnd()
    {
        // The pictures whose receipt is over (one being received has a
        // hidden name; a received one may be renamed by the naming rule yet).
        const auto pictures = [this] {
            auto files = savedFiles();
            std::erase_if(files, [](const auto& f) { return f.filename().string().starts_with('.'); });
            return files.size();
        };
        const auto kept = pictures();
        const auto asked = std::chrono::steady_clock::now();
        const bool released = program().finish();
        const auto took = std::chrono::steady_clock::now() - asked;
        EXPECT_TRUE(released) << "the camera was not released";
        EXPECT_LT(took, kQuitBound) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        EXPECT_GE(pictures(), kept) << "pictures of the series were lost";
    }
};

} // namespace

TEST_F(QuitDuringShootingUser, ClosingTheWindowDuringAnIntervalSeries)
{
    ASSERT_NO_FATAL_FAILURE(startSeries());
    mainWindow().close();
    expectPromptEnd();
}
