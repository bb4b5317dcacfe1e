#include "platform/bundle/Bundle.h"

#include <dlfcn.h>

#include <cstdlib>
#include <system_error>

namespace platform::bundle {

namespace fs = std::filesystem;

namespace {

// The root above a folder of the tree: bin/, lib/solvane/ or libexec/solvane/.
std::optional<fs::path> rootAbove(const fs::path& folder)
{
    if (folder.filename() == "bin")
        return folder.parent_path();
    const fs::path parent = folder.parent_path();
    if (folder.filename() == "solvane" && (parent.filename() == "lib" || parent.filename() == "libexec"))
        return parent.parent_path();
    return std::nullopt;
}

std::optional<fs::path> thisLibrary()
{
    Dl_info info {};
    static const int kAnchor = 0;
    if (::dladdr(&kAnchor, &info) == 0 || !info.dli_fname || info.dli_fname[0] != '/')
        return std::nullopt;
    std::error_code error;
    fs::path resolved = fs::canonical(info.dli_fname, error);
    return error ? std::nullopt : std::optional(resolved);
}

std::optional<fs::path> below(std::string_view sub)
{
    auto root = stageRoot();
    if (!root)
        return std::nullopt;
    return *root / sub;
}

} // namespace

std::optional<fs::path> executablePath()
{
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::nullopt : std::optional(exe);
}

std::optional<fs::path> stageRoot()
{
    if (const char* stage = std::getenv("SOLVANE_STAGE_DIR"); stage && stage[0] == '/')
        return fs::path(stage).lexically_normal();
    if (auto exe = executablePath()) {
        if (auto root = rootAbove(exe->parent_path()))
            return root;
    }
    if (auto library = thisLibrary())
        return rootAbove(library->parent_path());
    return std::nullopt;
}

std::optional<fs::path> bundleOfProgram(const fs::path& program)
{
    auto root = rootAbove(program.parent_path());
    std::error_code error;
    if (!root || !fs::is_regular_file(*root / kInfoDictionaryName, error))
        return std::nullopt;
    return root;
}

std::optional<fs::path> resourcesFolder() { return below("share/solvane"); }
std::optional<fs::path> frameworksFolder() { return below("lib/solvane"); }

std::optional<fs::path> moduleBundlePath()
{
    auto frameworks = frameworksFolder();
    if (!frameworks)
        return std::nullopt;
    return *frameworks / kModuleBundleName;
}

std::optional<fs::path> helperProgramPath(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return std::nullopt;
    auto helpers = below("libexec/solvane");
    if (!helpers)
        return std::nullopt;
    return *helpers / name;
}

} // namespace platform::bundle
