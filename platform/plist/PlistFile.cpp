#include "platform/plist/PlistFile.h"

#include <plist/plist.h>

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
        char* raw = nullptr;
        plist_get_string_val(node, &raw);
        CText text(raw);
        out = Value(std::string(text ? text.get() : ""));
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
    if (plist_is_binary(bytes.data(), length))
        plist_from_bin(bytes.data(), length, &raw);
    else
        plist_from_xml(bytes.data(), length, &raw);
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
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.error = errno;
        result.status = errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Unreadable;
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = S_ISDIR(st.st_mode) ? EISDIR : errno;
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
        if (bytes.size() + static_cast<size_t>(n) > kMaxFileSize) {
            result.status = ReadResult::Status::Invalid;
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
    std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);  // failure shows at mkstemp
    std::string temp = path + ".XXXXXX";
    FileDescriptor fd(::mkstemp(temp.data()));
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
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0)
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
