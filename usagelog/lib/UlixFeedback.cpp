/*
 * Keeps feedback values and dated log entries in two in-memory lists and moves them to and from
 * the record store. Each value is a block of NUL-ended texts, with integers and doubles written as
 * hex, so the three kinds share the code that stores, lists and encodes them. ulix_feedback_init
 * loads the lists, the set, add, get and delete calls work on memory only, and ulix_feedback_close
 * writes the lists back. An entry whose value is null counts as deleted and is skipped by the
 * readers. The lists are globals without a lock, so calls must not overlap.
 */
#include "UlixFeedback.h"

#include "Ulix.h"
#include "UlixFrame.h"
#include "UlixLocks.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

// Entries of different products share a list and are told apart by productId. Single entries are
// not erased: deleting drops the value and keeps the entry, and only decode clears the lists.
std::vector<ULIX_FEEDBACK_KEY_VALUE> vectorKeyValue;
std::vector<ULIX_FEEDBACK_LOG> vectorLog;

namespace {

// These numbers go into the stored records and the XML type attribute, so changing one would make
// existing records read wrongly.
enum Kind : std::uint8_t { kText = 1, kInteger = 2, kDouble = 3 };
constexpr int kOpenWait = 500;

using Block = std::vector<char>;

// Products are compared by the low 16 bits of their id, so 65537 and 1 mean the same product here.
std::uint16_t idOf(int productId)
{
    return static_cast<std::uint16_t>(productId);
}

// Eight hex digits of the bit pattern: 10 gives 0000000a and -1 gives ffffffff. integerOf reverses
// it.
std::string integerText(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%8.8x", static_cast<unsigned>(value));
    return text;
}

// Writes the eight bytes in memory order, so the exact bit pattern survives without decimal
// rounding. On a little-endian machine 1.0 becomes 000000000000f03f. doubleOf must use the same
// order.
std::string doubleText(double value)
{
    unsigned char bytes[8];
    std::memcpy(bytes, &value, 8);
    char text[24];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2], bytes[3],
        bytes[4], bytes[5], bytes[6], bytes[7]);
    return text;
}

int integerOf(std::string_view text)
{
    // Parsed as unsigned because ffffffff does not fit a signed int; the casts then bring back -1.
    // The string copy supplies the closing NUL that strtoul needs and a view lacks.
    return static_cast<int>(static_cast<std::uint32_t>(std::strtoul(std::string(text).c_str(), nullptr, 16)));
}

double doubleOf(std::string_view text)
{
    // Starts as zeros, so a text shorter than 16 digits leaves the remaining bytes zero.
    unsigned char bytes[8] = {};
    for (std::size_t i = 0; i < 8 && 2 * i + 1 < text.size(); ++i)
        bytes[i] = static_cast<unsigned char>(std::strtoul(std::string(text.substr(2 * i, 2)).c_str(), nullptr, 16));
    double value = 0;
    std::memcpy(&value, bytes, 8);
    return value;
}

// Ends each text with a NUL and the block with one more: ab and c become ab, NUL, c, NUL, NUL. An
// empty list gives two NULs, because decodeRecord finds the end of a block by a pair of them.
Block blockOf(const std::vector<std::string>& texts)
{
    Block block;
    for (const std::string& t : texts) {
        block.insert(block.end(), t.begin(), t.end());
        block.push_back('\0');
    }
    block.push_back('\0');
    if (texts.empty())
        block.push_back('\0');
    return block;
}

// The texts of a block: up to the first empty one (the closing NUL).
std::vector<std::string_view> textsOf(const Block& block)
{
    // The views point into the block, so they hold only while the block lives unchanged.
    std::vector<std::string_view> texts;
    std::size_t at = 0;
    while (at < block.size() && block[at] != '\0') {
        const std::size_t end = std::string_view(block.data(), block.size()).find('\0', at);
        // A last text without its NUL is dropped, not read past the end of the block.
        if (end == std::string_view::npos)
            break;
        texts.emplace_back(block.data() + at, end - at);
        at = end + 1;
    }
    return texts;
}

