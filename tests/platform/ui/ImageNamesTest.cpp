// The image table's names without any toolkit: its lines, and the table a
// folder holds.
#include "platform/uitypes/ImageNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using platform::ui::ImageTable;

TEST(ImageTable, LinesAsATable)
{
    struct Case {
        const char* line;
        bool ok;
        const char* name;
        const char* drawing;
        double scale;
    };
    const Case cases[] = {
        {"a  b", true, "a", "b", 1},
        {"a b x=1 scale=1.5", true, "a", "b", 1.5},
        {"backgroundframe_bg#333333_#060606 tile", true, "backgroundframe_bg#333333_#060606", "tile", 1},
        {"# comment", false, "", "", 0},
        {"", false, "", "", 0},
        {"only-a-name", false, "", "", 0},
        {"a ../b", false, "", "", 0},
        {"a b novalue", false, "", "", 0},
        {"a b scale=0", false, "", "", 0},
        {"a b scale=x", false, "", "", 0},
        // Names with spaces, as the live view's collapse button asks for them.
        {"\"Disclosure On\"   disclosure angle=0", true, "Disclosure On", "disclosure", 1},
        {"\"\" disclosure", false, "", "", 0},
        {"\"Disclosure Reveal\"", false, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ImageTable::Entry e;
        ASSERT_EQ(ImageTable::parseLine(c.line, e), c.ok);
        if (c.ok) {
            EXPECT_EQ(e.name, c.name);
            EXPECT_EQ(e.drawing, c.drawing);
            EXPECT_EQ(e.scale, c.scale);
        }
    }
}

TEST(ImageTable, AFolderTableKeepsTheFirstRowOfANameAndSkipsBrokenLines)
{
    const char* tmp = std::getenv("SOLVANE_TEST_TMP");
    const auto folder = std::filesystem::path(tmp ? tmp : "/tmp") / "image-table-test";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "images.table") << "# images\n"
                                              "dot dot fill=#000\n"
                                              "broken ../outside\n"
                                              "dot other\n"
                                              "\"Disclosure On\" disclosure angle=0 scale=1.5\n";
    const ImageTable table(folder);
    ASSERT_EQ(table.entries().size(), 2u);
    ASSERT_TRUE(table.contains("dot"));
    EXPECT_EQ(table.find("dot")->drawing, "dot");
    EXPECT_EQ(table.find("dot")->parameters.at("fill"), "#000");
    ASSERT_TRUE(table.contains("Disclosure On"));
    EXPECT_EQ(table.find("Disclosure On")->scale, 1.5);
    EXPECT_FALSE(table.contains("broken"));
    EXPECT_FALSE(table.contains("Disclosure"));
    EXPECT_TRUE(ImageTable(folder / "none").entries().empty());
    std::filesystem::remove_all(folder);
}
