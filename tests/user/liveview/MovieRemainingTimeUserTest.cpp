// The movie time left on the card, as the live-view window and the shutter
// pane show it in movie mode: a movie recorded to the card takes its length
// from it, and both show the shorter time once the movie has landed.
#include "UserTest.h"

#include "platform/ui/Button.h"
#include "app/panes/shutter/ShutterPaneView.h"

#include <QRegularExpression>

#include <filesystem>
#include <optional>
#include <string>

using namespace usertest;

namespace {

// The simulated camera fills its card at this rate while it records.
constexpr std::uint64_t kMovieBytesPerSecond = 12500000;

class MovieRemainingTimeUser : public UserTest {
protected:
    // The seconds of a shown "[00h33m20s]", none for any other text.
    static std::optional<long> seconds(const QString& text)
    {
        static const QRegularExpression time(R"(\[(\d+)h(\d\d)m(\d\d)s\])");
        const auto m = time.match(text);
        if (!m.hasMatch())
            return std::nullopt;
        return m.captured(1).toLong() * 3600 + m.captured(2).toLong() * 60 + m.captured(3).toLong();
    }
    // What each place shows, as its text ("hidden" where it is not shown).
    std::string liveViewText()
    {
        auto* label = liveViewWindow() ? shown<platform::ui::Button>("remaningCountinfoLabel", liveViewWindow()) : nullptr;
        return label ? label->title() : "hidden";
    }
    std::string paneText()
    {
        auto* pane = shown<solvane::panes::ShutterPaneView>("ShutterPaneViewController", &mainWindow());
        return pane ? pane->remainingText() : "hidden";
    }
    std::optional<long> onLiveView() { return seconds(QString::fromStdString(liveViewText())); }
    std::optional<long> onPane() { return seconds(QString::fromStdString(paneText())); }
};

} // namespace

TEST_F(MovieRemainingTimeUser, BothShowTheTimeLeftAfterARecording)
{
    // A movie of four seconds' worth of card.
    camera().setMovieBytes(4 * kMovieBytesPerSecond);
    ASSERT_NO_FATAL_FAILURE(switchToMovie());
    ASSERT_TRUE(waitUntil([&] { return liveViewWindow() != nullptr; }));
    // The screens take the time from the last frame at their refreshes, not
    // per frame: a first frame that comes after the start's refreshes shows
    // zeros until the next one. What the card held is the camera's to tell.
    const long before = camera().movieTimeLeft();
    ASSERT_GT(before, 4);

    // The button, and a start, wait for the refreshes that the switch to
    // movie brings: on a loaded machine for tens of seconds.
    constexpr auto behindTheRefreshes = 120s;
    QWidget* movieButton = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (movieButton = shown("movieButton", &mainWindow())) && movieButton->isEnabled(); },
        behindTheRefreshes));
    click(movieButton);
    ASSERT_TRUE(waitUntil([&] { return camera().isRecording(); }, behindTheRefreshes));
    settle(2s);
    click(movieButton);
    ASSERT_TRUE(waitUntil([&] { return !camera().isRecording(); }, behindTheRefreshes));

    // The screens rebuild the time at their refreshes from the last live-view
    // frame. The camera's settings re-read after a recording bring a refresh
    // for each one, and frames wait for the main thread meanwhile: on a slow
    // machine the new time can take a while, so the waits are long.
    const auto landed = [&] {
        std::error_code ec;
        for (const auto& file : savedFiles())
            if (std::filesystem::file_size(file, ec) == 4 * kMovieBytesPerSecond)
                return true;
        return false;
    };
    ASSERT_TRUE(waitUntil(landed, 90s)) << "no whole movie in " << saveFolder();
    for (const char* when : {"once the movie landed", "a second later"}) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(waitUntil([&] { return onLiveView() == before - 4; }, 60s))
            << "live view shows " << onLiveView().value_or(-1) << " s left, " << before << " before";
        EXPECT_TRUE(waitUntil([&] { return onPane() == before - 4; }, 60s))
            << "the pane shows " << onPane().value_or(-1) << " s left, " << before << " before";
        settle(1s);
    }
}
