#pragma once

// Helpers of the usage-log library tests: each test starts a fresh library
// lifetime in the folders the test wrapper made for it.
#include "CLock.h"
#include "Ulix.h"
#include "UlixFrame.h"
#include "UlixLocks.h"
#include "UlixPCInfo.h"

#include "platform/folders/Folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ulixtest {

inline void resetLibrary()
{
    int error = 0;
    obj_close(&error);
    ulixHeldLocks().clear();
    ulixPCInfoSettings() = UlixPCInfoSettings{};
}

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override { resetLibrary(); }
    void TearDown() override { resetLibrary(); }
};

inline std::vector<char> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::vector<char>& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

inline std::string pathOf(unsigned product, int kind)
{
    int status = 0;
    return ulixFilePath(&status, product, kind);
}

} // namespace ulixtest
