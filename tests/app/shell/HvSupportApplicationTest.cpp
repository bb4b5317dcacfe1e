#include "app/options/TransferEntries.h"
#include "app/shell/HvSupportApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using solvane::shell::HvSupportApplication;
namespace fs = std::filesystem;

namespace {

// The desktop's applications as a test sees them: every start is recorded.
class StartedApps final : public solvane::options::DesktopApps {
public:
    std::vector<solvane::options::InstalledApp> installed() const override { return {}; }
    std::optional<std::string> displayName(const std::string&) const override { return std::nullopt; }
    bool launch(const std::string& entry, const std::string& file) const override
    {
        started.push_back(entry + " " + file);
        return false; // a failed start changes nothing for the caller
    }
    mutable std::vector<std::string> started;
};

// The mark a started program leaves, waited for up to two seconds.
std::string markOf(const fs::path& mark)
{
    for (int i = 0; i < 100 && !fs::exists(mark); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(mark);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HvSupportApplication, StartsOnlyAnApplicationEntryWithTheFile)
{
    StartedApps apps;
    // Neither an empty file path, nor a bare name, nor an empty name, nor a
    // title starts anything.
    HvSupportApplication::HvLaunchApplicationWitAppName("viewer.desktop", "", apps);
    HvSupportApplication::HvLaunchApplicationWitAppName("viewer", "/pictures/1.jpg", apps);
    HvSupportApplication::HvLaunchApplicationWitAppName("", "/pictures/1.jpg", apps);
    HvSupportApplication::HvLaunchApplicationWitAppName("Do nothing", "/pictures/1.jpg", apps);
    HvSupportApplication::HvLaunchApplicationWitAppName("viewer.desktop", "/pictures/2.jpg", apps);
    HvSupportApplication::HvLaunchApplicationWitAppName("/opt/viewer/bin/viewer", "/pictures/DSC 0003.jpg", apps);
    EXPECT_EQ(apps.started,
        (std::vector<std::string> {"viewer.desktop /pictures/2.jpg", "/opt/viewer/bin/viewer /pictures/DSC 0003.jpg"}));
}

TEST(HvSupportApplication, AnAbsoluteProgramGetsTheFile)
{
    const fs::path folder = fs::temp_directory_path() / ("handoff-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path program = folder / "viewer";
    const fs::path mark = folder / "mark";
    std::ofstream(program) << "#!/bin/sh\necho \"$1\" >> \"" << mark.string() << "\"\n";
    fs::permissions(program, fs::perms::owner_all);
    HvSupportApplication::HvLaunchApplicationWitAppName(program.string(), "/pictures/DSC 0001.jpg",
        solvane::options::desktopApps());
    EXPECT_EQ(markOf(mark), "/pictures/DSC 0001.jpg\n");
    fs::remove_all(folder);
}

} // namespace
