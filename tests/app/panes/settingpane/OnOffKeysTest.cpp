// The on/off dialogs' buttons take their titles from keys made from the row's
// title key, which no code names: each must have its text in the shipped
// language file, or the button shows the key.
#include "app/panes/settingpane/OnOffDialogs.h"
#include "app/shared/lang/QM5String.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(OnOffKeys, EveryOnOffDialogHasItsTexts)
{
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    const std::filesystem::path resources = std::filesystem::path(stage) / "share" / "solvane";
    ASSERT_GT(QM5LoadStrings("EN", "SolvaneLang.nlf", &resources), 1);
    ASSERT_FALSE(solvane::settingpane::onOffDialogs().empty());
    for (const solvane::settingpane::FrameParameters* p : solvane::settingpane::onOffDialogs()) {
        const auto keys = solvane::settingpane::onOffKeys(*p);
        for (const std::string& key : {std::string(p->titleKey), keys.on, keys.off}) {
            const char* text = QM5GetLocalizedString(key.c_str());
            EXPECT_TRUE(text && *text) << p->className << ": " << key << " has no text in SolvaneLang.nlf";
        }
    }
}

} // namespace
