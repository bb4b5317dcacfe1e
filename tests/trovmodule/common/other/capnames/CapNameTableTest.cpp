/*
 * Checks the compiled list of identifiers and texts, and the table that answers lookups from it. A
 * table starts empty, and fill makes the compiled entries available to find and loadString;
 * filling again changes nothing. find answers null for an unknown identifier, while loadString
 * writes a fixed not-found text and still succeeds. Some tests use the process-wide shared table,
 * which stays filled once a test has filled it, so the empty state is checked on a table of its
 * own.
 */
#include "CapNameTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

std::string text(const CapNameTable& table, uint32_t id)
{
    // True is expected for unknown identifiers too, since the not-found text counts as a
    // successful load. The 256 bytes leave ample room for the longest entry, 51 characters and a
    // NUL.
    std::array<char, 256> buffer{};
    EXPECT_TRUE(table.loadString(id, buffer.data(), buffer.size()));
    return buffer.data();
}

CapNameTable& filledShared()
{
    // Filling before each use lets the tests run alone or in any order, as a repeated fill has no
    // effect.
    CapNameTable::shared().fill();
    return CapNameTable::shared();
}

TEST(CapNameTable, CompiledEntriesAreAscendingAndCountedPerRange)
{
    auto entries = CapNameTable::entries();
    ASSERT_EQ(entries.size(), 1849u);
    EXPECT_EQ(entries.front().id, 1001u);
    EXPECT_EQ(entries.back().id, 29528u);
    std::size_t low = 0, middle = 0, high = 0;
    std::set<std::string> distinct;
    std::map<std::string, int> uses;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CapName& e = entries[i];
        if (i > 0) {
            // Strictly less, so this rules out duplicate identifiers as well as disorder.
            EXPECT_LT(entries[i - 1].id, e.id) << "at " << i;
        }
        (e.id < 19000 ? low : e.id < 24000 ? middle : high) += 1;
        const std::string t = e.text;
        EXPECT_GE(t.size(), 1u) << e.id;
        EXPECT_LE(t.size(), 51u) << e.id;
        for (char c : t) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << e.id;
        }
        distinct.insert(t);
        ++uses[t];
    }
    EXPECT_EQ(low, 593u);
    EXPECT_EQ(middle, 677u);
    EXPECT_EQ(high, 579u);
    // Texts may repeat while identifiers may not: 1849 entries share 1359 texts, so a text cannot
    // be used to find its identifier.
    EXPECT_EQ(distinct.size(), 1359u);
    EXPECT_EQ(uses["Auto"], 14);
    EXPECT_EQ(uses[" "], 2);
    // 13333 carries the later of its two names only.
    EXPECT_EQ(uses.count("Wide(C1)"), 0u);
}

// Each f-number block names its value at a fixed offset: base plus ten times
// the f-number cut to a whole number.
TEST(CapNameTable, FNumberBlocksMatchTheirIdentifiers)
{
    struct Block {
        uint32_t first, last, base;
    };
    int checked = 0;
    for (const Block& b : {Block{21000, 21950, 21000}, Block{24300, 25250, 24300}}) {
        for (const CapName& e : CapNameTable::entries()) {
            // 21901 to 21904 lie inside the first block but do not follow the rule; 21901, for
            // one, is "--" and has no number to read.
            if (e.id < b.first || e.id > b.last || (e.id >= 21901 && e.id <= 21904)) {
                continue;
            }
            const double fNumber = std::strtod(e.text, nullptr);
            // For 21008, "0.85" gives 8.5, cut to 8, which is 21008 - 21000. The small addition
            // keeps a product that lands just under a whole number, such as 275.999... for "27.6",
            // from being cut to 275 instead of 276.
            EXPECT_EQ(static_cast<uint32_t>(fNumber * 10 + 1e-6), e.id - b.base) << e.id << " " << e.text;
            ++checked;
        }
    }
    // Without this total a block that matched no entries would pass unnoticed.
    EXPECT_EQ(checked, 81 + 77);
}

TEST(CapNameTable, EmptyUntilFilledAndRepeatFillChangesNothing)
{
    // A separate table, because the shared one may already have been filled by another test.
    CapNameTable table;
    EXPECT_EQ(table.size(), 0u);
    for (uint32_t id : {1001u, 13333u, 29528u, 0u}) {
        EXPECT_EQ(table.find(id), nullptr);
        EXPECT_EQ(text(table, id), kResourceStringNotFound);
    }
    table.fill();
    ASSERT_EQ(table.size(), 1849u);
    std::map<uint32_t, const char*> before;
    for (const CapName& e : CapNameTable::entries()) {
        before[e.id] = table.find(e.id);
        // Both sides are char pointers, so this compares addresses: the table hands out the
        // compiled text itself, not a copy. The loop after the second fill relies on the same
        // comparison to show that pointers given out earlier stay current.
        ASSERT_EQ(before[e.id], e.text);
    }
    table.fill();
    EXPECT_EQ(table.size(), 1849u);
    for (const CapName& e : CapNameTable::entries()) {
        EXPECT_EQ(table.find(e.id), before[e.id]);
    }
}

