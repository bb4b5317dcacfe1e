#include "FocusDialogs.h"

#include <gtest/gtest.h>

using namespace solvane::settingpane;

namespace {

TEST(FocusMode, NameKeysAndTitleBySide)
{
    struct Case {
        const char* name;
        std::string_view key;
    };
    const Case cases[] = {
        {"AF-A", "IDS_FOCUSMODEVC_A_"}, // the one key with a trailing underscore
        {"AF-S", "IDS_FOCUSMODEVC_S"},
        {"MF-F", "IDS_FOCUSMODEVC_TITLE_MF_F"},
        {"Unknown", ""},
        {"--", ""},
        {"af-s", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(focusModeTitleKey(c.name), c.key) << c.name;
    EXPECT_EQ(focusModeDialogTitleKey(false), "IDS_FOCUSMODEVC_TITLE_STILL");
    EXPECT_EQ(focusModeDialogTitleKey(true), "IDS_FOCUSMODEVC_TITLE_MOVIE");
}

} // namespace
