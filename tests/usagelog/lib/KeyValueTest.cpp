/*
 * Tests the key-value store, its block format and the record and PC information kept in it. A
 * block is a flag byte, a four-byte item count, two bytes per item, a four-byte write counter, the
 * items and one checksum per item. The helper serialize makes such blocks in masked or plain form,
 * and tests read them back with Deserialize, damage them or build them by hand. The later tests
 * use a store through CRecordInfo and CPCInfo, which set the widths of fixed keys.
 */
#include "CKeyValue.h"
#include "CRecordInfo.h"
#include "UlixTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A fixed start value gives the same 1024 numbers in every run, so a failure can be repeated.
// Unsigned arithmetic wraps by definition.
std::vector<unsigned> randomTable()
{
    std::vector<unsigned> values(1024);
    unsigned x = 12345;
    for (auto& v : values) {
        x = x * 1103515245u + 12345u;
        v = x;
    }
    return values;
}

// The first call, with a null block, reports the size, and the second fills the block. The pair
// advances the write counter by one, not two.
std::vector<char> serialize(CKeyValue& store, bool plain)
{
    const auto random = randomTable();
    int size = 0;
    store.Serialize(&size, nullptr, 1024, random.data(), plain ? 1 : 0);
    std::vector<char> block(static_cast<std::size_t>(size));
    store.Serialize(&size, block.data(), 1024, random.data(), plain ? 1 : 0);
    return block;
}

} // namespace

TEST(KeyValue, EmptyStoreIsNineBytes)
{
    CKeyValue store;
    store.setWriteCounter(41);
    auto block = serialize(store, false);
    // Without items there remain the flag byte, the count of four and the counter of four.
    ASSERT_EQ(block.size(), 9u);
    CKeyValue back;
    int status = -1;
    back.Deserialize(&status, 9, block.data(), nullptr);
    EXPECT_EQ(status, 0);
    // Writing the block advanced the counter from 41, and the block carries the new value.
    EXPECT_EQ(back.writeCounter(), 42);
    int count = -1;
    back.GetSize(&count);
    EXPECT_EQ(count, 0);
}

TEST(KeyValue, RoundTripMaskedAndPlain)
{
    for (bool plain : {false, true}) {
        CKeyValue store;
        const std::string a = "alpha", b(300, 'b'), c = "\x01\x02";
        store.SetKeyValue(-5, static_cast<int>(a.size()), a.data());
        store.SetKeyValue(10000, static_cast<int>(b.size()), b.data());
        store.SetKeyValue(7, static_cast<int>(c.size()), c.data());
        auto block = serialize(store, plain);
        // Besides the fixed nine bytes, an item costs three outside (two ahead of the counter, one
        // checksum) and 13 before its value. Here that is 9 + 9 + 18 + 313 + 15 = 364.
        EXPECT_EQ(block.size(), 9u + 3 * 3 + (13 + 5) + (13 + 300) + (13 + 2));
        if (plain) {
            EXPECT_EQ(block[0], 0);
            // In a plain block the two bytes per item are zero, six for three items. The counter
            // follows in bytes 11 to 14, and the first item starts at 15.
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(block[5 + i], 0);
            EXPECT_EQ(block[5 + 6 + 4], 0) << "layout 0";
        }
        CKeyValue back;
        int status = -1;
        back.Deserialize(&status, static_cast<int>(block.size()), block.data(), nullptr);
        ASSERT_EQ(status, 0);
        std::vector<int> keys(3);
        back.GetAllKey(keys.data());
        // Keys come out in ascending signed order and not in the order they were set. The array
        // must have room for all of them.
        EXPECT_EQ(keys, (std::vector<int>{-5, 7, 10000}));
        int length = 0;
        const char* value = back.GetKeyValue(10000, &length, nullptr);
        ASSERT_EQ(length, 300);
        // The value is compared by its length, since stored bytes need not end in a NUL.
        EXPECT_EQ(std::string(value, 300), b);
        EXPECT_EQ(std::string(back.GetKeyValue(-5, &length, nullptr), 5), a);
    }
}

TEST(KeyValue, WriteCounterAdvancesAndWraps)
{
    CKeyValue store;
    auto first = serialize(store, true);
    auto second = serialize(store, true);
    // With no items the counter sits at bytes 5 to 8, low byte first, so consecutive blocks differ
    // by 1 at byte 5.
    EXPECT_EQ(second[5] - first[5], 1);
    store.setWriteCounter(999'999'999);
    auto wrapped = serialize(store, true);
    // From 999,999,999 the counter goes back to 0.
    EXPECT_EQ(std::vector<char>(wrapped.begin() + 5, wrapped.end()), std::vector<char>(4, 0));
}

