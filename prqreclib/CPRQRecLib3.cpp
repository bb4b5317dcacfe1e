/*
 * Turns version-3 records into store dictionaries and back by layering on version 2. The free
 * functions let their version-2 namesakes handle the shared fields, then add the product
 * identifier and delivery code. The class methods hold no state: apart from deleting, they forward
 * to the shared record operations, which call back into these free functions by the record's type.
 */
#include "CPRQRecLib3.h"

#include "RecVersion.h"
#include "RecordOperations.h"

namespace PRQRecLib3 {

using platform::plist::Dictionary;
using platform::plist::Value;
namespace ops = PRQRecRecordOperations;

bool ReadRecord(CPRQRec3& record, const std::string& group, const std::string& item,
                const Dictionary* values)
{
    // Doubles as the null check for the dereferences below: version 2 returns false when there is
    // no dictionary.
    if (!PRQRecLib2::ReadRecord(record, group, item, values))
        return false;
    // The parts are cut from the text as stored, before it was normalized:
    // a compact "230" has no dots, so no parts.
    PRQRecVersion::SplitVersion(RLFoundationExtend::RecStringForKey(*values, "version"),
                                record.versionPart1, record.versionPart2, record.versionPart3);
    record.productID = RLFoundationExtend::RecStringForKey(*values, "productID");
    record.delivery = RLFoundationExtend::RecStringForKey(*values, "delivery");
    return true;
}

void WriteRecord(Dictionary* values, const CPRQRec3& record)
{
    if (!values)
        return;
    // The version parts are not stored: version 2 sees only the base record with its full version
    // text, and reading cuts the parts anew.
    PRQRecLib2::WriteRecord(values, record);
    values->set("productID", Value(record.productID));
    values->set("delivery", Value(record.delivery));
}

bool HasStorableTexts(const CPRQRec3& record)
{
    return PRQRecLib2::HasStorableTexts(record) && RLFoundationExtend::isStorableText(record.productID) &&
           RLFoundationExtend::isStorableText(record.delivery);
}

BOOL CPRQRecLib3::Read(std::string group, std::string item, CPRQRec3& record)
{
    return ops::read(group, item, record);
}

int32_t CPRQRecLib3::ReadGroupArray(std::string group, CPRQRec3Array& records)
{
    return ops::readGroupArray(group, records);
}

int32_t CPRQRecLib3::ReadAllArray(CPRQRec3Array& records) { return ops::readAllArray(records); }

BOOL CPRQRecLib3::Write(const CPRQRec3& record) { return ops::write(record); }

BOOL CPRQRecLib3::Delete(std::string group, std::string item)
{
    // Deleting is the same for both generations.
    return PRQRecLib2::CPRQRecLib2().Delete(std::move(group), std::move(item));
}

}  // namespace PRQRecLib3
