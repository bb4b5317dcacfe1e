/*
 * Checks helpers that answer questions about the camera's state, along with text padding,
 * durations, the undo and redo lists and sounds. The state checks read flags from the connected
 * camera and answer false when there is none. One test replaces the camera lookup with a counting
 * function to pin the order in which values are read. Each undo test builds its own UndoRedoStacks
 * and takes entries back newest first.
 */
#include "app/utilities/StateChecks.h"
#include "AppServicesDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/utilities/Sounds.h"
#include "app/utilities/UndoRedoStacks.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::utilities;

namespace {

TEST(StateChecks, FlagsCountOnlyWhenExactlyOne)
{
    AppServicesDouble appServices;
    AppState app {appServices};
    EXPECT_FALSE(shootingGoing(app));
    EXPECT_FALSE(checkisDeviceConnected(app));
    auto camera = std::make_shared<bridge::DeviceDetails>();
    app.connectedDeviceDetails = camera;
    EXPECT_TRUE(checkisDeviceConnected(app));

    // Any number but 1 leaves a flag unset, so 2 must not count as shooting.
    camera->release().isSingleShootStart = 2;
    EXPECT_FALSE(shootingGoing(app));
    camera->release().isSingleShootStart = 0;
    // The special mode goes by an index, not by a flag: 3 counts as shooting and -1 does not.
    camera->specialShooting().specialShootingModeCurrentIndex = 3;
    EXPECT_TRUE(shootingGoing(app));
    EXPECT_TRUE(checkisPhotoShootingGoing(app));
    camera->specialShooting().specialShootingModeCurrentIndex = -1;
    EXPECT_FALSE(shootingGoing(app));

    // Recording a movie counts as shooting but not as photo shooting. The video transfer flag
    // below works the other way round.
    camera->movie().isMovieRecordingStart = 1;
    EXPECT_TRUE(shootingGoing(app));
    EXPECT_FALSE(checkisPhotoShootingGoing(app));
    EXPECT_TRUE(checkisRecordingGoing(app));
    camera->movie().isMovieRecordingStart = 0;
    camera->movie().isMovieRecordingVideoTransferStart = 1;
    EXPECT_TRUE(checkisPhotoShootingGoing(app));
    EXPECT_TRUE(checkisVideoFileTransferStart(app));
    EXPECT_FALSE(shootingGoing(app));
    camera->colour().isSpotWBON = true;
    EXPECT_TRUE(checkisLiveViewSpotWBGoing(app));
}

// The checks ask for the camera again before each value they read: the
// special-mode index first, then the flags in their order. A camera that is
// there only at the N-th ask is seen only by the value read at that ask.
TEST(StateChecks, TheCameraIsLookedUpAnewForEachValueInOrder)
{
    namespace f = bridge::fields;
    using Check = bool (*)(const CameraLookup&);
    // The pointer type selects the form that takes a lookup function, which lets the test decide
    // what each ask returns.
    const Check shooting = shootingGoing;
    const Check photo = checkisPhotoShootingGoing;
    struct Row {
        Check check;
        int ask; // 1-based
        bridge::IntMember flag; // none: the special-mode index
    };
    // The two orders part at ask 4, where shooting reads isMovieRecordingStart and photo goes
    // straight on to isBlubShootStart. Photo ends with the video transfer flag instead, so both
    // make 11 asks. Moving a read in either check shifts the numbers here.
    const Row rows[] = {
        {shooting, 1, {}}, {shooting, 2, f::isIntervalShootingStart}, {shooting, 3, f::isSelfTimeShootStart},
        {shooting, 4, f::isMovieRecordingStart}, {shooting, 5, f::isBlubShootStart},
        {shooting, 6, f::isContinousShootingStart}, {shooting, 7, f::isSingleShootStart},
        {shooting, 8, f::isShootStartOnCamera}, {shooting, 9, f::isFocusShiftShootingStart},
        {shooting, 10, f::isPixelShiftShootingStart}, {shooting, 11, f::mirrorUpStatus},
        {photo, 1, {}}, {photo, 2, f::isIntervalShootingStart}, {photo, 3, f::isSelfTimeShootStart},
        {photo, 4, f::isBlubShootStart}, {photo, 5, f::isContinousShootingStart}, {photo, 6, f::isSingleShootStart},
        {photo, 7, f::isShootStartOnCamera}, {photo, 8, f::isFocusShiftShootingStart},
        {photo, 9, f::isPixelShiftShootingStart}, {photo, 10, f::mirrorUpStatus},
        {photo, 11, f::isMovieRecordingVideoTransferStart},
    };
    for (const Row& row : rows) {
        auto busy = std::make_shared<bridge::DeviceDetails>();
        // An empty flag marks the first ask of each check, where index 3 of the special mode makes
        // the camera busy.
        if (row.flag)
            row.flag(*busy) = 1;
        else
            busy->specialShooting().specialShootingModeCurrentIndex = 3;
        // The asks just before and just after must both miss. For shooting at ask 4, a camera
        // present at 3 or 5 has only isSelfTimeShootStart or isBlubShootStart read from it, and
        // neither is set. With 0 the camera never appears.
        for (int present : {row.ask - 1, row.ask, row.ask + 1}) {
            int asks = 0;
            const CameraLookup lookup = [&]() -> std::shared_ptr<const bridge::DeviceDetails> {
                // Hands out the camera once and nothing otherwise. A check has to carry on after
                // an empty answer, or the later asks would not be reached.
                return ++asks == present ? busy : nullptr;
            };
            EXPECT_EQ(row.check(lookup), present == row.ask)
                << (row.check == shooting ? "shooting" : "photo") << " ask " << row.ask << ", camera at " << present;
        }
    }
}

TEST(StateChecks, CapabilityAccessThroughTheFacade)
{
    AppServicesDouble appServices;
    AppState app {appServices};
    EXPECT_FALSE(checkGet_SetCapability(app, 0x8117, 2));
    // Says yes to one capability with bit 2, so the next two results show that Get is turned into
    // that bit and Set is not.
    appServices.capabilities = [](std::int32_t cap, std::uint32_t bit) { return cap == 0x8117 && bit == 2; };
    EXPECT_TRUE(checkGet_SetCapability(app, 0x8117, static_cast<int>(OperationType::OperationType_Get)));
    EXPECT_FALSE(checkGet_SetCapability(app, 0x8117, static_cast<int>(OperationType::OperationType_Set)));
    EXPECT_FALSE(operationTypeFromRaw(0));
    // -1 has a value of its own, Unknown, while 5 belongs to none and gives an empty optional.
    EXPECT_EQ(spotWBStatusFromRaw(-1), SpotWBStatus::SpotWBStatusUnknown);
    EXPECT_FALSE(spotWBStatusFromRaw(5));
}

TEST(StateChecks, TextHelpers)
{
    // The text is padded up to the width but never cut: three letters at width 2 stay as they are.
    EXPECT_EQ(addWhiteSpace(6, "abc"), "abc   ");
    EXPECT_EQ(addWhiteSpace(2, "abc"), "abc");
    EXPECT_EQ(addWhiteSpace(4, ""), "    ");
    EXPECT_EQ(addWhiteSpace(3, "e\xCC\x81"), "e\xCC\x81  "); // one letter with its accent
    // Characters as the user sees them, whatever joins them.
    const std::pair<const char*, int> seen[] {
        {"C\xE2\x83\x9D", 1}, // C with an enclosing circle (U+20DD)
        {"\xE1\x84\x80\xE1\x85\xA1", 1}, // a Hangul syllable of two jamo
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", 1}, // two emoji joined by ZWJ
        {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 1}, // a flag: two regional indicators
        {"a\r\n", 2}, // CR LF is one
        {"\xE0\xA4\x95\xE0\xA4\xBF", 1}, // a Devanagari consonant with its vowel sign
    };
    // The spaces owed are 4 less the characters seen. The flag takes eight bytes and two code
    // points but counts as one, so three spaces follow; counting bytes or code points would add
    // fewer.
    for (const auto& [text, characters] : seen)
        EXPECT_EQ(addWhiteSpace(4, text), std::string(text) + std::string(4 - characters, ' ')) << text;
    // 3723000 ms are 3723 s, which is 3600 + 120 + 3. Parts of a second are dropped, not rounded,
    // and hours run on past 23. The last value is the largest 32-bit int: 2147483 s make 596
    // hours, 31 minutes and 23 seconds.
    EXPECT_EQ(convertMiliSecToDateTime(3723000), "01h02m03s");
    EXPECT_EQ(convertMiliSecToDateTime(999), "00h00m00s");
    EXPECT_EQ(convertMiliSecToDateTime(59999), "00h00m59s");
    EXPECT_EQ(convertMiliSecToDateTime(86400000), "24h00m00s");
    EXPECT_EQ(convertMiliSecToDateTime(2147483647), "596h31m23s");
}

TEST(UndoRedo, BoundedListsKeepTheNewest)
{
    UndoRedoStacks s;
    // Values 0 to 14 go in, and 15 brings the list to its limit of 16. The text after that pushes
    // out 0, so the count stays at 16.
    for (int i = 0; i < 15; ++i)
        s.registerUndoRedo(3, i, "undoNotif");
    EXPECT_EQ(s.undoCount(), 15u);
    s.registerUndoRedo(3, 15, "undoNotif");
    EXPECT_EQ(s.undoCount(), 16u);
    s.registerUndoRedo(8, std::string("text"), "undoNotif");
    EXPECT_EQ(s.undoCount(), 16u);
    s.registerRedo(2, 7, "undoNotif");
    // Pushes out the loop's value 1, and leaves the redo entry registered just before in place.
    s.registerUndoRedo(2, 1, "undoNotif");
    EXPECT_EQ(s.redoCount(), 1u); // only clearRedoStack empties it
    auto newest = s.takeUndo();
    ASSERT_TRUE(newest);
    EXPECT_EQ(std::any_cast<int>(std::get<ChangeRecord>(*newest).Value), 1);
    auto text = s.takeUndo();
    EXPECT_EQ(std::get<ChangeRecord>(*text).Cap, 8);
    EXPECT_EQ(std::any_cast<std::string>(std::get<ChangeRecord>(*text).Value), "text");
    // The oldest two (0 and 1) were dropped: the oldest left is 2.
    std::optional<UndoEntry> last;
    // Entries come out newest first, so the last one taken is the oldest still held.
    while (auto e = s.takeUndo())
        last = e;
    EXPECT_EQ(std::any_cast<int>(std::get<ChangeRecord>(*last).Value), 2);
    s.clearRedoStack();
    // The second call finds the list already empty and must change nothing.
    s.clearRedoStack();
    EXPECT_EQ(s.redoCount(), 0u);
    // Connection steps and change records are kept in the same list as two kinds of one variant,
    // so the kind has to be known before std::get is used.
    s.appendConnectionStep(settings::UndoModal{});
    EXPECT_TRUE(std::holds_alternative<settings::UndoModal>(*s.takeUndo()));
}

// A list past the limit (connection steps are not bounded) loses its oldest
// entry to a new record but takes no new record while it is still full.
TEST(UndoRedo, AListPastTheLimitDropsOneAndTakesNothingWhileFull)
{
    UndoRedoStacks s;
    // This puts in 17 entries, one past the limit. The new record drops one, which leaves 16 and a
    // list still full, so 42 itself is not added and the newest entry is still a connection step.
    for (std::size_t i = 0; i < UndoRedoStacks::kMaxRecords + 1; ++i)
        s.appendConnectionStep(settings::UndoModal{});
    s.registerUndoRedo(3, 42, "undoNotif");
    EXPECT_EQ(s.undoCount(), UndoRedoStacks::kMaxRecords);
    auto newest = s.takeUndo();
    ASSERT_TRUE(newest);
    EXPECT_TRUE(std::holds_alternative<settings::UndoModal>(*newest));
}

} // namespace