TEST(KeyValue, DamagedBlocksAreRefusedAndLeaveTheStoreEmpty)
{
    CKeyValue store;
    const std::string a = "value";
    store.SetKeyValue(3, 5, a.data());
    // Plain, so the item has layout 0: T at 11, W, K at 16, L, V at 24.
    const auto good = serialize(store, true);
    struct Case {
        const char* what;
        int size;
        int at;
        int expected;
    } const cases[] = {
        {"shorter than 5", 4, -1, kUlixOutOfRange},
        {"count beyond size", 10, -1, kUlixOutOfRange},
        {"key byte changed", static_cast<int>(good.size()), 17, kUlixChecksum},
        {"value byte changed", static_cast<int>(good.size()), 26, kUlixChecksum},
        {"layout byte beyond 11", static_cast<int>(good.size()), 11, kUlixOutOfRange},
        {"checksum changed", static_cast<int>(good.size()), static_cast<int>(good.size()) - 1, kUlixChecksum},
        {"checksum table cut", static_cast<int>(good.size()) - 1, -1, kUlixOutOfRange},
    };
    for (const auto& c : cases) {
        auto block = good;
        if (c.at >= 0)
            block[static_cast<std::size_t>(c.at)] = static_cast<char>(block[static_cast<std::size_t>(c.at)] ^ 0x40);
        CKeyValue back;
        const std::string other = "x";
        // The store holds an item beforehand, so the count of 0 below shows that a refused block
        // also clears the old contents.
        back.SetKeyValue(99, 1, other.data());
        int status = 0, diagnosis = 0;
        back.Deserialize(&status, c.size, block.data(), &diagnosis);
        EXPECT_EQ(status, c.expected) << c.what;
        EXPECT_NE(diagnosis, 0) << c.what;
        int count = -1;
        back.GetSize(&count);
        EXPECT_EQ(count, 0) << c.what;
    }
    // A count far beyond the block.
    auto block = good;
    // The count becomes 0x7f7f7f, or 8,355,711 items, and must be refused by comparison with the
    // block's size before any item is read.
    block[1] = block[2] = block[3] = 0x7f;
    CKeyValue back;
    int status = 0;
    back.Deserialize(&status, static_cast<int>(block.size()), block.data(), nullptr);
    EXPECT_EQ(status, kUlixOutOfRange);
}

TEST(KeyValue, LaterItemWinsAndZeroLengthRemoves)
{
    // Two plain items of key 4: "a", then "bc"; then key 4 removed by length 0.
    auto item = [](int key, const std::string& value) {
        // Builds a plain item: layout byte 0, then 4, the key and the length in four bytes each,
        // low byte first, and the value. That is 13 bytes and the value.
        std::vector<char> out{0};
        auto put = [&](int v) {
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<char>(v >> (8 * i)));
        };
        put(4);
        put(key);
        put(static_cast<int>(value.size()));
        out.insert(out.end(), value.begin(), value.end());
        return out;
    };
    auto block = [&](const std::vector<std::vector<char>>& items) {
        std::vector<char> out{0, static_cast<char>(items.size()), 0, 0, 0};
        // Two zero bytes per item, as in a plain block, then a write counter of 0.
        out.insert(out.end(), 2 * items.size(), 0);
        out.insert(out.end(), 4, 0);
        std::vector<char> sums;
        for (const auto& i : items) {
            out.insert(out.end(), i.begin(), i.end());
            // The checksum is the sum of the item's bytes modulo 256. For key 4 with "a" it is 4 +
            // 4 + 1 + 97 = 106.
            unsigned char s = 0;
            for (char ch : i)
                s = static_cast<unsigned char>(s + static_cast<unsigned char>(ch));
            sums.push_back(static_cast<char>(s));
        }
        out.insert(out.end(), sums.begin(), sums.end());
        return out;
    };
    auto twice = block({item(4, "a"), item(4, "bc")});
    CKeyValue store;
    int status = -1;
    store.Deserialize(&status, static_cast<int>(twice.size()), twice.data(), nullptr);
    ASSERT_EQ(status, 0);
    int length = 0;
    EXPECT_EQ(std::string(store.GetKeyValue(4, &length, nullptr), 2), "bc");

    auto removed = block({item(4, "a"), item(4, "")});
    // The store still holds "bc" from the first block. The null result below therefore means that
    // neither the old value nor the "a" of this block is left.
    store.Deserialize(&status, static_cast<int>(removed.size()), removed.data(), nullptr);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(store.GetKeyValue(4, &length, nullptr), nullptr);
}

TEST(KeyValue, SetWithZeroLengthOnAbsentKeyChangesNothing)
{
    CKeyValue store;
    // Length 0 means removal, whatever the data pointer holds, so no empty item may appear.
    store.SetKeyValue(1, 0, "x");
    int count = -1;
    store.GetSize(&count);
    EXPECT_EQ(count, 0);
}