TEST(CapNameTable, SampledTextsFromEachRange)
{
    struct Case {
        uint32_t id;
        const char* text;
    };
    const Case cases[] = {
        {1001, "Async Rate"},
        {1002, "Progress Proc"},
        {1048, "Battery Level"},
        {1059, "Total Bytes"},
        {10100, "Module Mode"},
        {11000, "Flash Status"},
        {12300, "Sensitivity"},
        {12301, " "},
        {12401, "Auto"},
        {12413, "Color Temperature"},
        {12416, "Preset 6"},
        {12418, "Natural"},
        {13333, "Wide(C2)"},
        {14700, "Exchange functions for Front and Rear Command Dials"},
        {16802, " "},
        {18701, "I  (sRGB)"},
        {18801, "L(6016*4016)"},
        {18986, "S(2000*2000)"},
        {19000, "Compress RAW data"},
        {19731, " 3F  1"},
        {19961, "Shoot count "},
        {20202, "Bulb"},
        {20212, "Time"},
        {21008, "0.85"},
        {21028, "2.8"},
        {21276, "27.6"},
        {21901, "--"},
        {21950, "95"},
        {22320, "Zoom Rate On Palyback"},
        {22580, "Compress RAW  Bit Mode"},
        {23010, "Internal Flash Commander Channel "},
        {23994, "Both Blinking"},
        {24000, "WBTune Color Temp Ex"},
        {24340, "4.0"},
        {25250, "95"},
        {25380, "Exposure Delay Ex"},
        {25454, "1  sec"},
        {25616, "NightPortrait "},
        {25953, "Choose Exposure Time and Aperture by 1 EV"},
        {26260, "Movie WB Tune Incandesent"},
        {27724, "Depth Tracking Captuer Area"},
        {28750, "ExposureCompFlashUsed"},
        {29405, "Wide area AF(C2)"},
        {29528, "MovieFocusPointLock"},
    };
    const CapNameTable& table = filledShared();
    for (const Case& c : cases) {
        // The left side is a std::string, so here the characters are compared, including the
        // leading, trailing and double spaces that belong to the texts.
        EXPECT_EQ(text(table, c.id), c.text) << c.id;
    }
}

TEST(CapNameTable, IdentifiersWithoutEntryAreNotFound)
{
    // Includes the direct neighbours of the first and last entries, 1000 and 29529, the extreme
    // values, and gaps between entries.
    const uint32_t missing[] = {0,     1000,  1010,  1018,  1020,  1025,  1038,  1039,  1046,
                                1047,  1060,  10000, 11300, 12386, 18913, 18966, 18999, 19601,
                                20204, 21001, 21007, 22731, 22784, 24001, 24049, 24131, 24235,
                                27715, 28999, 29529, 0xFFFFFFFF};
    const CapNameTable& table = filledShared();
    for (uint32_t id : missing) {
        EXPECT_EQ(table.find(id), nullptr) << id;
        EXPECT_EQ(text(table, id), kResourceStringNotFound) << id;
    }
    EXPECT_EQ(table.size(), 1849u);
}

// How many bytes a lookup wrote: the buffer starts filled with a marker.
struct Written {
    bool result;
    // Counts the terminating NUL, so a complete text of 51 characters gives 52.
    std::size_t bytes;
    std::string text;
};

Written load(uint32_t id, uint32_t size)
{
    // Larger than the biggest size passed, 256, so that writing past the size shows up in the
    // count instead of leaving the buffer.
    std::array<char, 300> buffer;
    buffer.fill('\x7F');
    Written w{};
    w.result = filledShared().loadString(id, buffer.data(), size);
    // Stops at the first marker byte. This works because 0x7F does not occur in a text, which the
    // check of the compiled entries ensures.
    while (w.bytes < buffer.size() && buffer[w.bytes] != '\x7F') {
        ++w.bytes;
    }
    // The length is limited to the bytes written, so a call that wrote nothing yields an empty
    // text and not a run of markers.
    w.text.assign(buffer.data(), strnlen(buffer.data(), w.bytes));
    return w;
}

TEST(CapNameTable, LoadStringWritesTextAndNulWithinSize)
{
    struct Case {
        uint32_t id;
        uint32_t size;
        bool result;
        std::size_t bytes;
        const char* text;
    };
    // Entry 14700 marks the border: size 52 holds its 51 characters and the NUL, while size 51
    // loses the final "s". Size 1 has room for the NUL alone and still succeeds; size 0 cannot
    // hold even that and fails without writing.
    const Case cases[] = {
        {12301, 256, true, 2, " "},
        {14701, 256, true, 52, "Exchange functions for Front and Rear Command Dials"},
        {14700, 52, true, 52, "Exchange functions for Front and Rear Command Dials"},
        {29529, 256, true, 26, "Resource String not found"},
        {21028, 8, true, 4, "2.8"},
        // Too small: shortened, still terminated, nothing past size.
        {29529, 8, true, 8, "Resourc"},
        {14700, 51, true, 51, "Exchange functions for Front and Rear Command Dial"},
        {1001, 1, true, 1, ""},
        {1001, 0, false, 0, ""},
    };
    for (const Case& c : cases) {
        Written w = load(c.id, c.size);
        EXPECT_EQ(w.result, c.result) << c.id << "/" << c.size;
        EXPECT_EQ(w.bytes, c.bytes) << c.id << "/" << c.size;
        EXPECT_EQ(w.text, c.text) << c.id << "/" << c.size;
    }
    // A null buffer is refused even though the identifier exists and the size is large enough.
    EXPECT_FALSE(filledShared().loadString(1001, nullptr, 256));
}

} // namespace
