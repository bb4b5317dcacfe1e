#include "platform/launch/RunningApplications.h"

#include "platform/bundle/Bundle.h"
#include "platform/plist/PlistFile.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace platform::launch {

namespace fs = std::filesystem;

namespace {

std::optional<pid_t> processId(const std::string& name)
{
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0)
        return std::nullopt;
    return pid;
}

// A program replaced while it runs still runs: its old path names it.
fs::path withoutDeletedMark(fs::path exe)
{
    constexpr std::string_view kDeleted = " (deleted)";
    std::string text = exe.string();
    if (text.size() > kDeleted.size() && text.ends_with(kDeleted))
        text.resize(text.size() - kDeleted.size());
    return text;
}

} // namespace

std::vector<RunningApplication> runningApplications()
{
    std::vector<RunningApplication> running;
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const auto pid = processId(it->path().filename().string());
        if (!pid)
            continue;
        std::error_code linkError;
        const fs::path exe = fs::read_symlink(it->path() / "exe", linkError);
        if (linkError || exe.empty())
            continue;
        RunningApplication app;
        app.pid = *pid;
        app.executable = withoutDeletedMark(exe);
        app.bundle = bundle::bundleOfProgram(app.executable).value_or(fs::path());
        running.push_back(std::move(app));
    }
    std::sort(running.begin(), running.end(),
        [](const RunningApplication& a, const RunningApplication& b) { return a.pid < b.pid; });
    return running;
}

std::optional<std::string> bundleInfoString(const fs::path& bundle, std::string_view key)
{
    if (bundle.empty())
        return std::nullopt;
    const auto read = plist::readFile((bundle / bundle::kInfoDictionaryName).string());
    if (read.status != plist::ReadResult::Status::Ok || !read.value.isDictionary())
        return std::nullopt;
    const auto* entry = read.value.dictionary().find(key);
    if (!entry || !entry->isString())
        return std::nullopt;
    return entry->string();
}

} // namespace platform::launch