// A null list of numbers gives an empty list of texts, and so a value with no texts in it. The
// overload for strings below returns nullopt for a null list, which leads to an entry without a
// value.
template <typename T>
std::optional<std::vector<std::string>> textsFrom(const T* values, int count, std::string (*format)(T))
{
    std::vector<std::string> texts;
    if (values)
        for (int i = 0; i < count; ++i)
            texts.push_back(format(values[i]));
    return texts;
}

std::optional<std::vector<std::string>> textsFrom(char** texts, int count)
{
    if (!texts)
        return std::nullopt;
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(texts[i] ? texts[i] : "");
    return out;
}

template <typename Entry>
bool sameEntry(const Entry& e, int productId, int key)
{
    return e.productId == idOf(productId) && e.key == key;
}

// Room for one more entry, so that appending it cannot fail.
template <typename Entry>
void roomForOne(std::vector<Entry>& list)
{
    // Doubling keeps repeated appends cheap, since reserving one place at a time would move the
    // whole list on each call. An empty list gets room for 8, and a full list of 8 grows to 16.
    if (list.size() == list.capacity())
        list.reserve(std::max<std::size_t>(8, 2 * list.size()));
}

// The stores below change a list only once everything they need is allocated.
void set(int* status, int productId, int key, Kind kind, std::unique_ptr<Block> block)
{
    // The kind is part of the match, so setting integers under a key leaves its texts and doubles
    // in place.
    auto same = [&](const ULIX_FEEDBACK_KEY_VALUE& e) { return sameEntry(e, productId, key) && e.kind == kind; };
    const bool present = std::any_of(vectorKeyValue.begin(), vectorKeyValue.end(), same);
    // An existing entry is reused, even one emptied by a delete, so room is needed only when there
    // is none.
    if (!present) {
        if ((*status = ulixOutOfMemoryAs(352, [] { roomForOne(vectorKeyValue); })) != 0)
            return;
    }
    // The add calls can leave several entries of the same product, key and kind. All of them are
    // emptied and the first takes the new block, so exactly one value remains.
    ULIX_FEEDBACK_KEY_VALUE* first = nullptr;
    for (auto& e : vectorKeyValue) {
        if (!same(e))
            continue;
        e.value.reset();
        if (!first)
            first = &e;
    }
    if (first) {
        first->value = std::move(block);
        return;
    }
    ULIX_FEEDBACK_KEY_VALUE entry;
    entry.productId = idOf(productId);
    entry.key = key;
    entry.kind = kind;
    entry.value = std::move(block);
    vectorKeyValue.push_back(std::move(entry));
}

// Appends the value as an entry of its own and, unlike set, keeps the values already there.
// Nothing is added when an entry with this product and key already starts with the same text, so
// adding 5 twice stores it once.
void addOnce(int productId, int key, Kind kind, const std::string& text)
{
    for (const auto& e : vectorKeyValue) {
        if (!sameEntry(e, productId, key) || !e.value)
            continue;
        const auto texts = textsOf(*e.value);
        if (!texts.empty() && texts.front() == text)
            return;
    }
    ULIX_FEEDBACK_KEY_VALUE entry;
    entry.productId = idOf(productId);
    entry.key = key;
    entry.kind = kind;
    // The block is made before the list is touched, so running out of memory here leaves the list
    // as it was.
    entry.value = std::make_unique<Block>(blockOf({text}));
    roomForOne(vectorKeyValue);
    vectorKeyValue.push_back(std::move(entry));
}

// `text` makes the value's text form.
template <typename Text>
void add(int* status, int productId, int key, Kind kind, Text&& text)
{
    if (!status)
        return;
    *status = ulixOutOfMemoryAs(353, [&] { addOnce(productId, key, kind, text()); });
}

