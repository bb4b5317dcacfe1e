#include "CFileIO.h"
#include "FailingAllocation.h"
#include "UlixTestSupport.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using ulixtest::pathOf;
using ulixtest::readFile;

namespace {

ulix_ProductInfo product(std::uint16_t id)
{
    ulix_ProductInfo p{};
    p.productId = id;
    return p;
}

class ProductTest : public ulixtest::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // Each test its own products: the data folder is shared by the binary's tests.
        static std::uint16_t next = 2000;
        id = ++next;
        p = product(id);
    }

    std::vector<std::pair<int, int>> heldLocks()
    {
        int error = 0, size = 0;
        ulix_GetPCInfo(&error, 2110, &size, nullptr);
        std::vector<std::int32_t> pairs(static_cast<std::size_t>(size) / 4);
        ulix_GetPCInfo(&error, 2110, &size, pairs.data());
        std::vector<std::pair<int, int>> out;
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
            out.emplace_back(pairs[i], pairs[i + 1]);
        return out;
    }

    std::uint16_t id = 0;
    ulix_ProductInfo p{};
};

} // namespace

TEST_F(ProductTest, StoresRoundTripThroughTheirSealedFiles)
{
    int error = -1;
    ulix_Init(&error, &p, 0, 10);
    ASSERT_EQ(error, 0) << "no files yet is no failure";
    int count = -1;
    ulix_GetRecordInfoAllKey(&error, &count, nullptr);
    EXPECT_EQ(count, 0);

    const char identifier[16] = "pc-identifier!!";
    ulix_SetPCInfo(&error, 1110, 16, identifier);
    ASSERT_EQ(error, 0);
    char flags[32];
    std::memset(flags, 0x11, sizeof flags);
    ulix_SetRecordInfo(&error, 5250, 32, flags);
    ASSERT_EQ(error, 0);
    static const char freeBytes[] = "free record";
    ulix_SetRecordInfo(&error, 12345, sizeof freeBytes, freeBytes);
    ASSERT_EQ(error, 0);
    ulix_Close(&error, &p, 10, 0);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(ulixObjects().recordStore, nullptr) << "closing releases the shared objects";
    EXPECT_TRUE(heldLocks().empty());

    for (int kind : {2, 3, 4}) {
        struct stat info {};
        ASSERT_EQ(::stat(pathOf(id, kind).c_str(), &info), 0) << kind;
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
    EXPECT_EQ(readFile(pathOf(id, 3)).size(), 32u);

    ulix_Init(&error, &p, 0, 10);
    ASSERT_EQ(error, 0);
    char back[32] = {};
    int size = 0;
    ulix_GetRecordInfo(&error, 5250, &size, back);
    EXPECT_EQ(size, 32);
    EXPECT_EQ(std::memcmp(back, flags, 32), 0);
    const char* address = nullptr;
    ulix_GetRecordInfo(&error, 12345, &size, &address);
    ASSERT_EQ(size, static_cast<int>(sizeof freeBytes));
    EXPECT_STREQ(address, freeBytes);
    char pc[16] = {};
    ulix_GetPCInfo(&error, 1110, &size, pc);
    EXPECT_EQ(std::memcmp(pc, identifier, 16), 0);
    ulix_GetPCInfoAllKey(&error, &count, nullptr);
    EXPECT_EQ(count, 1);
    ulix_Rollback(&error, &p);
    EXPECT_EQ(error, 0);
}

namespace {

// The stored files of both stores, to be put back as another writer would leave them.
std::vector<std::vector<char>> storeFiles(std::uint16_t id)
{
    std::vector<std::vector<char>> files;
    files.push_back(readFile(pathOf(0, kKindPCInfoStore)));
    for (int kind : {kKindRecordStore, kKindRecordDigest, kKindDigestOfDigest})
        files.push_back(readFile(pathOf(id, kind)));
    return files;
}

void restoreStoreFiles(std::uint16_t id, const std::vector<std::vector<char>>& files)
{
    ulixtest::writeFile(pathOf(0, kKindPCInfoStore), files[0]);
    const int kinds[] = {kKindRecordStore, kKindRecordDigest, kKindDigestOfDigest};
    for (std::size_t i = 0; i < 3; ++i)
        ulixtest::writeFile(pathOf(id, kinds[i]), files[i + 1]);
}

int recordCount()
{
    int error = 0, count = -1;
    ulix_GetRecordInfoAllKey(&error, &count, nullptr);
    return count;
}

std::string freeRecord(int key)
{
    int error = 0, size = 0;
    const char* address = nullptr;
    ulix_GetRecordInfo(&error, key, &size, &address);
    return error == 0 && address ? std::string(address, static_cast<std::size_t>(size)) : std::string();
}

// Opens the product, sets one free record and closes: the record is stored.
template <std::size_t N>
void storeRecord(ulix_ProductInfo& product, int key, const char (&value)[N])
{
    int error = 0;
    ulix_Init(&error, &product, 0, 1);
    ulix_SetRecordInfo(&error, key, N, value);
    ulix_Close(&error, &product, 1, 0);
    ASSERT_EQ(error, 0);
}

} // namespace

TEST_F(ProductTest, ASecondOpenReplacesTheStoresItReads)
{
    static const char kept[] = "kept";
    storeRecord(p, 10002, kept);
    const auto later = storeFiles(id);
    static const char gone[] = "gone later";
    storeRecord(p, 10001, gone);

    int error = 0;
    ulix_Init(&error, &p, 1, 1);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(recordCount(), 2);
    static const char unsaved[] = "unsaved";
    ulix_SetRecordInfo(&error, 12345, sizeof unsaved, unsaved);
    restoreStoreFiles(id, later);
    ulix_Init(&error, &p, 1, 1);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(recordCount(), 1) << "the file's records only, not merged with memory";
    EXPECT_EQ(freeRecord(10001), "");
    EXPECT_EQ(freeRecord(10002), std::string(kept, sizeof kept));
    // The writer reads every item the store still holds.
    ulix_Close(&error, &p, 1, 0);
    ASSERT_EQ(error, 0);
    ulix_Init(&error, &p, 1, 1);
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(freeRecord(10002), std::string(kept, sizeof kept));
    ulix_Rollback(&error, &p);
}

TEST_F(ProductTest, AStoreASecondOpenCannotReadKeepsItsItems)
{
    static const char value[] = "from the first load";
    storeRecord(p, 10001, value);

    int error = 0;
    ulix_Init(&error, &p, 1, 1);
    ASSERT_EQ(recordCount(), 1);
    // The record store is rejected; the PC-info store is read again.
    fs::remove(pathOf(id, kKindDigestOfDigest));
    ulix_Init(&error, &p, 1, 1);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(freeRecord(10001), std::string(value, sizeof value)) << "its bytes are still owned";
    ulix_Rollback(&error, &p);
}

TEST_F(ProductTest, AnOpenThatRunsOutOfMemoryLoadsNothing)
{
    static const char kept[] = "kept";
    storeRecord(p, 10002, kept);
    int error = 0;
    ulix_Init(&error, &p, 1, 1);
    static const char unsaved[] = "unsaved";
    ulix_SetRecordInfo(&error, 12345, sizeof unsaved, unsaved);
    // A record file too large for the memory left.
    const auto stored = readFile(pathOf(id, kKindRecordStore));
    ulixtest::writeFile(pathOf(id, kKindRecordStore), std::vector<char>(4 << 20, 'x'));
    ulixtest::lastFailure();
    ulixtest::failAllocationsFrom(1 << 20);
    EXPECT_NO_THROW(ulix_Init(&error, &p, 1, 1));
    EXPECT_TRUE(ulixtest::allowAllocations());
    EXPECT_EQ(error, kUlixNoMemory);
    EXPECT_EQ(ulixtest::lastFailure(), (ulixtest::Failure{kFnInit, 3, kUlixNoMemory}));
    EXPECT_TRUE(heldLocks().empty()) << "the store lock is let go";
    EXPECT_EQ(recordCount(), 2) << "the stores are as they were";
    EXPECT_EQ(freeRecord(12345), std::string(unsaved, sizeof unsaved));
    ulixtest::writeFile(pathOf(id, kKindRecordStore), stored);

    // Each allocation of an open fails in turn: a store is loaded whole or left as it was.
    for (std::size_t nth = 1;; ++nth) {
        ulix_SetRecordInfo(&error, 12345, sizeof unsaved, unsaved);
        ulixtest::failAllocationNumber(nth);
        EXPECT_NO_THROW(ulix_Init(&error, &p, 1, 1)) << nth;
        const bool failed = ulixtest::allowAllocations();
        EXPECT_TRUE(heldLocks().empty()) << nth;
        EXPECT_EQ(freeRecord(10002), std::string(kept, sizeof kept)) << nth;
        if (!failed) {
            EXPECT_EQ(recordCount(), 1);
            break;
        }
        if (recordCount() != 1) {
            EXPECT_EQ(recordCount(), 2) << nth;
            EXPECT_EQ(freeRecord(12345), std::string(unsaved, sizeof unsaved)) << nth;
        }
    }
    ulix_Rollback(&error, &p);
}

TEST_F(ProductTest, AWriteThatRunsOutOfMemoryKeepsTheStoredFiles)
{
    static const char kept[] = "kept";
    storeRecord(p, 10002, kept);
    const auto before = storeFiles(id);
    int error = 0;
    ulix_Init(&error, &p, 0, 1);
    const std::vector<char> large(2 << 20, 'y');
    ulix_SetRecordInfo(&error, 10003, static_cast<int>(large.size()), large.data());
    ASSERT_EQ(error, 0);
    ulixtest::failAllocationsFrom(1 << 20);
    EXPECT_NO_THROW(ulix_Save(&error, &p, 1, 0));
    EXPECT_TRUE(ulixtest::allowAllocations());
    EXPECT_EQ(error, kUlixNoMemory);
    EXPECT_EQ(heldLocks(), (std::vector<std::pair<int, int>>{{id, kKindProductLock}}))
        << "the store lock is let go, the product stays open";
    ulixtest::failAllocationsFrom(1 << 20);
    EXPECT_NO_THROW(ulix_Close(&error, &p, 1, 0));
    ulixtest::allowAllocations();
    EXPECT_EQ(error, kUlixWriteFailed);
    EXPECT_TRUE(heldLocks().empty());
    EXPECT_EQ(storeFiles(id), before) << "nothing was written";
}

TEST_F(ProductTest, SecondOpenAndBusyStoreLock)
{
    int error = -1;
    ulix_Init(&error, &p, 0, 1);
    ASSERT_EQ(error, 0);
    ulix_Init(&error, &p, 0, 1);
    EXPECT_EQ(error, kUlixLockHeld);
    ulix_Rollback(&error, &p);

    CLock other;
    int status = 0;
    other.Lock(&status, pathOf(id, kKindStoreLock).c_str());
    ASSERT_EQ(status, 0);
    ulix_Init(&error, &p, 0, 1);
    EXPECT_EQ(error, kUlixLockHeld);
    // The store lock's object stays listed though it was never taken.
    EXPECT_EQ(heldLocks(), (std::vector<std::pair<int, int>>{{id, kKindProductLock}, {id, kKindStoreLock}}))
        << "a failed store lock keeps the product lock for the caller to release";
    CLock productLock;
    productLock.Lock(&status, pathOf(id, kKindProductLock).c_str());
    EXPECT_EQ(status, kUlixLockHeld);
    ulix_Rollback(&error, &p);
    EXPECT_EQ(error, 0);
    productLock.Lock(&status, pathOf(id, kKindProductLock).c_str());
    EXPECT_EQ(status, 0) << "the rollback let go of it";
}

TEST_F(ProductTest, DamagedRecordStoreIsIgnoredAndRepairedByTheNextClose)
{
    int error = 0;
    ulix_Init(&error, &p, 0, 1);
    const char identifier[16] = "keep me";
    ulix_SetPCInfo(&error, 1110, 16, identifier);
    char flags[32] = {1, 2, 3};
    ulix_SetRecordInfo(&error, 5250, 32, flags);
    ulix_Close(&error, &p, 1, 0);
    ASSERT_EQ(error, 0);

    auto record = readFile(pathOf(id, 2));
    ASSERT_GT(record.size(), 40u);
    record[40] = static_cast<char>(record[40] ^ 1);
    ulixtest::writeFile(pathOf(id, 2), record);
    ulix_Init(&error, &p, 0, 1);
    EXPECT_EQ(error, 0);
    int count = -1;
    ulix_GetRecordInfoAllKey(&error, &count, nullptr);
    EXPECT_EQ(count, 0);
    ulix_GetPCInfoAllKey(&error, &count, nullptr);
    EXPECT_EQ(count, 1) << "the PC-info store still loads";
    ulix_SetRecordInfo(&error, 5250, 32, flags);
    ulix_Close(&error, &p, 1, 0);
    ASSERT_EQ(error, 0);

    fs::remove(pathOf(id, 4));
    ulix_Init(&error, &p, 0, 1);
    ulix_GetRecordInfoAllKey(&error, &count, nullptr);
    EXPECT_EQ(count, 0) << "a missing kind-4 file rejects the record store";
    ulix_SetRecordInfo(&error, 5250, 32, flags);
    ulix_Close(&error, &p, 1, 0);
    ulix_Init(&error, &p, 0, 1);
    ulix_GetRecordInfoAllKey(&error, &count, nullptr);
    EXPECT_EQ(count, 1) << "the close wrote all four files again";
    ulix_Rollback(&error, &p);
}

TEST_F(ProductTest, FailedSealingKeepsTheStoredFiles)
{
    int error = 0;
    ulix_Init(&error, &p, 0, 1);
    char flags[32] = {9};
    ulix_SetRecordInfo(&error, 5250, 32, flags);
    ulix_Close(&error, &p, 1, 0);
    ASSERT_EQ(error, 0);
    const auto before = readFile(pathOf(id, 2));

    ulix_Init(&error, &p, 0, 1);
    ::setenv("SOLVANE_ULOG_KEY_FILE", "/nonexistent/table", 1);
    ulix_Save(&error, &p, 1, 0);
    EXPECT_EQ(error, 352) << "both stores failed: the record store's code is tested last";
    ulix_Close(&error, &p, 1, 0);
    ::unsetenv("SOLVANE_ULOG_KEY_FILE");
    EXPECT_EQ(error, kUlixWriteFailed);
    EXPECT_EQ(ulixObjects().recordStore, nullptr);
    EXPECT_EQ(readFile(pathOf(id, 2)), before) << "nothing was emptied";
    EXPECT_TRUE(heldLocks().empty());

    ulix_Close(&error, nullptr, 1, 0);
    EXPECT_EQ(error, kUlixNoRecord);
}

TEST_F(ProductTest, SaveWritesAndKeepsTheProductLock)
{
    int error = 0;
    ulix_Init(&error, &p, 0, 1);
    char date[7] = {0x07, static_cast<char>(0xE8), 1, 2, 3, 4, 5};
    ulix_SetRecordInfo(&error, 5100, 7, date);
    ulix_Save(&error, &p, 1, 0);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(ulixObjects().recordStore, nullptr);
    EXPECT_EQ(heldLocks(), (std::vector<std::pair<int, int>>{{id, kKindProductLock}}));
    ulix_Init(&error, &p, 1, 1);
    char back[7] = {};
    int size = 0;
    ulix_GetRecordInfo(&error, 5100, &size, back);
    EXPECT_EQ(std::memcmp(back, date, 7), 0);
    ulix_Rollback(&error, &p);
    EXPECT_TRUE(heldLocks().empty());
}

TEST_F(ProductTest, InitProductCreatesFilesAndKeepsContent)
{
    int error = -1;
    ulix_InitProduct(&error, &p);
    ASSERT_EQ(error, 0);
    for (int kind : {2, 3, 4, 10, 11})
        EXPECT_TRUE(fs::is_regular_file(pathOf(id, kind))) << kind;
    EXPECT_TRUE(fs::is_regular_file(pathOf(0, 1)));
    EXPECT_TRUE(fs::is_regular_file(pathOf(0, 10)));
    EXPECT_FALSE(fs::exists(pathOf(id, 1))) << "kind 1 is always product 0's";
    ulixtest::writeFile(pathOf(id, 10), {'k', 'e', 'e', 'p'});
    ulix_InitProduct(&error, &p);
    EXPECT_EQ(readFile(pathOf(id, 10)).size(), 4u);
    ulix_InitProduct(&error, nullptr);
    EXPECT_EQ(error, kUlixNoRecord);

    ulix_InitProductIndependent(&error);
    EXPECT_EQ(error, 0);
    ulix_ProductInfo current{};
    int size = 0;
    ulix_GetPCInfo(&error, 2010, &size, &current);
    EXPECT_EQ(current.productId, 0);
}

TEST_F(ProductTest, LockPairs)
{
    int error = -1;
    ulix_UnLock(&error, id, 9);
    EXPECT_EQ(error, 0) << "never locked";
    CLock other;
    int status = 0;
    other.Lock(&status, pathOf(id, 9).c_str());
    ulix_Lock(&error, id, 9);
    EXPECT_EQ(error, kUlixLockHeld);
    EXPECT_EQ(heldLocks().size(), 1u);
    ulix_UnLock(&error, id, 9);
    EXPECT_EQ(error, kUlixStep1);
    EXPECT_TRUE(heldLocks().empty());

    ulix_Lock(&error, id, 12);
    ulix_Lock(&error, id + 1, 12);
    EXPECT_EQ(heldLocks(), (std::vector<std::pair<int, int>>{{id, 12}, {id + 1, 12}}));
    ulix_Lock(&error, id, 12);
    EXPECT_EQ(error, kUlixLockHeld);
    ulix_Wait(&error, 1);
    EXPECT_EQ(error, 0);
}

TEST_F(ProductTest, RecordKeysTheStoreDoesNotTake)
{
    int error = 0;
    ulix_Init(&error, &p, 1, 1);
    ulix_SetRecordInfo(&error, 4000, 1, "x");
    EXPECT_EQ(error, kUlixNoKey);
    ulix_SetRecordInfo(&error, 5250, 1, nullptr);
    EXPECT_EQ(error, kUlixNoValue);
    ulix_GetRecordInfoAllKey(&error, nullptr, nullptr);
    EXPECT_EQ(error, kUlixNoRecord);
    ulix_Rollback(&error, &p);
}

TEST_F(ProductTest, TwoProcessesWritingTheSameStoresStayConsistent)
{
    // Both processes open, change and close the same product's stores; the
    // product lock turns one away at a time, the store lock guards the files.
    auto work = [&](int marker) {
        int done = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (done < 10 && std::chrono::steady_clock::now() < deadline) {
            int error = 0;
            ulix_Init(&error, &p, 0, 5);
            if (error != 0) {
                ulix_Rollback(&error, &p);
                ::usleep(2000);
                continue;
            }
            const int value = marker * 1000 + done;
            ulix_SetRecordInfo(&error, 5200, 4, &value);
            ulix_Close(&error, &p, 5, 0);
            if (error == 0)
                ++done;
        }
        return done;
    };
    const pid_t child = ::fork();
    if (child == 0) {
        ulixtest::resetLibrary();
        ::_exit(work(2) == 10 ? 0 : 1);
    }
    const int mine = work(1);
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    EXPECT_EQ(mine, 10);
    EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);

    int error = 0;
    ulix_Init(&error, &p, 0, 5);
    ASSERT_EQ(error, 0);
    int value = 0, size = 0;
    ulix_GetRecordInfo(&error, 5200, &size, &value);
    EXPECT_TRUE(value == 1009 || value == 2009) << value;
    ulix_Rollback(&error, &p);
}
