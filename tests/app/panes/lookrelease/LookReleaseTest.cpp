#include "ShakeDamping.h"

#include <gtest/gtest.h>

using namespace solvane::settingpane;

namespace {

TEST(ShakeDamping, RowTitlesByExactName)
{
    const auto text = [](std::string_view key) { return "T:" + std::string(key); };
    struct Case {
        const char* name;
        std::string title;
    };
    const Case cases[] = {
        {"OFF", "   T:IDS_SHAKE_DAMPINGVC_OFF"},
        {"SPT_Sports", "   T:IDS_SHAKE_DAMPINGVC_SPTSPORTS"},
        // Both carry the SPT mark; neither matches the other.
        {"Same as still image (SPT)", "   T:IDS_SHAKE_DAMPINGVC_SPT"},
        {"SPT", ""},
        {"off", ""},
        {"Unknown", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shakeDampingRowTitle(c.name, text), c.title) << c.name;
    EXPECT_EQ(shakeDampingDialogTitleKey(true), "IDS_SHAKE_DAMPINGVC_TITLE_VIDEO");
    EXPECT_EQ(shakeDampingDialogTitleKey(false), "IDS_SHAKE_DAMPINGVC_TITLE");
}

} // namespace
