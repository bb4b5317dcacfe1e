// The exported record functions: thin C wrappers over the shared instance.
#include "PRQRecLib.h"

#include "CPRQRecCompatible.h"
#include "RecDiagnostic.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

using PRQRecCompatible::CPRQRecCompatible;
using PRQRecCompatible::SharedCompatible;
using PRQRecCompatible::fieldText;
using PRQRecCompatible::putText;

namespace {

// No exception leaves the library: a failure inside becomes the failure result.
template <class Result, class Body>
Result guarded(const char* function, Result failure, Body body)
{
    // Callers pass __func__ from outside the lambda, since inside it the name would be that of the
    // lambda's operator(). The failure value is returned only after an exception; a body that
    // fails normally returns its own result.
    try {
        return body();
    } catch (const std::exception& e) {
        PRQRecDiagnostic::logLine("PRQRecLib: %s: %s", function, e.what());
    } catch (...) {
        PRQRecDiagnostic::logLine("PRQRecLib: %s: unexpected failure", function);
    }
    return failure;
}

// Converts the records read into the caller's array, never more than its count.
template <class Record, class Element, class Convert>
int32_t deliver(int32_t count, Element* elements, const std::vector<Record>& found, Convert convert)
{
    // A null array or a count of zero or less delivers nothing; past this check the cast of count
    // to size_t cannot wrap.
    if (!elements || count <= 0)
        return 0;
    // With room for 5 and 3 records found, n is 3 and the last two elements stay untouched; with
    // room for 2, the third record is dropped.
    const auto n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(count), found.size()));
    for (int32_t i = 0; i < n; ++i)
        convert(found[i], elements[i]);
    return n;
}

int32_t deprecated(const char* function)
{
    PRQRecDiagnostic::logLine("PRQRecLib2: deprecated function: %s", function);
    return 0;
}

#if PRQREC_VERSION >= 3
// Shared by the single and the array write. It has no guard of its own, so callers wrap it in
// guarded; the result is 1 or 0, which the array write adds up.
int8_t write3(const std::string& group, const std::string& item, PRQRec3Record& record)
{
    CPRQRecCompatible& shared = SharedCompatible();
    PRQRecLib3::CPRQRec3 converted;
    shared.CToRec3(group, item, record, converted);
    return shared.lib3().Write(converted);
}

#endif

}  // namespace

