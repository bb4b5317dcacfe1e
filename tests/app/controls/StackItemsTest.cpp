/*
 * Folds and unfolds a stack section against fakes that record what they are told, then checks the
 * resulting window frame, content limits, constraints and flags. A call to the host's hide, show
 * or disclose takes the pane's height, resizes the fake window and writes flags into the fake
 * delegate. Records pile up within a test, so a second fold adds to the counts and lists left by
 * the first unless the test resets them. Restoring a stored fold state goes through the section
 * alone, without the host.
 */
#include "app/controls/StackItems.h"
#include "FakeAppDelegate.h"
#include "MapRestorableStateCoder.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using platform::ui::Rect;
using platform::ui::Size;

namespace {

struct FakeHeader : StackItemHeader {
    std::vector<StateValue> updates;
    void update(StateValue s) override { updates.push_back(s); }
};

struct FakePane : StackPane {
    // Stays as set even while the pane is hidden, so a test that wants another height at the next
    // fold must assign it.
    double height = 300;
    bool hidden = false;
    bool withConstraint = true;
    // The negative start tells a constraint that was not set from the 80 a fold gives it.
    double constraint = -1;
    double currentHeight() const override { return height; }
    void setPaneHidden(bool h) override { hidden = h; }
    bool hasHeightConstraint() const override { return withConstraint; }
    void setHeightConstraintConstant(double c) override { constraint = c; }
};

struct FakeBody : StackItemBody {
    FakePane paneObject;
    std::vector<bool> shown; // each show (true) or hide (false), in order
    int invalidated = 0;
    // Stays true once a call was animated, so a single check at the end covers every show and hide
    // before it.
    bool anyAnimated = false;
    bool isPane = true;
    std::function<void()> onInvalidate;
    StackPane* pane() override { return isPane ? &paneObject : nullptr; }
    void show(bool animated) override
    {
        anyAnimated = anyAnimated || animated;
        shown.push_back(true);
        // The base call has to stay: the override only records, and without it the body's own
        // showing would be skipped.
        StackItemBody::show(animated);
    }
    void hide(bool animated) override
    {
        anyAnimated = anyAnimated || animated;
        shown.push_back(false);
        StackItemBody::hide(animated);
    }
    void invalidateRestorableState() override
    {
        ++invalidated;
        // Runs inside the call, which lets a test look at the host at the very moment the state is
        // marked.
        if (onInvalidate)
            onInvalidate();
    }
};

using FakeCoder = MapRestorableStateCoder;

struct FakeHost : StackItemHost {
    // Rect takes x, y, width and height, with y growing upwards: this window spans 100 to 1000,
    // and its top edge is maxY.
    std::optional<Rect> frame = Rect {100, 100, 400, 900};
    // Empty until limits are set, so a test can tell that a fold left them alone.
    std::optional<StackFolding::Limits> limits;
    std::optional<Size> maxContent;
    int topRemoved = 0, topAdded = 0;
    std::optional<double> topConstant;
    int updates = 0;
    std::optional<Rect> mainWindowFrame() const override { return frame; }
    void setMainWindowFrame(const Rect& f) override { frame = f; }
    void setContentSizeLimits(const StackFolding::Limits& l) override { limits = l; }
    void setMaxContentSize(const Size& s) override { maxContent = s; }
    void layoutNow() override {}
    void markStackNeedsDisplay() override {}
    void removeTopConstraint() override { ++topRemoved; }
    void addTopConstraint() override { ++topAdded; }
    void setTopConstraintConstant(double c) override { topConstant = c; }
    std::function<void()> onUpdate;
    void postUpdateUI() override
    {
        ++updates;
        // Called before postUpdateUI returns, so the hook sees the section as it is in the middle
        // of a fold or unfold.
        if (onUpdate)
            onUpdate();
    }
};

struct Sections : ::testing::Test {
    FakeAppDelegate delegate;
    FakeHost host;
    FakeHeader header;
    FakeBody body;
    // Members are built in declaration order, so header and body must stay above the section that
    // is made from them.
    StackItemContainer section {header, body};
    Sections()
    {
        delegate.hasRestore = true;
        // Tag 2 makes this the shooting settings section, which decides the flag and the
        // remembered height a fold writes; a test for the connection pane changes it to 1.
        section.stackTag = 2;
        // Differs from the pane's current 300, so the resulting frame shows which of the two
        // heights was used.
        body.paneObject.savedDefaultHeight = 250;
    }
};

} // namespace