TEST(RecordInfo, FixedAndFreeKeys)
{
    CKeyValue store;
    CRecordInfo records;
    int status = 0, size = 0;
    // A fixed key reports its width, 32 here, even when the store has no such item.
    records.GetRecordInfo(&status, &store, 5250, &size, nullptr);
    EXPECT_EQ(size, 32);
    records.GetRecordInfo(&status, &store, 4000, &size, nullptr);
    EXPECT_EQ(status, kUlixNoKey);
    records.GetRecordInfo(&status, &store, 5250, nullptr, nullptr);
    EXPECT_EQ(status, kUlixNoArg374);

    const std::string feedback = "free bytes";
    records.SetRecordInfo(&status, &store, 9300, static_cast<int>(feedback.size()), feedback.data());
    ASSERT_EQ(status, 0);
    const char* address = nullptr;
    records.GetRecordInfo(&status, &store, 9300, &size, &address);
    // Because the address is kept, the caller's bytes must stay alive and unchanged as long as the
    // store may hand them out.
    EXPECT_EQ(address, feedback.data()) << "a free key hands out the address, not a copy";
    EXPECT_EQ(size, static_cast<int>(feedback.size()));

    // A fixed record longer than its width is cut, never written past it.
    const std::string longDate(20, 'd');
    records.SetRecordInfo(&status, &store, 5100, 20, longDate.data());
    ASSERT_EQ(status, 0);
    int stored = 0;
    store.GetKeyValue(5100, &stored, nullptr);
    // Key 5100 is seven bytes wide, so 20 bytes are cut to 7 and the call still succeeds.
    EXPECT_EQ(stored, 7);
    records.SetRecordInfo(&status, &store, 4000, 1, "x");
    EXPECT_EQ(status, kUlixNoKey);
}

TEST(RecordInfo, AnEmptyValueTakesAFixedRecordOutOfTheStore)
{
    for (const int key : {5100, 5200}) {
        CKeyValue store;
        CRecordInfo records;
        int status = 0;
        const std::string value(8, 'v');
        records.SetRecordInfo(&status, &store, key, 7, value.data());
        ASSERT_EQ(status, 0);
        // The pointer is valid and the length alone asks for removal. Success is expected, not a
        // refusal.
        records.SetRecordInfo(&status, &store, key, 0, value.data());
        EXPECT_EQ(status, 0) << key;
        int stored = -1;
        EXPECT_EQ(store.GetKeyValue(key, &stored, nullptr), nullptr) << key;
        EXPECT_EQ(stored, 0) << key;
    }
}

TEST(PCInfo, IdentifierField)
{
    CKeyValue store;
    CPCInfo info;
    int status = 0, size = 0;
    char out[16];
    std::memset(out, 1, sizeof out);
    // An identifier that was not set reads as 16 zero bytes. The buffer was filled with ones so
    // that this shows.
    info.GetPCInfo(&status, &store, 1110, &size, out);
    EXPECT_EQ(size, 16);
    EXPECT_EQ(std::string(out, 16), std::string(16, '\0'));
    info.SetPCInfo(&status, &store, 1110, 40, std::string(40, 'p').data());
    int stored = 0;
    store.GetKeyValue(1110, &stored, nullptr);
    // The field is 16 bytes wide, so 40 bytes are cut to 16.
    EXPECT_EQ(stored, 16);
    info.GetPCInfo(&status, &store, 1111, &size, nullptr);
    EXPECT_EQ(status, kUlixNoKey);

    // With an output the store is asked for before the key.
    struct Case {
        CKeyValue* store;
        int key;
        char* output;
        int status;
    };
    // Key 1111 is unknown, yet with an output and no store the missing store is reported first.
    // Without an output no store is needed: 1110 succeeds and 1111 fails for its key alone.
    for (const Case& c : {Case{nullptr, 1111, out, kUlixNoRecord}, Case{nullptr, 1110, out, kUlixNoRecord},
             Case{&store, 1111, out, kUlixNoKey}, Case{nullptr, 1111, nullptr, kUlixNoKey},
             Case{nullptr, 1110, nullptr, 0}}) {
        info.GetPCInfo(&status, c.store, c.key, &size, c.output);
        EXPECT_EQ(status, c.status) << c.key << (c.store ? " with" : " without") << " a store"
                                    << (c.output ? ", with" : ", without") << " an output";
    }

    // An empty identifier takes the item out of the store.
    info.SetPCInfo(&status, &store, 1110, 0, "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(store.GetKeyValue(1110, &stored, nullptr), nullptr);
}
