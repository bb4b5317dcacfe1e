/*
 * Checks a button's press, hover, drag, spin and key behaviour by calling the logic's event
 * handlers directly and reading the result off a fake surface. The fixture ties the two together:
 * the logic holds the surface, and the surface points back at the logic to note its state whenever
 * an action is sent. Flags on the logic choose the kind of button, so a test sets them before the
 * events they govern. Tests that depend on time turn the real run loop; the others run straight
 * through.
 */
#include "app/controls/HoverButtonLogic.h"
#include "app/shared/Palette.h"
#include "../shared/CapturedLog.h"

#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <chrono>

using platform::ui::Color;
using namespace std::chrono_literals;

namespace {

// A surface made of plain fields: the setters write what the getters return, so a test can preset
// a look and read back what the logic left. The background and border colour start empty, which
// tells "never painted" from any colour.
struct FakeButton : ButtonSurface {
    bool enabled = true;
    bool on = false;
    bool withImage = false;
    bool imageOnly = false;
    std::optional<Color> bg;
    Color title = Color::components(0, 0, 0);
    std::string img;
    std::optional<Color> borderColour;
    double borderWidth = 0;
    long long tagValue = 0;
    int actions = 0;
    int calls = 0;
    int posts = 0;
    // One entry per sendAction, holding the logic's state during that call; it shows the order of
    // press and release actions, which the bare count can't.
    std::vector<mouseEventState> statesAtAction;
    // Must be set before the first action, because sendAction reads through it.
    HoverButtonLogic* logic = nullptr;

    bool isEnabled() const override { return enabled; }
    bool isOn() const override { return on; }
    void setOn(bool v) override { on = v; }
    bool hasImage() const override { return withImage || imageOnly; }
    bool isImageOnly() const override { return imageOnly; }
    std::optional<Color> background() const override { return bg; }
    void setBackground(const Color& c) override { bg = c; }
    Color titleColor() const override { return title; }
    void setTitleColor(const Color& c) override { title = c; }
    std::string image() const override { return img; }
    void setImage(const std::string& n) override { img = n; }
    bool hasLayer() const override { return true; }
    std::optional<Color> border() const override { return borderColour; }
    // Writes width and colour together, while setBorderColor leaves the width alone; the border
    // width test relies on that difference.
    void setBorder(double w, const Color& c) override { borderWidth = w, borderColour = c; }
    void setBorderColor(const Color& c) override { borderColour = c; }
    long long tag() const override { return tagValue; }
    void setTag(long long t) override { tagValue = t; }
    // Half-open bounds of 40 by 20: x = 0 is inside and x = 40 is outside. So {5, 5} counts as
    // inside, {100, 5} and {-1, 5} as outside.
    bool containsPoint(platform::ui::Point p) const override { return p.x >= 0 && p.x < 40 && p.y >= 0 && p.y < 20; }
    void sendAction() override
    {
        ++actions;
        statesAtAction.push_back(logic->mosueEventState);
    }
    // Counted apart from sendAction, so that a spin button's repeats can't be mistaken for clicks.
    void callAction() override { ++calls; }
    void postShootingButtonAction() override { ++posts; }
};

struct Fixture : ::testing::Test {
    FakeButton button;
    // Declared after the button because members are built in order and the logic is constructed
    // from it.
    HoverButtonLogic logic {button};
    Fixture() { button.logic = &logic; }
    void click()
    {
        logic.mouseDown();
        logic.mouseUp();
    }
    void runLoopFor(std::chrono::milliseconds d)
    {
        const auto end = std::chrono::steady_clock::now() + d;
        // Each turn gets only the time left, so a timer that wakes the loop early neither ends the
        // wait nor stretches it by another full period.
        while (std::chrono::steady_clock::now() < end)
            platform::RunLoop::current().runOnce(end - std::chrono::steady_clock::now());
    }
};

} // namespace

