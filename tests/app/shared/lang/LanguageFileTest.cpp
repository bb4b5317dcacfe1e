/*
 * Writes small language files, loads them and checks what the lookups then return, from the
 * parsing of single lines to the titles of whole menus. The string table belongs to the process,
 * so a test sees what the last load left and has to load its own file first. The language key is
 * likewise kept for the process, which is why its test starts with a reset.
 */
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"

#include "platform/plist/PlistFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path testFolder()
{
    const char* tmp = std::getenv("SOLVANE_TEST_TMP");
    fs::path folder = fs::path(tmp ? tmp : "/tmp") / "lang";
    fs::create_directories(folder);
    return folder;
}

int load(const std::string& content, const char* language = "EN", const char* region = nullptr)
{
    const fs::path folder = testFolder();
    // The stream is a temporary that is flushed and closed at the end of this statement, before
    // the loader opens the file. Binary mode keeps the carriage returns of the test texts as
    // written.
    std::ofstream(folder / "t.nlf", std::ios::binary) << content;
    return QM5LoadStrings(language, region, "t.nlf", &folder);
}

std::string text(const char* key)
{
    const char* v = QM5GetLocalizedString(key);
    // A null answer becomes a marker, so a key that is absent stays distinct from one stored with
    // an empty text.
    return v ? std::string(v) : std::string("<none>");
}

} // namespace

TEST(LanguageFile, EntryLinesAsATable)
{
    struct Case {
        const char* line;
        const char* key;
        const char* expected; // "<none>": not stored under `key`
    };
    // The texts pass through C++ escaping first: `\\n` here is a backslash and an n in the file.
    // Inside quotes the loader turns that pair into a line break; without quotes it stays two
    // characters.
    const Case cases[] = {
        {"IDS_A=\"one\\ntwo\"", "IDS_A", "one\ntwo"},
        {"IDS_A=\"a\\\\\\\\b\"", "IDS_A", "a\\b"},          // four backslashes become one
        {"IDS_A=\"a\\\\nb\"", "IDS_A", "a\\\nb"},           // two backslashes and n
        {"IDS_A=a\\nb", "IDS_A", "a\\nb"},                  // unquoted: literal
        {"IDS_A=\"say \"hi\" now\"", "IDS_A", "say \"hi\" now"},
        {"IDS_A=  \"rest of line", "IDS_A", "rest of line"},
        {"IDS_A=", "IDS_A", ""},
        {"IDS_A==x", "IDS_A", "=x"},
        {"ABC=x", "ABC", "<none>"},                          // key of three characters
        {"ABCD=x", "ABCD", "x"},
        {"IDS_A =x", "IDS_A", "<none>"},                     // the space belongs to the key
        {"IDS_A =x", "IDS_A ", "x"},
        {"# IDS_A comment", "# IDS_A comment", "<none>"},
        {"IDS_A=\"crlf\"\r", "IDS_A", "crlf"},
        {"IDS_A=x\ry", "IDS_A", "x\ry"},                     // an inner carriage return stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_GT(load(std::string("HVLANG=en\n") + c.line + "\n"), 0);
        EXPECT_EQ(text(c.key), c.expected);
    }
}

TEST(LanguageFile, SectionsAndHeaders)
{
    const std::string file = "HVLANG=en\r\nIDS_X=\"english\"\nIDS_X=\"second\"\nHVLANG=jp\nIDS_X=\"japanese\"\nIDS_J=j\n";
    // The first of two equal keys wins, and the repeat is not counted: HVLANG and the first IDS_X
    // make 2, although the section has three lines.
    EXPECT_EQ(load(file, "en"), 2); // HVLANG and IDS_X
    EXPECT_EQ(text("IDS_X"), "english");
    EXPECT_EQ(text("IDS_J"), "<none>");
    EXPECT_EQ(load(file, "JP"), 3);
    EXPECT_EQ(text("IDS_X"), "japanese");
    // A missing language loads the first section, its header as written.
    load(file, "KR");
    EXPECT_EQ(text("HVLANG"), "en");
    // A trailing space makes another name.
    load("HVLANG=JP\nIDS_X=jp\nHVLANG=en \nIDS_X=en\n", "EN");
    EXPECT_EQ(text("IDS_X"), "jp");
    // No header at all: nothing is loaded.
    EXPECT_EQ(load("IDS_X=x\n"), 0);
    // The load before left IDS_X as "jp", so its absence shows that a file without a header
    // empties the table, unlike the failures tested further down.
    EXPECT_EQ(text("IDS_X"), "<none>");
}

TEST(LanguageFile, RegionBlocks)
{
    const std::string file = "HVLANG=en\nIDS_TOP=top\nHVREGION=US\nIDS_R=us\nHVREGION=GB\nIDS_R=gb\nIDS_G=g\nHVLANG=jp\n";
    // The region is matched without regard to case, and its block ends at the next HVLANG line.
    // Entries above the first region header are left out.
    load(file, "en", "gb");
    EXPECT_EQ(text("IDS_R"), "gb");
    EXPECT_EQ(text("IDS_TOP"), "<none>");
    EXPECT_EQ(text("HVREGION"), "GB"); // the matching header is itself an entry
    // This load takes the entries above the region headers too. The US block comes before the GB
    // one, so its IDS_R and HVREGION are the values that stand.
    load(file, "en", "");
    EXPECT_EQ(text("IDS_TOP"), "top");
    EXPECT_EQ(text("IDS_R"), "us");
    EXPECT_EQ(text("HVREGION"), "US");
}