extern "C" {

uint8_t PRQRecRead(const char* group, PRQRecRecord* record)
{
    // Tested before the lambda because group becomes a std::string there: constructing one from
    // null is undefined behaviour, not an exception that guarded could catch.
    if (!group || !record)
        return 0;
    return guarded(__func__, uint8_t{0}, [&]() -> uint8_t {
        CPRQRecCompatible& shared = SharedCompatible();
        PRQRecLib2::CPRQRec2 found;
        // The record is both input and output: its item field names the entry to look up, and it
        // is filled only when the read succeeds, so a miss leaves the caller's record as it was.
        if (!shared.lib2().Read(group, fieldText(record->item, sizeof record->item), found))
            return 0;
        shared.RecToC2(found, *record);
        return 1;
    });
}

int32_t PRQRecArrayRead(const char* group, int32_t count, PRQRecRecord* records)
{
    if (!group)
        return 0;
    return guarded(__func__, int32_t{0}, [&]() -> int32_t {
        CPRQRecCompatible& shared = SharedCompatible();
        PRQRecLib2::CPRQRec2Array found;
        // A null array is not refused up front: the group is still read, then deliver returns 0.
        shared.lib2().ReadGroupArray(group, found);
        return deliver(count, records, found,
                       [&](const PRQRecLib2::CPRQRec2& from, PRQRecRecord& to) { shared.RecToC2(from, to); });
    });
}

int32_t PRQRecAllRead(int32_t count, PRQRecProduct* products)
{
    return guarded(__func__, int32_t{0}, [&]() -> int32_t {
        CPRQRecCompatible& shared = SharedCompatible();
        PRQRecLib2::CPRQRec2Array found;
        shared.lib2().ReadAllArray(found);
        return deliver(count, products, found, [&](const PRQRecLib2::CPRQRec2& from, PRQRecProduct& to) {
            // Cleared first so that bytes the two calls below do not set are zero rather than
            // whatever the caller's memory held.
            std::memset(&to, 0, sizeof to);
            putText(to.group, sizeof to.group, from.group);
            shared.RecToC2(from, to.record);
        });
    });
}

uint8_t PRQRecReadAppInfo(const char* group, const char* item, PRQRecAppInfo* info)
{
    if (!group || !item || !info)
        return 0;
    return guarded(__func__, uint8_t{0},
                   [&]() -> uint8_t { return SharedCompatible().ReadAppInfo(group, item, *info) ? 1 : 0; });
}

int8_t PRQRecWrite(const char* group, const PRQRecRecord* record)
{
    if (!group || !record)
        return 0;
    return guarded(__func__, int8_t{0}, [&]() -> int8_t {
        CPRQRecCompatible& shared = SharedCompatible();
        PRQRecLib2::CPRQRec2 converted;
        shared.CToRec2(group, *record, converted);
        return shared.lib2().Write(converted);
    });
}

int8_t PRQRecWriteAppInfo(const char* group, const char* item, const PRQRecAppInfo* info)
{
    if (!group || !item || !info)
        return 0;
    return guarded(__func__, int8_t{0}, [&]() -> int8_t {
        CPRQRecCompatible& shared = SharedCompatible();
        PRQRecLib2::CPRQRec2 record;
        // Only an entry that exists and is available can be updated. Reading the whole record
        // first gives the write its other fields; only the path is replaced.
        if (!shared.lib2().Read(group, item, record))
            return 0;
        const std::string path = fieldText(info->path, PRQRecCompatible::kCallerPathLimit);
        // Refused before anything is written: a record whose path names nothing on disk counts as
        // unavailable, and later reads would skip it.
        if (!PRQRecCompatible::opensForReading(path))
            return 0;
        record.path = path;
        return shared.lib2().Write(record);
    });
}

int8_t PRQRecDelete(const char* group, const char* item)
{
    if (!group || !item)
        return 0;
    // Removing an entry that is not there counts as success, so 0 stands for a null name, a store
    // that was not written or an exception.
    return guarded(__func__, int8_t{0}, [&]() -> int8_t { return SharedCompatible().lib2().Delete(group, item); });
}

int8_t PRQRecAllDelete(const char* group)
{
    if (!group)
        return 0;
    return guarded(__func__, int8_t{0}, [&]() -> int8_t { return SharedCompatible().lib2().DeleteGroup(group); });
}

// Both counts are the numbers of records the array reads deliver, so a caller
// that sizes its array by them gets every record: the entries, less those
// that are not available.
int32_t PRQRecGetCount(const char* group)
{
    if (!group)
        return 0;
    return guarded(__func__, int32_t{0}, [&]() -> int32_t {
        PRQRecLib2::CPRQRecLib2& lib = SharedCompatible().lib2();
        const int32_t entries = lib.GetCountGroup(group);
        PRQRecLib2::CPRQRec2Array found;
        // Five entries of which two name missing paths count as 3: GetCountGroup gives 5, the
        // array read appends 3, and the smaller number is returned. A group without entries skips
        // the second read.
        return entries <= 0 ? 0 : std::min<int32_t>(entries, lib.ReadGroupArray(group, found));
    });
}

int32_t PRQRecGetAllCount(void)
{
    return guarded(__func__, int32_t{0}, [&]() -> int32_t {
        PRQRecLib2::CPRQRecLib2& lib = SharedCompatible().lib2();
        const int32_t entries = lib.GetCountAll();
        PRQRecLib2::CPRQRec2Array found;
        // The same reckoning over all groups; the records read here serve only to be counted.
        return entries <= 0 ? 0 : std::min<int32_t>(entries, lib.ReadAllArray(found));
    });
}

// These take no arguments and do not touch the store: each logs its own name and returns 0.
int32_t PRQRecReadInstaller(void) { return deprecated(__func__); }
int32_t PRQRecArrayReadInstaller(void) { return deprecated(__func__); }
int32_t PRQRecArrayWrite(void) { return deprecated(__func__); }
int32_t PRQRecItemRead(void) { return deprecated(__func__); }
int32_t PRQRecItemWrite(void) { return deprecated(__func__); }

#if PRQREC_VERSION >= 3

uint8_t PRQRec3Read(const char* group, const char* item, PRQRec3Record* record)
{
    if (!group || !item || !record)
        return 0;
    return guarded(__func__, uint8_t{0}, [&]() -> uint8_t {
        CPRQRecCompatible& shared = SharedCompatible();
        PRQRecLib3::CPRQRec3 found;
        // Here the item is an argument of its own, unlike in PRQRecRead, which takes it from the
        // record.
        if (!shared.lib3().Read(group, item, found))
            return 0;
        shared.RecToC3(found, *record);
        return 1;
    });
}


int32_t PRQRec3ArrayRead(const char* group, int32_t count, PRQRec3Product* products)
{
    if (!group)
        return 0;
    return guarded(__func__, int32_t{0}, [&]() -> int32_t {
        CPRQRecCompatible& shared = SharedCompatible();
        PRQRecLib3::CPRQRec3Array found;
        shared.lib3().ReadGroupArray(group, found);
        return deliver(count, products, found,
                       [&](const PRQRecLib3::CPRQRec3& from, PRQRec3Product& to) { shared.RecToCProduct3(from, to); });
    });
}

int32_t PRQRec3AllRead(int32_t count, PRQRec3Product* products)
{
    return guarded(__func__, int32_t{0}, [&]() -> int32_t {
        CPRQRecCompatible& shared = SharedCompatible();
        PRQRecLib3::CPRQRec3Array found;
        shared.lib3().ReadAllArray(found);
        return deliver(count, products, found,
                       [&](const PRQRecLib3::CPRQRec3& from, PRQRec3Product& to) { shared.RecToCProduct3(from, to); });
    });
}

int8_t PRQRec3Write(const char* group, const char* item, PRQRec3Record* record)
{
    if (!group || !item || !record)
        return 0;
    return guarded(__func__, int8_t{0}, [&]() -> int8_t { return write3(group, item, *record); });
}

int8_t PRQRec3ArrayWrite(int32_t count, PRQRec3Product* products)
{
    if (!products || count <= 0)
        return 0;
    return guarded(__func__, int8_t{0}, [&]() -> int8_t {
        // Each product is a full write with its own load, lock and save, so one that is refused
        // does not stop or undo the others. An exception ends the loop with 0, and products saved
        // before it stay stored. The sum is kept in 32 bits until the end: 200 successes are
        // returned as 127.
        int32_t written = 0;
        for (int32_t i = 0; i < count; ++i) {
            PRQRec3Product& product = products[i];
            written += write3(fieldText(product.group, sizeof product.group),
                              fieldText(product.item, sizeof product.item), product.record);
        }
        // The one-byte result cannot say more; it never turns negative.
        return static_cast<int8_t>(std::min<int32_t>(written, INT8_MAX));
    });
}

int8_t PRQRec3Delete(const char* group, const char* item)
{
    if (!group || !item)
        return 0;
    // Ends in the version-2 delete, so both generations' calls remove the same entry.
    return guarded(__func__, int8_t{0}, [&]() -> int8_t { return SharedCompatible().lib3().Delete(group, item); });
}

#endif

}  // extern "C"
