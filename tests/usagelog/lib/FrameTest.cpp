/*
 * Tests the parts the library's calls are built on: the error stack, the shared objects made by
 * obj_init and dropped by obj_close, the trace with its log file, the version record and the
 * thread wrappers. Trace entries wait in the logger until log_flash writes them as one block and
 * empties the queue. The block is written only if the log file is already there, so the log tests
 * create an empty one first. The thread test counts its calls in atomics that worker threads
 * write.
 */
#include "CDate.h"
#include "CKeyValue.h"
#include "CLogger.h"
#include "CQException.h"
#include "FailingAllocation.h"
#include "UlixTestSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

using ulixtest::LibraryTest;

TEST(ErrorStack, PopsInPushOrderAndZerosWhenEmpty)
{
    CQException stack;
    // Values other than zero show that popping an empty stack really writes its five outputs.
    int l = 9, m = 9, f = 9, p = 9, c = 9;
    stack.Pop(&l, &m, &f, &p, &c);
    EXPECT_EQ((std::vector<int>{l, m, f, p, c}), (std::vector<int>{0, 0, 0, 0, 0}));
    // Function, position and code differ from entry to entry, so the loop below proves the order:
    // the first pushed, 1, 10 and 301, comes out first.
    for (int i = 1; i <= 3; ++i)
        stack.Push(1, 1, i, i * 10, 300 + i);
    // With one null output the call takes nothing out, so the loop still begins with the first
    // entry.
    stack.Pop(&l, &m, nullptr, &p, &c);
    EXPECT_FALSE(stack.Empty()) << "a null pointer leaves the stack alone";
    for (int i = 1; i <= 3; ++i) {
        stack.Pop(&l, &m, &f, &p, &c);
        EXPECT_EQ(f, i);
        EXPECT_EQ(p, i * 10);
        EXPECT_EQ(c, 300 + i);
    }
    EXPECT_TRUE(stack.Empty());
}

TEST_F(LibraryTest, NullErrorWordChangesNothing)
{
    ulix_VersionInfo info;
    // The pattern makes any write to the record visible. Without an error word the call has to
    // return before it does anything.
    std::memset(&info, 0x5a, sizeof info);
    ulix_GetVersionInfo(nullptr, &info);
    EXPECT_EQ(static_cast<unsigned char>(info.name[0]), 0x5a);
    EXPECT_EQ(ulixObjects().logger, nullptr) << "not even the shared objects are made";
}

TEST_F(LibraryTest, ObjectsAreMadeOnceAndFreshAfterClose)
{
    int error = 0;
    obj_init(&error);
    ASSERT_EQ(error, 0);
    CKeyValue* store = ulixObjects().recordStore.get();
    ASSERT_NE(store, nullptr);
    static const char value[] = "x";
    // An item in the first store makes it possible to tell it from the one made after the close.
    store->SetKeyValue(10000, 1, value);
    // The upload's network class and reply parser are shared objects too.
    const void* network = ulixObjects().network.get();
    const void* parser = ulixObjects().xml.get();
    EXPECT_NE(network, nullptr);
    EXPECT_NE(parser, nullptr);
    // A second obj_init must keep the existing objects, or the item and any pointer already handed
    // out would be lost.
    obj_init(&error);
    EXPECT_EQ(ulixObjects().recordStore.get(), store);
    EXPECT_EQ(ulixObjects().network.get(), network);
    EXPECT_EQ(ulixObjects().xml.get(), parser);

    obj_close(&error);
    EXPECT_EQ(ulixObjects().recordStore, nullptr);
    EXPECT_EQ(ulixObjects().network, nullptr);
    EXPECT_EQ(ulixObjects().xml, nullptr);
    int count = -1;
    obj_init(&error);
    ulixObjects().recordStore->GetSize(&count);
    // The new store may get the address of the old one, so its emptiness and not its pointer shows
    // that it is new.
    EXPECT_EQ(count, 0);
}

TEST_F(LibraryTest, VersionRecord)
{
    int error = 0;
    ulix_GetVersionInfo(&error, nullptr);
    EXPECT_EQ(error, kUlixNoRecord);

    ulix_VersionInfo info;
    // With the record prefilled, a zero in the last byte of a field shows that the call wrote to
    // the end of the field and not just the text.
    std::memset(&info, 0x5a, sizeof info);
    ulix_GetVersionInfo(&error, &info);
    ASSERT_EQ(error, 0);
    EXPECT_STREQ(info.name, "ULIX");
    EXPECT_EQ(info.name[31], 0);
    EXPECT_STREQ(info.version, "01.03.00.1001");
    EXPECT_EQ(info.version[31], 0);
    EXPECT_STREQ(info.shortVersion, "01.03.00");
}

