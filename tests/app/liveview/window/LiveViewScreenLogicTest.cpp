// The live-view screen's state, enumerations, overflow menu, notification
// tables and shortcut rules as plain functions.
#include "app/model/areas/LiveViewDetails.h"
#include "app/liveview/window/LiveViewEnums.h"
#include "app/liveview/window/LiveViewScreenState.h"
#include "app/liveview/window/LiveViewShortcuts.h"
#include "app/liveview/window/LiveViewToolbar.h"

#include "app/settings/RestoreModal.h"
#include "app/shared/Constants.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace solvane::liveview;

// Checks the rules behind the live-view screen by calling free functions on small value structs,
// with no window, camera or event loop. Each test builds its own LiveViewScreenState, facts struct
// or case table, calls the function and compares the result, so no test depends on another having
// run. Restore records are copied into the state and back, and the toolbar helpers change the same
// fields that toggleIsOn and sideForFrame read afterwards. Several tests pin positions in tables
// and raw enum values, so reordering either one fails here.
TEST(LiveViewScreenState, NewScreenDefaults)
{
    const LiveViewScreenState s;
    EXPECT_EQ(s.spotWbMeasureState.load(), -1);
    // The grid is the one display toggle here that starts on. A restore without a record turns it
    // off, so a fresh state and a restored one are not interchangeable.
    EXPECT_TRUE(s.isGridDisplayOnLV);
    for (bool off : {s.isFocusAreaDisplayOnLV, s.isLevelBarDisplayOnLV, s.isHighLightDispalyOnLV, s.isHistogramDispalyOnLV,
             s.isZoomNavigationDisplayOnLV, s.isSpotWBDispalyOnLV, s.isLVFullScreen, s.isAutoRotateChecked})
        EXPECT_FALSE(off);
    EXPECT_TRUE(s.isLvButtonON);
    EXPECT_TRUE(s.isSpotWBResultSuceess);
    EXPECT_EQ(s.lvImageRatationAngle, 0);
    EXPECT_EQ(s.rotateDirectionValue, 0);
    EXPECT_EQ(s.upperViewDefaultHeight, 64);
    EXPECT_EQ(s.buttomViewDefaultHeight, 80);
    EXPECT_DOUBLE_EQ(s.defaultPowerZoomWidth, 308.0);
    EXPECT_DOUBLE_EQ(LiveViewScreenState::zoomTimer, 2.0);
    // The size is asserted first because front(), back() and index 5 would be undefined on a
    // shorter list. With eleven labels "0" sits in the middle at index 5, "-5" at 0 and "+5" at
    // 10.
    ASSERT_EQ(s.powerZoomArray.size(), 11u);
    EXPECT_EQ(s.powerZoomArray.front(), "-5");
    EXPECT_EQ(s.powerZoomArray[5], "0");
    EXPECT_EQ(s.powerZoomArray.back(), "+5");
    // The starting selection is the end of the list, "-5", and not the neutral "0".
    EXPECT_EQ(s.powerZoomArray[static_cast<std::size_t>(s.powerZoomSelectedIndex)], "-5");
}

TEST(LiveViewScreenState, SizesAndBarHeights)
{
    const auto normal = liveViewSizes(false), big = liveViewSizes(true);
    EXPECT_EQ(normal.menuFontSize, 13);
    EXPECT_EQ(big.menuFontSize, 19);
    EXPECT_EQ(normal.recBadgeFontSize, 16);
    EXPECT_EQ(big.recBadgeFontSize, 19);
    EXPECT_EQ(big.defaultPowerZoomWidth, 464);
    // The image name is a C string, so it is compared by content; EXPECT_EQ would compare
    // pointers.
    EXPECT_STREQ(big.micLitImage, "LevelIndicator_FullZQ_150");
    EXPECT_FALSE(normal.isMic150);
    // The first argument outranks the second: when it is true a bar is 0 high at either size. When
    // it is false the second argument picks the size, as in 64 for the normal upper bar and 120
    // for the large bottom one.
    EXPECT_EQ(barHeights(false, false).upper, 64);
    EXPECT_EQ(barHeights(false, true).bottom, 120);
    EXPECT_EQ(barHeights(true, true).upper, 0);
    EXPECT_EQ(barHeights(true, false).bottom, 0);
}