TEST(MouseEventState, RawValues)
{
    EXPECT_EQ(mouseEventStateFromRaw(0), mouseEventState::mouseNone);
    EXPECT_EQ(mouseEventStateFromRaw(2), mouseEventState::mouseUp);
    // Numbers outside the known states, above or below, give an empty result and not a made-up
    // state.
    EXPECT_FALSE(mouseEventStateFromRaw(3));
    EXPECT_FALSE(mouseEventStateFromRaw(-1));
}

TEST_F(Fixture, APressDraggedOutAndBackIsCancelledAndTheNextClickWorks)
{
    logic.isbuttonPressRequired = true;
    logic.mouseEntered();
    logic.mouseDown();
    EXPECT_EQ(button.bg, logic.buttonPressedColor);
    logic.mouseDragged({100, 5});
    EXPECT_EQ(button.bg, Palette::buttonNormalColor());
    // Coming back inside doesn't revive the press: the release below adds no action, and only the
    // fresh click takes the count from 0 to 1.
    logic.mouseDragged({5, 5});
    logic.mouseUp();
    EXPECT_EQ(button.actions, 0);
    click();
    EXPECT_EQ(button.actions, 1);
}

TEST_F(Fixture, PressRequiredActsOncePerHoverUnlessContinuous)
{
    logic.isbuttonPressRequired = true;
    logic.mouseEntered();
    click();
    click();
    EXPECT_EQ(button.actions, 1);
    // Leaving and entering again allows one more action, so the count goes from 1 to 2.
    logic.mouseExited();
    logic.mouseEntered();
    click();
    EXPECT_EQ(button.actions, 2);
    // Set in the middle of a hover that has already acted, and it takes effect at once: two clicks
    // take the count from 2 to 4.
    logic.iscontinuesActionRequired = true;
    click();
    click();
    EXPECT_EQ(button.actions, 4);
}

TEST_F(Fixture, ShootingSettingButtonsPostOnEveryReleaseAndNeverAct)
{
    logic.isbuttonPressRequired = true;
    logic.isShootingSettingButton = true;
    logic.mouseEntered();
    click();
    click();
    EXPECT_EQ(button.posts, 2);
    EXPECT_EQ(button.actions, 0);
}

TEST_F(Fixture, PowerZoomActsAtPressAndAtRelease)
{
    logic.isbuttonPressRequired = true;
    logic.iscontinuesActionRequired = true;
    logic.isMouseUPDownActionRequired = true;
    logic.mouseEntered();
    logic.mouseDown();
    EXPECT_EQ(button.statesAtAction, std::vector<mouseEventState>({mouseEventState::mouseDown}));
    // Released outside, yet the release action still goes out; a plain button would send nothing
    // here.
    logic.mouseUp(false);
    EXPECT_EQ(button.statesAtAction,
              std::vector<mouseEventState>({mouseEventState::mouseDown, mouseEventState::mouseUp}));
    EXPECT_FALSE(logic.isButtonPressed());
}

// Released inside, a press-and-release button also gets the platform's own
// click between its press and release actions, before the state says "up".
TEST_F(Fixture, PressAndReleaseButtonsReleasedInsideAlsoClick)
{
    using S = mouseEventState;
    for (const bool pressRequired : {true, false}) {
        SCOPED_TRACE(pressRequired ? "press-required" : "plain");
        // Both rounds share one button and one logic, so the record of the first has to go before
        // the second.
        button.statesAtAction.clear();
        logic.isbuttonPressRequired = pressRequired;
        logic.iscontinuesActionRequired = true;
        logic.isMouseUPDownActionRequired = true;
        logic.mouseEntered();
        logic.mouseDown();
        logic.mouseUp(true);
        // In order: the press action, the click while the state is still down, then the release
        // action.
        EXPECT_EQ(button.statesAtAction, std::vector<S>({S::mouseDown, S::mouseDown, S::mouseUp}));
        EXPECT_FALSE(logic.isButtonPressed());
    }
}

TEST_F(Fixture, PlainButtonsClickOnlyWhenReleasedInside)
{
    logic.mouseDown();
    logic.mouseUp(false);
    EXPECT_EQ(button.actions, 0);
    logic.mouseDown();
    logic.mouseUp(true);
    EXPECT_EQ(button.actions, 1);
}

