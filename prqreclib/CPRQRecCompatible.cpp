#include "CPRQRecCompatible.h"

#include "RecDiagnostic.h"
#include "RecVersion.h"

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace PRQRecCompatible {
namespace {

std::mutex gSharedMutex;
std::unique_ptr<CPRQRecCompatible> gShared;

// Empties the shared pointer when the library image goes away.
struct SharedCompatibleCleanup {
    ~SharedCompatibleCleanup() { DeleteSharedCompatible(); }
} gSharedCleanup;

uint32_t flagsOf(const PRQRecLib2::CPRQRec2& record)
{
    uint32_t flags = 0;
    if (record.additional & 1)
        flags |= PRQREC_FLAG_ADDITIONAL;
    if (record.unchkRegion & 1)
        flags |= PRQREC_FLAG_UNCHK_REGION;
    if (record.unchkLanguage & 1)
        flags |= PRQREC_FLAG_UNCHK_LANGUAGE;
    return flags;
}

void takeFlags(uint32_t flags, PRQRecLib2::CPRQRec2& record)
{
    record.additional = (flags & PRQREC_FLAG_ADDITIONAL) ? 1 : 0;
    record.unchkRegion = (flags & PRQREC_FLAG_UNCHK_REGION) ? 1 : 0;
    record.unchkLanguage = (flags & PRQREC_FLAG_UNCHK_LANGUAGE) ? 1 : 0;
}

}  // namespace

std::string fieldText(const char* field, size_t width)
{
    return std::string(field, ::strnlen(field, width));
}

void putText(char* field, size_t width, std::string_view text)
{
    const size_t n = std::min(width, text.size());
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, width - n);
}

bool opensForReading(const std::string& path)
{
    if (path.empty())
        return false;
    // Non-blocking: a FIFO at the path must not hold the caller.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void CPRQRecCompatible::RecToC2(const PRQRecLib2::CPRQRec2& from, PRQRecRecord& to) const
{
    std::memset(&to, 0, sizeof to);
    std::memset(to.region, ' ', sizeof to.region);
    std::memset(to.language, ' ', sizeof to.language);
    std::memset(to.version, ' ', sizeof to.version);
    putText(to.item, sizeof to.item, from.item);
    std::memcpy(to.version, PRQRecVersion::CompactVersion(from.version).data(), 3);
    putText(to.region, 3, from.region);
    putText(to.language, 2, from.language);
    to.flags = flagsOf(from);
}

void CPRQRecCompatible::CToRec2(const char* group, const PRQRecRecord& from,
                                PRQRecLib2::CPRQRec2& to) const
{
    to.group = group;
    to.item = fieldText(from.item, sizeof from.item);
    to.version = fieldText(from.version, sizeof from.version);
    PRQRecVersion::NormalizeVersion(to.version);
    to.region = fieldText(from.region, sizeof from.region);
    to.language = fieldText(from.language, sizeof from.language);
    takeFlags(from.flags, to);
}

bool CPRQRecCompatible::ReadAppInfo(const std::string& group, const std::string& item,
                                    PRQRecAppInfo& info)
{
    PRQRecLib2::CPRQRec2 record;
    if (!lib2_.Read(group, item, record))
        return false;
    std::memset(&info, 0, sizeof info);
    // A path that does not fit whole is no usable path: a cut one names
    // another file.
    if (record.path.size() >= sizeof info.path || !opensForReading(record.path))
        return false;
    std::memcpy(info.path, record.path.c_str(), record.path.size() + 1);
    return true;
}

#if PRQREC_VERSION >= 3
void CPRQRecCompatible::RecToC3(const PRQRecLib3::CPRQRec3& from, PRQRec3Record& to)
{
    std::memset(&to, 0, sizeof to);
    putText(to.region, 3, from.region);
    putText(to.language, 2, from.language);
    to.flags = flagsOf(from);
    putText(to.version1, 3, from.versionPart1);
    putText(to.version2, 3, from.versionPart2);
    putText(to.version3, 3, from.versionPart3);
    putText(to.productID, 15, from.productID);
    putText(to.delivery, 15, from.delivery);
    PRQRecAppInfo info{};
    if (ReadAppInfo(from.group, from.item, info))
        to.appInfo = info;
    else
        PRQRecDiagnostic::logLine("Fail to set appInfo.");
}

void CPRQRecCompatible::RecToCProduct3(const PRQRecLib3::CPRQRec3& from, PRQRec3Product& to)
{
    std::memset(&to, 0, sizeof to);
    putText(to.group, sizeof to.group, from.group);
    putText(to.item, sizeof to.item, from.item);
    RecToC3(from, to.record);
}

void CPRQRecCompatible::CToRec3(const std::string& group, const std::string& item,
                                PRQRec3Record& from, PRQRecLib3::CPRQRec3& to) const
{
    for (char* field : {from.region, from.language, from.version1, from.version2, from.version3})
        field[3] = '\0';
    from.productID[15] = '\0';
    from.delivery[15] = '\0';
    to.group = group;
    to.item = item;
    JoinVersion(from.version1, from.version2, from.version3, to);
    to.region = from.region;
    to.language = from.language;
    to.productID = from.productID;
    to.delivery = from.delivery;
    const std::string path = fieldText(from.appInfo.path, kCallerPathLimit);
    if (opensForReading(path))
        to.path = path;
    else
        PRQRecDiagnostic::logLine("error : FSRefMakePath / Fail to set path.");
    takeFlags(from.flags, to);
}

void CPRQRecCompatible::JoinVersion(const std::string& part1, const std::string& part2,
                                    const std::string& part3, PRQRecLib3::CPRQRec3& to)
{
    to.version = part1 + "." + part2 + "." + part3;
    PRQRecVersion::NormalizeVersion(to.version);
    to.versionPart1 = part1;
    to.versionPart2 = part2;
    to.versionPart3 = part3;
}
#endif

CPRQRecCompatible& SharedCompatible()
{
    std::lock_guard<std::mutex> lock(gSharedMutex);
    if (!gShared)
        gShared = std::make_unique<CPRQRecCompatible>();
    return *gShared;
}

void DeleteSharedCompatible()
{
    std::lock_guard<std::mutex> lock(gSharedMutex);
    gShared.reset();
}

}  // namespace PRQRecCompatible