// Fills exactly 7 bytes, or zeroes them when the date cannot be had, so a log entry is still made.
// encodeXml reads them as a two-byte number, high byte first, and five single bytes.
void currentDate(char* date)
{
    int error = 0, size = 0;
    ulix_GetPCInfo(&error, 1510, &size, date);
    if (error != 0)
        std::memset(date, 0, 7);
}

// Appends without looking for an earlier entry, so repeated logs under one key all stay, in the
// order of the calls. Room is reserved first, so a failure leaves the log unchanged.
void addLog(int* status, int productId, int key, Kind kind, std::unique_ptr<Block> block)
{
    if ((*status = ulixOutOfMemoryAs(kUlixStep1, [] { roomForOne(vectorLog); })) != 0)
        return;
    ULIX_FEEDBACK_LOG entry;
    entry.productId = idOf(productId);
    entry.key = key;
    entry.kind = kind;
    entry.value = std::move(block);
    currentDate(entry.date);
    vectorLog.push_back(std::move(entry));
}

// Empties the entries of every kind under the key. The status stays kUlixNothing when none of them
// had a value, so a second delete of the same key reports that.
template <typename Entry>
void deleteKey(int* status, std::vector<Entry>& list, int productId, int key)
{
    if (!status)
        return;
    *status = kUlixNothing;
    for (auto& e : list) {
        if (sameEntry(e, productId, key) && e.value) {
            e.value.reset();
            *status = 0;
        }
    }
}

// Gives each key once, in order of first appearance: entries with keys 7, 3, 7 give 7 and 3, with
// a count of 2. Callers ask with null keys for the count first, then pass an array of at least
// that size.
template <typename Entry>
void listKeys(int* status, const std::vector<Entry>& list, int productId, int* keys, int* count)
{
    if (!status)
        return;
    std::vector<int> seen;
    for (const auto& e : list)
        if (e.productId == idOf(productId) && e.value && std::find(seen.begin(), seen.end(), e.key) == seen.end())
            seen.push_back(e.key);
    if (count)
        *count = static_cast<int>(seen.size());
    if (keys)
        std::copy(seen.begin(), seen.end(), keys);
}

// The entries a getter takes: every match, or the first one only.
template <typename Entry>
std::vector<const Entry*> matches(int* status, const std::vector<Entry>& list, int productId, int key, Kind kind, bool all)
{
    // These are pointers into the list and become invalid once the list grows or is cleared.
    std::vector<const Entry*> out;
    *status = kUlixNothing;
    for (const auto& e : list) {
        if (!sameEntry(e, productId, key) || e.kind != kind || !e.value)
            continue;
        *status = 0;
        out.push_back(&e);
        if (!all)
            break;
    }
    return out;
}

// This pair of overloads lets the shared getters ask either entry type for its date. Null means
// there is none, and the copying of dates is skipped.
const char* dateOf(const ULIX_FEEDBACK_KEY_VALUE*)
{
    return nullptr;
}

const char* dateOf(const ULIX_FEEDBACK_LOG* e)
{
    return e->date;
}

// Packs the texts one after another into buffer, each with its NUL, and points texts[n] at its
// start. Without a buffer it only counts, and texts stays unfilled. The size is added to what the
// caller passed, so it must start at 0: ab and c then add 3 and 2, giving 5.
template <typename Entry>
void getTexts(int* status, const std::vector<Entry>& list, int productId, int key, bool all, char* buffer, int* size,
    char** texts, char** dates, int* count)
{
    if (!status)
        return;
    int n = 0;
    for (const Entry* e : matches(status, list, productId, key, kText, all)) {
        for (std::string_view text : textsOf(*e->value)) {
            if (buffer) {
                std::memcpy(buffer, text.data(), text.size());
                buffer[text.size()] = '\0';
                if (texts)
                    texts[n] = buffer;
                buffer += text.size() + 1;
            }
            // An entry's date is repeated for each of its texts, so dates needs as many 7-byte
            // buffers as there are texts, not entries.
            if (dates && dateOf(e))
                std::memcpy(dates[n], dateOf(e), 7);
            if (size)
                *size += static_cast<int>(text.size()) + 1;
            ++n;
        }
    }
    if (count)
        *count = n;
}

