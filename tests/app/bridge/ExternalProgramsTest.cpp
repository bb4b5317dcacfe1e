#include "app/bridge/ExternalPrograms.h"
#include "app/bridge/TrovNotifications.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace solvane::bridge;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

TEST(ExternalPrograms, OnlyAbsolutePathsToExecutableFilesAreStarted)
{
    EXPECT_FALSE(HvLSIsPlainFileAtPath(""));
    EXPECT_FALSE(HvLSIsPlainFileAtPath("true"));
    EXPECT_FALSE(HvLSIsPlainFileAtPath("/tmp"));
    EXPECT_TRUE(HvLSIsPlainFileAtPath("/bin/true"));
    EXPECT_FALSE(launchBLT2Starter("/tmp"));

    // A tool that leaves a mark with its arguments shows what it was given.
    const fs::path folder = fs::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") / ("tools-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path tool = folder / "tool.sh";
    std::ofstream(tool) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" << (folder / "args").string() << "\"\n";
    fs::permissions(tool, fs::perms::owner_all);
    EXPECT_TRUE(sendItemToImageBrowser(tool.string(), "/pictures/a b;rm -rf.jpg"));
    for (int i = 0; i < 100 && !fs::exists(folder / "args"); ++i)
        std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(50ms);
    std::ifstream in(folder / "args");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "/pictures/a b;rm -rf.jpg|");
    EXPECT_FALSE(sendItemToImageBrowser(tool.string(), "relative.jpg"));
    fs::remove_all(folder);
}

TEST(ExternalPrograms, LanguageKey)
{
    EXPECT_EQ(getLang(nullptr), "JP");
    EXPECT_EQ(getLang(""), "JP");
    EXPECT_EQ(getLang("en"), "EN");
}

TEST(ExternalPrograms, ImportOfAForeignSettingsStateCarriesNothing)
{
    std::shared_ptr<const ImportedSettings> seen;
    auto id = platform::NotificationCenter::defaultCenter().addObserver(std::string(Constants::loadSHD2FileNotif), nullptr,
        [&](const platform::Notification& n) { seen = *n.find<std::shared_ptr<const ImportedSettings>>(kDataKey); });
    const std::uint8_t junk[40] = {1, 2, 3};
    testing::internal::CaptureStdout();
    const ImportedSettings s = loadSHD2File(junk, sizeof junk);
    testing::internal::GetCapturedStdout();
    while (platform::RunLoop::main().runOnce(20ms) == platform::RunLoop::RunResult::handledSource) {
    }
    platform::NotificationCenter::defaultCenter().removeObserver(id);
    EXPECT_TRUE(s.values.empty());
    EXPECT_TRUE(s.flags.empty());
    EXPECT_EQ(s.SHD2DeviceName, "UNKNOWNCAMERA");
    ASSERT_TRUE(seen);

    std::vector<std::uint8_t> v4 = {0xe0, 0xd9, 0xb0, 0x89, 0x60, 0xd1, 0xd2, 0x11, 0xa9, 0x0a, 0x00, 0xaa, 0x00, 0xb1, 0xc1, 0xb7, 4, 0};
    v4.resize(v4.size() + 4 + 2 + 12 + 4 + 2 + 2, 0);
    v4.push_back(1); // ISO auto on
    const ImportedSettings imported = loadSHD2File(v4.data(), v4.size());
    EXPECT_EQ(imported.flags.at("SHD2ISOAuto"), true);
    EXPECT_EQ(imported.values.at("SHD2InternalFlashCompValue"), 0);
    EXPECT_FALSE(imported.values.count("SHD2ISOValue")); // not in the file
    while (platform::RunLoop::main().runOnce(20ms) == platform::RunLoop::RunResult::handledSource) {
    }
}

} // namespace