TEST(LiveViewScreenEnums, RawValuesAndAngles)
{
    EXPECT_EQ(rawValue(PowerZoomDriveType::stop), 0);
    EXPECT_EQ(rawValue(PowerZoomDriveType::start), 1);
    EXPECT_EQ(rawValue(PowerZoomDriveDirectionType::W), 1);
    EXPECT_EQ(rawValue(PowerZoomDriveDirectionType::T), 2);
    // These angles are what setRotationSide puts into lvImageRatationAngle, so the mapping must
    // agree with the rotation test at the end.
    EXPECT_EQ(storedAngle(roateDirectionSide::defaultSide), 0);
    EXPECT_EQ(storedAngle(roateDirectionSide::leftSide), 90);
    EXPECT_EQ(storedAngle(roateDirectionSide::rightSide), 270);
    EXPECT_EQ(storedAngle(roateDirectionSide::upandDownSide), 180);
    // The orientation code is not a count of quarter turns: 2 means the right side, which is
    // stored as 270 and not 180. Codes without a side of their own, such as 4 and -1, fall back to
    // the default side.
    EXPECT_EQ(sideForOrientation(2), roateDirectionSide::rightSide);
    EXPECT_EQ(sideForOrientation(4), roateDirectionSide::defaultSide);
    EXPECT_EQ(sideForOrientation(-1), roateDirectionSide::defaultSide);
}

TEST(LiveViewOverflowMenu, ListsExactlyTheCollapsedTogglesInOrder)
{
    struct Case {
        // One width per toggle, in enum order. A width of exactly 0 marks a toggle as collapsed;
        // in the third case positions 3 and 6 are 0, which gives grid and info, while 0.5 at
        // position 1 keeps search out of the menu.
        std::array<double, kUpperBarToggleCount> widths;
        std::vector<UpperBarToggle> listed;
    };
    using T = UpperBarToggle;
    const Case cases[] {
        {{36, 36, 36, 36, 36, 36, 36}, {}},
        {{0, 0, 0, 0, 0, 0, 0}, {T::histogram, T::search, T::focus, T::grid, T::highLight, T::virtualHorzon, T::info}},
        {{36, 0.5, 36, 0, 36, 36, 0}, {T::grid, T::info}}, // a narrow toggle is not a collapsed one
    };
    for (const auto& c : cases)
        EXPECT_EQ(topMenuListItems(c.widths), c.listed);
    // The menu entries keep the toggles' order: 0 is the histogram, 5 the virtual horizon and 6
    // the information bar.
    const auto& items = overflowMenuItems();
    EXPECT_STREQ(items[0].titleKey, "IDS_LV_WINDOW_HISTGRAM_INDICATE_LIST");
    EXPECT_STREQ(items[5].action, "showVirtualHorizonButtonAction:");
    EXPECT_STREQ(items[6].action, "collapseButtonAction:");
}

TEST(LiveViewOverflowMenu, ItemStatesFollowTheirFunctions)
{
    LiveViewScreenState s;
    s.isHistogramDispalyOnLV = true;
    EXPECT_TRUE(toggleIsOn(UpperBarToggle::histogram, s, false));
    EXPECT_TRUE(toggleIsOn(UpperBarToggle::grid, s, false));
    EXPECT_FALSE(toggleIsOn(UpperBarToggle::search, s, false));
    // The information toggle takes its answer from the third argument, not from a switch in the
    // state: the same state gives false here and true on the next line. The grid reads as on above
    // only because a new state starts that way.
    EXPECT_FALSE(toggleIsOn(UpperBarToggle::info, s, false));
    EXPECT_TRUE(toggleIsOn(UpperBarToggle::info, s, true));
    EXPECT_STREQ(panelTickImage(true), "YellowTickMark");
    EXPECT_STREQ(panelTickImage(false), "EmptyTickMark");
}