// The parser has to match the kind, integerOf for kInteger and doubleOf for kDouble, since the
// stored texts look alike. Null values make it a query for the count.
template <typename Entry, typename T>
void getValues(int* status, const std::vector<Entry>& list, int productId, int key, Kind kind, bool all, T* values,
    char** dates, int* count, T (*parse)(std::string_view))
{
    if (!status)
        return;
    int n = 0;
    for (const Entry* e : matches(status, list, productId, key, kind, all)) {
        for (std::string_view text : textsOf(*e->value)) {
            if (values)
                values[n] = parse(text);
            if (dates && dateOf(e))
                std::memcpy(dates[n], dateOf(e), 7);
            ++n;
            // A single-value caller has room for one number, so only the first text is taken, even
            // from an entry that holds many.
            if (!all)
                break;
        }
    }
    if (count)
        *count = n;
}

// Reads four bytes, lowest first, whatever the machine's own order: 2c 01 00 00 gives 300. Going
// through unsigned char stops a byte of 0x80 or more from spreading its sign into the higher bits.
// putInt writes the same order.
std::int32_t readInt(const char* at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

void putInt(Block& out, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

// The free record's bytes as the record store holds them; empty when absent.
std::string_view storedRecord(int key)
{
    int error = 0, size = 0;
    // The store hands back an address, not a copy, so the view is good only while the store keeps
    // the record. decodeRecord copies the blocks out of it.
    const char* address = nullptr;
    ulix_GetRecordInfo(&error, key, &size, &address);
    if (error != 0 || !address || size <= 0)
        return {};
    return {address, static_cast<std::size_t>(size)};
}

// Entries of a stored record: key, kind, [date,] block; stops at anything
// that does not fit.
template <typename Entry>
void decodeRecord(std::string_view record, int productId, std::vector<Entry>& list, bool dated)
{
    std::size_t at = 0;
    // Four bytes of key and one of kind, plus seven of date in a log record.
    const std::size_t header = dated ? 12 : 5;
    while (at + header <= record.size()) {
        const std::int32_t key = readInt(record.data() + at);
        const auto kind = static_cast<std::uint8_t>(record[at + 4]);
        if (kind < kText || kind > kDouble)
            return;
        const std::size_t blockAt = at + header;
        // The length 2 is given because the literal consists of NULs and would otherwise count as
        // empty. With the block ab, NUL, NUL at offset 5, the pair is found at 7 and the next
        // entry starts at 9.
        const std::size_t closing = record.find(std::string_view("\0\0", 2), blockAt);
        if (closing == std::string_view::npos)
            return;
        Entry entry;
        entry.productId = idOf(productId);
        entry.key = key;
        entry.kind = kind;
        entry.value = std::make_unique<Block>(record.begin() + static_cast<std::ptrdiff_t>(blockAt),
            record.begin() + static_cast<std::ptrdiff_t>(closing + 2));
        if constexpr (std::is_same_v<Entry, ULIX_FEEDBACK_LOG>)
            std::memcpy(entry.date, record.data() + at + 5, 7);
        list.push_back(std::move(entry));
        at = closing + 2;
    }
}

// Replaces both lists, for all products, with what the store holds for this one. The result is
// kUlixNoKey when record 9300 is absent, even if log entries were read. When memory runs out, the
// entries read so far stay in the lists.
int decode(int productId)
{
    vectorKeyValue.clear();
    vectorLog.clear();
    const std::string_view keyValues = storedRecord(9300);
    try {
        decodeRecord(keyValues, productId, vectorKeyValue, false);
        decodeRecord(storedRecord(9400), productId, vectorLog, true);
    } catch (...) {
        return kUlixStep1;
    }
    return keyValues.empty() ? kUlixNoKey : 0;
}

// Writes the layout that decodeRecord reads, so the two must change together. Entries of other
// products and entries without a value are left out, and the result is empty when nothing remains.
template <typename Entry>
Block encodeRecord(const std::vector<Entry>& list, int productId)
{
    Block out;
    for (const auto& e : list) {
        if (e.productId != idOf(productId) || !e.value)
            continue;
        putInt(out, e.key);
        out.push_back(static_cast<char>(e.kind));
        if constexpr (std::is_same_v<Entry, ULIX_FEEDBACK_LOG>)
            out.insert(out.end(), e.date, e.date + 7);
        out.insert(out.end(), e.value->begin(), e.value->end());
    }
    return out;
}

ulix_ProductInfo productRecord(int productId)
{
    ulix_ProductInfo record{};
    record.productId = idOf(productId);
    return record;
}

// Replaces the five XML special characters with entities and writes bytes outside 0x20 to 0x7e as
// a percent sign and hex, so 0xe9 becomes %e9. The output is therefore plain ASCII.
std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        // Inside the switch, continue goes on to the next character and so skips the range test
        // below.
        case '"': out += "&quot;"; continue;
        case '&': out += "&amp;"; continue;
        case '\'': out += "&apos;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        default: break;
        }
        if (byte < 0x20 || byte >= 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "%%%2x", byte);
            out += code;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

void valueLines(std::string& xml, const ULIX_FEEDBACK_KEY_VALUE& e)
{
    char line[512];
    for (std::string_view text : textsOf(*e.value)) {
        if (e.kind == kText) {
            // Texts are appended directly and not through the line buffer, since their length has
            // no limit and the buffer would cut them off.
            xml += "    <valstr>" + escaped(text) + "</valstr>\r\n";
        } else if (e.kind == kInteger) {
            std::snprintf(line, sizeof line, "    <valint>%d</valint>\r\n", integerOf(text));
            xml += line;
        } else {
            // to_string gives six decimals, so 0.1 appears as 0.100000 although the stored value
            // keeps all its bits.
            xml += "    <valdbl>" + std::to_string(doubleOf(text)) + "</valdbl>\r\n";
        }
    }
}

// Groups the entries by key: keys in order of first appearance, and within a key the entries in
// list order.
template <typename Entry>
void encodeXml(std::string& xml, const std::vector<Entry>& list, int productId)
{
    std::vector<int> keys;
    int ignored = 0;
    int count = 0;
    // The first call gets the count, the second fills the array sized from it.
    listKeys(&ignored, list, productId, nullptr, &count);
    keys.resize(static_cast<std::size_t>(count));
    listKeys(&ignored, list, productId, keys.data(), nullptr);
    char head[160];
    for (int key : keys) {
        for (const auto& e : list) {
            if (!sameEntry(e, productId, key) || !e.value)
                continue;
            if constexpr (std::is_same_v<Entry, ULIX_FEEDBACK_LOG>) {
                // The date bytes are read as unsigned, so that 07 e8 prints as 2024; a signed e8
                // would make the number negative.
                const auto* d = reinterpret_cast<const unsigned char*>(e.date);
                std::snprintf(head, sizeof head,
                    "<feedback_log key=\"%d\" type=\"%d\" date=\"%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d\"/>\r\n", e.key, e.kind,
                    d[0] << 8 | d[1], d[2], d[3], d[4], d[5], d[6]);
            } else {
                std::snprintf(head, sizeof head, "<feedback_key key=\"%d\" type=\"%d\">\r\n", e.key, e.kind);
            }
            xml += head;
            valueLines(xml, e);
            xml += std::is_same_v<Entry, ULIX_FEEDBACK_LOG> ? "</feedback_log>\r\n" : "</feedback_key>\r\n";
        }
    }
}

// The key-value and log writers differ only in the store they write to. Both
// give 351 when the values' block cannot be made.
template <auto store>
struct Writer {
    static void many(int* status, int productId, int key, char** texts, int count)
    {
        // The texts are passed as a function, so they are built only after write has checked the
        // status pointer, and inside its out-of-memory handling.
        write(status, productId, key, kText, [&] { return textsFrom(texts, count); });
    }
    static void many(int* status, int productId, int key, const int* values, int count)
    {
        write(status, productId, key, kInteger, [&] { return textsFrom<int>(values, count, integerText); });
    }
    static void many(int* status, int productId, int key, const double* values, int count)
    {
        write(status, productId, key, kDouble, [&] { return textsFrom<double>(values, count, doubleText); });
    }
    // A null text is no value, as a null list is.
    static void one(int* status, int productId, int key, const char* text)
    {
        // The cast only fits the parameter type; the text is copied and not written to.
        char* texts[] = {const_cast<char*>(text)};
        many(status, productId, key, text ? texts : nullptr, 1);
    }
    static void one(int* status, int productId, int key, int value) { many(status, productId, key, &value, 1); }
    static void one(int* status, int productId, int key, double value) { many(status, productId, key, &value, 1); }

private:
    // Builds the block first and calls the store only when that worked, so a failed allocation
    // changes no list. When texts gives nothing the block stays null: set then empties the key's
    // value of that kind, and addLog appends an entry that the readers skip.
    template <typename Texts>
    static void write(int* status, int productId, int key, Kind kind, Texts&& texts)
    {
        if (!status)
            return;
        std::unique_ptr<Block> block;
        *status = ulixOutOfMemoryAs(kUlixStep1, [&] {
            if (auto made = texts())
                block = std::make_unique<Block>(blockOf(*made));
        });
        if (*status == 0)
            store(status, productId, key, kind, std::move(block));
    }
};

using KeyValueWriter = Writer<set>;
using LogWriter = Writer<addLog>;

} // namespace

