// The shutter-speed dialog's decisions: value texts, the display list's two
// numberings, the bulb switch and the bulb duration.
#include "app/panes/shutteraperture/ShutterSpeed.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

#include "app/shared/Constants.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

using namespace solvane;
using namespace solvane::shutteraperture;
using bridge::DeviceDetails;

namespace {

// The camera's list: 1/8000 1/4000 1/2000 1 2.5 30 Bulb Time; the model's
// list leaves out the last two.
DeviceDetails testCamera(std::int32_t current)
{
    // Each call builds its own details and its own list, so a test may rewrite entries in place
    // without touching another camera.
    DeviceDetails d;
    auto list = std::make_shared<bridge::KeyedList>();
    const char* texts[] = {"1/8000", "1/4000", "1/2000", "1", "2.5", "30"};
    // The index texts run from "0" to "5" and equal the positions here. Tests that need the two
    // numberings to differ overwrite the texts afterwards.
    for (int i = 0; i < 6; ++i)
        list->push_back({{std::string(Constants::shutterIndexKey), std::to_string(i)},
            {std::string(Constants::shuttervalueKey), texts[i]}});
    d.exposure().shutterSettingsArray = list;
    d.exposure().isBulbFound = true;
    d.exposure().shutterBulbIndex = 6;
    d.exposure().isTimeFound = true;
    d.exposure().shutterTimeIndex = 7;
    // A camera index, not a list position: 6 and 7 are valid here and mean Bulb and Time, although
    // the list ends at position 5.
    d.exposure().shutterSettingCurrentIndex = current;
    return d;
}

void setFlicker(DeviceDetails& d, const char* text)
{
    // The added 1 copies the terminating null, so a shorter text cleanly replaces a longer one.
    // The text and its null must fit in the record's fixed array, as no length is checked here.
    std::memcpy(d.exposure().flikerReductionShutter.strCurrentValue, text, std::strlen(text) + 1);
}

} // namespace

TEST(ShutterSpeed, TheRowNamesTheSettingItsCapabilitiesAndWhereItsIndexLands)
{
    const auto& row = shutterSpeedDialog();
    EXPECT_EQ(row.className, "ShutterSpeedVC");
    EXPECT_EQ(row.setting, 1);
    EXPECT_EQ(row.photoCapability, 0x8112u);
    EXPECT_EQ(row.movieCapability, 0x8336u);
    // Asserted rather than expected, because front() on an empty container is undefined; the check
    // on usage below guards its dereference the same way.
    ASSERT_EQ(row.reads.size(), 1u);
    EXPECT_EQ(row.reads.front().value, bridge::fields::shutterSettingCurrentIndex);
    EXPECT_EQ(row.undoNotification, "undoShutterNotif");
    ASSERT_TRUE(row.usage);
    EXPECT_EQ(row.usage->event, 11505);
}