TEST(LiveViewScreenState, RestoreRecordRoundTrip)
{
    solvane::settings::RestoreModal record;
    // Grid and histogram get the opposite of a new state's defaults, so a value that
    // applyRestoreValues failed to copy would show up.
    record.lvGridDisplay = false;
    record.lvHistogramDispaly = true;
    record.lvinfoBarHeightConstraint = 0;
    LiveViewScreenState s;
    applyRestoreValues(record, s);
    EXPECT_FALSE(s.isGridDisplayOnLV);
    EXPECT_TRUE(s.isHistogramDispalyOnLV);
    EXPECT_EQ(s.infoBarHeight, 0);
    s.isLevelBarDisplayOnLV = false;
    s.infoBarHeight = 120;
    solvane::settings::RestoreModal out;
    storeRestoreValues(s, out);
    EXPECT_FALSE(out.lvLevelBarDisplay);
    // The grid was not touched after the restore, so this false has travelled from the first
    // record through the state into the second.
    EXPECT_FALSE(out.lvGridDisplay);
    EXPECT_EQ(out.lvinfoBarHeightConstraint, 120);
}

TEST(LiveViewScreenState, RestoredControlStateFollowsTheDisplaySize)
{
    struct Case {
        double stored;
        bool view150;
        double shown;
    };
    // 80 and 120 are the unfolded bar at each size; 0 (full screen) and others stay.
    const Case cases[] = {{80, true, 120}, {120, false, 80}, {80, false, 80}, {120, true, 120}, {0, true, 0}, {0, false, 0},
        {100, true, 100}, {100, false, 100}};
    for (const auto& c : cases) {
        solvane::settings::RestoreModal record;
        record.lvinfoBarHeightConstraint = c.stored;
        record.lvGridDisplay = true;
        LiveViewScreenState s;
        // The record goes in by pointer because it may be null and because it is written as well
        // as read. A stored 80 with the large view leaves 120 in both the state and the record; a
        // later restore at the normal size then turns that 120 back into 80.
        restoreControlState(&record, s, c.view150);
        EXPECT_EQ(s.infoBarHeight, c.shown) << c.stored << " " << c.view150;
        EXPECT_EQ(record.lvinfoBarHeightConstraint, c.shown) << "the record keeps the height for this size";
        EXPECT_TRUE(s.isGridDisplayOnLV);
    }
    // No record: every toggle off and the bar 80 high, whatever the size.
    LiveViewScreenState s;
    // The toggles are switched on first so that the null branch has to clear them, not merely
    // leave them alone.
    s.isGridDisplayOnLV = s.isHistogramDispalyOnLV = s.isAutoRotateChecked = true;
    s.infoBarHeight = 120;
    // The large view is requested, yet the height without a record is 80 and not 120.
    restoreControlState(nullptr, s, true);
    EXPECT_FALSE(s.isGridDisplayOnLV || s.isHistogramDispalyOnLV || s.isAutoRotateChecked || s.isFocusAreaDisplayOnLV
        || s.isLevelBarDisplayOnLV || s.isHighLightDispalyOnLV || s.isZoomNavigationDisplayOnLV);
    EXPECT_EQ(s.infoBarHeight, 80);
}

TEST(LiveViewWiring, TablesNameEveryNotificationOnce)
{
    const auto& life = lifetimeWires();
    // Entries are checked by position, so a wire inserted in the middle of the table shifts the
    // indices below.
    EXPECT_EQ(life.front().name, "LiveView");
    EXPECT_EQ(life[4].name, Constants::windowWillEnterFullScreenNotif);
    // The refresh answers two names.
    int refreshes = 0;
    for (const auto& w : life)
        refreshes += w.handler == ScreenHandler::updateUI;
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(life[9].name, "UpdateUINotif");
    EXPECT_EQ(life[16].name, "timerShootingNotif");

    const auto& keys = shortcutWires();
    std::set<std::string_view> names;
    for (const auto& w : keys)
        names.insert(w.name);
    // A set drops duplicates, so its size equals the table's count only when no two shortcut wires
    // share a name.
    EXPECT_EQ(names.size(), kShortcutWireCount);
    // The names are spelled as the menu posts them.
    EXPECT_EQ(keys[7].name, "lVZFullScreenButtonAction_MenuShrotcutNotif");
    EXPECT_EQ(keys[9].name, "lVZfocusLeftArrow2ButtonAction_MenuShrotcutNotif");
    EXPECT_EQ(keys[12].name, "lVZfocusRightArrow2ButtonAction_MenuShrotcutNotif");
    EXPECT_EQ(keys[7].handler, ScreenHandler::directFullScreenAction);
}

