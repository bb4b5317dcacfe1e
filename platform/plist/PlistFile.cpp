#include "platform/plist/PlistFile.h"

#include <plist/plist.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::plist {
namespace {

struct NodeFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeFree>;

struct CFree {
    void operator()(void* p) const { std::free(p); }
};
using CText = std::unique_ptr<char, CFree>;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }
    int get() const { return fd_; }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // Closes explicitly so that a failing close (lost write) is seen.
    int close()
    {
        int rc = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

uint64_t readBigEndian(const unsigned char* p, size_t width)
{
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value = (value << 8) | p[i];
    return value;
}

// Size of an object's payload count: the marker's low nibble, or an integer
// object after it. Advances `at` past the count. False when out of bounds.
bool objectCount(const unsigned char* data, uint64_t end, uint64_t& at, uint64_t& count)
{
    count = data[at] & 0x0F;
    ++at;
    if (count != 0x0F)
        return true;
    if (at >= end || (data[at] & 0xF0) != 0x10)
        return false;
    const size_t width = size_t{1} << (data[at] & 0x0F);
    if (width > 8 || end - at - 1 < width)
        return false;
    count = readBigEndian(data + at + 1, width);
    at += 1 + width;
    return true;
}

// libplist (2.2) asserts, and so aborts the whole process, when it hands out a
// key or string that holds a zero character, or a dictionary key that is not
// a string. Such lists are refused before libplist builds a tree from them.
bool binaryListIsSafe(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    constexpr size_t kHeader = 8, kTrailer = 32;
    if (size < kHeader + kTrailer)
        return false;
    const unsigned char* trailer = data + size - kTrailer;
    const size_t offsetSize = trailer[6];
    const size_t refSize = trailer[7];
    const uint64_t objects = readBigEndian(trailer + 8, 8);
    const uint64_t table = readBigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8)
        return false;
    const size_t body = size - kTrailer;
    if (table < kHeader || table > body || objects > (body - table) / offsetSize)
        return false;
    auto objectOffset = [&](uint64_t index) { return readBigEndian(data + table + index * offsetSize, offsetSize); };
    for (uint64_t i = 0; i < objects; ++i) {
        uint64_t at = objectOffset(i);
        if (at < kHeader || at >= table)
            return false;
        const unsigned kind = data[at] & 0xF0;
        uint64_t count = 0;
        if (kind != 0x50 && kind != 0x60 && kind != 0xD0)
            continue;
        if (!objectCount(data, table, at, count))
            return false;
        if (kind == 0x50 || kind == 0x60) {  // ASCII or UTF-16 text
            const uint64_t unit = kind == 0x50 ? 1 : 2;
            if (count > (table - at) / unit)
                return false;
            for (uint64_t c = 0; c < count; ++c)
                if (readBigEndian(data + at + c * unit, unit) == 0)
                    return false;
            continue;
        }
        if (count > (table - at) / refSize)
            return false;
        for (uint64_t k = 0; k < count; ++k) {  // the keys of a dictionary
            const uint64_t ref = readBigEndian(data + at + k * refSize, refSize);
            if (ref >= objects)
                return false;
            const uint64_t keyAt = objectOffset(ref);
            if (keyAt < kHeader || keyAt >= table)
                return false;
            const unsigned keyKind = data[keyAt] & 0xF0;
            if (keyKind != 0x50 && keyKind != 0x60)
                return false;
        }
    }
    return true;
}

// The same for XML: no zero byte, and no character reference to zero or to
// something beyond Unicode.
bool xmlListIsSafe(std::string_view xml)
{
    if (xml.find('\0') != std::string_view::npos)
        return false;
    for (size_t at = xml.find("&#"); at != std::string_view::npos; at = xml.find("&#", at + 2)) {
        size_t i = at + 2;
        const bool hex = i < xml.size() && (xml[i] == 'x' || xml[i] == 'X');
        i += hex ? 1 : 0;
        uint64_t value = 0;
        size_t digits = 0;
        for (; i < xml.size(); ++i, ++digits) {
            const char c = xml[i];
            int digit = c >= '0' && c <= '9' ? c - '0'
                      : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                    : -1;
            if (digit < 0)
                break;
            value = std::min<uint64_t>(value * (hex ? 16 : 10) + static_cast<uint64_t>(digit), 0x110000);
        }
        if (value == 0 || value > 0x10FFFF)
            return false;
    }
    return true;
}

bool fromNode(plist_t node, Value& out, size_t depth);

bool fromDictNode(plist_t node, Value& out, size_t depth)
{
    Dictionary dict;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    if (!it)
        return false;
    std::unique_ptr<void, CFree> iterOwner(it);
    for (;;) {
        char* rawKey = nullptr;
        plist_t child = nullptr;
        plist_dict_next_item(node, it, &rawKey, &child);
        CText key(rawKey);
        if (!child)
            break;
        if (!key)
            return false;
        Value value;
        if (!fromNode(child, value, depth + 1))
            return false;
        // A repeated key keeps its last value, as a dictionary would.
        dict.set(key.get(), std::move(value));
    }
    out = Value(std::move(dict));
    return true;
}

bool fromArrayNode(plist_t node, Value& out, size_t depth)
{
    Array array;
    uint32_t n = plist_array_get_size(node);
    array.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        Value value;
        if (!fromNode(plist_array_get_item(node, i), value, depth + 1))
            return false;
        array.push_back(std::move(value));
    }
    out = Value(std::move(array));
    return true;
}