TEST_F(Sections, FoldingKeepsTheTopEdgeAndLimitsTheContent)
{
    // The pane's 300 comes off the window's 900 and leaves 600; the bottom edge rises from 100 to
    // 400 so that the top stays at 1000. Content height is the frame's less 22, 600 - 22 = 578,
    // and equal minimum and maximum fix the folded height.
    host.hide(section, false);
    ASSERT_TRUE(host.frame);
    EXPECT_EQ(*host.frame, (Rect {100, 400, 400, 600}));
    EXPECT_EQ(host.frame->maxY(), 1000); // the top edge stays
    ASSERT_TRUE(host.limits);
    EXPECT_EQ(host.limits->minContent.height, 578);
    EXPECT_EQ(host.limits->maxContent.height, 578);
    EXPECT_EQ(delegate.restore[AppDelegateState::RestoreFlag::isShootingSetting], false);
    EXPECT_EQ(body.paneObject.oldheightOfShooting, 300);
    EXPECT_TRUE(body.paneObject.hidden);
    EXPECT_EQ(body.paneObject.constraint, 80);
    EXPECT_EQ(body.shown, std::vector<bool>{false});
    EXPECT_EQ(body.invalidated, 1);
    EXPECT_EQ(header.updates, std::vector<StateValue>({StateValue::off}));
    EXPECT_EQ(host.updates, 1);
    EXPECT_EQ(host.topRemoved, 1); // folded shooting settings: no top constraint
}

TEST_F(Sections, UnfoldingGrowsByTheRememberedOrSavedHeight)
{
    host.show(section, false); // first unfold: the saved height
    EXPECT_EQ(host.frame->height(), 1150);
    EXPECT_EQ(host.frame->minY(), -150);
    // The first unfold added 250, 900 to 1150, and moved the bottom edge from 100 to -150. With
    // 280 the next fold leaves 870, and only the remembered 280 brings back 1150; the saved 250
    // would give 1120.
    body.paneObject.height = 280;
    host.hide(section, false);
    host.show(section, false); // then the height it had when folded
    EXPECT_EQ(host.frame->height(), 1150);
    EXPECT_EQ(StackFolding::unfoldGrowth(2, 250, 280, 0, 11, 1), 290); // before 11.2: ten more
    // With a restore record the maximum comes from 720 and not from the window, which is 1150 high
    // here.
    EXPECT_EQ(host.limits->maxContent.height, 720 - 22);
    EXPECT_EQ(host.limits->minContent.height, Constants::main_window_MinResizeHeight);
    EXPECT_EQ(host.topAdded, 2);
    EXPECT_EQ(host.topConstant, 0);
}

TEST_F(Sections, SmallWindowsAndFullScreenKeepTheirFrame)
{
    host.frame = Rect {0, 0, 400, 450};
    // Only the resize and its limits are skipped; the header still turns off and the refresh is
    // still posted.
    host.hide(section, false); // 450 - 300 = 150, not above 200
    EXPECT_EQ(*host.frame, (Rect {0, 0, 400, 450}));
    EXPECT_FALSE(host.limits);
    EXPECT_EQ(header.updates.back(), StateValue::off);
    EXPECT_EQ(host.updates, 1);
    delegate.fullScreen = true;
    host.frame = Rect {0, 0, 400, 900};
    host.hide(section, false);
    EXPECT_EQ(*host.frame, (Rect {0, 0, 400, 900}));
    // In full screen an unfold sets a fixed 1024 by 720 frame at the origin instead of adding the
    // pane's height to the 900.
    host.show(section, false);
    EXPECT_EQ(*host.frame, (Rect {0, 0, 1024, 720}));
    EXPECT_EQ(host.maxContent, (Size {1024, 720}));
}

TEST_F(Sections, ConnectionPaneUnfoldsLessWithoutTheFullLayout)
{
    section.stackTag = 1;
    delegate.restore[AppDelegateState::RestoreFlag::isFullySupportedSize] = false;
    // The reduction comes off the growth: the saved 250 less 120 adds 130, so 900 becomes 1030.
    EXPECT_EQ(host.setConeectionHeightOnHideandShow(section), 120);
    host.show(section, false);
    EXPECT_EQ(host.frame->height(), 900 + 250 - 120);
    EXPECT_EQ(delegate.restore[AppDelegateState::RestoreFlag::isConnectionPane], true);
    // The same tag and flag give no reduction when the second argument is 10.
    EXPECT_EQ(StackFolding::connectionHeightReduction(1, 10, false), 0);
}

TEST_F(Sections, DiscloseTogglesAndIgnoresMixed)
{
    host.disclose(section);
    EXPECT_EQ(section.state, StateValue::off);
    host.disclose(section);
    EXPECT_EQ(section.state, StateValue::on);
    section.state = StateValue::mixed;
    // Taken after the two toggles, because their fold and unfold already changed the frame.
    const auto before = host.frame;
    host.disclose(section);
    EXPECT_EQ(section.state, StateValue::mixed);
    EXPECT_EQ(host.frame, before);
}

