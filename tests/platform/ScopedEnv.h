#pragma once

// Sets or clears an environment variable for one test and restores it after.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::test {

class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        apply(value);
    }
    ~ScopedEnv() { apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void apply(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> old_;
};

inline std::string envOr(const char* name, const std::string& fallback = {})
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

// The test's own temporary folder, given by the test wrapper.
inline std::filesystem::path testTmp() { return envOr("SOLVANE_TEST_TMP"); }

} // namespace platform::test