// Opens the product's stores, copies its entries into the lists and lets the stores go again, so
// the later calls work without holding them. The results of opening and decoding are not passed
// on: with nothing stored, the status is 0 and the lists are empty.
void ulix_feedback_init(int* status, int productId)
{
    if (!status)
        return;
    *status = 0;
    ulix_ProductInfo record = productRecord(productId);
    int error = 0;
    ulix_Init(&error, &record, 1, kOpenWait);
    // This has to come before the stores are let go, because decoding reads through addresses
    // inside them.
    decode(productId);
    ulixReleasePair(idOf(productId), kKindProductLock);
    log_flash();
    obj_close(&error);
}

// Opens the stores again, writes the product's entries as records 9300 and 9400, and closes them.
// If opening fails it returns with the values still in memory, so the call can be repeated. After
// a successful opening the values are dropped whether or not the writing worked.
void ulix_feedback_close(int* status, int productId)
{
    if (!status)
        return;
    *status = 0;
    ulix_ProductInfo record = productRecord(productId);
    ulix_Init(status, &record, 0, kOpenWait);
    if (*status != 0)
        return;
    // The record store keeps the addresses: these blocks live until the close has written them.
    Block keyValues, logs;
    try {
        keyValues = encodeRecord(vectorKeyValue, productId);
    } catch (...) {
        *status = kUlixStep1;
    }
    int error = 0;
    if (*status == 0 && !keyValues.empty())
        ulix_SetRecordInfo(&error, 9300, static_cast<int>(keyValues.size()), keyValues.data());
    try {
        logs = encodeRecord(vectorLog, productId);
    } catch (...) {
        // The first failure is kept, so a key-value error is not replaced by the log's 352.
        if (*status == 0)
            *status = 352;
    }
    if (!logs.empty())
        ulix_SetRecordInfo(&error, 9400, static_cast<int>(logs.size()), logs.data());
    // ulix_Close puts its own result into the status, so the encoding result is set aside. It
    // comes back only if the close succeeds; otherwise the close error is the one reported.
    const int written = *status;
    ulix_Close(status, &record, kOpenWait, 0);
    if (*status != 0) {
        // After a failed close the product lock and the objects are released by hand, with the
        // same steps that end ulix_feedback_init.
        ulixReleasePair(idOf(productId), kKindProductLock);
        log_flash();
        obj_close(&error);
    } else {
        *status = written;
    }
    // Only this product's entries are emptied; those of other products stay for their own close.
    for (auto& e : vectorKeyValue)
        if (e.productId == idOf(productId))
            e.value.reset();
    for (auto& e : vectorLog)
        if (e.productId == idOf(productId))
            e.value.reset();
}

