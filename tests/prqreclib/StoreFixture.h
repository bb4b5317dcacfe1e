/*
 * Gives each test its own store file and lets it look at that file without going through the
 * library under test. SetUp empties a folder named after the running test and puts the store's
 * path in an environment variable, which forked children inherit. The helpers then read or write
 * the file at store_ directly, so a test can compare what the library reports with what is on
 * disk.
 */
#pragma once

// Points the registration store at a fresh file of the test's own.
#include "platform/plist/PlistFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// Copies a text into a fixed-width C field, as much of it as fits.
inline void setField(char* field, size_t width, std::string_view text)
{
    // Writes no terminator and leaves the rest of the field as it was, so the caller must start
    // from a zeroed record.
    text.copy(field, std::min(width, text.size()));
}

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("SOLVANE_TEST_TMP");
        folder_ = std::filesystem::path(tmp ? tmp : "/tmp") / "prqrec" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run of the same test left behind.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        useStore(folder_ / "Halvo" / "com.halvo.PRQ2.plist");
    }

    void useStore(const std::filesystem::path& path)
    {
        store_ = path;
        ::setenv("SOLVANE_PRQREC_STORE", store_.c_str(), 1);
    }

    // An existing file for records whose "path" must name something.
    std::string existingFile(const std::string& name)
    {
        std::filesystem::path file = folder_ / name;
        std::ofstream(file) << "app";
        return file.string();
    }

    platform::plist::Dictionary storedRoot() const
    {
        platform::plist::ReadResult read = platform::plist::readFile(store_);
        EXPECT_EQ(read.status, platform::plist::ReadResult::Status::Ok);
        return read.value.isDictionary() ? read.value.dictionary() : platform::plist::Dictionary{};
    }

    const platform::plist::Dictionary* storedRecord(const std::string& group, const std::string& item)
    {
        // The result points into root_, so the next call makes it invalid; a local dictionary
        // would be gone on return.
        root_ = storedRoot();
        const platform::plist::Value* g = root_.find(group);
        if (!g || !g->isDictionary())
            return nullptr;
        const platform::plist::Value* r = g->dictionary().find(item);
        return r && r->isDictionary() ? &r->dictionary() : nullptr;
    }

    void writeStore(const platform::plist::Dictionary& root)
    {
        ASSERT_TRUE(platform::plist::writeXmlFile(store_, platform::plist::Value(root), 0644).written);
    }

    std::string fileBytes() const
    {
        // A file that can't be opened gives an empty string, the same as an empty file.
        std::ifstream in(store_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder_;
    std::filesystem::path store_;
    platform::plist::Dictionary root_;
};
