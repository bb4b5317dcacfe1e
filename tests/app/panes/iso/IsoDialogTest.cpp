// The ISO dialog's decisions as tables: which setting each group shows by
// mode, the groups' texts, knob and lock, the limits' special choices with
// their camera indexes, and the arrangement.
#include "app/panes/iso/IsoDialog.h"

#include "KeyedLists.h"
#include "app/model/areas/ExposureDetails.h"

#include "app/model/AppSettings.h"
#include "app/shared/Constants.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::iso;
using bridge::DeviceDetails;
namespace setting = bridge::setting;

namespace {

// The camera's flash list is NoneFlash, 800, 1600, 3200 (no flash first, so
// positions and camera indexes differ by one); its lower limit is
// 1/250, 1/60, 1/30, 2, Auto.
DeviceDetails testCamera()
{
    // Base state the table cases alter: ISO "400" at position 2, upper limit "Hi 1.0" at position
    // 4, flash limit "1600" at camera index 2, lower limit "1/60" at camera index 1. Every call
    // allocates new lists, so a case may clear or edit one through its pointer without disturbing
    // the next case.
    DeviceDetails d;
    d.exposure().isoSettingsArray
        = std::make_shared<bridge::TitleList>(bridge::TitleList {"100", "200", "400", "800", "1600"});
    d.exposure().isoSettingCurrentIndex = 2;
    d.exposure().iSOUpperSensitivityAutoHiLimitArray
        = std::make_shared<bridge::TitleList>(bridge::TitleList {"1600", "3200", "6400", "12800", "Hi 1.0"});
    d.exposure().iSOUpperSensitivityAutoHiLimitCurrentIndex = 4;
    d.exposure().iSOFlashUpperSensitivityAutoHiLimitArray = isotest::keyed(Constants::iSOnoFlashIndexIndexKey,
        Constants::iSOnoFlashvalueKey, {{"1", "800"}, {"2", "1600"}, {"3", "3200"}});
    // Camera index 0 means no flash here and has no entry in the keyed list. The current index 2
    // is therefore found at position 1, and the previous index 1 at position 0.
    d.exposure().isISOFlashUpperSensitivityNoFlashFound = true;
    d.exposure().iSOFlashUpperSensitivityNoFlashIndex = 0;
    d.exposure().iSOFlashUpperSensitivityAutoHiLimitCurrentIndex = 2;
    d.exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = 1;
    d.exposure().iSOLowSpeedShutterLimitArray = isotest::keyed(Constants::iSOLowerAutoIndexKey,
        Constants::iSOLowerAutovalueKey, {{"0", "1/250"}, {"1", "1/60"}, {"2", "1/30"}, {"3", "2"}});
    // Auto is likewise kept out of the keyed list: its index 4 lies just past the four entries 0
    // to 3, so a current index of 4 matches no entry and has to be recognised through these two
    // fields.
    d.exposure().isISOLowSpeedShutterLimitAutoFound = true;
    d.exposure().iSOLowSpeedShutterLimitAutoIndex = 4;
    d.exposure().iSOLowSpeedShutterLimitCurrentIndex = 1;
    d.exposure().iSOLowSpeedShutterLimitPreviousIndex = 1;
    d.exposure().iSOAutoValue = 1;
    return d;
}

// Stands for a camera that accepts every setting, so a view built with it is never locked by a
// refusal.
const auto kAll = [](std::int32_t) { return true; };

} // namespace

