/*
 * Checks how the program takes its language from the installation's preferences file and its own
 * stored defaults, and how those defaults reach the interface. The fixture tests write the file,
 * run prepareProgramEntry or its language step on a Defaults store, then read back the list, the
 * key and the log. Files and the language key outlast a single call, so they are reset between
 * cases. The closing tests cover process exit and the routing of Qt messages.
 */
#include "../shared/CapturedLog.h"
#include "app/shell/ProgramEntry.h"

#include "app/shared/lang/QM5String.h"

#include "../../platform/ScopedEnv.h"
#include "../../platform/ui/QtTestApp.h"

#include "platform/defaults/Defaults.h"
#include "platform/plist/PlistFile.h"

#include <QLocale>
#include <QToolTip>
#include <QTranslator>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace solvane::shell;
using Languages = std::vector<std::string>;

namespace {

// The installation's preferences file lives under the test's own
// XDG_CONFIG_DIRS (the test wrapper sets it).
fs::path installationPlist()
{
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    return fs::path(dirs ? dirs : "/nonexistent") / "Halvo" / "com.halvo.Solvane.plist";
}

void writeInstallation(const platform::plist::Dictionary& entries)
{
    ASSERT_TRUE(platform::plist::writeXmlFile(installationPlist().string(), platform::plist::Value(entries), 0644).written);
}

// Deletes the files and resets the language key before each test, because these outlive the
// fixture object and would carry one test's result into the next.
class ProgramEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove(installationPlist());
        ResetQM5LanguageKeyForTesting();
        fs::remove(defaultsFile);
    }
    void TearDown() override
    {
        fs::remove(installationPlist());
        ResetQM5LanguageKeyForTesting();
    }
    // Runs the program entry with a log capture around it and returns the language key. Lines are
    // appended to log, not replaced, so a test that compares the log over several runs clears it
    // first.
    std::string prepare(const fs::path& options)
    {
        // What reaches a reader by default: the log's warnings and the system
        // log's lines (which a test's sink gets at info, whatever the threshold).
        CapturedLog captured(solvane::applog::Level::warning);
        const std::string key = prepareProgramEntry(defaults, options);
        // A line at a level beyond info gets a prefix, so it cannot match the bare message a test
        // expects.
        for (const auto& [level, line] : captured.lines)
            log.push_back(level <= solvane::applog::Level::info ? line : "hidden by default: " + line);
        return key;
    }

    // Members are initialised in the order declared: scratch feeds defaultsFile, which feeds
    // defaults, so this order must stay. XDG_CONFIG_HOME has to be set, since a path cannot be
    // built from a null pointer.
    const fs::path scratch = fs::path(std::getenv("XDG_CONFIG_HOME")) / "entry";
    const fs::path defaultsFile = scratch / "defaults.json";
    const fs::path missingOptions = scratch / "options.json";
    platform::Defaults defaults {defaultsFile};
    std::vector<std::string> log;
};

} // namespace

TEST(ProgramEntryTable, EveryInstallationCodeHasItsLanguageAndCaseMatters)
{
    const std::vector<std::pair<std::string, std::string>> rows {{"JP", "ja"}, {"EN", "en"}, {"ES", "es"},
        {"FR", "fr"}, {"DE", "de"}, {"IT", "it"}, {"NL", "nl"}, {"SE", "sv"}, {"TR", "tr"}, {"CN", "zh-Hans"},
        {"TW", "zh-Hant"}, {"KR", "ko"}};
    for (const auto& [code, identifier] : rows)
        EXPECT_EQ(appleLanguageForCode(code), identifier) << code;
    for (std::string_view unknown : {"jp", "PT", "", "EN ", "zh-Hans", "ENG"})
        EXPECT_FALSE(appleLanguageForCode(unknown)) << unknown;
}

TEST_F(ProgramEntryTest, PreferencesFileNamedAfterTheBundleIdentifier)
{
    EXPECT_EQ(bundleIdentifier(), "com.halvo.Solvane");
    EXPECT_EQ(localDomainPlistPath(), installationPlist());
}

