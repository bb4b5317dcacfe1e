#pragma once

#include "platform/PlatformExport.h"

#include <filesystem>
#include <string>

namespace platform {

// A shared library opened by path with dlopen (now, local symbols), closed
// when the last owner lets go. Failures leave a readable text in error().
class SLV_PLATFORM_API DynamicLibrary {
public:
    DynamicLibrary() = default;
    // Only absolute paths: no search of the library path.
    static DynamicLibrary open(const std::filesystem::path& path);

    ~DynamicLibrary();
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool isLoaded() const { return handle_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }

    // nullptr (and error() says why) when the library lacks it.
    void* symbol(const std::string& name);
    template <class F>
    F* function(const std::string& name)
    {
        return reinterpret_cast<F*>(symbol(name));
    }

private:
    void close();

    void* handle_ = nullptr;
    std::filesystem::path path_;
    std::string error_;
};

} // namespace platform
