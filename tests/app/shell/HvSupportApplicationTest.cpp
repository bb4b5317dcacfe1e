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

// The mark a started program leaves, waited for up to two seconds.
std::string markOf(const fs::path& mark)
{
    for (int i = 0; i < 100 && !fs::exists(mark); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(mark);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HvSupportApplication, HandsTheFileToAnAbsoluteProgramOnly)
{
    const fs::path folder = fs::temp_directory_path() / ("handoff-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path program = folder / "viewer";
    const fs::path mark = folder / "mark";
    std::ofstream(program) << "#!/bin/sh\necho \"$1\" >> \"" << mark.string() << "\"\n";
    fs::permissions(program, fs::perms::owner_all);

    // Neither an empty file path, nor a program by name, nor an empty name starts anything.
    HvSupportApplication::HvLaunchApplicationWitAppName(program.string(), "");
    HvSupportApplication::HvLaunchApplicationWitAppName("viewer", "/pictures/1.jpg");
    HvSupportApplication::HvLaunchApplicationWitAppName("", "/pictures/1.jpg");
    HvSupportApplication::HvLaunchApplicationWitAppName(program.string(), "/pictures/DSC 0001.jpg");
    EXPECT_EQ(markOf(mark), "/pictures/DSC 0001.jpg\n");
    fs::remove_all(folder);
}

} // namespace
