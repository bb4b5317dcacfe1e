#pragma once

// A temporary folder for one fuzzing run, removed when the run ends.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::fuzz {

class FuzzFolder {
public:
    explicit FuzzFolder(const char* prefix)
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        path_ = tmpl;
    }
    ~FuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace platform::fuzz
