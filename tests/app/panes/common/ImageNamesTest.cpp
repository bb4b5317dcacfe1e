// Every image that the application's code names has its row in the image
// table (and so a drawing), including the names the pane rules build.
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/panes/shutter/ShutterPaneRules.h"

#include "platform/uitypes/ImageNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using platform::ui::ImageTable;

namespace {

fs::path sourceDir()
{
    const char* s = std::getenv("SOLVANE_SOURCE_DIR");
    return s ? fs::path(s) : fs::path();
}

// String literals of the image families the screens use, and the palette's pattern images.
std::set<std::string> imageNamesInCode()
{
    const std::regex literal("\"((?:Icon_|icon_|icon-|menuBarIcon_|LV_|LVOFF|rec_icon|movieshutter|AF-ON_|sound_|"
                             "mute_sound_|buttonbtn_|headerDisclosure_|Disclosure_|Disclosure |photoSelection_|movieSelection_|"
                             "statusicon_|LevelIndicator_|LiveView_)[A-Za-z0-9_#.-]*)\"");
    const std::regex pattern("(?:^|\\n)PATTERN\\(\\w+, \"([^\"]+)\"\\)");
    std::set<std::string> names;
    const auto scan = [&](const fs::path& file) {
        std::ifstream in(file);
        const std::string s {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const auto* re : {&literal, &pattern})
            for (std::sregex_iterator it(s.begin(), s.end(), *re), end; it != end; ++it)
                names.insert((*it)[1]);
    };
    const std::set<fs::path> sources {".cpp", ".h", ".def"};
    for (const char* folder : {"app"})
        if (fs::exists(sourceDir() / folder))
            for (const auto& entry : fs::recursive_directory_iterator(sourceDir() / folder))
                if (entry.is_regular_file() && sources.count(entry.path().extension()))
                    scan(entry.path());
    return names;
}

} // namespace

TEST(ImageNames, EveryImageTheCodeNamesIsDrawn)
{
    const ImageTable store(sourceDir() / "resources" / "images");
    const auto names = imageNamesInCode();
    ASSERT_GT(names.size(), 40u); // the scan found the code
    for (const auto& name : names) {
        // A name the code completes at run time ("icon_Battery_" + level) is checked below.
        if (name.back() == '_')
            continue;
        EXPECT_TRUE(store.contains(name)) << "\"" << name << "\" has no row in resources/images/images.table";
    }
}

TEST(ImageNames, BuiltNamesAreDrawn)
{
    const ImageTable store(sourceDir() / "resources" / "images");
    solvane::bridge::DeviceDetails d;
    for (std::int32_t level = -2; level <= 101; ++level) {
        d.release().batteryLevelValue = level;
        const auto look = solvane::panes::batteryLook(&d);
        EXPECT_TRUE(store.contains(look.image)) << level << ": " << look.image;
    }
    for (std::int32_t slot = -1; slot <= 9; ++slot)
        EXPECT_TRUE(store.contains(solvane::panes::slotIconName(slot))) << slot;
}