// The installation's "Language" against what the program's list held before.
TEST_F(ProgramEntryTest, LanguageSetUpFollowsTheInstallation)
{
    struct Case {
        const char* name;
        std::optional<std::string> language; // none: no "Language" entry
        std::optional<Languages> before;     // none: the program has no list yet
        bool result;
        std::optional<Languages> after;
    };
    // A language that is not first replaces the whole list rather than moving up: DE on {en, de}
    // leaves {de}. One already first leaves the list untouched, as JP on {ja, en} shows.
    const std::vector<Case> cases {
        {"another language first", "SE", Languages {"en", "de"}, true, Languages {"sv"}},
        {"already first", "JP", Languages {"ja", "en"}, true, Languages {"ja", "en"}},
        {"present but not first", "DE", Languages {"en", "de"}, true, Languages {"de"}},
        {"empty list", "TW", Languages {}, true, Languages {"zh-Hant"}},
        {"lower-case code", "jp", Languages {"en"}, false, Languages {"en"}},
        {"unknown code", "PT", Languages {"en"}, false, Languages {"en"}},
        {"no Language entry", std::nullopt, Languages {"en"}, false, Languages {"en"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(defaultsFile);
        ResetQM5LanguageKeyForTesting();
        log.clear();
        platform::plist::Dictionary entries;
        // The lower-case entry is a different key with a valid code, so the case without Language
        // would fail if the set-up matched names ignoring case.
        entries.set("language", platform::plist::Value(std::string("EN")));
        if (c.language)
            entries.set("Language", platform::plist::Value(*c.language));
        writeInstallation(entries);
        if (c.before) {
            ASSERT_TRUE(defaults.setStringArray(kAppleLanguagesKey, *c.before));
        }

        EXPECT_EQ(SetupUserDomainAppleLanguagesFromLocalDomainLanguage(defaults, localDomainPlistPath()), c.result);
        EXPECT_EQ(defaults.stringArrayValue(kAppleLanguagesKey), c.after);
        // The program entry logs exactly the failures.
        prepare(missingOptions);
        // Only prepare captures lines, so the direct call above adds none. After a success this
        // second run finds the language already first and succeeds again without a message.
        EXPECT_EQ(log, c.result ? Languages {} : Languages {"fail to Setup AppleLanguages."});
    }
}

TEST_F(ProgramEntryTest, UnreadableInstallationFileLeavesTheListAlone)
{
    ASSERT_TRUE(defaults.setStringArray(kAppleLanguagesKey, Languages {"en", "de"}));
    // No file, a file that is no property list, a list that is no dictionary,
    // and a "Language" that is no text.
    std::vector<std::function<void()>> installations {
        [] {},
        [] {
            fs::create_directories(installationPlist().parent_path());
            std::ofstream(installationPlist()) << "Language=SE\n";
        },
        [] {
            platform::plist::Array list;
            list.push_back(platform::plist::Value(std::string("SE")));
            ASSERT_TRUE(platform::plist::writeXmlFile(installationPlist().string(), platform::plist::Value(list), 0644)
                            .written);
        },
        [] {
            platform::plist::Dictionary entries;
            entries.set("Language", platform::plist::Value(std::int64_t(7)));
            writeInstallation(entries);
        },
    };
    for (size_t i = 0; i < installations.size(); ++i) {
        SCOPED_TRACE(i);
        fs::remove(installationPlist());
        installations[i]();
        log.clear();
        EXPECT_EQ(prepare(missingOptions), "EN"); // the start goes on
        EXPECT_EQ(log, Languages {"fail to Setup AppleLanguages."});
        EXPECT_EQ(defaults.stringArrayValue(kAppleLanguagesKey), (Languages {"en", "de"}));
    }
    // A stored value that is not a list of texts is not replaced either.
    platform::plist::Dictionary entries;
    entries.set("Language", platform::plist::Value(std::string("SE")));
    writeInstallation(entries);
    // SE is a known code and the file is a valid dictionary, so the false below comes from the
    // stored value being a single text.
    ASSERT_TRUE(defaults.setString(kAppleLanguagesKey, "en"));
    EXPECT_FALSE(SetupUserDomainAppleLanguagesFromLocalDomainLanguage(defaults, localDomainPlistPath()));
    EXPECT_EQ(defaults.stringValue(kAppleLanguagesKey), "en");
    EXPECT_FALSE(SetupUserDomainAppleLanguagesFromLocalDomainLanguage(defaults, std::nullopt));
}

// Before the program has a list of its own it starts from the user's
// preferred languages, and writes only when the installation's is not first.
TEST_F(ProgramEntryTest, FirstRunStartsFromTheUsersLanguages)
{
    platform::plist::Dictionary entries;
    entries.set("Language", platform::plist::Value(std::string("FR")));
    writeInstallation(entries);
    {
        // French heads the user's languages, which already agrees with FR: the call succeeds and
        // stores nothing.
        platform::test::ScopedEnv language("LANGUAGE", "fr:en");
        EXPECT_TRUE(SetupUserDomainAppleLanguagesFromLocalDomainLanguage(defaults, localDomainPlistPath()));
        EXPECT_FALSE(defaults.contains(kAppleLanguagesKey));
    }
    // Here French comes second, after en_GB, so the list is written and holds fr alone.
    platform::test::ScopedEnv language("LANGUAGE", "en_GB:fr");
    EXPECT_TRUE(SetupUserDomainAppleLanguagesFromLocalDomainLanguage(defaults, localDomainPlistPath()));
    EXPECT_EQ(defaults.stringArrayValue(kAppleLanguagesKey), Languages {"fr"});
}

TEST_F(ProgramEntryTest, FirstRunToolTipSizeAndLanguageKey)
{
    // No options file: 13.0, stored as a floating-point number.
    EXPECT_EQ(prepare(missingOptions), "EN");
    EXPECT_DOUBLE_EQ(defaults.doubleValue(kToolTipsFontSizeKey, 0), 13.0);
    // The integer reader returns its fallback of -1 because the stored value is a floating-point
    // one.
    EXPECT_EQ(defaults.intValue(kToolTipsFontSizeKey, -1), -1);

    // With an options file the size is the launch's to set.
    ASSERT_TRUE(defaults.setInt(kToolTipsFontSizeKey, 19));
    const fs::path options = scratch / "present.json";
    std::ofstream(options) << "{}";
    platform::plist::Dictionary entries;
    entries.set("language", platform::plist::Value(std::string("jp")));
    writeInstallation(entries);
    EXPECT_EQ(prepare(options), "jp"); // the file's sections match ignoring case
    // Still 19 as an integer: had prepare stored 13.0 again, this reader would give -1 as above.
    EXPECT_EQ(defaults.intValue(kToolTipsFontSizeKey, -1), 19);

    // An empty "language" is no key: English.
    ResetQM5LanguageKeyForTesting();
    entries.set("language", platform::plist::Value(std::string()));
    writeInstallation(entries);
    EXPECT_EQ(prepare(options), "EN");
}

class InterfacePreferencesTest : public QtAppSuite {};

TEST_F(InterfacePreferencesTest, LocaleAndToolTipsFollowTheDefaults)
{
    const QLocale before;
    const double toolTipBefore = QToolTip::font().pointSizeF();
    platform::Defaults defaults(fs::path(std::getenv("XDG_CONFIG_HOME")) / "iface" / "defaults.json");
    applyInterfacePreferences(defaults); // nothing stored: nothing changes
    EXPECT_EQ(QLocale(), before);
    EXPECT_DOUBLE_EQ(QToolTip::font().pointSizeF(), toolTipBefore);

    const std::vector<std::tuple<std::string, QLocale::Language, QLocale::Script>> cases {
        {"sv", QLocale::Swedish, QLocale::LatinScript},
        {"zh-Hans", QLocale::Chinese, QLocale::SimplifiedHanScript},
        {"zh-Hant", QLocale::Chinese, QLocale::TraditionalHanScript},
    };
    for (const auto& [identifier, language, script] : cases) {
        ASSERT_TRUE(defaults.setStringArray(kAppleLanguagesKey, Languages {identifier, "en"}));
        applyInterfacePreferences(defaults);
        EXPECT_EQ(QLocale().language(), language) << identifier;
        // The script is checked as well because zh-Hans and zh-Hant share the language Chinese and
        // differ only there.
        EXPECT_EQ(QLocale().script(), script) << identifier;
    }
    ASSERT_TRUE(defaults.setDouble(kToolTipsFontSizeKey, 19));
    applyInterfacePreferences(defaults);
    EXPECT_DOUBLE_EQ(QToolTip::font().pointSizeF(), 19.0);
    // The default locale belongs to the whole process, so later tests would otherwise run with the
    // last one set above.
    QLocale::setDefault(before);
}

namespace {
// Writes a line from its destructor, so that text in the output shows that static objects were
// destroyed on exit.
struct TornDownAtExit {
    ~TornDownAtExit() { std::fputs("torn down\n", stderr); }
};
} // namespace

TEST(ProgramEndTest, WhileTheModuleRunsTheOutputIsKeptAndNoStaticIsTornDown)
{
    // The threadsafe style runs the child in a newly executed process instead of only forking,
    // which suits a body that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child gives stderr a full buffer, so the last line reaches the parent only if the exit
    // flushes it. The anchored pattern allows nothing more: a missing flush gives empty output,
    // and a destructor run would add its own line.
    EXPECT_EXIT(
        {
            static TornDownAtExit statics;
            static char buffer[256];
            std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
            // A module thread still running, as after a release that gave up.
            std::thread([] {
                // Never returns; the thread is detached because destroying a joinable std::thread
                // would end the process through std::terminate.
                for (;;)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }).detach();
            std::fputs("last line\n", stderr);
            endWhileTheModuleRuns(1);
        },
        ::testing::ExitedWithCode(1), "^last line\n$");
}

// The sound backend's line when no sound server runs, and the toolkit's
// other kinds, reach the application's log at their levels.
TEST(ToolkitLines, GoIntoTheLogAtTheirLevels)
{
    using solvane::applog::Level;
    CapturedLog captured(Level::debug);
    const QtMessageHandler before = routeToolkitLinesToTheLog();
    qWarning("PulseAudioService: pa_context_connect() failed");
    qInfo("an info line");
    qDebug("a debug line");
    qCritical("a critical line");
    // The message handler is process-wide, so the earlier one goes back before the capture ends.
    qInstallMessageHandler(before);
    EXPECT_EQ(captured.lines, (CapturedLog::Lines {{Level::warning, "PulseAudioService: pa_context_connect() failed"},
                                  {Level::info, "an info line"}, {Level::debug, "a debug line"},
                                  {Level::error, "a critical line"}}));
}