// Needs the status to be 0 on entry and does not open the stores itself. The lists are reloaded
// first, so the XML shows what is stored, not changes made in memory since.
void ulix_feedback_encode_xml(int* status, int productId, char* text, int* size)
{
    if (!status || *status != 0)
        return;
    decode(productId);
    // Record 9100 is appended as it stands, without escaping.
    const std::string_view extra = storedRecord(9100);
    std::string xml;
    encodeXml(xml, vectorKeyValue, productId);
    encodeXml(xml, vectorLog, productId);
    // Counts the closing NUL: 100 bytes of XML and 20 of record 9100 give 121. Call with a null
    // text first to learn the buffer size.
    if (size)
        *size = static_cast<int>(xml.size() + extra.size() + 1);
    if (text) {
        std::copy(xml.begin(), xml.end(), text);
        std::copy(extra.begin(), extra.end(), text + xml.size());
        text[xml.size() + extra.size()] = '\0';
    }
}

// Replaces all texts under the key; a null list removes them.
void ulix_feedback_set_key_value_str_many(int* status, int productId, int key, char** texts, int count)
{
    KeyValueWriter::many(status, productId, key, texts, count);
}

void ulix_feedback_set_key_value_int_many(int* status, int productId, int key, int* values, int count)
{
    KeyValueWriter::many(status, productId, key, values, count);
}