TEST_F(Fixture, SpinRepeatsWhileHeldStillAndStopsAtTheFirstMove)
{
    logic.isSpinButton = true;
    click(); // shorter than one period
    EXPECT_EQ(button.calls, 0);
    logic.mouseDown();
    runLoopFor(350ms);
    EXPECT_GE(button.calls, 2); // 0.1, 0.2, 0.3 s on a loaded machine: at least two
    const int before = button.calls;
    logic.mouseDragged({1, 1});
    EXPECT_FALSE(logic.isSpinRepeating());
    // Longer than two repeat periods, so a timer that outlived the move would raise the count.
    runLoopFor(250ms);
    EXPECT_EQ(button.calls, before);
    logic.mouseUp();
    EXPECT_EQ(button.actions, 0);
}

TEST_F(Fixture, SpaceKeyClicksOnceAfterTheLastPress)
{
    logic.isSettingArrowButton = true;
    EXPECT_TRUE(logic.keyDown(" "));
    runLoopFor(100ms);
    EXPECT_TRUE(logic.keyDown(" "));
    EXPECT_EQ(button.actions, 0);
    // Taken after the second press, so the 550 ms below are measured from the last one; a click
    // timed from the first press would come about 100 ms sooner.
    const auto start = std::chrono::steady_clock::now();
    // The five-second limit makes a click that never comes fail the test instead of hanging it.
    while (button.actions == 0 && std::chrono::steady_clock::now() - start < 5s)
        platform::RunLoop::current().runOnce(100ms);
    EXPECT_EQ(button.actions, 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 550ms);
    EXPECT_FALSE(logic.keyDown("a"));
    button.enabled = false;
    EXPECT_FALSE(logic.keyDown(" "));
}

TEST_F(Fixture, DisabledButtonsShowNoHoverButSpecialShootingStillActs)
{
    logic.ishoverColorChange = true;
    button.enabled = false;
    logic.mouseEntered();
    // The background started empty, so this holds only if entering painted nothing at all.
    EXPECT_FALSE(button.bg);
    logic.ishoverSpecicalShootingButton = true;
    logic.mouseDown();
    EXPECT_EQ(button.bg, Palette::Primary_100_specicalShoot_PressedBG());
    EXPECT_EQ(button.borderColour, Palette::Primary_100_specicalShoot_Pressed_border());
    logic.mouseUp();
    EXPECT_EQ(button.actions, 1);
    EXPECT_EQ(button.borderColour, Palette::Primary_100());
}

// The pressed look of a special-shooting button recolours its border only:
// a thick border (the focus-shift Start button's) keeps its width.
TEST_F(Fixture, SpecialShootingPressKeepsTheBorderWidth)
{
    logic.ishoverSpecicalShootingButton = true;
    // Differs from the fake's starting width of 0, so a press that reset the border would show.
    button.borderWidth = 3;
    button.borderColour = Palette::Primary_100();
    logic.mouseEntered();
    logic.mouseDown();
    EXPECT_EQ(button.borderColour, Palette::Primary_100_specicalShoot_Pressed_border());
    EXPECT_EQ(button.borderWidth, 3);
    logic.mouseUp();
    EXPECT_EQ(button.borderColour, Palette::Primary_100());
    EXPECT_EQ(button.borderWidth, 3);
}

TEST_F(Fixture, ImagePressWithAFTogglesItsState)
{
    button.withImage = true;
    button.img = "shown";
    logic.isbuttonPressImageRequired = true;
    logic.ishoverImageAF = true;
    logic.originalBackgroundImage = "original";
    logic.mouseDown();
    // The original image shows only while the button is held; the release puts back the one that
    // was there before.
    EXPECT_EQ(button.img, "original");
    logic.mouseUp();
    EXPECT_EQ(button.img, "shown");
    EXPECT_TRUE(button.on);
    click();
    // Each click flips the state, off to on to off, and each also sends its action, hence 2 below.
    EXPECT_FALSE(button.on);
    EXPECT_EQ(button.actions, 2);
}

