// The aperture dialog's row and texts.
#include "app/panes/shutteraperture/Aperture.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::shutteraperture;
using bridge::DeviceDetails;

TEST(Aperture, TheRowNamesTheSettingItsCapabilitiesAndLeavesCountingToTheBridge)
{
    const auto& row = apertureDialog();
    EXPECT_EQ(row.className, "ApertureVC");
    // The same number heads the dialog's camera writes, as in "enum 2=5", and marks its undo
    // entries.
    EXPECT_EQ(row.setting, 2);
    EXPECT_EQ(row.photoCapability, 0x8113u);
    EXPECT_EQ(row.movieCapability, 0x8337u);
    EXPECT_EQ(row.undoNotification, "undoApNotif");
    EXPECT_FALSE(row.usage); // the bridge's write counts 11507 itself
}

// The range comes from the list's two ends and the value from the index, so 9 or -1 in a list of
// eight turns only the value into "F-". An empty list loses the range too, and its title is empty.
TEST(Aperture, TextsByTheList)
{
    const bridge::TitleList eight {"2.8", "3.2", "3.5", "4", "4.5", "5", "5.6", "6.3"};
    struct Row {
        bridge::TitleList list;
        std::int32_t index;
        ApertureTexts out;
    } const rows[] = {
        {eight, 4, {"F4.5", "2.8", "6.3", "Aperture (F2.8 - F6.3)"}},
        {eight, 0, {"F2.8", "2.8", "6.3", "Aperture (F2.8 - F6.3)"}},
        {{"5.6"}, 0, {"F5.6", "5.6", "5.6", "Aperture (F5.6 - F5.6)"}},
        {{"--"}, 0, {"F--", "--", "--", "Aperture (F-- - F--)"}},
        {{}, 0, {"F-", "-", "-", ""}},
        {eight, 9, {"F-", "2.8", "6.3", "Aperture (F2.8 - F6.3)"}}, // an index the list lacks
        {eight, -1, {"F-", "2.8", "6.3", "Aperture (F2.8 - F6.3)"}},
    };
    for (const Row& r : rows) {
        DeviceDetails d;
        // Each row gets its own copy of the list in a fresh model, so nothing carries over from
        // the row before.
        d.exposure().apertureSettingsArray = std::make_shared<bridge::TitleList>(r.list);
        d.exposure().apertureSettingCurrentIndex = r.index;
        EXPECT_EQ(apertureTexts(d, "Aperture"), r.out) << r.list.size() << " at " << r.index;
    }
    // A model whose list was never set gives the same value text as an empty list.
    DeviceDetails none;
    EXPECT_EQ(apertureTexts(none, "Aperture").value, "F-");
}