void ulix_feedback_set_key_value_double_many(int* status, int productId, int key, double* values, int count)
{
    KeyValueWriter::many(status, productId, key, values, count);
}

// A null text removes the key's text value, unlike the add call below, which refuses it.
void ulix_feedback_set_key_value_str_one(int* status, int productId, int key, const char* text)
{
    KeyValueWriter::one(status, productId, key, text);
}

void ulix_feedback_set_key_value_int_one(int* status, int productId, int key, int value)
{
    KeyValueWriter::one(status, productId, key, value);
}

void ulix_feedback_set_key_value_double_one(int* status, int productId, int key, double value)
{
    KeyValueWriter::one(status, productId, key, value);
}

void ulix_feedback_add_key_value_str(int* status, int productId, int key, const char* text)
{
    // A std::string cannot be made from a null pointer, so null is turned away before the text is
    // built.
    if (!text) {
        if (status)
            *status = kUlixNoValue;
        return;
    }
    add(status, productId, key, kText, [text] { return std::string(text); });
}

void ulix_feedback_add_key_value_int(int* status, int productId, int key, int value)
{
    add(status, productId, key, kInteger, [value] { return integerText(value); });
}

void ulix_feedback_add_key_value_double(int* status, int productId, int key, double value)
{
    add(status, productId, key, kDouble, [value] { return doubleText(value); });
}

// Call once without a buffer for size and count, then again with both arrays allocated and size
// set back to 0.
void ulix_feedback_get_key_value_str_many(int* status, int productId, int key, char* buffer, int* size, char** texts,
    int* count)
{
    getTexts(status, vectorKeyValue, productId, key, true, buffer, size, texts, nullptr, count);
}

void ulix_feedback_get_key_value_int_many(int* status, int productId, int key, int* values, int* count)
{
    getValues<ULIX_FEEDBACK_KEY_VALUE, int>(status, vectorKeyValue, productId, key, kInteger, true, values, nullptr,
        count, integerOf);
}