TEST_F(Fixture, TagsSavedAtEntryComeBackAtRelease)
{
    button.tagValue = 7;
    logic.sectionTag = 2;
    logic.mouseEntered();
    // Changes made during the hover are lost: the release restores the 7 and 2 held at entry over
    // this 9 and 5.
    button.tagValue = 9;
    logic.sectionTag = 5;
    logic.isbuttonPressRequired = true;
    click();
    EXPECT_EQ(button.tagValue, 7);
    EXPECT_EQ(logic.sectionTag, 2);
}

TEST_F(Fixture, PhotoMovieSelectorColoursThroughAClick)
{
    logic.isHoverForMainPhotVideoTitleButton = true;
    logic.mouseEntered();
    EXPECT_EQ(button.bg, Palette::buttonhoverColor());
    logic.mouseDown();
    EXPECT_EQ(button.bg, logic.pressedColor);
    logic.mouseUp();
    // Back to the hover colour and not the resting one, since the pointer hasn't left yet.
    EXPECT_EQ(button.bg, Palette::buttonhoverColor());
    logic.mouseExited();
    EXPECT_EQ(button.bg, Palette::Colorsblack_33());
}

TEST_F(Fixture, HoverImagesFallBackToTheSharedArtwork)
{
    logic.ishoverImageChange = true;
    logic.mouseEntered();
    EXPECT_EQ(button.img, HoverButtonLogic::kHoverImage);
    logic.mouseExited();
    EXPECT_EQ(button.img, HoverButtonLogic::kNormalImage);
    button.on = true;
    // A second exit with no entry between: the image is chosen from the on state at the moment of
    // leaving.
    logic.mouseExited();
    EXPECT_EQ(button.img, HoverButtonLogic::kCurrentImage);
}

TEST_F(Fixture, DraggingOutAnOnButtonDarkensItsTitle)
{
    button.on = true;
    logic.isDeafultbuttonPressRequired = true;
    logic.mouseDown();
    EXPECT_EQ(button.img, "buttonbtn_bgsetting_btn-pressed");
    logic.mouseDragged({-1, 5});
    // Though the button is on, dragging out gives the normal image, unlike the hover exit, which
    // picks the current one.
    EXPECT_EQ(button.img, HoverButtonLogic::kNormalImage);
    EXPECT_EQ(button.title, Palette::Colorsblack_33());
}

// A button pressed without the pointer having entered it first (its window
// opened under a pointer that stood still) keeps its own tag: the ON and OFF
// pair tells its two buttons apart by it.
TEST_F(Fixture, APressWithoutAnEnterKeepsTheButtonsTag)
{
    button.tagValue = 100;
    logic.isDeafultbuttonPressRequired = true;
    click();
    EXPECT_EQ(button.tagValue, 100);
    EXPECT_EQ(button.actions, 1);
}

// The button's tracing lines are for a user at a terminal: they go to
// standard output, each with the tag right after its text.
TEST_F(Fixture, EnteringAndReleasingWriteTheirLinesOnStandardOutput)
{
    button.tagValue = 7;
    logic.isDeafultbuttonPressRequired = true; // a press the button releases itself
    // Created before the entry so that its lines are caught too.
    CapturedLog log(solvane::applog::Level::warning);
    logic.mouseEntered();
    logic.mouseDown();
    logic.mouseUp();
    using solvane::applog::Level;
    const CapturedLog::Lines expected {{Level::output, "5772 mouseEntered ----------------7"},
        {Level::output, "5786 mouseEntered ----------------7"},
        {Level::output, "5772 mouseEntered localSenderTag ----------------7"},
        {Level::output, "5772 mouseUp self.tag before ----------------7"},
        {Level::output, "5772 mouseUp localSenderTag before ----------------7"},
        {Level::output, "5772 mouseUp self.tag after ----------------7"},
        {Level::output, "5772 mouseUp localSenderTag after ----------------7"}};
    // Compares the whole list, so an extra, missing or reordered line fails as well as a wrong
    // tag.
    EXPECT_EQ(log.lines, expected);
}
