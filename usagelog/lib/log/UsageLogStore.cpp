// Opening, saving, closing and deleting a product's usage log, and the two
// file formats (the value store and the log frames).
#include "UsageLog.h"
#include "UsageLogState.h"
#include "UsageLogFrame.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace usagelog {

std::vector<TAG_GLOG_KEY_VALUE>& keyValues()
{
    static std::vector<TAG_GLOG_KEY_VALUE> list;
    return list;
}

std::vector<TAG_GLOG_LOG>& logEntries()
{
    static std::vector<TAG_GLOG_LOG> list;
    return list;
}

int& recordingMode()
{
    static int mode = 0;
    return mode;
}

std::set<std::uint16_t>& unreadProducts()
{
    static std::set<std::uint16_t> products;
    return products;
}

bool fitsStore(std::size_t nameLength, long long count)
{
    return nameLength <= kMaxNameBytes && count <= kMaxCount;
}

bool fitsChunk(std::size_t nameLength, long long count, int kind)
{
    return fitsStore(nameLength, count) && 8 + static_cast<long long>(nameLength) + count * kind <= kMaxItemBytes;
}

namespace {

void putBig(std::vector<char>& out, std::uint32_t value, int bytes)
{
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::uint32_t getBig(const char* at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<unsigned char>(at[i]);
    return value;
}

// The store content of a product: format byte 1, key groups in ascending key
// order, items in list order. False when the product holds more keys or
// items than the format can count.
bool buildContent(std::uint16_t productId, std::vector<char>& out)
{
    std::map<std::int32_t, std::vector<const TAG_GLOG_KEY_VALUE*>> groups;
    for (const TAG_GLOG_KEY_VALUE& record : keyValues()) {
        if (record.productId == productId && record.hasValues() &&
            fitsStore(record.name.size(), record.count))
            groups[record.key].push_back(&record);
    }
    if (groups.size() > 0xFFFF)
        return false;
    out.clear();
    out.push_back(1);
    putBig(out, static_cast<std::uint32_t>(groups.size()), 2);
    for (const auto& [key, items] : groups) {
        if (items.size() > 0xFFFF)
            return false;
        putBig(out, static_cast<std::uint32_t>(key), 4);
        putBig(out, static_cast<std::uint32_t>(items.size()), 2);
        for (const TAG_GLOG_KEY_VALUE* item : items) {
            out.push_back(static_cast<char>(item->name.size()));
            out.insert(out.end(), item->name.begin(), item->name.end());
            out.push_back(static_cast<char>(item->kind));
            putBig(out, static_cast<std::uint32_t>(item->count), 2);
            const std::size_t bytes = static_cast<std::size_t>(item->count) * static_cast<std::size_t>(item->kind);
            out.insert(out.end(), item->values.begin(), item->values.begin() + static_cast<long>(bytes));
        }
    }
    return true;
}

// Puts one loaded item into the first record of the product with its key
// that is an empty slot or has its name; else appends a new record.
void storeLoadedItem(std::uint16_t productId, std::int32_t key, std::string name, std::int8_t kind,
    std::int32_t count, const char* values)
{
    auto& list = keyValues();
    auto slot = std::find_if(list.begin(), list.end(), [&](const TAG_GLOG_KEY_VALUE& r) {
        return r.productId == productId && r.key == key && ((r.name.empty() && r.values.empty() && r.count == 0) ||
                                                             r.name == name);
    });
    if (slot == list.end()) {
        list.push_back({});
        slot = list.end() - 1;
        slot->productId = productId;
        slot->key = key;
    }
    const std::size_t bytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(kind);
    slot->name = std::move(name);
    slot->kind = kind;
    slot->count = count;
    slot->values.assign(values, values + bytes);
    slot->values.push_back('\0');
}

// Loads the items of a store content; stops at the first damage, so only
// what lies wholly inside the content is taken.
void parseContent(std::uint16_t productId, const std::vector<char>& content)
{
    const char* data = content.data();
    const std::size_t size = content.size();
    std::size_t at = 0;
    while (at < size && data[at] != 1)
        ++at;
    if (at + 3 > size)
        return;
    const std::uint32_t groups = getBig(data + at + 1, 2);
    at += 3;
    for (std::uint32_t g = 0; g < groups; ++g) {
        if (size - at < 7)
            return;
        const auto key = static_cast<std::int32_t>(getBig(data + at, 4));
        const std::uint32_t items = getBig(data + at + 4, 2);
        at += 6;
        for (std::uint32_t i = 0; i < items && at < size; ++i) {
            const std::size_t nameLength = static_cast<unsigned char>(data[at]);
            if (size - at < 1 + nameLength + 3)
                return;
            std::string name(data + at + 1, nameLength);
            at += 1 + nameLength;
            const auto kind = static_cast<std::int8_t>(data[at]);
            const auto count = static_cast<std::int32_t>(getBig(data + at + 1, 2));
            at += 3;
            const long long bytes = static_cast<long long>(count) * kind;
            if (bytes <= 0)
                continue;
            if (kind != 1 && kind != 4 && kind != 8)
                return; // an unknown kind: the rest cannot be trusted
            if (static_cast<unsigned long long>(bytes) > size - at)
                return;
            storeLoadedItem(productId, key, std::move(name), kind, count, data + at);
            at += static_cast<std::size_t>(bytes);
        }
    }
}

// Writes the product's store from the list. False when nothing was written.
bool writeKeyValue(std::uint16_t productId)
{
    std::vector<char> content;
    if (!buildContent(productId, content))
        return false;
    return writeProductFile(productId, 10, content);
}

void emptyProductRecords(std::uint16_t productId)
{
    for (TAG_GLOG_KEY_VALUE& record : keyValues()) {
        if (record.productId == productId)
            record.empty();
    }
}

// Saves unless the product's file held values that were never loaded.
int saveProduct(std::uint16_t productId)
{
    if (unreadProducts().count(productId))
        return 302;
    return writeKeyValue(productId) ? 0 : 302;
}

} // namespace

} // namespace usagelog

