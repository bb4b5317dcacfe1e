/*
 * Checks that two switched-on shortcuts may not share one key combination. A template builds a
 * record of whichever kind is needed, and valid puts the set into fresh options and asks
 * isValidShortCutKey. The pairs tried are release with AF, release with video and AF with video,
 * where release is the Photography record. Values are compared as stored, so an absent one differs
 * from 0 or from an empty text.
 */
#include "app/utilities/Utilities.h"

#include <gtest/gtest.h>

using solvane::settings::AFModal;
using solvane::settings::OptionsModal;
using solvane::settings::PhotographyModal;
using solvane::settings::ShortcutKeyModal;
using solvane::settings::VideoModal;
using solvane::utilities::Utilities;

namespace {

using Opt = std::optional<std::int64_t>;

// kSwitch points to the member that switches the record on, so the template need not know its
// name, such as video_check in VideoModal. ctrl and alt default to 0 and so stay equal between
// records.
template <class Record>
Record record(Opt check, Opt cmd, Opt shift, std::optional<std::string> key, Opt ctrl = 0, Opt alt = 0)
{
    Record r;
    r.*Record::kSwitch = check;
    r.cmd_check = cmd;
    r.shift_check = shift;
    r.ctrl_check = ctrl;
    r.alt_check = alt;
    r.alt_range = std::move(key);
    return r;
}

bool valid(std::optional<ShortcutKeyModal> keys)
{
    OptionsModal options;
    options.Enviormental.ShortcutKey = std::move(keys);
    return Utilities::isValidShortCutKey(options);
}

TEST(ShortcutKeyCheck, DuplicateCombinationsOfSwitchedOnShortcuts)
{
    const auto photo = record<PhotographyModal>(1, 1, 0, "1");
    struct Case {
        const char* name;
        AFModal af;
        std::optional<VideoModal> video;
        bool valid;
    };
    // A clash needs both switches at exactly 1, equal modifiers and an equal key. Where video
    // equals release, AF has Shift 1, so the clash can come from that one pair alone.
    const Case cases[] = {
        {"same as release", record<AFModal>(1, 1, 0, "1"), std::nullopt, false},
        {"AF switched off", record<AFModal>(0, 1, 0, "1"), std::nullopt, true},
        {"AF switch absent", record<AFModal>(std::nullopt, 1, 0, "1"), std::nullopt, true},
        {"AF switch 2 counts as off", record<AFModal>(2, 1, 0, "1"), std::nullopt, true},
        {"differs in Shift", record<AFModal>(1, 1, 1, "1"), std::nullopt, true},
        {"Shift 0 against absent", record<AFModal>(1, 1, std::nullopt, "1"), std::nullopt, true},
        {"modifier 2 against 1", record<AFModal>(1, 2, 0, "1"), std::nullopt, true},
        {"key differs in case", record<AFModal>(1, 1, 0, "A"), record<VideoModal>(1, 1, 0, "a"), true},
        {"empty key against absent", record<AFModal>(1, 1, 0, ""), record<VideoModal>(1, 1, 0, std::nullopt), true},
        {"video equals release", record<AFModal>(1, 1, 1, "1"), record<VideoModal>(1, 1, 0, "1"), false},
        {"AF equals video", record<AFModal>(1, 1, 0, "2"), record<VideoModal>(1, 1, 0, "2"), false},
        {"video off equals release", record<AFModal>(1, 1, 1, "1"), record<VideoModal>(0, 1, 0, "1"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShortcutKeyModal keys;
        keys.Photography = photo;
        keys.AF = c.af;
        keys.Video = c.video;
        EXPECT_EQ(valid(keys), c.valid);
    }
}

TEST(ShortcutKeyCheck, DefaultsMissingRecordsAndKeylessShortcuts)
{
    EXPECT_TRUE(valid(ShortcutKeyModal::defaults()));
    // With no shortcut record at all, or an empty one, there is no pair to compare, and that
    // counts as valid.
    EXPECT_TRUE(valid(std::nullopt));
    EXPECT_TRUE(valid(ShortcutKeyModal {}));

    // Both without a key and with equal modifiers: a clash all the same.
    ShortcutKeyModal keyless;
    // Two empty optionals compare equal, so a key missing on both sides counts as the same key.
    keyless.AF = record<AFModal>(1, 1, 0, std::nullopt);
    keyless.Video = record<VideoModal>(1, 1, 0, std::nullopt);
    EXPECT_FALSE(valid(keyless));
    // Only one switched on: never compared.
    keyless.Video->video_check = 0;
    // The three records now have equal modifiers and no key, but AF is the only one switched on.
    keyless.Photography = record<PhotographyModal>(0, 1, 0, std::nullopt);
    EXPECT_TRUE(valid(keyless));
}

} // namespace
