#include "app/panes/common/GlobalEventMonitor.h"

#include <gtest/gtest.h>

using namespace solvane::panes;
using namespace solvane::settings;

namespace {

template <class R>
R record(std::int64_t on, const char* key, bool cmd, bool shift = false, bool ctrl = false, bool alt = false)
{
    R r;
    r.*R::kSwitch = on;
    r.alt_range = key;
    r.cmd_check = cmd ? 1 : 0;
    r.shift_check = shift ? 1 : 0;
    r.ctrl_check = ctrl ? 1 : 0;
    r.alt_check = alt ? 1 : 0;
    return r;
}

} // namespace

TEST(GlobalEventMonitor, ShortcutsTakeMenuDefaults)
{
    // Without options every item keeps its default.
    auto items = GlobalEventMonitor::checkMenuItemShortcutkeys(std::nullopt);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i], kMenuKeyItems[i].defaultKey) << kMenuKeyItems[i].name;

    ShortcutKeyModal keys;
    keys.Photography = record<PhotographyModal>(1, "S", true);          // Command-S: the save item's
    keys.AF = record<AFModal>(1, "Z", true, true);                      // Shift-Command-Z: redo's
    keys.Video = record<VideoModal>(0, "Q", true);                      // switched off: quit keeps its key
    items = GlobalEventMonitor::checkMenuItemShortcutkeys(keys);
    EXPECT_EQ(items[1], KeyEquivalent {});
    EXPECT_EQ(items[5], KeyEquivalent {});
    EXPECT_EQ(items[4], (KeyEquivalent {"z", kCommand})); // undo differs by Shift
    EXPECT_EQ(items[8], (KeyEquivalent {"q", kCommand}));

    // The shooting items give up their equivalents, switched on or off: the
    // combinations act through the hot keys alone.
    for (const auto& item : GlobalEventMonitor::shortcutKeyDown(keys))
        EXPECT_EQ(item, KeyEquivalent {});

    keys.Photography = record<PhotographyModal>(2, "S", true); // only exactly 1 counts as on
    EXPECT_EQ(GlobalEventMonitor::checkMenuItemShortcutkeys(keys)[1], (KeyEquivalent {"s", kCommand}));
}

// Menus, application shortcuts and system-wide keys share one mapping, so the
// combination a menu shows is the one that works.
TEST(GlobalEventMonitor, ModifiersHaveOnePortableSpelling)
{
    const struct {
        unsigned modifiers;
        const char* text;
    } cases[] = {
        {0, ""},
        {kCommand, "Ctrl+"},
        {kControl, "Meta+"},
        {kCommand | kShift, "Ctrl+Shift+"},
        {kControl | kCommand | kOption | kShift, "Meta+Ctrl+Alt+Shift+"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(portableModifierText(c.modifiers), c.text) << c.modifiers;
}
