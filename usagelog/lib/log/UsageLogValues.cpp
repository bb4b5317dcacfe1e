// Setting, reading and listing a product's usage values; the sequence
// counter; dated log entries.
#include "CDate.h"
#include "UsageLog.h"
#include "UsageLogFrame.h"
#include "UsageLogState.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

using namespace usagelog;

namespace {

std::string_view nameOf(const char* name)
{
    return name ? std::string_view(name) : std::string_view();
}

TAG_GLOG_KEY_VALUE* findRecord(int productId, int key, const char* name, int kind)
{
    const auto product = static_cast<std::uint16_t>(productId);
    const std::string_view wanted = nameOf(name);
    for (TAG_GLOG_KEY_VALUE& record : keyValues()) {
        if (record.productId == product && record.key == key && record.kind == kind && record.name == wanted)
            return &record;
    }
    return nullptr;
}

// Stores `count` elements of `kind` (only while the mode is 1), whatever
// their size: a save and an upload leave out what their formats cannot carry.
// A name or values that cannot be copied leave the record without them; only
// a list that cannot grow stores nothing.
void setKeyValue(int* status, int productId, int key, const char* name, int kind, const void* values, int count)
{
    if (!status || recordingMode() != 1)
        return;
    *status = 0;
    const long long bytes = static_cast<long long>(count) * kind;
    std::vector<char> copy;
    if (bytes > 0 && values) {
        const auto* from = static_cast<const char*>(values);
        if (!allocates([&] {
                copy.reserve(static_cast<std::size_t>(bytes) + 1);
                copy.assign(from, from + bytes);
                copy.push_back('\0');
            }))
            copy = std::vector<char>();
    }
    if (TAG_GLOG_KEY_VALUE* record = findRecord(productId, key, name, kind)) {
        record->count = count;
        record->values = std::move(copy);
        return;
    }
    TAG_GLOG_KEY_VALUE record;
    record.productId = static_cast<std::uint16_t>(productId);
    record.key = key;
    allocates([&] { record.name = std::string(nameOf(name)); });
    record.kind = static_cast<std::int8_t>(kind);
    record.count = count;
    record.values = std::move(copy);
    if (!allocates([&] { keyValues().push_back(std::move(record)); }))
        *status = 353;
}

template <typename T>
void getOne(int* status, int productId, int key, const char* name, T* value)
{
    if (!status)
        return;
    *status = 0;
    const TAG_GLOG_KEY_VALUE* record = findRecord(productId, key, name, sizeof(T));
    if (!record)
        return;
    if (!record->hasValues()) {
        *status = 372;
        return;
    }
    if (value)
        std::memcpy(value, record->values.data(), sizeof(T));
}

template <typename T>
void getMany(int* status, int productId, int key, const char* name, T* values, int* number)
{
    if (!status)
        return;
    *status = 0;
    const TAG_GLOG_KEY_VALUE* record = findRecord(productId, key, name, sizeof(T));
    if (!record)
        return;
    if (number)
        *number = record->count;
    if (!values)
        return;
    if (!record->hasValues()) {
        *status = 372;
        return;
    }
    std::memcpy(values, record->values.data(), static_cast<std::size_t>(record->count) * sizeof(T));
}

// The texts' bytes, each with its NUL when `withNuls`.
long long textsLength(const char* const* texts, int number, bool withNuls)
{
    long long total = 0;
    for (int i = 0; texts && i < number; ++i)
        total += static_cast<long long>(nameOf(texts[i]).size()) + (withNuls ? 1 : 0);
    return total;
}

// Joins the texts, each with its NUL.
std::vector<char> joinTexts(const char* const* texts, int number)
{
    std::vector<char> joined;
    for (int i = 0; texts && i < number; ++i) {
        const std::string_view text = nameOf(texts[i]);
        joined.insert(joined.end(), text.begin(), text.end());
        joined.push_back('\0');
    }
    return joined;
}

// `fill` writes the entry's values; memory running out anywhere drops the
// entry without a report.
template <typename Fill>
void addLog(int productId, int key, const char* name, int kind, int count, Fill&& fill)
{
    allocates([&] {
        TAG_GLOG_LOG entry;
        entry.productId = static_cast<std::uint16_t>(productId);
        currentDate(entry.date);
        entry.key = key;
        entry.name = name;
        entry.kind = static_cast<std::uint8_t>(kind);
        entry.count = count;
        fill(entry.values);
        logEntries().push_back(std::move(entry));
    });
}

template <typename T>
void addLogNumbers(int* status, int productId, int key, const char* name, const T* values, int number)
{
    if (!status)
        return;
    *status = 0;
    if (!name || !*name || number <= 0 || !values)
        return;
    const auto* from = reinterpret_cast<const char*>(values);
    addLog(productId, key, name, sizeof(T), number, [&](std::vector<char>& bytes) {
        bytes.assign(from, from + static_cast<std::size_t>(number) * sizeof(T));
    });
}

// The sequence window shared by every product and key.
struct QueueWindow {
    std::string text;
    int count = 0;
};

QueueWindow& queueWindow()
{
    static QueueWindow window;
    return window;
}

constexpr std::size_t kQueueLimit = 254;

void countSequence(int* status, int productId, int key, const std::string& sequence, int amount)
{
    if (!status)
        return;
    *status = 0;
    int base = 0;
    if (const TAG_GLOG_KEY_VALUE* record = findRecord(productId, key, sequence.c_str(), 4)) {
        if (record->hasValues())
            std::memcpy(&base, record->values.data(), sizeof base);
        else
            *status = 372;
    }
    // Storing the sum answers for the call; while not recording, the empty
    // record's answer stays.
    const int sum = static_cast<int>(static_cast<unsigned>(base) + static_cast<unsigned>(amount));
    setKeyValue(status, productId, key, sequence.c_str(), 4, &sum, 1);
}

void dropOldest(QueueWindow& window)
{
    const std::size_t comma = window.text.find(',');
    if (comma == std::string::npos)
        window.text.clear();
    else
        window.text.erase(0, comma + 1);
}

} // namespace

