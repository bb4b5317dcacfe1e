#pragma once

// Test fixture: a program of another product running from a bundle of its
// own (<folder>/bin/<name> beside an information dictionary), made from a
// copy of the system's sleep program. It ends when the fixture goes.

#include "platform/launch/Launch.h"
#include "platform/plist/PlistFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform::test {

class FakeRunningApplication {
public:
    // `info`: the dictionary's text entries; none: no dictionary at all.
    FakeRunningApplication(const std::filesystem::path& folder, const std::string& name,
        const std::optional<std::map<std::string, std::string>>& info)
        : bundle_(folder)
    {
        namespace fs = std::filesystem;
        fs::create_directories(folder / "bin");
        executable_ = folder / "bin" / name;
        fs::copy_file("/bin/sleep", executable_, fs::copy_options::overwrite_existing);
        if (info) {
            plist::Dictionary entries;
            for (const auto& [key, value] : *info)
                entries.set(key, plist::Value(value));
            EXPECT_TRUE(plist::writeXmlFile((folder / "Info.plist").string(), plist::Value(entries), 0644).written);
        }
        std::error_code error;
        pid_ = launch::spawn(executable_, {"60"}, error);
        EXPECT_TRUE(pid_) << error.message();
    }
    ~FakeRunningApplication()
    {
        if (pid_) {
            launch::terminate(*pid_);
            launch::waitForExit(*pid_);
        }
    }
    FakeRunningApplication(const FakeRunningApplication&) = delete;
    FakeRunningApplication& operator=(const FakeRunningApplication&) = delete;

    pid_t pid() const { return pid_.value_or(0); }
    const std::filesystem::path& executable() const { return executable_; }
    const std::filesystem::path& bundle() const { return bundle_; }

private:
    std::filesystem::path bundle_;
    std::filesystem::path executable_;
    std::optional<pid_t> pid_;
};

} // namespace platform::test