TEST(LiveViewShortcutRules, ZoomAndFocusButtonsEnabled)
{
    // The base case in which nothing blocks a button. Each case copies it and changes only the
    // facts it names, so a failure points to one rule.
    LVControlFacts ready;
    ready.cameraConnected = ready.isLvButtonON = ready.liveViewStatusOn = true;
    // This fact is a callable and not a bool, so it has to be set before a rule may call it.
    ready.mfDriveSettable = [] { return true; };
    struct Case {
        const char* what;
        // A plain function pointer, which takes only lambdas without captures.
        void (*change)(LVControlFacts&);
        bool zoomNormal, zoomIn, zoomOut, arrows;
    };
    // At zoom index 0 zooming in is allowed and out is not; at index 1 it is the other way round,
    // and returning to normal is allowed at both. Losing the camera, the switch or the running
    // live view blocks everything. Spot white balance and a missing manual-focus drive block only
    // the arrows. A photo capture sets both shooting flags, while shootingGoing alone stands for a
    // movie.
    const Case cases[] {
        {"ready, unzoomed", [](LVControlFacts&) { }, true, true, false, true},
        {"zoom index 1", [](LVControlFacts& f) { f.liveViewZoomCurrentIndex = 1; }, true, false, true, true},
        {"no camera", [](LVControlFacts& f) { f.cameraConnected = false; }, false, false, false, false},
        {"switch off", [](LVControlFacts& f) { f.isLvButtonON = false; }, false, false, false, false},
        {"live view not running", [](LVControlFacts& f) { f.liveViewStatusOn = false; }, false, false, false, false},
        {"photo capture", [](LVControlFacts& f) { f.shootingGoing = f.photoShootingGoing = true; }, false, false, false, false},
        // A movie recording blocks zooming but not the focus arrows.
        {"movie recording", [](LVControlFacts& f) { f.shootingGoing = true; }, false, false, false, true},
        {"spot white balance", [](LVControlFacts& f) { f.isSpotWBDispalyOnLV = true; }, true, true, false, false},
        {"no manual-focus drive", [](LVControlFacts& f) { f.mfDriveSettable = [] { return false; }; }, true, true, false, false},
    };
    for (const auto& c : cases) {
        LVControlFacts f = ready;
        c.change(f);
        EXPECT_EQ(zoomToNormalEnabled(f), c.zoomNormal) << c.what;
        EXPECT_EQ(zoomInEnabled(f), c.zoomIn) << c.what;
        EXPECT_EQ(zoomOutEnabled(f), c.zoomOut) << c.what;
        // The lookup by button must give the same answer as the direct rule, since both describe
        // one button.
        EXPECT_EQ(buttonEnabled(ShortcutButton::zoomOut, f), c.zoomOut) << c.what;
        EXPECT_EQ(buttonEnabled(ShortcutButton::focusRightArrow3Button, f), c.arrows) << c.what;
    }
}

TEST(LiveViewShortcutRules, ManualFocusSteps)
{
    // Each further arrow moves four times as far: 10, 40, 160. The step stays positive on both
    // sides, and the direction, 0 for left and 1 for right, carries the sign.
    const struct {
        ShortcutButton arrow;
        double step;
        int direction;
    } cases[] {
        {ShortcutButton::focusLeftArrow1Button, 10, 0},
        {ShortcutButton::focusLeftArrow2Button, 40, 0},
        {ShortcutButton::focusLeftArrow3Button, 160, 0},
        {ShortcutButton::focusRightArrow1Button, 10, 1},
        {ShortcutButton::focusRightArrow2Button, 40, 1},
        {ShortcutButton::focusRightArrow3Button, 160, 1},
    };
    for (const auto& c : cases) {
        const auto* s = mfDriveStepFor(c.arrow);
        // Asserted because the pointer is dereferenced next; a button that is not a focus arrow,
        // such as zoomIn, gets null.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->step, c.step);
        EXPECT_EQ(s->direction, c.direction);
    }
    EXPECT_EQ(mfDriveStepFor(ShortcutButton::zoomIn), nullptr);
    // Each shortcut that checks a button checks its own.
    std::set<ShortcutButton> buttons;
    for (const auto& a : directActions())
        buttons.insert(a.button);
    EXPECT_EQ(buttons.size(), directActions().size());
}

