// The shutter pane's information line as a photographer reads it while
// shooting on the simulated Y 20.
#include "UserTest.h"

#include <QAction>

using namespace usertest;

namespace {

class ShutterPaneUser : public UserTest {
protected:
    void setOnBody(std::uint16_t property, std::vector<std::uint8_t> value)
    {
        ASSERT_EQ(camera().handle({0x1016, 0, {property}}, &value).code, 0x2001);
    }
    bool lineReads(const char* text) { return !withText(QString::fromUtf8(text), &mainWindow()).empty(); }
    // The tick of Camera > Camera Controls Enabled, as the menu shows it on opening.
    bool controlsEnabledTicked()
    {
        QAction* item = menuItem({"Camera", "Camera Controls Enabled"});
        EXPECT_NE(item, nullptr) << "no Camera > Camera Controls Enabled";
        return item && item->isChecked();
    }
};

} // namespace

// Exposure bracketing of three frames set on the camera: the line counts
// the frame to come, 1/3, 2/3, 3/3 and round again, release by release.
TEST_F(ShutterPaneUser, BracketingCountsTheFramesOfItsBurst)
{
    setOnBody(0xD0C2, {4}); // three frames, under and over
    setOnBody(0xD0C0, {1});
    ASSERT_TRUE(waitUntil([&] { return lineReads("    BKT 1/3"); })) << "bracketing not shown";
    for (const char* next : {"    BKT 2/3", "    BKT 3/3", "    BKT 1/3"}) {
        SCOPED_TRACE(next);
        const auto before = savedFiles().size();
        click(shown("shootButton", &mainWindow()));
        ASSERT_TRUE(waitUntil([&] { return savedFiles().size() >= before + 2; }, 30s));
        EXPECT_TRUE(waitUntil([&] { return lineReads(next); }, 10s));
        ASSERT_TRUE(waitUntil([&] { return shown("shootButton", &mainWindow())->isEnabled(); }, 10s));
    }
}

// The Movie tab is locked until live view is open and the computer holds the
// camera's controls; once both are given it takes clicks. Locked or not, it
// carries no tool tip.
TEST_F(ShutterPaneUser, TheMovieTabIsLockedUntilLiveViewAndTheComputersControls)
{
    auto* movieTab = shown("movieSelectionButton", &mainWindow());
    ASSERT_NE(movieTab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !movieTab->isEnabled(); })) << movieTab->isEnabled();
    EXPECT_TRUE(movieTab->toolTip().isEmpty()) << movieTab->toolTip().toStdString();
    // Ticked while the camera keeps its controls.
    EXPECT_TRUE(controlsEnabledTicked());
    chooseMenu({"Camera", "Camera Controls Enabled"});
    settle();
    EXPECT_FALSE(controlsEnabledTicked()) << "the computer took the controls; the tick stays";
    EXPECT_FALSE(movieTab->isEnabled()) << "unlocked without live view";
    EXPECT_TRUE(movieTab->toolTip().isEmpty());
    auto* lv = shown("lVButton", &mainWindow());
    ASSERT_NE(lv, nullptr);
    ASSERT_TRUE(waitUntil([&] { return lv->isEnabled(); }));
    click(lv);
    ASSERT_TRUE(waitUntil([&] { return liveViewWindow() != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return movieTab->isEnabled() && movieTab->toolTip().isEmpty(); }))
        << movieTab->isEnabled() << " " << movieTab->toolTip().toStdString();
}

// The Camera menu's Autofocus item carries the pane's AF choice as its check
// mark: the AF button turns both over, a plain release turns the mark off
// and the Autofocus item's own release turns it on again.
TEST_F(ShutterPaneUser, TheAutofocusItemIsTickedWhileAutofocusIsChosen)
{
    auto* af = shown("aFShootButton", &mainWindow());
    ASSERT_NE(af, nullptr);
    ASSERT_TRUE(waitUntil([&] { return af->isEnabled(); }));
    auto ticked = [&] {
        QAction* item = menuItem({"Camera", "Autofocus"});
        EXPECT_NE(item, nullptr) << "no Camera > Autofocus";
        return item && item->isChecked();
    };
    const bool first = ticked();
    click(af);
    EXPECT_TRUE(waitUntil([&] { return ticked() != first; })) << "the AF button left the mark as it was";
    click(af);
    EXPECT_TRUE(waitUntil([&] { return ticked() == first; }));

    auto* release = shown("shootButton", &mainWindow());
    chooseMenu({"Camera", "Release Shutter"});
    EXPECT_TRUE(waitUntil([&] { return !ticked(); })) << "a plain release leaves autofocus ticked";
    ASSERT_TRUE(waitUntil([&] { return release->isEnabled(); }, 30s));
    chooseMenu({"Camera", "Autofocus"});
    EXPECT_TRUE(waitUntil([&] { return ticked(); })) << "the Autofocus item's release leaves it unticked";
    ASSERT_TRUE(waitUntil([&] { return release->isEnabled(); }, 30s));
}