namespace {

TEST(Sounds, NamesAndMuting)
{
    AppServicesDouble appServices;
    AppState app {appServices};
    // Collects what reaches the sound service, so a silent call leaves no entry.
    std::vector<std::string> played;
    appServices.onSound = [&](const std::string& f) { played.push_back(f); };
    // Without options the number in front is 1; with them it is Notification_Sound, as in
    // 3_connection.mp3.
    EXPECT_EQ(soundFileName(app, kConnectionSound), "1_connection.mp3");
    app.OptionObj = settings::OptionsModal::defaults();
    app.OptionObj->Enviormental.Notification_Sound = 3;
    EXPECT_EQ(soundFileName(app, kConnectionSound), "3_connection.mp3");
    playSound(app, "x"); // no restore record: silent
    app.restoreSetting = settings::RestoreModal::fresh({});
    app.restoreSetting->isMute = true;
    playSound(app, "y");
    app.restoreSetting->isMute = false;
    playSound(app, "z");
    // x came without a restore record and y while muted, so z alone arrives.
    EXPECT_EQ(played, std::vector<std::string>{"z"});
    // An empty text passes, as do plain letters and digits. An underscore or a letter outside
    // ASCII does not.
    EXPECT_TRUE(isValid(""));
    EXPECT_TRUE(isValid("Img2024"));
    EXPECT_FALSE(isValid("Img_1"));
    EXPECT_FALSE(isValid("caf\xC3\xA9"));
}

} // namespace