bool fromNode(plist_t node, Value& out, size_t depth)
{
    if (!node || depth > kMaxDepth)
        return false;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        out = Value(b != 0);
        return true;
    }
    case PLIST_UINT: {
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        out = Value(u);
        return true;
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        out = Value(d);
        return true;
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        std::string value = text ? std::string(text, length) : std::string();
        out = Value(value.substr(0, value.find('\0')));
        return true;
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        out = Value(Date{sec, usec});
        return true;
    }
    case PLIST_DATA: {
        char* raw = nullptr;
        uint64_t len = 0;
        plist_get_data_val(node, &raw, &len);
        CText bytes(raw);
        const auto* b = reinterpret_cast<const uint8_t*>(bytes.get());
        out = Value(b ? Data(b, b + len) : Data{});
        return true;
    }
    case PLIST_UID: {
        uint64_t u = 0;
        plist_get_uid_val(node, &u);
        out = Value(Uid{u});
        return true;
    }
    case PLIST_ARRAY:
        return fromArrayNode(node, out, depth);
    case PLIST_DICT:
        return fromDictNode(node, out, depth);
    default:
        return false;
    }
}

Node toNode(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Boolean:
        return Node(plist_new_bool(value.boolean() ? 1 : 0));
    case Value::Kind::Integer:
        return Node(plist_new_uint(value.integerBits()));
    case Value::Kind::Real:
        return Node(plist_new_real(value.real()));
    case Value::Kind::String:
        return Node(plist_new_string(value.string().c_str()));
    case Value::Kind::Date:
        return Node(plist_new_date(value.date().seconds, value.date().microseconds));
    case Value::Kind::Data:
        return Node(plist_new_data(reinterpret_cast<const char*>(value.data().data()),
                                   value.data().size()));
    case Value::Kind::Uid:
        return Node(plist_new_uid(value.uid().value));
    case Value::Kind::Array: {
        Node array(plist_new_array());
        for (const Value& item : value.array())
            plist_array_append_item(array.get(), toNode(item).release());
        return array;
    }
    case Value::Kind::Dictionary: {
        Node dict(plist_new_dict());
        for (const auto& [key, item] : value.dictionary().entries())
            plist_dict_set_item(dict.get(), key.c_str(), toNode(item).release());
        return dict;
    }
    }
    return nullptr;
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool parse(std::string_view bytes, Value& out)
{
    if (bytes.empty() || bytes.size() > kMaxFileSize)
        return false;
    plist_t raw = nullptr;
    const auto length = static_cast<uint32_t>(bytes.size());
    if (plist_is_binary(bytes.data(), length)) {
        if (!binaryListIsSafe(bytes))
            return false;
        plist_from_bin(bytes.data(), length, &raw);
    } else {
        if (!xmlListIsSafe(bytes))
            return false;
        plist_from_xml(bytes.data(), length, &raw);
    }
    Node root(raw);
    if (!root)
        return false;
    Value value;
    if (!fromNode(static_cast<plist_t>(root.get()), value, 0))
        return false;
    out = std::move(value);
    return true;
}

ReadResult readFile(const std::string& path)
{
    ReadResult result;
    // Non-blocking, so that a FIFO put at the path cannot hold the caller; a
    // link is refused, so nobody can have another file's content read for them.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (fd.get() < 0) {
        result.error = errno;
        result.status = errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Unreadable;
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        result.status = ReadResult::Status::Unreadable;
        return result;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.error = errno;
            result.status = ReadResult::Status::Unreadable;
            return result;
        }
        if (n == 0)
            break;
        // Past what we read, not shown to be no property list: callers that
        // replace an invalid file must leave this one alone.
        if (bytes.size() + static_cast<size_t>(n) > kMaxFileSize) {
            result.error = EFBIG;
            result.status = ReadResult::Status::Unreadable;
            return result;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    result.status = parse(bytes, result.value) ? ReadResult::Status::Ok : ReadResult::Status::Invalid;
    return result;
}

std::string toXml(const Value& value)
{
    Node node = toNode(value);
    char* raw = nullptr;
    uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(node.get()), &raw, &length);
    CText xml(raw);
    return xml ? std::string(xml.get(), length) : std::string();
}

WriteResult writeXmlFile(const std::string& path, const Value& value, mode_t mode)
{
    WriteResult result;
    const std::string xml = toXml(value);
    if (xml.empty()) {
        result.error = EINVAL;
        return result;
    }
    struct stat old {};
    const bool replacing = ::lstat(path.c_str(), &old) == 0;
    if (replacing && S_ISLNK(old.st_mode)) {
        result.error = ELOOP;
        return result;
    }
    std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);  // failure shows at mkstemp
    std::string temp = path + ".XXXXXX";
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        result.error = errno;
        return result;
    }
    auto fail = [&](int error) {
        result.error = error;
        fd.reset();
        ::unlink(temp.c_str());
        return result;
    };
    if (!writeAll(fd.get(), xml))
        return fail(errno ? errno : EIO);
    result.permissionsSet = ::fchmod(fd.get(), mode) == 0;
    if (replacing)
        (void)::fchown(fd.get(), old.st_uid, old.st_gid);
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if (fd.close() != 0) {
        result.error = errno;
        ::unlink(temp.c_str());
        return result;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        result.error = errno;
        ::unlink(temp.c_str());
        return result;
    }
    result.written = true;
    return result;
}

}  // namespace platform::plist