TEST(ShutterSpeed, SecondsSignOnlyOnWholeNumbersOfAtLeastOne)
{
    // What counts is that the whole text reads as a number of at least 1: "2.5" takes the sign
    // too, "0.8" is too small, and "1/250" and "1.3x" have characters left over, so they come back
    // unchanged.
    const std::pair<const char*, const char*> rows[] = {
        {"30", "30\""}, {"2.5", "2.5\""}, {"1", "1\""}, {"0.8", "0.8"}, {"1/250", "1/250"}, {"", ""}, {"Bulb", "Bulb"},
        {"1.3x", "1.3x"},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(withSecondsSign(in), out) << in;
}

TEST(ShutterSpeed, ValueTextsByTheCameraState)
{
    const std::string none(Constants::Flicker_Shutter_Error_Str);
    struct Row {
        std::int32_t current;
        std::optional<std::string> flicker; // the bridge's text
        const char* value;
    } rows[] = {
        {2, none, "1/2000"},
        {5, none, "30\""},
        {6, none, "Bulb"},
        {7, none, "Time"},
        {3, none, "1\""},
        {3, "1/120.5", "1/120.5"}, // a flicker speed shows as the camera states it
        {3, "", ""}, // any text but "1/0.0" is one
        {3, std::nullopt, ""}, // no bridge counts as one, shown empty
    };
    for (const Row& r : rows) {
        DeviceDetails d = testCamera(r.current);
        setFlicker(d, "1/250.0"); // the model's record is not what decides
        const ShutterTexts t = shutterTexts(d, "Shutter speed", r.flicker);
        EXPECT_EQ(t.value, r.value) << r.current;
        EXPECT_EQ(t.minimum, "1/8000");
        EXPECT_EQ(t.maximum, "30"); // the end labels never carry the sign
        EXPECT_EQ(t.title, "Shutter speed (1/8000 - 30)");
        // An empty optional compares unequal to any string, so the row without a bridge expects
        // the flicker state as well.
        EXPECT_EQ(flickerState(r.flicker), r.flicker != none);
    }
    // A first entry of one second or more shows that the title's lower end does take the sign,
    // while its upper end stays the plain "30".
    DeviceDetails slow = testCamera(0);
    (*slow.exposure().shutterSettingsArray)[0][std::string(Constants::shuttervalueKey)] = "2";
    EXPECT_EQ(shutterTexts(slow, "T", none).title, "T (2\" - 30)");
    // With no list the dashes win even over a flicker speed. The title comes back empty instead of
    // carrying a range made of dashes.
    DeviceDetails empty;
    EXPECT_EQ(shutterTexts(empty, "T", "1/120.5"), (ShutterTexts {"-", "-", "-", ""}));
    // A record whose text fills all 256 bytes is not read at all.
    DeviceDetails full = testCamera(1);
    // Filling the whole array leaves no terminating null, so reading it as a C string would run
    // past its end. The value must come from the list's entry 1.
    std::memset(full.exposure().flikerReductionShutter.strCurrentValue, '7',
        sizeof full.exposure().flikerReductionShutter.strCurrentValue);
    EXPECT_EQ(shutterTexts(full, "T", none).value, "1/4000");
}

TEST(ShutterSpeed, DisplayListTranslatesBothWaysAndSkipsIndexesThatAreNoNumber)
{
    DeviceDetails d = testCamera(0);
    // The camera's Bulb at 2 sits between entries: 0 1 | 3 4 5.
    auto& list = *d.exposure().shutterSettingsArray;
    // Positions 2 to 5 now hold camera indexes 3 to 6, and no entry holds 2.
    for (std::size_t i = 2; i < list.size(); ++i)
        list[i][std::string(Constants::shutterIndexKey)] = std::to_string(i + 1);
    list[1][std::string(Constants::shutterIndexKey)] = "x1"; // written as 0 before; now never written
    const settingpane::DisplayList l = shutterDisplayList(&list);
    // Six entries less the one with the unreadable index. Later entries close the gap, so position
    // 1 holds camera index 3 and position 4 holds 6.
    ASSERT_EQ(l.count(), 5);
    EXPECT_EQ(l.cameraIndexAt(ListPosition {0}), CameraIndex {0});
    EXPECT_EQ(l.cameraIndexAt(ListPosition {1}), CameraIndex {3});
    EXPECT_EQ(l.cameraIndexAt(ListPosition {4}), CameraIndex {6});
    EXPECT_EQ(l.positionOf(CameraIndex {3}), ListPosition {1});
    EXPECT_EQ(l.positionOf(CameraIndex {2}), std::nullopt); // Bulb: left out
    // The entry whose text became "x1" is gone from this direction too; its old index is not
    // filled in from its place in the list.
    EXPECT_EQ(l.positionOf(CameraIndex {1}), std::nullopt);
    // The whole text has to be a decimal number: a minus sign is accepted, but an empty text or a
    // trailing space gives no index.
    EXPECT_EQ(decimalIndex("12"), 12);
    EXPECT_EQ(decimalIndex("-3"), -3);
    EXPECT_EQ(decimalIndex(""), std::nullopt);
    EXPECT_EQ(decimalIndex("4 "), std::nullopt);
    EXPECT_EQ(shutterDisplayList(nullptr).count(), 0);
    // Bulb and Time put the slider nowhere rather than at a made-up position.
    EXPECT_EQ(sliderCurrent(testCamera(6)), std::nullopt);
    EXPECT_EQ(sliderCurrent(testCamera(7)), std::nullopt);
    EXPECT_EQ(sliderCurrent(testCamera(4)), CameraIndex {4});
}

TEST(ShutterSpeed, AFlickerMoveIsOneRequestOfOneOrThreeStepsByArrow)
{
    using settingpane::StepperArrow;
    // The first number is the count of steps, the second the direction: 1 for the left arrows, 0
    // for the right ones. A double arrow is a single move of 3, not three moves of 1.
    EXPECT_EQ(flickerMove(StepperArrow::left), (FlickerMove {1, 1}));
    EXPECT_EQ(flickerMove(StepperArrow::leftDouble), (FlickerMove {3, 1}));
    EXPECT_EQ(flickerMove(StepperArrow::right), (FlickerMove {1, 0}));
    EXPECT_EQ(flickerMove(StepperArrow::rightDouble), (FlickerMove {3, 0}));
}

TEST(ShutterSpeed, BulbSwitchWritesBulbOrGoesBackToTheSpeedBefore)
{
    struct Row {
        const char* name;
        std::int32_t current;
        std::int32_t previous;
        bool found;
        bool checked;
        bool manual;
        // The first value is the index to write, the second the speed to remember. Coming from
        // Time remembers 0, whatever was stored. Switching on while already at Bulb remembers
        // nothing new, since storing 6 would make switching off return to Bulb. The fourth is true
        // only in the rows that write Bulb, and the last marks the refusal.
        BulbSwitch out;
    } rows[] = {
        {"on from an ordinary speed", 4, 0, true, true, false, {CameraIndex {6}, 4, true, true, false}},
        {"on from Time", 7, 3, true, true, true, {CameraIndex {6}, 0, true, true, false}},
        {"on while at Bulb", 6, 2, true, true, true, {CameraIndex {6}, std::nullopt, true, true, false}},
        {"off back to the speed before", 6, 4, true, false, true, {CameraIndex {4}, std::nullopt, false, false, false}},
        {"off after Time: the first speed", 6, 0, true, false, true, {CameraIndex {0}, std::nullopt, false, false, false}},
        {"no Bulb outside manual: refused", 2, 0, false, true, false, {std::nullopt, std::nullopt, false, false, true}},
        {"no Bulb in manual: the flag only", 2, 0, false, true, true, {std::nullopt, std::nullopt, true, false, false}},
    };
    for (const Row& r : rows) {
        DeviceDetails d = testCamera(r.current);
        // Set after testCamera, which itself marks Bulb as found; the row's values have to come
        // last to count.
        d.exposure().shutterSettingPreviousIndex = r.previous;
        d.exposure().isBulbFound = r.found;
        EXPECT_EQ(bulbSwitch(d, r.checked, r.manual), r.out) << r.name;
    }
    // With no earlier speed stored, switching off goes to the first entry. That means the index
    // its text states, 2 here, and not its position 0.
    DeviceDetails firstAtTwo = testCamera(6);
    (*firstAtTwo.exposure().shutterSettingsArray)[0][std::string(Constants::shutterIndexKey)] = "2";
    EXPECT_EQ(bulbSwitch(firstAtTwo, false, true).write, CameraIndex {2});
    // The first entry's index text decides, one that is no number giving 0.
    for (const char* text : {"x", "", "2a"}) {
        // A fresh camera for each text, since the entry is rewritten in place. "2a" gives 0, not
        // 2: a leading digit is not enough.
        DeviceDetails firstUnread = testCamera(6);
        (*firstUnread.exposure().shutterSettingsArray)[0][std::string(Constants::shutterIndexKey)] = text;
        EXPECT_EQ(bulbSwitch(firstUnread, false, true).write, CameraIndex {0}) << text;
    }
    // Bulb is marked as found but there is no list to take a first entry from; the answer is still
    // 0.
    DeviceDetails empty;
    empty.exposure().isBulbFound = true;
    EXPECT_EQ(bulbSwitch(empty, false, true).write, CameraIndex {0});
}

TEST(ShutterSpeed, BulbDurationStaysBetweenFiveSecondsAndAnHour)
{
    // Minutes and seconds are each held within 0 to 59, without carrying: {-2, 70} becomes 0:59.
    // Only at 0 minutes are seconds below 5 raised to 5, so 1:03 stays as it is.
    const std::pair<BulbDuration, BulbDuration> shown[] = {
        {{0, 3}, {0, 5}}, {{0, 5}, {0, 5}}, {{1, 3}, {1, 3}}, {{0, 0}, {0, 5}}, {{-2, 70}, {0, 59}}, {{75, 10}, {59, 10}},
    };
    for (const auto& [in, out] : shown)
        EXPECT_EQ(shownDuration(in.minutes, in.seconds), out) << in.minutes << ":" << in.seconds;

    using B = DurationButton;
    struct Press {
        BulbDuration from;
        B button;
        // No value means that the press does nothing and leaves no entry, which differs from a
        // value equal to the start, as at 59:59.
        std::optional<BulbDuration> to;
    } presses[] = {
        {{0, 5}, B::secondDown, std::nullopt}, // the least duration: no entry
        {{1, 0}, B::secondDown, BulbDuration {0, 59}},
        {{0, 59}, B::secondUp, BulbDuration {1, 0}},
        {{59, 59}, B::secondUp, BulbDuration {59, 59}}, // unchanged, still an entry
        {{59, 0}, B::minuteUp, std::nullopt},
        {{1, 3}, B::minuteDown, BulbDuration {0, 59}},
        {{2, 30}, B::minuteDown, BulbDuration {1, 30}},
        {{0, 30}, B::minuteDown, std::nullopt},
    };
    // Seconds carry and borrow across the minute. Minute down from 1:03 would leave 0:03, below
    // the least duration, so it gives 0:59; from 2:30 it simply gives 1:30.
    for (const Press& p : presses)
        EXPECT_EQ(pressDuration(p.from, p.button), p.to) << p.from.minutes << ":" << p.from.seconds;

    // Typing has its own rule: 0 minutes over 3 seconds is raised to 0:05, where the minute-down
    // arrow gives 0:59 from the same 1:03.
    EXPECT_EQ(typedMinutes({1, 3}, 0), (BulbDuration {0, 5}));
    EXPECT_EQ(typedMinutes({1, 3}, 75), (BulbDuration {59, 3}));
    // Typed seconds above 59 are held at 59 and never carry into the minutes.
    EXPECT_EQ(typedSeconds({1, 3}, 75, false), (BulbDuration {1, 59}));
    EXPECT_EQ(typedSeconds({0, 20}, 3, false), std::nullopt); // waits while typing
    // The last argument says that the entry has ended, and only then are the 3 seconds raised to
    // 5.
    EXPECT_EQ(typedSeconds({0, 20}, 3, true), (BulbDuration {0, 5}));
    // An emptied field keeps what it showed.
    EXPECT_EQ(typedMinutes({2, 30}, std::nullopt), std::nullopt);
    EXPECT_EQ(typedSeconds({2, 30}, std::nullopt, true), std::nullopt);
    // In seconds: 2 * 60 + 30.
    EXPECT_EQ((BulbDuration {2, 30}).total(), 150);
}
