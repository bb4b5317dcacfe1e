/*
 * Carries out one record operation per call, each on a store object of its own that ends with the
 * call. Names are cut and checked first, then the group and item dictionaries are looked up and
 * converted by the record type's functions. Those are called unqualified, so argument-dependent
 * lookup must find them in the record's namespace. Only write opens the store for change and saves
 * it.
 */
#pragma once

// The record operations that version 2 and version 3 share step for step; the
// record type picks its ReadRecord, WriteRecord and HasStorableTexts.
#include "CPRQRecStore.h"
#include "RLFoundationExtend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PRQRecRecordOperations {

using PRQRecStore::CPRQRecStore;
using platform::plist::Dictionary;

template <class Record>
int32_t readGroupRecords(const std::string& group, const Dictionary* groupValues,
                         std::vector<Record>& records)
{
    if (!groupValues)
        return 0;
    int32_t appended = 0;
    for (const auto& [item, value] : groupValues->entries()) {
        // Entries that are not dictionaries or whose path is gone are skipped, so the count can be
        // smaller than the number of entries.
        if (!value.isDictionary() || !CPRQRecStore::IsRecordAvailable(&value.dictionary()))
            continue;
        Record record;
        if (ReadRecord(record, group, item, &value.dictionary())) {
            records.push_back(record);
            ++appended;
        }
    }
    return appended;
}

template <class Record>
int8_t read(const std::string& group, const std::string& item, Record& record)
{
    auto groupName = RLFoundationExtend::stringWithRecString(group);
    auto itemName = RLFoundationExtend::stringWithRecString(item);
    if (!groupName || !itemName)
        return 0;
    CPRQRecStore store;
    const Dictionary* groupValues = RLFoundationExtend::dictionaryForKey(store.Root(), *groupName);
    const Dictionary* values =
        groupValues ? RLFoundationExtend::dictionaryForKey(*groupValues, *itemName) : nullptr;
    // A missing group or item leaves values null, which counts as unavailable, so ReadRecord below
    // gets a real dictionary.
    if (!CPRQRecStore::IsRecordAvailable(values))
        return 0;
    return ReadRecord(record, *groupName, *itemName, values) ? 1 : 0;
}

template <class Record>
int32_t readGroupArray(const std::string& group, std::vector<Record>& records)
{
    // Emptied before the name is checked, so a name that is not valid UTF-8 leaves an empty array,
    // not the caller's old records.
    records.clear();
    auto groupName = RLFoundationExtend::stringWithRecString(group);
    if (!groupName)
        return 0;
    CPRQRecStore store;
    // A missing group gives null here, which reads as no records.
    return readGroupRecords(*groupName, RLFoundationExtend::dictionaryForKey(store.Root(), *groupName),
                            records);
}

template <class Record>
int32_t readAllArray(std::vector<Record>& records)
{
    records.clear();
    CPRQRecStore store;
    int32_t sum = 0;
    // The entries belong to the store object, which therefore has to be a named variable that
    // outlives the loop.
    for (const auto& [group, value] : store.Root().entries())
        sum += readGroupRecords(group, value.isDictionary() ? &value.dictionary() : nullptr, records);
    return sum;
}

template <class Record>
int8_t write(const Record& record)
{
    auto groupName = RLFoundationExtend::stringWithRecString(record.group);
    auto itemName = RLFoundationExtend::stringWithRecString(record.item);
    // A value text that is not UTF-8 cannot be stored; report it rather than
    // saving a store without the record.
    if (groupName && itemName && !HasStorableTexts(record))
        return 0;
    // Opened only now, so a record refused above takes no lock; Root takes it just before loading.
    CPRQRecStore store(CPRQRecStore::Access::Change);
    Dictionary& root = store.Root();
    if (groupName) {
        Dictionary& groupValues = RLFoundationExtend::mutableDictionaryForKey(root, *groupName);
        if (itemName)
            WriteRecord(&RLFoundationExtend::mutableDictionaryForKey(groupValues, *itemName), record);
    }
    // Rewrites the whole root, other groups included, which is why the load and the save must
    // share one lock.
    return store.Save() ? 1 : 0;
}

}  // namespace PRQRecRecordOperations
