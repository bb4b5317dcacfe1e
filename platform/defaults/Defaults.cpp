#include "platform/defaults/Defaults.h"

#include "platform/bundle/Bundle.h"
#include "platform/folders/Folders.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>

namespace platform {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr int kMaxDepth = 64;

// What the file looked like when we last read or wrote it.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};

    bool operator==(const FileStamp& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileStamp stampOf(const fs::path& file)
{
    FileStamp stamp;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        stamp.exists = true;
        stamp.device = st.st_dev;
        stamp.inode = st.st_ino;
        stamp.size = st.st_size;
        stamp.modified = st.st_mtim;
    }
    return stamp;
}

bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Keeps a bad file for the user to inspect, never over another kept one.
void moveAside(const fs::path& file)
{
    for (int n = 0; n < 1000; ++n) {
        fs::path target = file;
        target += n == 0 ? ".corrupt" : ".corrupt-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0 || errno != EEXIST)
            return;
    }
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The stored array when `take` accepts every element, else nothing.
template <class T, class Take>
std::optional<std::vector<T>> arrayOf(const Json* v, Take take)
{
    if (!v || !v->is_array())
        return std::nullopt;
    std::vector<T> out;
    out.reserve(v->size());
    for (const Json& element : *v) {
        auto value = take(element);
        if (!value)
            return std::nullopt;
        out.push_back(std::move(*value));
    }
    return out;
}

} // namespace

struct Defaults::Impl {
    // Re-reads the file when someone else changed it. Caller holds the mutex.
    void refreshLocked()
    {
        if (file.empty())
            return;
        const FileStamp now = stampOf(file);
        if (loaded && now == stamp)
            return;
        loaded = true;
        stamp = now;
        values = Json::object();
        if (!now.exists)
            return;
        std::ifstream in(file, std::ios::binary);
        int depth = 0;
        Json parsed = Json::parse(
            in,
            [&depth](int d, Json::parse_event_t, Json&) {
                depth = std::max(depth, d);
                return true;
            },
            false);
        // Writing walks the values recursively: refuse nesting we never write.
        if (parsed.is_object() && depth <= kMaxDepth) {
            values = std::move(parsed);
            return;
        }
        moveAside(file);
        stamp = stampOf(file);
    }

    // Writes the whole object beside the file and renames it over. Caller holds the mutex.
    bool saveLocked()
    {
        if (file.empty())
            return false;
        const fs::path folder = file.parent_path();
        std::error_code error;
        if (!folders::createFolders(folder, 0700, error))
            return false;
        std::string temp = (folder / (file.filename().string() + ".tmp-XXXXXX")).string();
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return false;
        const std::string text = values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
        bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (ok)
            ok = ::rename(temp.c_str(), file.c_str()) == 0;
        if (!ok) {
            ::unlink(temp.c_str());
            return false;
        }
        stamp = stampOf(file);
        return true;
    }

    template <class Read>
    auto read(std::string_view key, Read readValue)
    {
        std::lock_guard lock(mutex);
        refreshLocked();
        auto it = values.find(key);
        return readValue(it == values.end() ? nullptr : &*it);
    }

    bool write(std::string_view key, Json value)
    {
        std::lock_guard lock(mutex);
        refreshLocked();
        values[std::string(key)] = std::move(value);
        return saveLocked();
    }

    fs::path file;
    std::mutex mutex;
    bool loaded = false;
    FileStamp stamp;
    Json values = Json::object();
};

Defaults& Defaults::forProgram(std::string_view program)
{
    // Never destroyed: the stores are handed out process-wide, and a driver or
    // module thread may still read one while the exit handlers run.
    static auto& mutex = *new std::mutex;
    static auto& stores = *new std::map<std::string, std::unique_ptr<Defaults>, std::less<>>;
    std::lock_guard lock(mutex);
    auto it = stores.find(program);
    if (it == stores.end()) {
        fs::path file;
        const fs::path folder = folders::productPreferencesFolder(program);
        if (isPlainName(program) && !folder.empty())
            file = folder / "defaults.json";
        it = stores.emplace(std::string(program), std::make_unique<Defaults>(file)).first;
    }
    return *it->second;
}

Defaults& Defaults::standard()
{
    static Defaults& store = [] () -> Defaults& {
        auto exe = bundle::executablePath();
        return forProgram(exe ? exe->filename().string() : std::string(folders::kProductFolder));
    }();
    return store;
}

Defaults::Defaults(fs::path file) : impl_(std::make_unique<Impl>())
{
    impl_->file = std::move(file);
}

Defaults::~Defaults() = default;

const fs::path& Defaults::file() const { return impl_->file; }

bool Defaults::contains(std::string_view key) const
{
    return impl_->read(key, [](const Json* v) { return v != nullptr; });
}

bool Defaults::boolValue(std::string_view key, bool fallback) const
{
    return impl_->read(key, [&](const Json* v) { return v && v->is_boolean() ? v->get<bool>() : fallback; });
}

std::int64_t Defaults::intValue(std::string_view key, std::int64_t fallback) const
{
    return impl_->read(key, [&](const Json* v) {
        if (!v || !v->is_number_integer())
            return fallback;
        if (v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return fallback;
        return v->get<std::int64_t>();
    });
}

double Defaults::doubleValue(std::string_view key, double fallback) const
{
    return impl_->read(key, [&](const Json* v) { return v && v->is_number() ? v->get<double>() : fallback; });
}

std::string Defaults::stringValue(std::string_view key, std::string_view fallback) const
{
    return impl_->read(key, [&](const Json* v) {
        return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
    });
}

std::optional<std::vector<std::uint8_t>> Defaults::dataValue(std::string_view key) const
{
    return impl_->read(key, [](const Json* v) {
        return arrayOf<std::uint8_t>(v, [](const Json& b) -> std::optional<std::uint8_t> {
            if (!b.is_number_unsigned() || b.get<std::uint64_t>() > 255)
                return std::nullopt;
            return static_cast<std::uint8_t>(b.get<std::uint64_t>());
        });
    });
}

std::optional<std::vector<std::string>> Defaults::stringArrayValue(std::string_view key) const
{
    return impl_->read(key, [](const Json* v) {
        return arrayOf<std::string>(v, [](const Json& t) -> std::optional<std::string> {
            if (!t.is_string())
                return std::nullopt;
            return t.get<std::string>();
        });
    });
}

bool Defaults::setBool(std::string_view key, bool value) { return impl_->write(key, value); }
bool Defaults::setInt(std::string_view key, std::int64_t value) { return impl_->write(key, value); }
bool Defaults::setDouble(std::string_view key, double value) { return impl_->write(key, value); }
bool Defaults::setString(std::string_view key, std::string_view value) { return impl_->write(key, std::string(value)); }

bool Defaults::setData(std::string_view key, std::span<const std::uint8_t> value)
{
    return impl_->write(key, Json(std::vector<std::uint8_t>(value.begin(), value.end())));
}

bool Defaults::setStringArray(std::string_view key, std::span<const std::string> value)
{
    return impl_->write(key, Json(std::vector<std::string>(value.begin(), value.end())));
}

bool Defaults::remove(std::string_view key)
{
    std::lock_guard lock(impl_->mutex);
    impl_->refreshLocked();
    auto it = impl_->values.find(key);
    if (it == impl_->values.end())
        return true;
    impl_->values.erase(it);
    return impl_->saveLocked();
}

} // namespace platform
