#pragma once

// Helpers of the usage-log library tests: each test starts a fresh library
// lifetime in the folders the test wrapper made for it.
#include "CLock.h"
#include "CQException.h"
#include "Ulix.h"
#include "UlixFrame.h"
#include "UlixLocks.h"
#include "UlixPCInfo.h"

#include "platform/folders/Folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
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

struct Failure {
    int function = 0, position = 0, code = 0;
    bool operator==(const Failure&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Failure& f)
{
    return out << "function " << f.function << ", position " << f.position << ", code " << f.code;
}

// The newest entry of the error stack (all zero when it is empty); empties the stack.
inline Failure lastFailure()
{
    Failure last;
    CQException* stack = ulixObjects().exceptions.get();
    while (stack && !stack->Empty()) {
        int library = 0, module = 0;
        stack->Pop(&library, &module, &last.function, &last.position, &last.code);
    }
    return last;
}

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
