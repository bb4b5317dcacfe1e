#include "platform/bundle/DynamicLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace platform {

namespace {
std::string lastDlError(const std::string& fallback)
{
    const char* text = ::dlerror();
    return text ? std::string(text) : fallback;
}
} // namespace

DynamicLibrary DynamicLibrary::open(const std::filesystem::path& path)
{
    DynamicLibrary library;
    library.path_ = path;
    if (!path.is_absolute()) {
        library.error_ = "not an absolute path: " + path.string();
        return library;
    }
    ::dlerror();
    library.handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library.handle_)
        library.error_ = lastDlError("cannot open " + path.string());
    return library;
}

DynamicLibrary::~DynamicLibrary() { close(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), path_(std::move(other.path_)), error_(std::move(other.error_))
{
}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept
{
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

void* DynamicLibrary::symbol(const std::string& name)
{
    if (!handle_) {
        error_ = "library not loaded: " + path_.string();
        return nullptr;
    }
    ::dlerror();
    void* address = ::dlsym(handle_, name.c_str());
    if (!address)
        error_ = lastDlError("symbol has no address: " + name);
    return address;
}

void DynamicLibrary::close()
{
    if (handle_)
        ::dlclose(handle_);
    handle_ = nullptr;
}

} // namespace platform
