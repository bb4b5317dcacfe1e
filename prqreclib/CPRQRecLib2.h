#pragma once

// Version-2 records over the registration store.
#include "platform/plist/PlistValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PRQRecLib2 {

using BOOL = int8_t;

struct CPRQRec2 {
    std::string group;
    std::string item;
    std::string version;  // dotted, normalized on reading
    std::string region;
    std::string language;
    std::string path;
    BOOL additional = 0;
    BOOL unchkRegion = 0;
    BOOL unchkLanguage = 0;
};

using CPRQRec2Array = std::vector<CPRQRec2>;

// Exported with the record functions, as the libraries' own record class.
class __attribute__((visibility("default"))) CPRQRecLib2 {
public:
    // True when [group][item] exists and is available; `record` is untouched otherwise.
    BOOL Read(std::string group, std::string item, CPRQRec2& record);
    // Both empty the array first and return the number of records appended.
    int32_t ReadGroupArray(std::string group, CPRQRec2Array& records);
    int32_t ReadAllArray(CPRQRec2Array& records);
    // Creates or updates the record's keys; false when the store was not written.
    BOOL Write(const CPRQRec2& record);
    // True when there was nothing to remove; else whether the store was written.
    BOOL Delete(std::string group, std::string item);
    BOOL DeleteGroup(std::string group);
    BOOL DeleteAll();
    // Entries, available or not.
    int32_t GetCountGroup(std::string group);
    int32_t GetCountAll();
};

// The record's fields from a record dictionary; false when it is absent.
bool ReadRecord(CPRQRec2& record, const std::string& group, const std::string& item,
                const platform::plist::Dictionary* values);
// Sets the version-2 keys of the record dictionary; other keys stay.
void WriteRecord(platform::plist::Dictionary* values, const CPRQRec2& record);
// Whether every value text of the record (its names aside) is valid UTF-8
// and so can be stored.
bool HasStorableTexts(const CPRQRec2& record);

}  // namespace PRQRecLib2
