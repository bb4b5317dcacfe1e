// The launch refuses to run beside the maker's image-transfer application or
// its older tethering application, found among the running programs by the
// signature their bundle declares or by their bundle identifier.
#include "app/bridge/HalvoUIManager.h"
#include "app/shell/AppDelegate.h"

#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"

#include "../shared/CapturedLog.h"
#include "../../platform/launch/FakeRunningApplication.h"
#include "../../platform/ui/QtTestApp.h"

#include "platform/defaults/Defaults.h"
#include "platform/launch/Launch.h"
#include "platform/ui/Alert.h"
#include "DelegateHostDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace solvane;
using platform::test::FakeRunningApplication;
using platform::ui::Alert;
using Info = std::map<std::string, std::string>;

namespace {

// Another test's launch running beside the maker's applications faked here
// would refuse to start. So the tests that fake them run again in a process
// namespace of their own (with its own /proc) and keep their bundles on a
// file system mounted only there: the host still lists the processes, but
// the paths of their programs lead to no bundle outside.
constexpr const char* kPrivateMarker = "SOLVANE_TEST_PRIVATE_PROCESSES";

// True when the test ran elsewhere (or cannot run) and the caller returns.
bool runInPrivateProcessSpace()
{
    if (std::getenv(kPrivateMarker))
        return false;
    const std::filesystem::path unshare = "/usr/bin/unshare";
    std::error_code error;
    const auto probe = platform::launch::run(unshare, {"-pf", "--mount-proc", "--", "/bin/true"}, error);
    if (!probe || !probe->exited || probe->code != 0) {
        ADD_FAILURE() << "a process namespace is needed (run as root or with user namespaces)";
        return true;
    }
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    ::setenv(kPrivateMarker, "1", 1);
    const auto status = platform::launch::run(unshare,
        {"-pf", "--mount-proc", "--", "/bin/sh", "-c", "mount -t tmpfs solvane-test \"$SOLVANE_TEST_TMP\" && exec \"$0\" \"$1\"",
            std::filesystem::read_symlink("/proc/self/exe").string(),
            std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()},
        error);
    ::unsetenv(kPrivateMarker);
    EXPECT_TRUE(status && status->exited && status->code == 0) << "the test failed in its own process namespace";
    return true;
}

std::filesystem::path bundleFolder(const std::string& name)
{
    return std::filesystem::path(std::getenv("SOLVANE_TEST_TMP")) / name;
}

class ExclusiveStartTest : public QtAppSuite {
protected:
    void SetUp() override { QM5LoadStrings("EN", "SolvaneLang.nlf"); }
    void TearDown() override { platform::Defaults::standard().remove(shell::AppDelegate::kTransferApplicationIdentifierKey); }
};

TEST_F(ExclusiveStartTest, SignatureAndIdentifierTestsCompareExactly)
{
    if (runInPrivateProcessSpace())
        return;
    // Running: a bundle declaring "HvTR" under an identifier of its own, one
    // with an identifier and no signature, and a program with no bundle.
    const FakeRunningApplication transfer(bundleFolder("renamed"), "Transfer",
        Info {{"CFBundleSignature", "HvTR"}, {"CFBundleIdentifier", "com.example.renamed"}});
    const FakeRunningApplication unsigned_(bundleFolder("unsigned"), "Viewer",
        Info {{"CFBundleIdentifier", "com.halvo.viewer"}});
    const FakeRunningApplication loose(bundleFolder("loose"), "Loose", std::nullopt);

    std::string looked;
    bool onStandardOutput = false;
    {
        CapturedLog log;
        EXPECT_TRUE(bridge::HalvoUIManager::isApplicationLaunchedForSignature("HvTR"));
        looked = log.text();
        // Each bundle looked at is a line for a user at a terminal.
        const CapturedLog::Lines::value_type line {solvane::applog::Level::output, transfer.bundle().string()};
        onStandardOutput = std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
    }
    EXPECT_NE(looked.find(transfer.bundle().string() + "\n"), std::string::npos) << looked;
    EXPECT_TRUE(onStandardOutput) << looked;
    EXPECT_EQ(looked.find(loose.bundle().string()), std::string::npos) << looked;

    EXPECT_FALSE(bridge::HalvoUIManager::isApplicationLaunchedForSignature("hvtr"));
    EXPECT_FALSE(bridge::HalvoUIManager::isApplicationLaunchedForSignature("HSFP"));
    EXPECT_FALSE(bridge::HalvoUIManager::isApplicationLaunchedForSignature(""));
    EXPECT_TRUE(bridge::HalvoUIManager::checkHVAppIsRunning("com.example.renamed"));
    EXPECT_TRUE(bridge::HalvoUIManager::checkHVAppIsRunning("com.halvo.viewer"));
    EXPECT_FALSE(bridge::HalvoUIManager::checkHVAppIsRunning("COM.HALVO.VIEWER"));
    EXPECT_FALSE(bridge::HalvoUIManager::checkHVAppIsRunning("com.halvo.cargolin"));
    EXPECT_FALSE(bridge::HalvoUIManager::checkHVAppIsRunning(""));
}

TEST_F(ExclusiveStartTest, LaunchEndsWithTheAlertOnlyBesideTheOtherApplications)
{
    if (runInPrivateProcessSpace())
        return;
    struct Case {
        const char* name;
        std::optional<Info> info; // the one other program running, from a bundle of its own
        const char* transferSetting; // none: the default identifier
        bool refused;
    };
    const std::vector<Case> cases {
        {"nothing of the maker's", Info {{"CFBundleIdentifier", "com.example.viewer"}}, nullptr, false},
        {"a program without bundle", std::nullopt, nullptr, false},
        {"transfer by signature", Info {{"CFBundleSignature", "HvTR"}, {"CFBundleIdentifier", "x.y"}}, nullptr, true},
        {"signature in other case", Info {{"CFBundleSignature", "HVTR"}}, nullptr, false},
        {"older tethering by signature", Info {{"CFBundleSignature", "HSFP"}}, nullptr, true},
        {"transfer by default identifier", Info {{"CFBundleIdentifier", "com.halvo.cargolin"}}, nullptr, true},
        {"tethering by default identifier", Info {{"CFBundleIdentifier", "com.halvo.shutterdeck"}}, nullptr, true},
        {"identifier in other case", Info {{"CFBundleIdentifier", "com.halvo.Cargolin"}}, nullptr, false},
        {"transfer identifier set", Info {{"CFBundleIdentifier", "org.example.mover"}}, "org.example.mover", true},
        {"default no longer the setting", Info {{"CFBundleIdentifier", "com.halvo.cargolin"}}, "org.example.mover", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& defaults = platform::Defaults::standard();
        if (c.transferSetting)
            defaults.setString(shell::AppDelegate::kTransferApplicationIdentifierKey, c.transferSetting);
        else
            defaults.remove(shell::AppDelegate::kTransferApplicationIdentifierKey);
        const FakeRunningApplication other(bundleFolder(std::string("case-") + std::to_string(&c - cases.data())),
            "Other", c.info);

        std::vector<std::string> sounds;
        std::vector<std::pair<std::string, std::string>> alerts;
        std::vector<int> exits;
        DelegateHostDouble host;
        shell::AppDelegate delegate {host};
        delegate.modulePath = "/nonexistent/Tavmod.so";
        host.onSound = [&](const std::string& file) { sounds.push_back(file); };
        host.answerAlert = [&](Alert& alert) {
            EXPECT_EQ(alert.alertStyle(), Alert::Critical);
            EXPECT_EQ(alert.alertButtons().size(), 1u);
            alerts.emplace_back(alert.messageText(), alert.informativeText());
            return Alert::kFirstButtonReturn;
        };
        host.onExit = [&](int status) { exits.push_back(status); };
        testing::internal::CaptureStdout();
        delegate.applicationWillFinishLaunching();
        testing::internal::GetCapturedStdout();

        if (c.refused) {
            const std::vector<std::pair<std::string, std::string>> expected {
                {"Warning", HvLocalizedString("IDS_WARNING_EXCLUSIVE_CHECK")}};
            EXPECT_EQ(alerts, expected);
            EXPECT_NE(expected[0].second, "IDS_WARNING_EXCLUSIVE_CHECK");
            // The warning sound needs the restore record, not read yet: silent.
            EXPECT_TRUE(sounds.empty());
            EXPECT_EQ(exits, std::vector<int> {0});
            // Nothing else of the start happened.
            EXPECT_EQ(delegate.appControler(), nullptr);
            EXPECT_FALSE(delegate.state().OptionObj);
        } else {
            EXPECT_TRUE(alerts.empty());
            EXPECT_TRUE(exits.empty());
            EXPECT_NE(delegate.appControler(), nullptr);
            EXPECT_FALSE(delegate.mainMenu[shell::MenuOutlet::helpMenuItemList].hidden);
        }
    }
}

} // namespace