// In movie mode ISO and its upper limit swap between the first and second group, while the flash
// and lower groups keep their settings. The loop then checks that each setting a group can write
// has a complete row for the write, the read-back and the undo.
TEST(IsoGroups, TheFirstTwoChangePlacesInMovieModeAndEveryWriteHasItsRow)
{
    EXPECT_EQ(groupSetting(IsoGroup::first, false), setting::Sensitivity);
    EXPECT_EQ(groupSetting(IsoGroup::second, false), setting::ISOAutoHiLimit);
    EXPECT_EQ(groupSetting(IsoGroup::first, true), setting::ISOAutoHiLimit);
    EXPECT_EQ(groupSetting(IsoGroup::second, true), setting::Sensitivity);
    EXPECT_EQ(groupSetting(IsoGroup::flash, true), setting::FlashISOAutoHighLimit);
    EXPECT_EQ(groupSetting(IsoGroup::lower, true), setting::ISOAutoShutterTime);
    for (const std::int32_t s : {setting::Sensitivity, setting::ISOAutoHiLimit, setting::FlashISOAutoHighLimit,
             setting::ISOAutoShutterTime, setting::IsoControl}) {
        SCOPED_TRACE(s);
        const settingpane::FrameParameters& row = isoSettingRow(s);
        EXPECT_EQ(row.setting, s);
        // The whole group is read back in its order with the limits' keyed
        // lists; automatic ISO reads only itself.
        EXPECT_EQ(row.reads.front().setting, s == setting::IsoControl ? s : setting::Sensitivity);
        EXPECT_EQ(row.reads.size(), s == setting::IsoControl ? 1u : 4u);
        // The four group settings carry a follow-up to their reads; automatic ISO has none.
        EXPECT_EQ(row.readAfter == nullptr, s == setting::IsoControl);
        EXPECT_EQ(row.undoNotification, "undoNotif");
        EXPECT_FALSE(row.undoPostsUpdate);
        EXPECT_NE(row.photoCapability, 0u);
    }
    EXPECT_EQ(isoSettingRow(setting::IsoControl).kind, solvane::camera::ValueKind::boolean);
    // The third read of the shared group order belongs to the flash limit, and its value must land
    // in the flash limit's current index field. A changed read order would break this lookup.
    EXPECT_EQ(isoSettingRow(setting::FlashISOAutoHighLimit).reads[2].value,
        bridge::fields::iSOFlashUpperSensitivityAutoHiLimitCurrentIndex);
    EXPECT_EQ(settingpane::layoutName(isoDialog(), true), "ISOVC150");
}

