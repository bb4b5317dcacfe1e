#pragma once

// Version-3 records: the version-2 record plus the version parts, the product
// identifier and the delivery code.
#include "CPRQRecLib2.h"

namespace PRQRecLib3 {

using PRQRecLib2::BOOL;

struct CPRQRec3 : PRQRecLib2::CPRQRec2 {
    std::string versionPart1;
    std::string versionPart2;
    std::string versionPart3;
    std::string productID;
    std::string delivery;
};

using CPRQRec3Array = std::vector<CPRQRec3>;

// Exported with the record functions, as the library's own record class.
class __attribute__((visibility("default"))) CPRQRecLib3 {
public:
    BOOL Read(std::string group, std::string item, CPRQRec3& record);
    int32_t ReadGroupArray(std::string group, CPRQRec3Array& records);
    int32_t ReadAllArray(CPRQRec3Array& records);
    BOOL Write(const CPRQRec3& record);
    BOOL Delete(std::string group, std::string item);
};

bool ReadRecord(CPRQRec3& record, const std::string& group, const std::string& item,
                const platform::plist::Dictionary* values);
void WriteRecord(platform::plist::Dictionary* values, const CPRQRec3& record);
bool HasStorableTexts(const CPRQRec3& record);

}  // namespace PRQRecLib3