// The section's state changes once the fold or unfold is done: the refresh
// it posts still sees the state before. A pane's restorable state is marked
// once its constraints are set; a body that is no pane marks nothing.
TEST_F(Sections, TheStateFollowsTheFoldAndOnlyAPaneMarksItsState)
{
    std::vector<StateValue> atUpdate;
    host.onUpdate = [&] { atUpdate.push_back(section.state); };
    std::vector<bool> constraintsSetFirst;
    body.onInvalidate = [&] { constraintsSetFirst.push_back(host.topConstant.has_value() || host.topRemoved > 0); };
    for (int i = 0; i < 2; ++i) {
        // Clearing both marks each round makes the hook prove this round's constraint work: the
        // fold removes the top constraint, the unfold sets its constant.
        host.topConstant.reset();
        host.topRemoved = 0;
        host.disclose(section);
    }
    EXPECT_EQ(atUpdate, (std::vector<StateValue> {StateValue::on, StateValue::off}));
    EXPECT_EQ(section.state, StateValue::on);
    EXPECT_EQ(constraintsSetFirst, (std::vector<bool> {true, true}));

    body.isPane = false;
    body.invalidated = 0;
    host.disclose(section);
    host.disclose(section);
    EXPECT_EQ(body.invalidated, 0);
    // The list was not cleared, so its first two entries belong to the pane rounds and the last
    // two to the body without a pane.
    EXPECT_EQ(body.shown, (std::vector<bool> {false, true, false, true}));
}

TEST_F(Sections, WithoutARecordNoFlagIsWrittenAndTheLimitsFollowTheWindow)
{
    delegate.hasRestore = false;
    host.show(section, false);
    // Without a record the maximum follows the unfolded window, 900 + 250 = 1150 less 22, giving
    // 1128 instead of the 698 that a record gives.
    EXPECT_EQ(host.limits->maxContent.height, host.frame->height() - 22);
    EXPECT_EQ(host.limits->minContent.height, Constants::main_window_MinResizeHeight);
    EXPECT_EQ(host.topAdded, 1);
}

TEST(StackFoldingRules, ContentLimitsBeforeBigSur)
{
    // The maximum is 600 - 22 = 578; the minimum lies a further 100 below it, so the height can
    // still vary, unlike the fixed folded height.
    const auto l = StackFolding::contentLimits(600, false, 22, 1024, 720, 100);
    EXPECT_EQ(l.minContent.height, 478);
    EXPECT_EQ(l.maxContent.height, 578);
    EXPECT_EQ(l.minContent.width, 400);
}

// The fold state goes under the header title and comes back without
// animation; a mixed state only reaches the header, and anything that is not
// a state value is ignored.
TEST_F(Sections, FoldStateIsRestoredUnderTheHeaderTitle)
{
    FakeCoder coder;
    section.state = StateValue::off;
    StackRestoration::encodeRestorableState(section, "Record", coder);
    EXPECT_EQ(coder.numbers, (std::map<std::string, long long>{{"Record", 0}}));

    struct Case {
        std::optional<long long> stored;
        StateValue state;
        std::vector<bool> shown;
        std::vector<StateValue> headerUpdates;
    };
    // A new section starts on. The stored 1 therefore still shows the body and updates the header
    // although the state does not change, while 7 and a missing value leave both untouched.
    const Case cases[] = {
        {1, StateValue::on, {true}, {StateValue::on}},
        {0, StateValue::off, {false}, {StateValue::off}},
        {-1, StateValue::mixed, {}, {StateValue::mixed}},
        {7, StateValue::on, {}, {}},
        {std::nullopt, StateValue::on, {}, {}},
    };
    for (const Case& c : cases) {
        FakeHeader h;
        FakeBody b;
        StackItemContainer restored {h, b};
        FakeCoder stored;
        if (c.stored)
            stored.numbers["Record"] = *c.stored;
        // A decoy under another title: if the lookup ignored the title, this 0 would fold the
        // sections that should stay on.
        stored.numbers["Other"] = 0;
        StackRestoration::restoreState(restored, "Record", stored);
        EXPECT_EQ(restored.state, c.state) << c.stored.value_or(99);
        EXPECT_EQ(b.shown, c.shown) << c.stored.value_or(99);
        EXPECT_EQ(h.updates, c.headerUpdates) << c.stored.value_or(99);
        EXPECT_FALSE(b.anyAnimated);
        EXPECT_EQ(host.updates, 0); // the host is not involved
    }
}