void glog_set_key_value_str_one(int* status, int productId, int key, const char* name, const char* text)
{
    // The caller's text already ends in its NUL.
    const char* value = text ? text : "";
    setKeyValue(status, productId, key, name, 1, value, static_cast<int>(std::strlen(value) + 1));
}

void glog_set_key_value_str_many(int* status, int productId, int key, const char* name, const char* const* texts,
    int number)
{
    if (!status)
        return;
    *status = 0;
    if (recordingMode() != 1 || number <= 0)
        return;
    const long long total = textsLength(texts, number, true);
    if (total <= 0)
        return;
    std::vector<char> joined;
    allocates([&] { joined = joinTexts(texts, number); });
    setKeyValue(status, productId, key, name, 1, joined.empty() ? nullptr : joined.data(), static_cast<int>(total));
}

void glog_set_key_value_int_one(int* status, int productId, int key, const char* name, int value)
{
    setKeyValue(status, productId, key, name, 4, &value, 1);
}

void glog_set_key_value_int_many(int* status, int productId, int key, const char* name, const int* values, int number)
{
    setKeyValue(status, productId, key, name, 4, values, number);
}

void glog_set_key_value_double_one(int* status, int productId, int key, const char* name, double value)
{
    setKeyValue(status, productId, key, name, 8, &value, 1);
}

void glog_set_key_value_double_many(int* status, int productId, int key, const char* name, const double* values,
    int number)
{
    setKeyValue(status, productId, key, name, 8, values, number);
}

void glog_get_key_value_str_one(int* status, int productId, int key, const char* name, char* buffer, int* length)
{
    glog_get_key_value_str_many(status, productId, key, name, buffer, length, nullptr, nullptr);
}

void glog_get_key_value_str_many(int* status, int productId, int key, const char* name, char* buffer, int* length,
    const char** texts, int* number)
{
    if (!status)
        return;
    *status = 0;
    const TAG_GLOG_KEY_VALUE* record = findRecord(productId, key, name, 1);
    if (!record)
        return;
    const int count = record->hasValues() ? record->count : 0;
    if (length)
        *length = count;
    if (buffer && count > 0)
        std::memcpy(buffer, record->values.data(), static_cast<std::size_t>(count));
    // Texts: one more than the NULs before the last byte.
    int found = 0;
    if (count > 0) {
        found = 1 + static_cast<int>(std::count(record->values.begin(), record->values.begin() + count - 1, '\0'));
        if (texts) {
            int index = 0;
            texts[index++] = record->values.data();
            for (int i = 0; i < count - 1; ++i) {
                if (record->values[static_cast<std::size_t>(i)] == '\0')
                    texts[index++] = record->values.data() + i + 1;
            }
        }
    }
    if (number)
        *number = found;
}

void glog_get_key_value_int_one(int* status, int productId, int key, const char* name, int* value)
{
    getOne(status, productId, key, name, value);
}

void glog_get_key_value_int_many(int* status, int productId, int key, const char* name, int* values, int* number)
{
    getMany(status, productId, key, name, values, number);
}