// Each case starts from a fresh camera, applies its change and compares the whole view of one
// group: texts, knob, lock and how often the capability was asked.
TEST(IsoGroups, ViewsAsTheCameraModelGivesThem)
{
    struct Case {
        const char* name;
        void (*change)(DeviceDetails&);
        IsoGroup group;
        bool movie;
        // Settings for which the capability callback answers no; an empty set accepts all of them.
        std::set<std::int32_t> refused;
        // Order of the texts: current value, the slider's low end, its high end, and a fourth text
        // that stays empty in these cases.
        shutteraperture::RangeTexts texts;
        std::optional<std::int32_t> knob; // slider position
        bool locked;
        // The lock's capability is asked only where a lock can follow: a list
        // with entries, its special value not current, the still upper limit.
        int asked;
    };
    // Positions and camera indexes differ in the keyed groups. The lower list runs backwards:
    // "1/60" has camera index 1 among four entries, so its knob stands at 3 - 1 = 2, and "2" with
    // index 3 stands at 0. With no flash or Auto current, the knob comes from the previous index
    // instead: flash index 1 gives position 0, lower index 1 gives position 2.
    const Case cases[] = {
        {"still ISO", [](DeviceDetails&) {}, IsoGroup::first, false, {}, {"400", "100", "1600", {}}, 2, false, 0},
        {"movie: the upper limit on top, never locked", [](DeviceDetails&) {}, IsoGroup::first, true,
            {setting::ISOAutoHiLimit}, {"Hi 1.0", "1600", "Hi 1.0", {}}, 4, false, 0},
        {"still upper limit refused: locked with its texts", [](DeviceDetails&) {}, IsoGroup::second, false,
            {setting::ISOAutoHiLimit}, {"Hi 1.0", "1600", "Hi 1.0", {}}, 4, true, 1},
        {"flash at camera index 2 is position 1", [](DeviceDetails&) {}, IsoGroup::flash, false, {},
            {"1600", "800", "3200", {}}, 1, false, 1},
        {"no flash: the upper limit's text at the previous value, locked",
            [](DeviceDetails& d) { d.exposure().iSOFlashUpperSensitivityAutoHiLimitCurrentIndex = 0; }, IsoGroup::flash,
            false, {}, {"Hi 1.0", "800", "3200", {}}, 0, true, 0},
        {"lower limit runs back to front, its ends too", [](DeviceDetails&) {}, IsoGroup::lower, false, {},
            {"1/60", "2", "1/250", {}}, 2, false, 1},
        {"lower limit of two seconds gets the seconds sign",
            [](DeviceDetails& d) { d.exposure().iSOLowSpeedShutterLimitCurrentIndex = 3; }, IsoGroup::lower, false, {},
            {"2\"", "2", "1/250", {}}, 0, false, 1},
        {"Auto: the previous manual value's knob, locked",
            [](DeviceDetails& d) { d.exposure().iSOLowSpeedShutterLimitCurrentIndex = 4; }, IsoGroup::lower, false, {},
            {"AUTO", "2", "1/250", {}}, 2, true, 0},
        {"lower limit refused", [](DeviceDetails&) {}, IsoGroup::lower, false, {setting::ISOAutoShutterTime},
            {"1/60", "2", "1/250", {}}, 2, true, 1},
        {"an empty list shows dashes",
            [](DeviceDetails& d) { d.exposure().iSOFlashUpperSensitivityAutoHiLimitArray->clear(); }, IsoGroup::flash,
            false, {}, {"-", "-", "-", {}}, std::nullopt, false, 0},
        {"an index outside the list", [](DeviceDetails& d) { d.exposure().isoSettingCurrentIndex = 9; },
            IsoGroup::first, false, {}, {"-", "100", "1600", {}}, std::nullopt, false, 0},
        {"movie: the second group holds ISO, never locked", [](DeviceDetails&) {}, IsoGroup::second, true,
            {setting::ISOAutoHiLimit}, {"400", "100", "1600", {}}, 2, false, 0},
        {"an empty upper limit asks nothing",
            [](DeviceDetails& d) { d.exposure().iSOUpperSensitivityAutoHiLimitArray->clear(); }, IsoGroup::second,
            false, {}, {"-", "-", "-", {}}, std::nullopt, false, 0},
        {"an empty lower list asks nothing",
            [](DeviceDetails& d) { d.exposure().iSOLowSpeedShutterLimitArray->clear(); }, IsoGroup::lower, false, {},
            {"-", "-", "-", {}}, std::nullopt, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceDetails d = testCamera();
        // The change must come before the view is built, because the view's texts and knob are
        // worked out from these details.
        c.change(d);
        int asked = 0;
        // The comma expression counts the question before answering it, so a refused setting is
        // counted like an accepted one.
        const GroupView v
            = groupView(d, c.group, c.movie, [&](std::int32_t s) { return ++asked, !c.refused.count(s); });
        EXPECT_EQ(v.texts, c.texts);
        // A view may have no current camera index, as for an empty list. The test guards the
        // dereference, and a missing index then compares as no knob.
        const auto knob = v.current ? v.list.sliderPositionOf(*v.current) : std::nullopt;
        EXPECT_EQ(knob, c.knob);
        EXPECT_EQ(v.locked, c.locked);
        // The count pins down when the question is put, not just its answer. A movie view of the
        // upper limit stays unlocked although the setting is refused, because nothing was asked.
        EXPECT_EQ(asked, c.asked);
    }
}

// Follows one arrow click from slider position to camera index: the arrows reckon in positions,
// and the list translates the result just before it would be written.
TEST(IsoGroups, ArrowsOverAKeyedListStepByPositionAndWriteCameraIndexes)
{
    // At flash position 1 (camera 2): one step down is camera 1; the
    // arrow states follow the position, not the camera index.
    const DeviceDetails d = testCamera();
    const GroupView v = groupView(d, IsoGroup::flash, false, kAll);
    // Both dereferences rely on the base camera, whose flash index 2 has an entry; the position is
    // 1 of 0 to 2.
    const auto pos = *v.list.sliderPositionOf(*v.current);
    EXPECT_EQ(settingpane::arrowStates(v.list.count(), settingpane::ListPosition {pos}),
        (settingpane::ArrowStates {true, false, true, false}));
    // Left from position 1 gives position 0, whose entry carries camera index 1. Writing the
    // position itself would send 0, which is the no-flash value.
    const auto down = settingpane::arrowTarget(settingpane::StepperArrow::left, v.list.count(), {pos});
    EXPECT_EQ(v.list.cameraIndexAt(down->value), CameraIndex {1});
    // Never onto no flash: below the first entry there is nothing.
    EXPECT_FALSE(settingpane::arrowTarget(settingpane::StepperArrow::left, v.list.count(), {0}));
    // The lower slider's position 0 is its last entry.
    const GroupView lower = groupView(d, IsoGroup::lower, false, kAll);
    // Back to front over four entries: position 0 gives camera index 3 ("2") and position 3 gives
    // camera index 0 ("1/250").
    EXPECT_EQ(lower.list.cameraIndexAt(0), CameraIndex {3});
    EXPECT_EQ(lower.list.cameraIndexAt(3), CameraIndex {0});
}

// An entry whose index cannot be read must drop out of the list altogether. Were it read as 0,
// choosing it would write the no-flash value.
TEST(IsoGroups, AnEntryWhoseIndexTextIsNoNumberIsNeverWritten)
{
    DeviceDetails d = testCamera();
    (*d.exposure().iSOFlashUpperSensitivityAutoHiLimitArray)[0][std::string(Constants::iSOnoFlashIndexIndexKey)] = "x1";
    const GroupView v = groupView(d, IsoGroup::flash, false, kAll);
    // Three entries become two, and the positions close up: position 0 is now "1600" with camera
    // index 2.
    EXPECT_EQ(v.list.count(), 2);
    EXPECT_EQ(v.list.cameraIndexAt(0), CameraIndex {2});
    // With previous and current both 0 no limit is kept, so clearing no flash falls back to the
    // first usable entry. That is camera index 2 here, since the entry for 1 was dropped.
    d.exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = 0;
    d.exposure().iSOFlashUpperSensitivityAutoHiLimitCurrentIndex = 0;
    EXPECT_EQ(noFlashChoice(d, false)->write, CameraIndex {2}); // not camera index 0, the no-flash value
}

// Covers both special choices, no flash and Auto, in both directions. A choice carries the camera
// index to write and, optionally, a new previous index; an absent previous index leaves the kept
// one alone.
TEST(IsoLimits, SpecialChoicesKeepTheValueToComeBackTo)
{
    struct Case {
        const char* name;
        void (*change)(DeviceDetails&);
        bool flash;
        bool on; // no flash ticked, or Auto chosen
        // An absent choice differs from an empty one: ticking no flash on a camera without it
        // gives no choice, while clearing it over an empty list gives a choice that has nothing to
        // write.
        std::optional<LimitChoice> expected; // none: the choice does nothing
    };
    // Repeating a choice differs between the two limits. No flash ticked while already current
    // stores 0 as the previous index, losing the kept limit, whereas Auto chosen again leaves the
    // previous manual index untouched.
    const Case cases[] = {
        {"no flash ticked keeps the current value", [](DeviceDetails&) {}, true, true, LimitChoice {CameraIndex {0}, 2}},
        {"no flash ticked again forgets it",
            [](DeviceDetails& d) { d.exposure().iSOFlashUpperSensitivityAutoHiLimitCurrentIndex = 0; }, true, true,
            LimitChoice {CameraIndex {0}, 0}},
        {"no flash cleared writes the previous camera index",
            [](DeviceDetails& d) { d.exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = 3; }, true, false,
            LimitChoice {CameraIndex {3}, std::nullopt}},
        {"no flash cleared with nothing kept: the first entry, not the no-flash value",
            [](DeviceDetails& d) { d.exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = 0; }, true, false,
            LimitChoice {CameraIndex {1}, std::nullopt}},
        {"a camera without no flash: ticking does nothing",
            [](DeviceDetails& d) { d.exposure().isISOFlashUpperSensitivityNoFlashFound = false; }, true, true,
            std::nullopt},
        {"an empty list has nothing to return to",
            [](DeviceDetails& d) { d.exposure().iSOFlashUpperSensitivityAutoHiLimitArray->clear(); }, true, false,
            LimitChoice {}},
        {"Auto keeps the manual value", [](DeviceDetails&) {}, false, true, LimitChoice {CameraIndex {4}, 1}},
        {"Auto again keeps the manual value it had",
            [](DeviceDetails& d) { d.exposure().iSOLowSpeedShutterLimitCurrentIndex = 4; }, false, true,
            LimitChoice {CameraIndex {4}, std::nullopt}},
        {"Manual writes the manual value",
            [](DeviceDetails& d) {
                // Auto is current and "2" at camera index 3 was the last manual value, so going
                // back to manual must write 3 and not the current 4.
                d.exposure().iSOLowSpeedShutterLimitCurrentIndex = 4;
                d.exposure().iSOLowSpeedShutterLimitPreviousIndex = 3;
            },
            false, false, LimitChoice {CameraIndex {3}, std::nullopt}},
        {"a camera without Auto", [](DeviceDetails& d) { d.exposure().isISOLowSpeedShutterLimitAutoFound = false; },
            false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceDetails d = testCamera();
        c.change(d);
        // The same flag means no flash ticked for the flash limit and Auto chosen for the lower
        // limit.
        EXPECT_EQ(c.flash ? noFlashChoice(d, c.on) : lowerLimitChoice(d, c.on), c.expected);
    }
}

// The remembered index is what a return from Auto writes, so it must follow manual values and
// ignore Auto.
TEST(IsoLimits, TheLowerRedrawRemembersOnlyAManualValue)
{
    DeviceDetails d = testCamera();
    d.exposure().iSOLowSpeedShutterLimitCurrentIndex = 3;
    rememberManualLowerLimit(d);
    EXPECT_EQ(d.exposure().iSOLowSpeedShutterLimitPreviousIndex, 3);
    // Index 4 is Auto. The second call must leave 3 in place; storing 4 would make the way back to
    // manual write Auto again.
    d.exposure().iSOLowSpeedShutterLimitCurrentIndex = 4;
    rememberManualLowerLimit(d);
    EXPECT_EQ(d.exposure().iSOLowSpeedShutterLimitPreviousIndex, 3);
}

// The still arrangement depends on automatic ISO, with just the first flag left set when it is
// off.
TEST(IsoArrangement, ByModeAndAutomaticIso)
{
    EXPECT_EQ(arrangement(false, true), (Arrangement {true, false, false, true, true, true}));
    EXPECT_EQ(arrangement(false, false), (Arrangement {true, false, false, false, false, false}));
    EXPECT_EQ(arrangement(true, true), (Arrangement {false, true, true, true, false, false}));
    // In movie mode automatic ISO makes no difference to the arrangement.
    EXPECT_EQ(arrangement(true, false), arrangement(true, true));
    DeviceDetails d;
    // Exactly 1 counts as on. A plain test for non-zero would wrongly take -1, -128 and 2 as on.
    for (const auto& [value, on] : {std::pair {1, true}, {0, false}, {-1, false}, {-128, false}, {2, false}}) {
        d.exposure().iSOAutoValue = value;
        EXPECT_EQ(autoIsoOn(d), on) << value;
    }
}
