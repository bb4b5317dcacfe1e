// Every localisation key that the application's code names has an English
// text in the shipped language file, and the file follows its own rules.
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"
#include "platform/plist/PlistValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path sourceDir()
{
    const char* s = std::getenv("SOLVANE_SOURCE_DIR");
    return s ? fs::path(s) : fs::path();
}

// IDS_ keys written in the code of the application (Textpane has tables of its own).
std::set<std::string> keysUsedInCode()
{
    std::set<std::string> keys;
    const std::regex key("\"(IDS_[A-Za-z0-9_]+)\"");
    for (const char* folder : {"app"}) {
        const fs::path root = sourceDir() / folder;
        if (!fs::exists(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".def"))
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), key), end; it != end; ++it)
                keys.insert((*it)[1]);
        }
    }
    return keys;
}

fs::path stagedResources()
{
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    return stage ? fs::path(stage) / "share" / "solvane" : fs::path();
}

} // namespace

TEST(LanguageKeys, EveryKeyTheCodeUsesHasAText)
{
    const fs::path resources = stagedResources();
    ASSERT_GT(QM5LoadStrings("EN", "SolvaneLang.nlf", &resources), 1);
    const auto keys = keysUsedInCode();
    ASSERT_GT(keys.size(), 250u); // the scan found the tables
    for (const auto& key : keys) {
        const char* text = QM5GetLocalizedString(key.c_str());
        EXPECT_NE(text, nullptr) << key << " has no text in SolvaneLang.nlf";
        if (text) {
            EXPECT_NE(std::string(text), "") << key;
            EXPECT_TRUE(platform::plist::isUtf8Text(text)) << key;
        }
    }
}

TEST(LanguageKeys, DatePatternsAreValidFormatterInputOnceReplaced)
{
    const fs::path resources = stagedResources();
    ASSERT_GT(QM5LoadStrings("EN", "SolvaneLang.nlf", &resources), 1);
    // After "m" becomes "M" (dates) and "h" becomes "H" (times) a pattern may
    // hold only the fields the naming rule formats and separators.
    const std::regex date("^(yyyy|yy|MM|dd)([-_]?(yyyy|yy|MM|dd))*$");
    const std::regex time("^(HH|mm|ss)([-_]?(HH|mm|ss))*$");
    for (const auto& [key, value] : QM5String::gMapLocalizedStrings) {
        if (key.rfind("IDS_OPTIONWINDOW_DATE_FORMAT_", 0) != 0)
            continue;
        std::string pattern = value;
        const bool isTime = key.find("_hh") != std::string::npos;
        for (char& c : pattern) {
            if (!isTime && c == 'm')
                c = 'M';
            if (isTime && c == 'h')
                c = 'H';
        }
        EXPECT_TRUE(std::regex_match(pattern, isTime ? time : date)) << key << " = " << value;
    }
}