TEST(LiveViewScreenState, OffLookFollowsTheCameraStatus)
{
    struct Case {
        bool connected, running;
        LiveViewLook look;
    };
    const Case cases[] = {
        {true, true, LiveViewLook::Frames},
        {true, false, LiveViewLook::OffWithCamera}, // refused to start, or stopped
        {false, false, LiveViewLook::OffWithoutCamera},
        {false, true, LiveViewLook::OffWithoutCamera}, // a stale status of a camera that has gone
    };
    // The connection is judged before the running status, so without a camera both values of
    // running give the same look.
    for (const auto& c : cases)
        EXPECT_EQ(liveViewLook(c.connected, c.running), c.look) << c.connected << c.running;
}

TEST(LiveViewToolbar, ZoomButtonsStepThroughTheCameraList)
{
    struct Case {
        ZoomStep step;
        int current;
        std::size_t count;
        // Empty when the camera list is empty, because then no index is valid, not even the 0 that
        // the normal step otherwise gives.
        std::optional<int> want;
    };
    for (const Case& c : {
             // Out moves up the list and in moves down, and both wrap: with three entries, out
             // from 2 gives 0 and in from 0 gives 2. With a single entry, 0 is also the last, so
             // out stays at 0. Results are not clamped, hence -2 and 8 below.
             Case {ZoomStep::out, 0, 3, 1}, Case {ZoomStep::out, 1, 3, 2}, Case {ZoomStep::out, 2, 3, 0},
             Case {ZoomStep::in, 2, 3, 1}, Case {ZoomStep::in, 0, 3, 2},
             // An index outside the list steps as any other: in is i - 1 unless i is 0,
             // out is i + 1 unless i is the last.
             Case {ZoomStep::in, -1, 3, -2}, Case {ZoomStep::in, 7, 3, 6}, Case {ZoomStep::out, 7, 3, 8},
             Case {ZoomStep::out, -1, 3, 0}, Case {ZoomStep::normal, 2, 3, 0},
             Case {ZoomStep::out, 0, 1, 0}, Case {ZoomStep::in, 0, 0, std::nullopt},
             Case {ZoomStep::normal, 0, 0, std::nullopt}})
        EXPECT_EQ(nextZoomIndex(c.step, c.current, c.count), c.want) << int(c.step) << " " << c.current << " " << c.count;
}

TEST(LiveViewToolbar, TogglesInvertTheirSwitchAndInformationFolds)
{
    LiveViewScreenState s;
    // The bound stops one short to leave out info, the last toggle, which folds a bar instead of
    // flipping a switch.
    for (std::size_t i = 0; i + 1 < kUpperBarToggleCount; ++i) {
        const auto t = UpperBarToggle(i);
        // The third argument matters only to info, so a constant true does not affect the toggles
        // in this loop.
        const bool before = toggleIsOn(t, s, true);
        invertDisplayToggle(t, s, false);
        EXPECT_NE(toggleIsOn(t, s, true), before) << i;
        invertDisplayToggle(t, s, false);
        EXPECT_EQ(toggleIsOn(t, s, true), before) << i;
    }
    s.infoBarHeight = 80;
    // A bar with height folds to 0 and a folded one opens to the height for the size passed in: 80
    // becomes 0, then 0 becomes 120 because the second call asks for the large view. The earlier
    // 80 is not remembered.
    invertDisplayToggle(UpperBarToggle::info, s, false);
    EXPECT_EQ(s.infoBarHeight, 0);
    invertDisplayToggle(UpperBarToggle::info, s, true);
    EXPECT_EQ(s.infoBarHeight, 120);
}

TEST(LiveViewToolbar, RotationSideForEachFrame)
{
    LiveViewScreenState s;
    // One call sets both the side's number and its angle, which must stay in step: right is 2 and
    // 270.
    setRotationSide(s, roateDirectionSide::rightSide);
    EXPECT_EQ(s.rotateDirectionValue, 2);
    EXPECT_EQ(s.lvImageRatationAngle, 270);
    // By hand: the frame's orientation is not read.
    EXPECT_EQ(sideForFrame(s, 1), roateDirectionSide::rightSide);
    // From here the frame's code decides and the side set by hand is ignored. The unknown code -4
    // therefore gives the default side, although the right side is still stored in the state.
    s.isAutoRotateChecked = true;
    EXPECT_EQ(sideForFrame(s, 1), roateDirectionSide::leftSide);
    EXPECT_EQ(sideForFrame(s, 3), roateDirectionSide::upandDownSide);
    EXPECT_EQ(sideForFrame(s, -4), roateDirectionSide::defaultSide);
}
