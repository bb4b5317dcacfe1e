#include "CDate.h"
#include "CPNG.h"
#include "CProcess.h"
#include "CThread.h"
#include "UlixTypes.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<unsigned char> date(int y, int mo, int d, int h, int mi, int s)
{
    return {static_cast<unsigned char>(y >> 8), static_cast<unsigned char>(y), static_cast<unsigned char>(mo),
        static_cast<unsigned char>(d), static_cast<unsigned char>(h), static_cast<unsigned char>(mi),
        static_cast<unsigned char>(s)};
}

const char* c(const std::vector<unsigned char>& d)
{
    return reinterpret_cast<const char*>(d.data());
}

// The threads of this process: a thread started is there from the moment
// its start returns.
std::size_t threadCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// The processes this one started and has not reaped yet.
std::vector<pid_t> children()
{
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...: the name may hold spaces, its ")" ends it.
        const auto close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == ::getpid())
            found.push_back(std::stoi(name));
    }
    return found;
}

} // namespace

TEST(Date, JoinChecksEachField)
{
    CDate dates;
    char out[7];
    int status = -1;
    dates.JoinDate(&status, out, 2016, 2, 30, 0, 0, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 7), date(2016, 2, 30, 0, 0, 0));
    EXPECT_EQ(static_cast<unsigned char>(out[0]), 0x07);
    EXPECT_EQ(static_cast<unsigned char>(out[1]), 0xE0);
    struct Case {
        int y, mo, d, h, mi, s, expected;
    } const cases[] = {
        {1899, 1, 1, 0, 0, 0, 373}, {2000, 13, 1, 0, 0, 0, 374}, {2000, 1, 32, 0, 0, 0, 375},
        {2000, 1, 1, 24, 0, 0, 376}, {2000, 1, 1, 0, 60, 0, 377}, {2000, 1, 1, 0, 0, 60, 378},
        {2000, 1, 1, -1, 0, 0, 376},
    };
    for (const auto& k : cases) {
        dates.JoinDate(&status, out, k.y, k.mo, k.d, k.h, k.mi, k.s);
        EXPECT_EQ(status, k.expected);
    }
    dates.JoinDate(&status, nullptr, 2000, 1, 1, 0, 0, 0);
    EXPECT_EQ(status, 372);
    int y, mo, d, h, mi;
    dates.SplitDate(&status, c(date(2000, 1, 1, 0, 0, 0)), &y, &mo, &d, &h, &mi, nullptr);
    EXPECT_EQ(status, 378);
}

TEST(Date, DifferencesAndAdditions)
{
    CDate dates;
    const auto a = date(2020, 12, 31, 23, 59, 59);
    const auto b = date(2021, 1, 1, 0, 0, 0);
    for (int unit : {CDate::kYear, CDate::kMonth, CDate::kDay, CDate::kHour, CDate::kMinute, CDate::kSecond}) {
        long difference = 0;
        int status = -1;
        dates.DiffDate(&status, c(a), c(b), unit, &difference);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(difference, 1) << unit;
        dates.DiffDate(&status, c(b), c(a), unit, &difference);
        EXPECT_EQ(difference, -1) << unit;
    }
    int status = 0;
    long difference = 0;
    dates.DiffDate(&status, c(a), c(b), 7, &difference);
    EXPECT_EQ(status, 373);
    dates.DiffDate(&status, c(date(0, 0, 0, 0, 0, 0)), c(b), 3, &difference);
    EXPECT_NE(status, 0) << "an unset date cannot be counted from";
    dates.DiffDate(&status, nullptr, c(b), 3, &difference);
    EXPECT_EQ(status, 372);

    char out[7];
    dates.AddDate(&status, c(date(2021, 1, 31, 0, 0, 0)), CDate::kMonth, 1, out);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 7), date(2021, 2, 28, 0, 0, 0));
    dates.AddDate(&status, c(date(2023, 12, 31, 0, 0, 0)), CDate::kYear, 1, out);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 7), date(2024, 12, 31, 0, 0, 0));
    dates.AddDate(&status, c(date(2024, 3, 1, 0, 0, 30)), CDate::kSecond, -31, out);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 7), date(2024, 2, 29, 23, 59, 59));
    dates.AddDate(&status, c(date(2024, 3, 1, 0, 0, 0)), CDate::kDay, 1L << 40, out);
    EXPECT_NE(status, 0) << "far outside the date's range";
    dates.AddDate(&status, c(date(2024, 3, 1, 0, 0, 0)), 0, 1, out);
    EXPECT_EQ(status, 373);
}

TEST(Thread, SlotsRunAndFreeThemselves)
{
    static std::atomic<int> runs;
    static std::atomic<bool> release;
    // Set here, so that a repeated run starts as the first.
    runs = 0;
    release = false;
    CThread threads;
    auto wait = [](void*) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++runs;
    };
    // Before any thread of this test runs, so that none ends meanwhile.
    const std::size_t alone = threadCount();
    for (int slot : {5, -1}) {
        threads.CreateThread(slot, wait, nullptr, 0);
        EXPECT_EQ(threadCount(), alone) << "slot " << slot << " starts nothing";
    }
    threads.CreateThread(2, wait, nullptr, 0);
    EXPECT_TRUE(threads.busy(2));
    threads.CreateThread(2, wait, nullptr, 0);
    release = true;
    for (int i = 0; i < 500 && threads.busy(2); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(threads.busy(2));
    EXPECT_EQ(runs, 1) << "a busy slot refuses a second thread";
    // The freed slot's thread ends too; a later run counts without it.
    for (int i = 0; i < 500 && threadCount() > alone; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(threadCount(), alone);
}

TEST(Process, SlotsAndPrograms)
{
    CProcess processes;
    char truePath[] = "/bin/true";
    char* arguments[] = {truePath};
    EXPECT_EQ(processes.StartProcess(4, 1, arguments), kUlixBadSlot);
    EXPECT_EQ(processes.StartProcess(0, 0, arguments), kUlixBadSlot);
    EXPECT_EQ(processes.KillProcess(1), kUlixNoRecord);
    EXPECT_EQ(processes.KillProcess(4), kUlixBadSlot);
    char relative[] = "../bin/true";
    char* bad[] = {relative};
    EXPECT_EQ(processes.StartProcess(0, 1, bad), kUlixNoValue);
    char sleepPath[] = "/bin/sleep";
    char seconds[] = "30";
    char* sleeper[] = {sleepPath, seconds};
    ASSERT_EQ(processes.StartProcess(1, 2, sleeper), 0);
    const std::vector<pid_t> started = children();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(processes.KillProcess(1), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(started.front(), &status, 0), started.front());
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "the program was asked to end";
}

TEST(Png, OneRowHoldsOnlyTheThreeChunks)
{
    const unsigned char pixels[9] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    CPNG png;
    int size = 0;
    png.SavePng(nullptr, pixels, 3, nullptr, &size);
    ASSERT_GT(size, 8);
    std::vector<unsigned char> out(static_cast<std::size_t>(size));
    png.SavePng(nullptr, pixels, 3, out.data(), &size);
    EXPECT_EQ(static_cast<std::size_t>(size), out.size());
    EXPECT_EQ(std::memcmp(out.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    std::vector<std::string> chunks;
    std::size_t at = 8;
    while (at + 12 <= out.size()) {
        const std::size_t length = static_cast<std::size_t>(out[at]) << 24 | out[at + 1] << 16 | out[at + 2] << 8 | out[at + 3];
        chunks.emplace_back(reinterpret_cast<const char*>(out.data() + at + 4), 4);
        at += 12 + length;
    }
    EXPECT_EQ(at, out.size());
    EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}