TEST(LanguageFile, FailuresKeepTheTable)
{
    load("HVLANG=en\nIDS_KEEP=kept\n");
    const fs::path folder = testFolder();
    EXPECT_EQ(QM5LoadStrings("EN", "absent.nlf", &folder), 0);
    EXPECT_EQ(QM5LoadStrings(nullptr, "t.nlf", &folder), 0);
    EXPECT_EQ(QM5LoadStrings("EN", nullptr, &folder), 0);
    // The folder name alone has 1100 characters, and the path is refused with 0 just as an absent
    // file is.
    const fs::path tooLong = folder / std::string(1100, 'a');
    EXPECT_EQ(QM5LoadStrings("EN", "t.nlf", &tooLong), 0);
    EXPECT_EQ(text("IDS_KEEP"), "kept");
}

TEST(LanguageFile, LookupsFallBackToTheKey)
{
    // The byte C3 opens a two-byte UTF-8 sequence, but 28 cannot continue one, so IDS_BAD is
    // malformed; C3 A9 in IDS_OK is a complete character.
    load("HVLANG=en\nIDS_EMPTY=\nIDS_BAD=\"\xC3\x28\"\nIDS_OK=\"caf\xC3\xA9\"\n");
    EXPECT_EQ(HvLocalizedString("IDS_MISSING"), "IDS_MISSING");
    EXPECT_EQ(QM5GetLocalizedString("IDS_MISSING"), nullptr);
    EXPECT_EQ(HvLocalizedString("IDS_EMPTY"), "");
    EXPECT_EQ(HvLocalizedString("IDS_BAD"), "IDS_BAD"); // not UTF-8
    EXPECT_EQ(HvLocalizedString2("IDS_OK", "comment"), "caf\xC3\xA9");
    EXPECT_EQ(QM5GetLocalizedStringMac("IDS_MISSING"), "IDS_MISSING");
}

TEST(LanguageFile, LanguageKeyFromTheLocalPreferences)
{
    ResetQM5LanguageKeyForTesting();
    // XDG_CONFIG_DIRS points at the test's own folder (the test wrapper sets it).
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    // The whole variable is used as one folder below, so it must hold a single path and not a
    // list.
    ASSERT_NE(dirs, nullptr);
    EXPECT_STREQ(GetQM5LanguageKey(), "");
    platform::plist::Dictionary d;
    const fs::path file = fs::path(dirs) / "Halvo" / "com.halvo.Solvane.plist";
    // A key of more UTF-8 bytes than UTF-16 units does not fit the key's text:
    // none, and the next call reads the file again.
    d.set("language", platform::plist::Value(std::string("J\xC3\xA9")));
    // The value has three UTF-8 bytes (4A C3 A9) but two UTF-16 units, the case described above.
    ASSERT_TRUE(platform::plist::writeXmlFile(file.string(), platform::plist::Value(d), 0644).written);
    EXPECT_STREQ(GetQM5LanguageKey(), "");
    d.set("language", platform::plist::Value(std::string("JP")));
    ASSERT_TRUE(platform::plist::writeXmlFile(file.string(), platform::plist::Value(d), 0644).written);
    EXPECT_STREQ(GetQM5LanguageKey(), "JP");
    fs::remove(file);
    EXPECT_STREQ(GetQM5LanguageKey(), "JP"); // kept for the process
}

#include "app/shared/lang/MenuLocalization.h"

#include <QApplication>

TEST(LanguageFile, MenusAreRetitledSubmenusFirst)
{
    // QApplication keeps references to argc and argv, so both must outlive it. It must also exist
    // before the first menu, and as the menus are declared later they are destroyed before it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    load("HVLANG=en\nIDS_MENU_FILE=\"File\"\nIDS_MENU_OPEN=\"Open...\"\nIDS_MENU_RECENT=\"Recent\"\nIDS_MENU_CLEAR=\"Clear\"\n");
    QMenu file("IDS_MENU_FILE");
    QAction* open = file.addAction("IDS_MENU_OPEN");
    QMenu* recent = file.addMenu("IDS_MENU_RECENT");
    QAction* clear = recent->addAction("IDS_MENU_CLEAR");
    QAction* plain = file.addAction("Not a key");
    EXPECT_EQ(localizeItem(file), 0);
    EXPECT_EQ(file.title().toStdString(), "File");
    EXPECT_EQ(open->text().toStdString(), "Open...");
    EXPECT_EQ(recent->title().toStdString(), "Recent");
    EXPECT_EQ(recent->menuAction()->text().toStdString(), "Recent");
    EXPECT_EQ(clear->text().toStdString(), "Clear");
    EXPECT_EQ(plain->text().toStdString(), "Not a key");
    // An item with a submenu localizes the submenu and leaves its own title.
    QMenu other("IDS_MENU_FILE");
    QMenu* sub = other.addMenu("IDS_MENU_RECENT");
    sub->addAction("IDS_MENU_CLEAR");
    // The item now carries a key that has a text, while the check below looks inside its submenu.
    sub->menuAction()->setText("IDS_MENU_OPEN");
    EXPECT_EQ(localizeItem(*sub->menuAction()), 0);
    EXPECT_EQ(sub->actions().front()->text().toStdString(), "Clear");
}