void ulix_feedback_get_key_value_double_many(int* status, int productId, int key, double* values, int* count)
{
    getValues<ULIX_FEEDBACK_KEY_VALUE, double>(status, vectorKeyValue, productId, key, kDouble, true, values, nullptr,
        count, doubleOf);
}

void ulix_feedback_get_key_value_str_one(int* status, int productId, int key, char* buffer, int* size)
{
    getTexts(status, vectorKeyValue, productId, key, false, buffer, size, nullptr, nullptr, nullptr);
}

// When the key holds no integer, the status is kUlixNothing and the value is left as the caller
// set it.
void ulix_feedback_get_key_value_int_one(int* status, int productId, int key, int* value)
{
    getValues<ULIX_FEEDBACK_KEY_VALUE, int>(status, vectorKeyValue, productId, key, kInteger, false, value, nullptr,
        nullptr, integerOf);
}

void ulix_feedback_get_key_value_double_one(int* status, int productId, int key, double* value)
{
    getValues<ULIX_FEEDBACK_KEY_VALUE, double>(status, vectorKeyValue, productId, key, kDouble, false, value,
        nullptr, nullptr, doubleOf);
}

// Works on memory only; the store is not touched before ulix_feedback_close.
void ulix_feedback_delete_key_value(int* status, int productId, int key)
{
    deleteKey(status, vectorKeyValue, productId, key);
}

void ulix_feedback_get_key_value_list(int* status, int productId, int* keys, int* count)
{
    listKeys(status, vectorKeyValue, productId, keys, count);
}

// One call makes one log entry with one date, however many texts it carries.
void ulix_feedback_add_log_str_many(int* status, int productId, int key, char** texts, int count)
{
    LogWriter::many(status, productId, key, texts, count);
}

void ulix_feedback_add_log_int_many(int* status, int productId, int key, int* values, int count)
{
    LogWriter::many(status, productId, key, values, count);
}

void ulix_feedback_add_log_double_many(int* status, int productId, int key, double* values, int count)
{
    LogWriter::many(status, productId, key, values, count);
}

void ulix_feedback_add_log_str_one(int* status, int productId, int key, const char* text)
{
    LogWriter::one(status, productId, key, text);
}

void ulix_feedback_add_log_int_one(int* status, int productId, int key, int value)
{
    LogWriter::one(status, productId, key, value);
}

void ulix_feedback_add_log_double_one(int* status, int productId, int key, double value)
{
    LogWriter::one(status, productId, key, value);
}

// Two entries with 3 and 1 texts give a count of 4 and fill four dates, the first three alike.
void ulix_feedback_get_log_str(int* status, int productId, int key, char* buffer, int* size, char** texts,
    char** dates, int* count)
{
    getTexts(status, vectorLog, productId, key, true, buffer, size, texts, dates, count);
}

void ulix_feedback_get_log_int(int* status, int productId, int key, int* values, char** dates, int* count)
{
    getValues<ULIX_FEEDBACK_LOG, int>(status, vectorLog, productId, key, kInteger, true, values, dates, count,
        integerOf);
}

// Sees only entries logged as doubles; integers and texts under the same key need their own
// getter.
void ulix_feedback_get_log_double(int* status, int productId, int key, double* values, char** dates, int* count)
{
    getValues<ULIX_FEEDBACK_LOG, double>(status, vectorLog, productId, key, kDouble, true, values, dates, count,
        doubleOf);
}

// Removes all log entries under the key; a single one cannot be picked out.
void ulix_feedback_delete_log(int* status, int productId, int key)
{
    deleteKey(status, vectorLog, productId, key);
}

// The count is of distinct keys, not of log entries.
void ulix_feedback_get_log_list(int* status, int productId, int* keys, int* count)
{
    listKeys(status, vectorLog, productId, keys, count);
}