void glog_get_key_value_double_one(int* status, int productId, int key, const char* name, double* value)
{
    getOne(status, productId, key, name, value);
}

void glog_get_key_value_double_many(int* status, int productId, int key, const char* name, double* values,
    int* number)
{
    getMany(status, productId, key, name, values, number);
}

void glog_delete_key_value(int* status, int productId, int key, const char* name)
{
    if (!status)
        return;
    *status = 0;
    const auto product = static_cast<std::uint16_t>(productId);
    const std::string_view wanted = nameOf(name);
    auto& list = keyValues();
    list.erase(std::remove_if(list.begin(), list.end(),
                   [&](const TAG_GLOG_KEY_VALUE& r) {
                       return r.productId == product && r.key == key && r.name == wanted;
                   }),
        list.end());
}

void glog_get_key_value_key_list(int* status, int productId, int* keys, int* number)
{
    if (!status)
        return;
    *status = 0;
    const auto product = static_cast<std::uint16_t>(productId);
    std::vector<int> found;
    for (const TAG_GLOG_KEY_VALUE& record : keyValues()) {
        if (record.productId == product)
            found.push_back(record.key);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (!number)
        return;
    *number = static_cast<int>(found.size());
    if (keys)
        std::copy(found.begin(), found.end(), keys);
}

void glog_get_key_value_strkey_list(int* status, int productId, int key, char* names, int* totalLength,
    char** namePointers, int* number, std::int8_t* kinds)
{
    if (!status)
        return;
    *status = 0;
    if (totalLength)
        *totalLength = 0;
    if (number)
        *number = 0;
    const auto product = static_cast<std::uint16_t>(productId);
    std::size_t offset = 0;
    int index = 0;
    for (const TAG_GLOG_KEY_VALUE& record : keyValues()) {
        if (record.productId != product || record.key != key)
            continue;
        if (totalLength)
            *totalLength += static_cast<int>(record.name.size()) + 1;
        if (number)
            *number += 1;
        if (namePointers)
            namePointers[index] = names ? names + offset : nullptr;
        if (names)
            std::memcpy(names + offset, record.name.c_str(), record.name.size() + 1);
        if (kinds)
            kinds[index] = record.kind;
        offset += record.name.size() + 1;
        ++index;
    }
}

void glog_queue_count(int* status, int productId, int window, int key, const char* name, int amount)
{
    QueueWindow& queue = queueWindow();
    const std::string_view added = nameOf(name);
    if (queue.count == 0)
        queue.text.clear();
    if (queue.text.size() + added.size() + 1 > kQueueLimit) {
        countSequence(status, productId, key, queue.text, amount);
        dropOldest(queue);
    }
    // A name that cannot fit even in an empty window is not counted.
    if (queue.text.size() + added.size() + 1 > kQueueLimit)
        return;
    if (queue.count > 0)
        queue.text += ',';
    queue.text += added;
    queue.count += 1;
    if (queue.count < window)
        return;
    queue.count = window;
    countSequence(status, productId, key, queue.text, amount);
    dropOldest(queue);
}

void glog_add_log_str_many(int* status, int productId, int key, const char* name, const char* const* texts,
    int number)
{
    if (!status)
        return;
    *status = 0;
    if (!name || !*name || number <= 0 || !texts)
        return;
    // Only the characters count here, not the NULs the entry keeps.
    if (textsLength(texts, number, false) == 0)
        return;
    addLog(productId, key, name, 1, number, [&](std::vector<char>& bytes) { bytes = joinTexts(texts, number); });
}

void glog_add_log_int_many(int* status, int productId, int key, const char* name, const int* values, int number)
{
    addLogNumbers(status, productId, key, name, values, number);
}

void glog_add_log_double_many(int* status, int productId, int key, const char* name, const double* values,
    int number)
{
    addLogNumbers(status, productId, key, name, values, number);
}

void glog_add_log_str_one(int* status, int productId, int key, const char* name, const char* text)
{
    glog_add_log_str_many(status, productId, key, name, &text, 1);
}

void glog_add_log_int_one(int* status, int productId, int key, const char* name, int value)
{
    glog_add_log_int_many(status, productId, key, name, &value, 1);
}

void glog_add_log_double_one(int* status, int productId, int key, const char* name, double value)
{
    glog_add_log_double_many(status, productId, key, name, &value, 1);
}

void glog_get_daydiff(int* status, const char* from, const char* to, long* days)
{
    if (!status)
        return;
    *status = 0;
    if (!days) {
        *status = 375;
        return;
    }
    *days = 0;
    CDate().DiffDate(status, from, to, CDate::kDay, days);
}
