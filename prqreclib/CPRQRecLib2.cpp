#include "CPRQRecLib2.h"

#include "RecVersion.h"
#include "RecordOperations.h"

#include <algorithm>
#include <limits>

namespace PRQRecLib2 {

using PRQRecStore::CPRQRecStore;
using RLFoundationExtend::BOOLForKey;
using RLFoundationExtend::RecStringForKey;
using RLFoundationExtend::stringWithRecString;
using platform::plist::Dictionary;
using platform::plist::Value;
namespace ops = PRQRecRecordOperations;

namespace {

int32_t clampCount(size_t n)
{
    return static_cast<int32_t>(std::min<size_t>(n, std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool ReadRecord(CPRQRec2& record, const std::string& group, const std::string& item,
                const Dictionary* values)
{
    if (!values)
        return false;
    record.group = group;
    record.item = item;
    record.version = RecStringForKey(*values, "version");
    PRQRecVersion::NormalizeVersion(record.version);
    record.region = RecStringForKey(*values, "region");
    record.language = RecStringForKey(*values, "language");
    record.additional = BOOLForKey(*values, "additional");
    record.unchkRegion = BOOLForKey(*values, "unchkRegion");
    record.unchkLanguage = BOOLForKey(*values, "unchkLanguage");
    record.path = RecStringForKey(*values, "path");
    return true;
}

void WriteRecord(Dictionary* values, const CPRQRec2& record)
{
    if (!values)
        return;
    values->set("version", Value(record.version));
    values->set("region", Value(record.region));
    values->set("language", Value(record.language));
    values->set("additional", Value(record.additional != 0));
    values->set("unchkRegion", Value(record.unchkRegion != 0));
    values->set("unchkLanguage", Value(record.unchkLanguage != 0));
    values->set("path", Value(record.path));
}

bool HasStorableTexts(const CPRQRec2& record)
{
    for (const std::string* text : {&record.version, &record.region, &record.language, &record.path})
        if (!RLFoundationExtend::isStorableText(*text))
            return false;
    return true;
}

BOOL CPRQRecLib2::Read(std::string group, std::string item, CPRQRec2& record)
{
    return ops::read(group, item, record);
}

int32_t CPRQRecLib2::ReadGroupArray(std::string group, CPRQRec2Array& records)
{
    return ops::readGroupArray(group, records);
}

int32_t CPRQRecLib2::ReadAllArray(CPRQRec2Array& records) { return ops::readAllArray(records); }

BOOL CPRQRecLib2::Write(const CPRQRec2& record) { return ops::write(record); }

BOOL CPRQRecLib2::Delete(std::string group, std::string item)
{
    auto groupName = stringWithRecString(group);
    auto itemName = stringWithRecString(item);
    if (!groupName || !itemName)
        return 1;
    CPRQRecStore store(CPRQRecStore::Access::Change);
    Dictionary& root = store.Root();
    Dictionary* groupValues = RLFoundationExtend::dictionaryForKey(root, *groupName);
    if (!groupValues || !groupValues->erase(*itemName))
        return 1;
    if (groupValues->empty())
        root.erase(*groupName);
    return store.Save() ? 1 : 0;
}

BOOL CPRQRecLib2::DeleteGroup(std::string group)
{
    auto groupName = stringWithRecString(group);
    if (!groupName)
        return 1;
    CPRQRecStore store(CPRQRecStore::Access::Change);
    if (!store.Root().erase(*groupName))
        return 1;
    return store.Save() ? 1 : 0;
}

BOOL CPRQRecLib2::DeleteAll()
{
    CPRQRecStore store(CPRQRecStore::Access::Change);
    if (store.Root().empty())
        return 1;
    store.Root().clear();
    return store.Save() ? 1 : 0;
}

int32_t CPRQRecLib2::GetCountGroup(std::string group)
{
    auto groupName = stringWithRecString(group);
    if (!groupName)
        return 0;
    CPRQRecStore store;
    const Dictionary* groupValues = RLFoundationExtend::dictionaryForKey(store.Root(), *groupName);
    return groupValues ? clampCount(groupValues->size()) : 0;
}

int32_t CPRQRecLib2::GetCountAll()
{
    CPRQRecStore store;
    size_t sum = 0;
    for (const auto& [group, value] : store.Root().entries())
        sum += value.isDictionary() ? value.dictionary().size() : 0;
    return clampCount(sum);
}

}  // namespace PRQRecLib2