using namespace usagelog;

void glog_init(int* status, int productId)
{
    if (!status)
        return;
    const auto product = static_cast<std::uint16_t>(productId);
    frameInit(status);
    *status = 0;
    recordingMode() = 1;
    emptyProductRecords(product);

    std::vector<char> sealed;
    bool existed = false;
    if (!readProductFile(product, 10, sealed, existed)) {
        unreadProducts().insert(product);
        return;
    }
    unreadProducts().erase(product);
    std::vector<char> content;
    if (!sealed.empty() && openSealed(sealed, content))
        parseContent(product, content);
}

void glog_save(int* status, int productId)
{
    if (!status)
        return;
    *status = saveProduct(static_cast<std::uint16_t>(productId));
}

void glog_close(int* status, int productId)
{
    if (!status)
        return;
    const auto product = static_cast<std::uint16_t>(productId);
    saveProduct(product);
    emptyProductRecords(product);
    frameClose(status);
    *status = 0;
}

void glog_delete(int* status, int productId)
{
    const auto product = static_cast<std::uint16_t>(productId);
    if (status) {
        *status = 0;
        for (TAG_GLOG_LOG& entry : logEntries()) {
            if (entry.productId == product) {
                entry.name.clear();
                entry.values.clear();
                entry.count = 0;
            }
        }
        auto& list = keyValues();
        list.erase(std::remove_if(list.begin(), list.end(),
                       [product](const TAG_GLOG_KEY_VALUE& r) { return r.productId == product; }),
            list.end());
    }
    // The product's files now hold exactly what the list holds.
    if (writeKeyValue(product))
        unreadProducts().erase(product);
    else if (status)
        *status = 302;
    writeProductFile(product, 11, {});
}

void glog_get_mode(int* status, int* mode)
{
    if (!status)
        return;
    *status = 0;
    if (mode)
        *mode = recordingMode();
}

void glog_set_mode(int* status, int mode)
{
    if (!status)
        return;
    *status = 0;
    recordingMode() = mode;
}

void glog_read_log_all(int* status, int productId)
{
    if (!status)
        return;
    const auto product = static_cast<std::uint16_t>(productId);
    std::vector<char> frames;
    bool existed = false;
    const bool read = readProductFile(product, 11, frames, existed);
    logEntries().clear();
    // Each frame is opened and dropped: the log carries nothing further.
    std::size_t at = 0;
    while (read && at + 2 <= frames.size()) {
        const std::size_t length = getBig(frames.data() + at, 2);
        at += 2;
        if (length == 0)
            continue;
        if (length > frames.size() - at)
            break;
        std::vector<char> plain;
        openSealed(std::vector<char>(frames.begin() + static_cast<long>(at), frames.begin() + static_cast<long>(at + length)), plain);
        at += length;
    }
    writeProductFile(product, 11, {});
}
