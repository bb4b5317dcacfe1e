#pragma once

// Converts between the C records of the exported functions and the class
// records, and owns the two record classes.
#include "CPRQRecLib2.h"
#if PRQREC_VERSION >= 3
#include "CPRQRecLib3.h"
#endif

#include "PRQRecLib.h"

#include <string>
#include <string_view>

namespace PRQRecCompatible {

// The longest application path taken from a caller's block.
inline constexpr size_t kCallerPathLimit = 1024;

// The text of a fixed-width C field: up to its first zero byte or its end.
std::string fieldText(const char* field, size_t width);
// Writes the first `width` bytes of `text` into the field, zero-padded.
void putText(char* field, size_t width, std::string_view text);
// Whether a file at `path` can be opened for reading (it is closed again).
bool opensForReading(const std::string& path);

class CPRQRecCompatible {
public:
    CPRQRecCompatible() = default;
    CPRQRecCompatible(const CPRQRecCompatible&) = delete;
    CPRQRecCompatible& operator=(const CPRQRecCompatible&) = delete;
    virtual ~CPRQRecCompatible() = default;

    PRQRecLib2::CPRQRecLib2& lib2() { return lib2_; }

    void RecToC2(const PRQRecLib2::CPRQRec2& from, PRQRecRecord& to) const;
    void CToRec2(const char* group, const PRQRecRecord& from, PRQRecLib2::CPRQRec2& to) const;
    // The application-information lookup: true with `info` holding the
    // record's path when that file opens; `info` untouched when the record is
    // not found, zero-filled otherwise.
    bool ReadAppInfo(const std::string& group, const std::string& item, PRQRecAppInfo& info);

#if PRQREC_VERSION >= 3
    PRQRecLib3::CPRQRecLib3& lib3() { return lib3_; }

    void RecToC3(const PRQRecLib3::CPRQRec3& from, PRQRec3Record& to);
    void RecToCProduct3(const PRQRecLib3::CPRQRec3& from, PRQRec3Product& to);
    // Sets the last byte of each text field of `from` to zero first.
    void CToRec3(const std::string& group, const std::string& item, PRQRec3Record& from,
                 PRQRecLib3::CPRQRec3& to) const;
    static void JoinVersion(const std::string& part1, const std::string& part2,
                            const std::string& part3, PRQRecLib3::CPRQRec3& to);
#endif

private:
    // Declared in this order so that version 3 goes first on destruction.
    PRQRecLib2::CPRQRecLib2 lib2_;
#if PRQREC_VERSION >= 3
    PRQRecLib3::CPRQRecLib3 lib3_;
#endif
};

// The library's one instance, created on first use (safe from several threads).
CPRQRecCompatible& SharedCompatible();
// Runs when the library is unloaded or the process ends.
void DeleteSharedCompatible();

}  // namespace PRQRecCompatible