namespace {

// Asks twice, first for the size with a null buffer and then for the path, and cuts the result at
// its first NUL.
std::string logFilePath()
{
    int error = 0;
    int size = 0;
    ulix_GetPCInfo(&error, 1180, &size, nullptr);
    std::string path(static_cast<std::size_t>(size), '\0');
    ulix_GetPCInfo(&error, 1180, &size, path.data());
    EXPECT_EQ(error, 0);
    path.resize(path.find('\0'));
    return path;
}

} // namespace

TEST_F(LibraryTest, LogFlashWritesOnlyIntoAnExistingFileAndAlwaysEmptiesTheTrace)
{
    const std::string path = logFilePath();
    EXPECT_EQ(path, (platform::folders::stateHome() / "Halvo" / "ulix.log").string());
    ASSERT_FALSE(std::filesystem::exists(path));

    ulixTrace(1, 1, 3, 2, 1);
    // This flush also empties whatever was traced earlier in the test, so the block written
    // further down begins with the three entries made for it.
    log_flash();
    EXPECT_FALSE(std::filesystem::exists(path)) << "the library never creates its log";
    EXPECT_EQ(ulixObjects().logger->GetSize(), 0);

    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // An empty file is enough to switch the log on.
    ulixtest::writeFile(path, {});
    ulixTrace(1, 1, 3, 2, 1);
    ulixTrace(1, 1, 3, 3, 2);
    ulixRecordFailure(3, 7, 302);
    log_flash();
    const auto block = ulixtest::readFile(path);
    // The three entries, then those of the flush's two look-ups of its own
    // file (PC-information key 1180), which it makes before it counts.
    ASSERT_GT(block.size(), 48u);
    // The block is a head of 12 bytes followed by records of 12, so the head and three records
    // make 48. The look-ups start there.
    ASSERT_EQ(block.size() % 12, 0u);
    int lookUps = 0;
    for (std::size_t at = 48; at < block.size(); at += 12) {
        const char* entry = block.data() + at;
        EXPECT_EQ(entry[8], kFnGetPCInfo) << at;
        const int value = static_cast<unsigned char>(entry[10]) << 8 | static_cast<unsigned char>(entry[11]);
        // In a record, byte 8 is the function, byte 9 the step and bytes 10 and 11 the value, high
        // byte first: 1180 is 4 * 256 + 156. The comparison adds 1 for a record of step 0 with
        // that value, and so counts one per look-up.
        lookUps += entry[9] == 0 && value == 1180;
    }
    EXPECT_EQ(lookUps, 2);
    EXPECT_EQ(block[12 + 9], 2);
    EXPECT_EQ(block[24 + 9], 3);
    EXPECT_EQ(block[24 + 11], 2);
    // The head is eleven zero bytes and a 1.
    EXPECT_EQ(block[11], 1);
    EXPECT_TRUE(std::all_of(block.begin(), block.begin() + 11, [](char c) { return c == 0; }));
    char now[7];
    CDate::CurrentUlixDate(now);
    const int year = static_cast<unsigned char>(now[0]) << 8 | static_cast<unsigned char>(now[1]);
    const char* failure = block.data() + 12 + 24; // the third record
    // The year is stored without its century, so 2024 is written as 24.
    EXPECT_EQ(failure[0], year % 100);
    // In byte 6, 255 marks a failure record. Its step byte then holds the position, 7, and its
    // value the code: 302 is 0x012E.
    EXPECT_EQ(static_cast<unsigned char>(failure[6]), 255);
    EXPECT_EQ(failure[9], 7);
    EXPECT_EQ(failure[10], 0x01);
    EXPECT_EQ(failure[11], 0x2E);
    EXPECT_EQ(ulixObjects().logger->GetSize(), 0);
}

TEST_F(LibraryTest, LogFlashOutOfMemoryOnlyDropsTheTrace)
{
    const std::string path = logFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ulixtest::writeFile(path, {});
    // Each allocation of the flush fails in turn, until one flush needs none of them.
    for (std::size_t nth = 1;; ++nth) {
        // Every round needs new entries, because the flush before has emptied the queue even if it
        // failed.
        for (int step = 1; step <= 3; ++step)
            ulixTrace(1, 1, 3, step, 1);
        // Reading the file allocates, so the size is taken before the failure is set up, and the
        // new size after allocations are allowed again.
        const std::size_t before = ulixtest::readFile(path).size();
        ulixtest::failAllocationNumber(nth);
        EXPECT_NO_THROW(log_flash()) << nth;
        const bool failed = ulixtest::allowAllocations();
        EXPECT_EQ(ulixObjects().logger->GetSize(), 0) << nth;
        const std::size_t added = ulixtest::readFile(path).size() - before;
        if (!failed) {
            EXPECT_GT(added, 48u) << "the three entries and the look-up's";
            break;
        }
        // The block is written whole or not at all, so a reader of the log can rely on records of
        // 12 bytes.
        EXPECT_EQ(added, 0u) << "allocation " << nth << " failed: nothing is written";
    }
}

TEST_F(LibraryTest, SaveWithoutARecordStillFlushesItsTrace)
{
    const std::string path = logFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ulixtest::writeFile(path, {});
    // Removes the log at the end of the test, also when an ASSERT leaves early. Later tests that
    // expect no log file depend on it.
    struct Remove {
        std::string path;
        ~Remove() { std::filesystem::remove(path); }
    } remove{path};
    int error = 0;
    ulix_Save(&error, nullptr, 1, 0);
    EXPECT_EQ(error, 372);
    const auto block = ulixtest::readFile(path);
    ASSERT_GE(block.size(), 24u) << "the refused call's trace reaches the log";
    // The failure record of position 1, code 372 (0x0174).
    bool failure = false;
    // Starts behind the head and steps by whole records. The failure is searched for because its
    // place among the other entries is not fixed.
    for (std::size_t at = 12; at + 12 <= block.size(); at += 12) {
        const char* r = block.data() + at;
        failure = failure || (static_cast<unsigned char>(r[6]) == 255 && r[9] == 1 && r[10] == 0x01 && r[11] == 0x74);
    }
    EXPECT_TRUE(failure);
    EXPECT_EQ(ulixObjects().logger->GetSize(), 0);
    EXPECT_NE(ulixObjects().pcInfoStore, nullptr) << "a refused save closes nothing";
}

namespace {

std::atomic<int> calls{0};
// Starts as a pointer that is not null, so a null seen later must have come from a call.
std::atomic<void*> seen{reinterpret_cast<void*>(1)};

void remember(void* data)
{
    // Stored before the count goes up, so whoever sees the new count also sees the data of that
    // call.
    seen = data;
    ++calls;
}

// Waits up to 500 times 10 ms, about five seconds. It reports nothing when time runs out, so the
// check after it has to find the missing call.
void waitForCalls(int n)
{
    for (int i = 0; i < 500 && calls < n; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace

TEST_F(LibraryTest, ThreadWrappers)
{
    int error = 7;
    int data = 0;
    ulix_CreateThread(&error, 1, remember, &data, 0);
    EXPECT_EQ(error, 0);
    // Gives a thread started by mistake time to show up in the count. The error word was 7 and is
    // 0 although nothing ran.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(calls, 0) << "no thread object: nothing starts";

    ulix_InitializeThread(&error);
    ulix_CreateThread(&error, 1, remember, &data, 0);
    waitForCalls(1);
    EXPECT_EQ(seen.load(), &data);
    ulix_CreateThread(&error, 0, remember, &data, 0);
    waitForCalls(2);
    EXPECT_EQ(seen.load(), nullptr) << "slot 0 runs without data";
    // Slot 5 starts nothing, so the count stays at the two calls made through slots 1 and 0.
    ulix_CreateThread(&error, 5, remember, &data, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(calls, 2);
    ulix_TerminateThread(&error, 1);
    ulix_SleepThread(&error, 1);
    ulix_ReleaseThread(&error);
    EXPECT_EQ(error, 0);
}

TEST(Logger, PopsInOrderAndReportsEmpty)
{
    CLogger logger;
    int status = 0;
    // The outputs are optional. Status 1 means that the queue was empty.
    logger.Pop(&status, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(status, 1);
    logger.Append(1, 1, 5, 1, 1);
    logger.Append(1, 1, 6, 2, 2);
    int f = 0, s = 0;
    logger.Pop(&status, nullptr, nullptr, nullptr, &f, &s, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(f, 5);
    logger.Pop(&status, nullptr, nullptr, nullptr, &f, &s, nullptr);
    EXPECT_EQ(f, 6);
    EXPECT_EQ(logger.GetSize(), 0);
}

// Records wait for the next flush however many there are: none is dropped.
TEST(Logger, UnflushedQueueKeepsEveryRecord)
{
    CLogger logger;
    const int total = 40000;
    for (int i = 0; i < total; ++i)
        logger.Append(1, 1, i, 0, 0);
    EXPECT_EQ(logger.GetSize(), total);
    int status = 0, function = -1;
    // The size alone would not show which records are held. The first one out must be number 0,
    // the oldest.
    logger.Pop(&status, nullptr, nullptr, nullptr, &function, nullptr, nullptr);
    EXPECT_EQ(function, 0);
}
