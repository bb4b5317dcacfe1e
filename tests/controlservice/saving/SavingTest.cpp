/*
 * Drives the saving layer against real folders: image chunks go in through csl::SaveImageChunk and
 * movies through csl::saveMovieFile, and the tests then check the files, events and log lines that
 * come out. FakeContext answers the layer's questions and records what it reports, while
 * ChunkedMovie plays the sending side of a movie transfer. The Saving fixture gives a test its own
 * folder tree and makes an empty directory the working folder, so a stray file is noticed. Working
 * folder, environment variables and log instance belong to the whole process, so tests that change
 * them restore or shut them down before they end, and two such tests must not run at once in one
 * process.
 */
#include "ImageSaver.h"
#include "MovieSaver.h"
#include "NewFileInFolder.h"
#include "SafeFileName.h"
#include "SaveFolder.h"

#include "CHVLogFileReadWrite.h"
#include "HvTROVSdk.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A context with preset answers and a memory: the public fields decide what the layer reads, and
// the callbacks store what it reports. With the defaults, file data of type 1 saved into an empty
// folder becomes SImage.001.jpg, the name many tests below expect.
class FakeContext : public csl::SaveContext {
public:
    explicit FakeContext(std::string folder) : folder(std::move(folder)) {}

    std::string saveFolder() override { return folder; }
    void pushEvent(uint32_t event, uint64_t datum) override
    {
        // Four threads share one context in ConcurrentWritersNeverShareAName, so both vectors are
        // filled under the lock. The tests read them directly, which is sound only after the
        // saving calls have returned and the writers are joined.
        std::lock_guard lock(mutex);
        events.emplace_back(event, datum);
    }
    void imageSaved(const std::string& fileName) override
    {
        std::lock_guard lock(mutex);
        saved.push_back(fileName);
    }
    void setStorageFull() override { storageFull = true; }
    std::string currentImageName() override { return imageName; }
    uint32_t rawJpegStatus() override { return rawJpeg; }
    uint32_t shootingType() override { return shooting; }
    // Just counts calls. The answer is 0 each time, so a test has to look at decrements to learn
    // what happened.
    int32_t decrementRemainingImageCount() override
    {
        ++decrements;
        return 0;
    }

    std::string folder;
    std::string imageName = "Image";
    uint32_t rawJpeg = 0;
    uint32_t shooting = 0;
    int decrements = 0;
    bool storageFull = false;
    std::mutex mutex;
    std::vector<std::pair<uint32_t, uint64_t>> events;
    // Bare file names in the order they were reported, without the folder; tests join them to the
    // folder they expect.
    std::vector<std::string> saved;
};

std::string readFile(const fs::path& path)
{
    // Binary mode keeps the bytes exactly as stored, which the content comparisons and the \r\n in
    // the log checks depend on. A file that cannot be opened yields an empty string and no error,
    // so emptiness of a file is checked with fs::file_size instead, which throws when the file is
    // missing.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists one level only, subfolders included. Directory iteration has no defined order, so a set
// makes the result comparable; a folder that does not exist throws.
std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Three attempts one millisecond apart let a wait for a missing folder run out quickly, and a
// minimum of 0 free bytes keeps a nearly full test machine from disturbing the results. Each
// caller gets its own copy and overrides what it needs, such as UINT64_MAX to make a volume count
// as full.
csl::SavingSettings fastSettings()
{
    csl::SavingSettings settings;
    settings.folderWaitAttempts = 3;
    settings.folderWaitStepMs = 1;
    settings.minFreeBytes = 0;
    return settings;
}

// The layer's log file, started for a test; what earlier runs left in it
// does not count.
struct LogRun {
    fs::path path;
    size_t before = 0;
    // The mark is a byte offset, so this holds only while the log grows at its end; if the file
    // became shorter than the mark, substr would throw.
    std::string lines() const { return readFile(path).substr(before); }
};

// The size is taken after Initialize, so whatever the file holds by then stays out of lines().
// Callers end the run with destroyInstance before they read the lines.
LogRun startLog()
{
    fs::create_directories(CHVLogFileReadWrite::LogFolder());
    CHVLogFileReadWrite* log = CHVLogFileReadWrite::instance();
    EXPECT_EQ(log->Initialize(), 0);
    log->SetLogLevel(CHVLogFileReadWrite::kDefaultLevel);
    LogRun run{log->logFilePath()};
    run.before = fs::exists(run.path) ? readFile(run.path).size() : 0;
    return run;
}

// Describes one chunk: the kind flags, the file type, the size of the whole image, a zero, and the
// bytes in this chunk. Total and chunk are independent, so a test can make them contradict each
// other.
tagHvTROVFileDataInfo fileInfo(uint32_t type, uint32_t total, uint32_t chunk)
{
    return {kHvTROVDataKind_File | kHvTROVDataKind_Image, type, total, 0, chunk};
}

// Sends `data` in `pieces` chunks; the results of every call.
std::vector<int32_t> sendImage(csl::SaveContext& context, const std::string& data, int pieces, uint32_t type = 1,
                               const csl::SavingSettings& settings = fastSettings())
{
    // Each call has its own accumulator, so parallel calls share nothing but the context, and a
    // half-sent image cannot leak into the next call.
    csl::DataAccumulator accumulator(7);
    std::vector<int32_t> results;
    // Rounding up keeps the number of calls within `pieces`, which must be at least 1: 4 bytes in
    // 2 pieces give 2 and 2, while 10 bytes in 3 give 4, 4 and 2. Empty data makes the step 0 and
    // sends nothing, so the results are empty and back() must not be used on them.
    const size_t step = (data.size() + pieces - 1) / pieces;
    for (size_t at = 0; at < data.size(); at += step) {
        const size_t length = std::min(step, data.size() - at);
        tagHvTROVFileDataInfo info = fileInfo(type, static_cast<uint32_t>(data.size()), static_cast<uint32_t>(length));
        info.ulOffset = static_cast<uint32_t>(at);
        results.push_back(csl::SaveImageChunk(accumulator, &info, data.data() + at, context, settings));
    }
    return results;
}

// Lays out root/pictures as the usual save folder and root/workdir as the working folder. A test
// that wants an unusable folder names root/missing, which is not created here.
class Saving : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tree is named after the test, so tests do not meet in one folder. TearDown leaves it
        // in place for inspection, and this removal at the next start is what guarantees an empty
        // beginning.
        root = fs::temp_directory_path() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        folder = root / "pictures";
        fs::create_directories(folder);
        // Nothing may land in the working folder.
        workdir = root / "workdir";
        fs::create_directories(workdir);
        previous = fs::current_path();
        fs::current_path(workdir);
    }
    void TearDown() override
    {
        // A test that sends an image to the fallback on purpose must remove the file itself before
        // it ends, or this check fails. The check comes before the process returns to its previous
        // folder.
        EXPECT_TRUE(filesIn(workdir).empty());
        fs::current_path(previous);
    }

    fs::path root, folder, workdir, previous;
};

// Delivers `data` piece by piece and can misbehave in three ways: failAt breaks the transfer off,
// lie reports an impossible length, and extraTotal announces more bytes than exist. `delivered`
// never goes back, so one object serves one transfer.
class ChunkedMovie : public csl::MovieSource {
public:
    ChunkedMovie(std::string data, size_t chunk) : data(std::move(data)), chunk(chunk) {}
    uint64_t totalSize() override { return data.size() + extraTotal; }
    std::optional<size_t> nextChunk(uint8_t* buffer, size_t capacity) override
    {
        // Tested before a chunk is handed out: with chunks of 3000 and failAt 6000, two calls
        // succeed and the third fails, so exactly 6000 bytes arrive.
        if (failAt && delivered >= *failAt)
            return std::nullopt;
        // One byte more than the buffer can hold, with the buffer left untouched. A caller has to
        // compare the length with its capacity before using it.
        if (lie)
            return capacity + 1;
        // The smallest of chunk size, buffer room and remaining data. A chunk of 5000 with room
        // for 4096 turns 10000 bytes into 4096, 4096 and 1808; after that the length is 0, which
        // is a successful empty chunk and not a failure.
        const size_t length = std::min({chunk, capacity, data.size() - delivered});
        std::memcpy(buffer, data.data() + delivered, length);
        delivered += length;
        return length;
    }

    std::string data;
    size_t chunk;
    size_t delivered = 0;
    uint64_t extraTotal = 0;
    std::optional<size_t> failAt;
    bool lie = false;
};

} // namespace

TEST(SafeFileName, Names)
{
    // Pairs of raw name and expected name. Leading dots go, and separators and control characters
    // become underscores, so "../../etc/passwd" first loses ".." and then has both remaining kinds
    // of slash position replaced. The literal with \x01 is split in two because the following c
    // would otherwise be read as another hex digit.
    const std::pair<std::string, std::string> cases[] = {
        {"DSC_0001", "DSC_0001"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..", ""},
        {".hidden", "hidden"},
        {"a\nb\x01" "c", "a_b_c"},
        {"back\\slash", "back_slash"},
        {"", ""},
        {std::string(300, 'x'), std::string(csl::kMaxBaseNameBytes, 'x')},
    };
    for (const auto& [raw, safe] : cases)
        EXPECT_EQ(csl::safeBaseName(raw), safe) << raw;
    // A cut never leaves half a character.
    EXPECT_EQ(csl::safeBaseName("ab\xC3\xA9", 3), "ab");

    // Only the size passed along stops the reading here, as there is no zero byte to find.
    const char field[4] = {'a', 'b', 'c', 'd'};  // no terminator
    EXPECT_EQ(csl::boundedText(field, sizeof field), "abcd");
    EXPECT_EQ(csl::boundedText(nullptr, 4), "");
    EXPECT_STREQ(csl::extensionForFileDataType(4), ".hvr");
    EXPECT_STREQ(csl::extensionForFileDataType(99), ".dat");
}

TEST_F(Saving, ImageIsWrittenOnceWhenComplete)
{
    FakeContext context(folder.string());
    const std::string jpeg = "JPEG" + std::string(3000, 'j');
    csl::DataAccumulator accumulator(1);
    const auto settings = fastSettings();
    for (int part = 0; part < 3; ++part) {
        // The 3004 bytes arrive as 1000, 1000 and 1004, and only the last call reaches the total.
        // The offset in the record is not advanced, so the expected content depends on chunks
        // being joined in the order they arrive.
        tagHvTROVFileDataInfo info = fileInfo(1, static_cast<uint32_t>(jpeg.size()), 1000 + (part == 2 ? 4 : 0));
        EXPECT_EQ(csl::SaveImageChunk(accumulator, &info, jpeg.data() + part * 1000, context, settings), 0);
        if (part < 2) {
            EXPECT_TRUE(filesIn(folder).empty());
            EXPECT_TRUE(context.saved.empty());
        }
    }
    ASSERT_EQ(context.saved, std::vector<std::string>({"SImage.001.jpg"}));
    EXPECT_EQ(readFile(folder / "SImage.001.jpg"), jpeg);
    EXPECT_EQ(filesIn(folder).size(), 1u);  // no temporary file left
    // The accumulator has let go of its bytes once the image is written, so they cannot become the
    // start of the next image.
    EXPECT_TRUE(accumulator.buffer.empty());
}

TEST_F(Saving, NamesTakeTheNextFreeNumber)
{
    std::ofstream(folder / "SImage.001.jpg") << "old 1";
    std::ofstream(folder / "SImage.002.jpg") << "old 2";
    FakeContext context(folder.string());
    sendImage(context, "new", 1);
    EXPECT_EQ(context.saved.back(), "SImage.003.jpg");
    EXPECT_EQ(readFile(folder / "SImage.001.jpg"), "old 1");  // never overwritten

    // The raw-plus-JPEG status changes the prefix from S to C, and type 4 changes the extension to
    // .hvr. No CImage file exists yet, so the number starts at 001 although SImage has reached
    // 003.
    context.rawJpeg = 1;  // raw plus JPEG
    sendImage(context, "raw", 1, 4);
    EXPECT_EQ(context.saved.back(), "CImage.001.hvr");

    // The leading dots are dropped and the slash becomes an underscore, so "../evil" turns into
    // "_evil" and, with the prefix, "S_evil".
    context.imageName = "../evil";  // a camera-supplied name stays inside the folder
    context.rawJpeg = 0;
    sendImage(context, "x", 1);
    EXPECT_EQ(context.saved.back(), "S_evil.001.jpg");
    EXPECT_TRUE(fs::exists(folder / "S_evil.001.jpg"));
}

TEST_F(Saving, InvalidRecordsAreRefused)
{
    FakeContext context(folder.string());
    csl::DataAccumulator accumulator;
    const char bytes[16] = {};
    // A chunk of 16 bytes for an image of 10 cannot fit, so it is refused before a file appears.
    tagHvTROVFileDataInfo tooLong = fileInfo(1, 10, 16);
    EXPECT_EQ(csl::SaveImageChunk(accumulator, &tooLong, bytes, context, fastSettings()), csl::kImageNotWritten);
    tagHvTROVFileDataInfo empty = fileInfo(1, 0, 0);
    EXPECT_EQ(csl::SaveImageChunk(accumulator, &empty, bytes, context, fastSettings()), csl::kImageNotWritten);
    tagHvTROVFileDataInfo missingData = fileInfo(1, 10, 5);
    EXPECT_EQ(csl::SaveImageChunk(accumulator, &missingData, nullptr, context, fastSettings()), csl::kImageNotWritten);
    EXPECT_EQ(csl::SaveImageChunk(accumulator, nullptr, bytes, context, fastSettings()), csl::kImageNotWritten);
    // The kind is the first word of a record and decides how the rest is read. A kind the layer
    // does not know has to be refused, whatever the remaining words hold.
    uint32_t unknownKind[9] = {0x40};
    EXPECT_EQ(csl::SaveImageChunk(accumulator, unknownKind, bytes, context, fastSettings()), csl::kImageNotWritten);

    // A second chunk that claims another total does not extend the buffer.
    tagHvTROVFileDataInfo first = fileInfo(1, 10, 5);
    EXPECT_EQ(csl::SaveImageChunk(accumulator, &first, bytes, context, fastSettings()), 0);
    tagHvTROVFileDataInfo other = fileInfo(1, 1000, 5);
    EXPECT_EQ(csl::SaveImageChunk(accumulator, &other, bytes, context, fastSettings()), csl::kImageNotWritten);

    // The same record that was accepted above declares 10 bytes in total, which exceeds a limit of
    // 8 even though its chunk brings only 5.
    auto huge = fastSettings();
    huge.maxImageBytes = 8;
    EXPECT_EQ(csl::SaveImageChunk(accumulator, &first, bytes, context, huge), csl::kImageNotWritten);
    EXPECT_TRUE(filesIn(folder).empty());
    EXPECT_TRUE(context.saved.empty());
}

// A folder still unusable after the wait is reported once and the image is
// kept all the same: in the working folder when it is ours alone, else in
// the user's Pictures folder.
TEST_F(Saving, AnUnusableFolderIsReportedAndTheImageIsKeptInTheFallback)
{
    struct Case {
        std::string folder;
        // Expected second value of the event: 0 for a folder that is missing, relative or empty, 1
        // for a path that is too long.
        uint64_t datum;
    };
    const Case cases[] = {
        {(root / "missing").string(), 0},
        {"relative/folder", 0},
        {"", 0},
        {"/" + std::string(1000, 'd'), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.substr(0, 40));
        FakeContext context(c.folder);
        const auto results = sendImage(context, "data", 1);
        EXPECT_EQ(results.back(), 0);
        ASSERT_EQ(context.events.size(), 1u);  // once per image
        EXPECT_EQ(context.events[0].first, kHvTROVEvent_ChangeSaveDestination);
        EXPECT_EQ(context.events[0].second, c.datum);
        ASSERT_EQ(context.saved, std::vector<std::string>({"SImage.001.jpg"}));
        EXPECT_EQ(readFile(workdir / "SImage.001.jpg"), "data");
        // Each case expects number 001, so the file of the previous case has to be gone before the
        // next one starts.
        fs::remove(workdir / "SImage.001.jpg");
    }
}

// A save folder where the file cannot be created sends the image to the
// working folder as well.
TEST_F(Saving, AnImageTheFolderRefusesGoesToTheWorkingFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    const fs::path locked = root / "locked";
    fs::create_directories(locked);
    // Without write permission the folder still exists and can be read and entered, so it passes
    // as usable and the failure comes only when the file is created.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    FakeContext context(locked.string());
    EXPECT_EQ(sendImage(context, "one", 1).back(), 0);
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(readFile(workdir / "SImage.001.jpg"), "one");
    // The event belongs to a folder found unusable during the wait. A file that merely cannot be
    // created there is redirected without one.
    EXPECT_TRUE(context.events.empty());
    fs::remove(workdir / "SImage.001.jpg");
}

// A working folder that others may write into, or "/", is no place for a
// picture: the user's Pictures folder takes it, made when missing.
TEST_F(Saving, WithAnUnsafeWorkingFolderTheImageGoesToPictures)
{
    const std::string home = (root / "home").string();
    const std::string config = (root / "config").string();
    // Both variables are pointed below root so that the Pictures folder is looked up there and not
    // in the real user's home. The old values are copied because setenv may invalidate what getenv
    // returned, while the pointers still tell an unset variable from an empty one, so it can be
    // unset again.
    const char* oldHome = std::getenv("HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    const std::string keptConfig = oldConfig ? oldConfig : "";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    FakeContext context((root / "missing").string());
    // Write access for others rules the working folder out for the first image; the second is sent
    // from "/", which is ruled out as well. The missing save folder forces the fallback in both
    // cases.
    fs::permissions(workdir, fs::perms::others_write, fs::perm_options::add);
    EXPECT_EQ(sendImage(context, "two", 1).back(), 0);
    fs::permissions(workdir, fs::perms::others_write, fs::perm_options::remove);
    fs::current_path("/");
    EXPECT_EQ(sendImage(context, "three", 1).back(), 0);
    fs::current_path(workdir);
    oldHome ? ::setenv("HOME", keptHome.c_str(), 1) : ::unsetenv("HOME");
    oldConfig ? ::setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(readFile(root / "home" / "Pictures" / "SImage.001.jpg"), "two");
    EXPECT_EQ(readFile(root / "home" / "Pictures" / "SImage.002.jpg"), "three");
    EXPECT_EQ(context.saved, std::vector<std::string>({"SImage.001.jpg", "SImage.002.jpg"}));
}

// A volume whose free space cannot be read is not taken for a full one.
TEST(SpaceCheck, AnUnreadableVolumeIsNotFull)
{
    csl::SavingSettings settings;
    // At this limit a volume whose free space can be read counts as full. So a false `full` for
    // the first path can only come from the failed reading, and the second check shows that the
    // limit itself works.
    settings.minFreeBytes = UINT64_MAX;
    const csl::SpaceCheck unknown = csl::checkFreeSpace("/nonexistent/volume/folder", settings, "test");
    EXPECT_FALSE(unknown.known);
    EXPECT_FALSE(unknown.full);
    EXPECT_TRUE(csl::checkFreeSpace(fs::temp_directory_path().string(), settings, "test").full);
}

TEST_F(Saving, FolderThatAppearsDuringTheWaitIsUsed)
{
    const fs::path later = root / "later";
    FakeContext context(later.string());
    auto settings = fastSettings();
    // 2000 attempts at 1 ms allow roughly two seconds, far more than the 20 ms after which the
    // other thread creates the folder.
    settings.folderWaitAttempts = 2000;
    std::thread maker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fs::create_directories(later);
    });
    const auto results = sendImage(context, "data", 1, 1, settings);
    maker.join();
    EXPECT_EQ(results.back(), 0);
    EXPECT_EQ(context.saved, std::vector<std::string>({"SImage.001.jpg"}));
}

TEST_F(Saving, FullVolumeDropsTheImage)
{
    FakeContext context(folder.string());
    auto settings = fastSettings();
    settings.minFreeBytes = UINT64_MAX;
    // The call returns 0 although nothing is written, so the result alone does not tell a dropped
    // image from a saved one. The storageFull flag and the event do, and the event comes once for
    // the two chunks.
    EXPECT_EQ(sendImage(context, "data", 2, 1, settings).back(), 0);
    EXPECT_TRUE(context.storageFull);
    ASSERT_EQ(context.events.size(), 1u);
    EXPECT_EQ(context.events[0].first, kHvTROVEvent_StorageFull_ImageNotSaved);
    EXPECT_TRUE(filesIn(folder).empty());
}

TEST_F(Saving, IntervalShootingCountsImages)
{
    FakeContext context(folder.string());
    // With shooting type 3 a saved image lowers the count once. When the raw-plus-JPEG status is
    // set, type 1 leaves it alone and type 4 lowers it, so the count goes 1, 1, 2.
    context.shooting = 3;
    sendImage(context, "a", 1, 1);
    EXPECT_EQ(context.decrements, 1);
    context.rawJpeg = 1;  // a raw-plus-JPEG pair counts once, at the raw file
    sendImage(context, "b", 1, 1);
    EXPECT_EQ(context.decrements, 1);
    sendImage(context, "c", 1, 4);
    EXPECT_EQ(context.decrements, 2);
}

// Image data that is not a file waits for no folder and is written where the
// process runs (the working folder when it is safe), whatever the save folder.
TEST_F(Saving, ImageDataGoesToTheWorkingFolderWithoutWaiting)
{
    for (const std::string& saveFolder : {folder.string(), (root / "missing").string()}) {
        SCOPED_TRACE(saveFolder);
        FakeContext context(saveFolder);
        csl::DataAccumulator accumulator;
        // Four rows of ten bytes, 40 in all, which one call delivers completely.
        const std::string rows(4 * 10, 'r');
        tagHvTROVImageDataInfo info {kHvTROVDataKind_Thumbnail, 10, 4, 0, 0, 0, 10, 4, 10};
        auto settings = fastSettings();
        settings.folderWaitAttempts = 200; // a wait of 2 s would be seen
        settings.folderWaitStepMs = 10;
        EXPECT_EQ(csl::SaveImageChunk(accumulator, &info, rows.data(), context, settings), 0);
        EXPECT_TRUE(context.events.empty());
        // The name comes from the kind of data: neither the context's image name nor the S or C
        // prefix appears in it.
        EXPECT_EQ(context.saved, std::vector<std::string>({"Thumb001.raw"}));
        EXPECT_EQ(readFile(workdir / "Thumb001.raw"), rows);
        EXPECT_TRUE(filesIn(folder).empty());
        fs::remove(workdir / "Thumb001.raw");
    }
}

// A relative save folder that exists is a save folder like any other.
TEST_F(Saving, AnExistingRelativeFolderIsUsed)
{
    // "shots" resolves against the working folder set by the fixture. It has to exist beforehand,
    // since a relative folder that is missing counts as unusable.
    fs::create_directories(workdir / "shots");
    FakeContext context("shots");
    EXPECT_EQ(sendImage(context, "data", 1).back(), 0);
    EXPECT_TRUE(context.events.empty());
    EXPECT_EQ(readFile(workdir / "shots" / "SImage.001.jpg"), "data");
    fs::remove_all(workdir / "shots");
}

TEST_F(Saving, ConcurrentWritersNeverShareAName)
{
    FakeContext context(folder.string());
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&context, w] {
            for (int i = 0; i < 10; ++i)
                sendImage(context, "writer " + std::to_string(w) + " image " + std::to_string(i), 1);
        });
    for (auto& writer : writers)
        writer.join();
    ASSERT_EQ(context.saved.size(), 40u);
    // Every image has its own text, so 40 different contents prove that no file was overwritten,
    // which the number of reported names alone would not. The last check adds that no temporary
    // file remains beside them.
    std::set<std::string> contents;
    for (const std::string& name : context.saved)
        contents.insert(readFile(folder / name));
    EXPECT_EQ(contents.size(), 40u);
    EXPECT_EQ(filesIn(folder).size(), 40u);
}

TEST_F(Saving, MovieNames)
{
    const auto name = csl::splitMovieName("A.MOV");
    EXPECT_EQ(name.name, "A");
    EXPECT_EQ(name.extension, "MOV");
    // The last argument is the attempt, counted from 1. The first keeps the plain name and later
    // ones carry the attempt minus one, so attempt 2 gives _001.
    EXPECT_EQ(csl::movieFileName(name, 0, 1), "A.MOV");
    EXPECT_EQ(csl::movieFileName(name, 0, 2), "A_001.MOV");
    // The name ends at the first dot. Further dots are dropped from the rest, which is then cut to
    // 15 characters, here a to o.
    const auto dotted = csl::splitMovieName("clip.a.b.cdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(dotted.extension, "abcdefghijklmno");
    EXPECT_EQ(csl::splitMovieName("a/b.MOV").name, "a_b");
    // The rest after the first dot is "./x.MOV"; without its dots and with the slash replaced it
    // becomes "_xMOV".
    const auto parent = csl::splitMovieName("../x.MOV");  // nothing before the first dot
    EXPECT_EQ(parent.name, "");
    EXPECT_EQ(parent.extension, "_xMOV");
    // A name without an extension keeps its dot.
    for (const char* bare : {"A", "A."}) {
        EXPECT_EQ(csl::movieFileName(csl::splitMovieName(bare), 0, 1), "A.") << bare;
        EXPECT_EQ(csl::movieFileName(csl::splitMovieName(bare), 0, 2), "A_001.") << bare;
    }
    // Without a camera name the attempt itself is the number, and the file type picks the
    // extension: 1 gives mp4 and 0 gives mov. Another type gives an empty name, which
    // saveMovieFile answers with NoName.
    EXPECT_EQ(csl::movieFileName({}, 1, 1), "MovieData001.mp4");
    EXPECT_EQ(csl::movieFileName({}, 0, 12), "MovieData012.mov");
    EXPECT_EQ(csl::movieFileName({}, 2, 1), "");
}

TEST_F(Saving, MovieIsSavedWhole)
{
    FakeContext context(folder.string());
    const std::string data(10000, 'm');
    ChunkedMovie movie(data, 3000);
    std::vector<uint64_t> progress;
    auto settings = fastSettings();
    // The buffer is larger than the source's chunks of 3000, so the source sets the pace and
    // progress is told at 3000, 6000, 9000 and 10000.
    settings.movieChunkBytes = 4096;
    const auto outcome = csl::saveMovieFile(
        context, movie, "A.MOV", 0, [&](uint64_t done, uint64_t) { progress.push_back(done); }, settings);
    ASSERT_EQ(outcome.result, csl::MovieSaveResult::Saved);
    EXPECT_EQ(outcome.fileName, "A.MOV");
    EXPECT_EQ(readFile(folder / "A.MOV"), data);
    EXPECT_EQ(progress, std::vector<uint64_t>({3000, 6000, 9000, 10000}));

    // A.MOV is taken by the first movie, so the same camera name moves on to A_001.MOV. These
    // calls also show that progress may be left null.
    ChunkedMovie again(data, 5000);
    EXPECT_EQ(csl::saveMovieFile(context, again, "A.MOV", 0, nullptr, settings).fileName, "A_001.MOV");
    ChunkedMovie unnamed(data, 5000);
    EXPECT_EQ(csl::saveMovieFile(context, unnamed, "", 1, nullptr, settings).fileName, "MovieData001.mp4");
    ChunkedMovie unknownType(data, 5000);
    EXPECT_EQ(csl::saveMovieFile(context, unknownType, "", 2, nullptr, settings).result, csl::MovieSaveResult::NoName);
}

// A transfer cut short keeps what arrived under the movie's name; a lying
// first chunk or an empty movie leaves the created file, empty.
TEST_F(Saving, ACutMovieTransferKeepsThePartThatArrived)
{
    FakeContext context(folder.string());
    const std::string data(10000, 'm');
    auto settings = fastSettings();
    settings.movieChunkBytes = 4096;

    ChunkedMovie failing(data, 3000);
    failing.failAt = 6000;
    auto outcome = csl::saveMovieFile(context, failing, "A.MOV", 0, nullptr, settings);
    EXPECT_EQ(outcome.result, csl::MovieSaveResult::Partial);
    EXPECT_EQ(outcome.fileName, "A.MOV");
    EXPECT_EQ(readFile(folder / "A.MOV"), data.substr(0, 6000));
    // The partial movie above keeps A.MOV, so this one gets A_001.MOV. Its first length is already
    // refused, which leaves 0 bytes in the file.
    ChunkedMovie lying(data, 3000);
    lying.lie = true;
    outcome = csl::saveMovieFile(context, lying, "A.MOV", 0, nullptr, settings);
    EXPECT_EQ(outcome.result, csl::MovieSaveResult::Partial);
    EXPECT_EQ(outcome.fileName, "A_001.MOV");
    EXPECT_EQ(outcome.bytes, 0u);
    // The announced total is 10001 but only 10000 bytes exist. The source then returns an empty
    // chunk, which has to end the transfer as Partial instead of being asked for again without
    // end.
    ChunkedMovie shortSource(data, 3000);
    shortSource.extraTotal = 1;  // the camera promises more than it has
    outcome = csl::saveMovieFile(context, shortSource, "B.MOV", 0, nullptr, settings);
    EXPECT_EQ(outcome.result, csl::MovieSaveResult::Partial);
    EXPECT_EQ(readFile(folder / "B.MOV"), data);
    // A total of 0 is reached before any chunk arrives, so the empty file counts as Saved and not
    // as Partial.
    ChunkedMovie empty("", 3000);
    outcome = csl::saveMovieFile(context, empty, "", 1, nullptr, settings);
    EXPECT_EQ(outcome.result, csl::MovieSaveResult::Saved);
    EXPECT_EQ(outcome.fileName, "MovieData001.mp4");
    EXPECT_EQ(filesIn(folder), std::set<std::string>({"A.MOV", "A_001.MOV", "B.MOV", "MovieData001.mp4"}))
        << "no temporary file is left";
    EXPECT_EQ(fs::file_size(folder / "A_001.MOV"), 0u);
    EXPECT_EQ(fs::file_size(folder / "MovieData001.mp4"), 0u);
}

// A movie without a name of an unknown file type is given up only once the
// folder was waited for and its space checked, so both are still told.
TEST_F(Saving, AMovieForAFullVolumeOrAMissingFolderIsNotWritten)
{
    struct Case {
        const char* cameraName;
        uint32_t fileType;
        // The two cases differ only here: the named movie fails because of the folder, the unnamed
        // one because no name can be formed. Both must still have sent the folder event.
        csl::MovieSaveResult intoMissingFolder;
    } cases[] = {{"A.MOV", 0, csl::MovieSaveResult::FolderUnusable}, {"", 2, csl::MovieSaveResult::NoName}};
    const std::string data(10000, 'm');
    auto settings = fastSettings();
    // One limit serves both halves: the existing folder counts as full, while the missing one has
    // no readable free space and so is not reported as full.
    settings.minFreeBytes = UINT64_MAX;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraName);
        FakeContext context(folder.string());
        ChunkedMovie full(data, 3000);
        EXPECT_EQ(csl::saveMovieFile(context, full, c.cameraName, c.fileType, nullptr, settings).result,
                  csl::MovieSaveResult::StorageFull);
        EXPECT_TRUE(context.storageFull);
        ASSERT_EQ(context.events.size(), 1u);
        EXPECT_EQ(context.events[0].first, kHvTROVEvent_StorageFull_ImageNotSaved);
        EXPECT_TRUE(filesIn(folder).empty());
        FakeContext nowhere((root / "missing").string());
        ChunkedMovie lost(data, 3000);
        EXPECT_EQ(csl::saveMovieFile(nowhere, lost, c.cameraName, c.fileType, nullptr, settings).result,
                  c.intoMissingFolder);
        ASSERT_EQ(nowhere.events.size(), 1u);
        EXPECT_EQ(nowhere.events[0], std::make_pair(uint32_t{kHvTROVEvent_ChangeSaveDestination}, uint64_t{0}));
    }
}

// A folder that stays too long is reported once and, after the wait, still
// takes the movie.
TEST_F(Saving, AMovieGoesOnIntoAFolderThatStaysTooLong)
{
    auto settings = fastSettings();
    // The limit equals the folder's own length, so a path that just reaches the limit already
    // counts as too long. Unlike a missing folder, it ends in Saved and carries the value 1 in its
    // event.
    settings.maxFolderLength = folder.string().size();
    FakeContext context(folder.string());
    ChunkedMovie movie(std::string(100, 'm'), 30);
    const auto outcome = csl::saveMovieFile(context, movie, "A.MOV", 0, nullptr, settings);
    EXPECT_EQ(outcome.result, csl::MovieSaveResult::Saved);
    EXPECT_EQ(readFile(folder / "A.MOV"), std::string(100, 'm'));
    ASSERT_EQ(context.events.size(), 1u);
    EXPECT_EQ(context.events[0].first, kHvTROVEvent_ChangeSaveDestination);
    EXPECT_EQ(context.events[0].second, 1u);
}

// The lines a save writes are the layer's own: under the file and function
// the camera's data arrives through, and none for a wait that runs out or a
// movie file that cannot be made.
TEST_F(Saving, TheLogHoldsOnlyTheSavingLayersOwnLines)
{
    fs::create_directories(CHVLogFileReadWrite::LogFolder());
    CHVLogFileReadWrite* log = CHVLogFileReadWrite::instance();
    ASSERT_EQ(log->Initialize(), 0);
    ASSERT_TRUE(log->isEnabled());
    log->SetLogLevel(CHVLogFileReadWrite::kDefaultLevel);
    const fs::path path = log->logFilePath();

    FakeContext context(folder.string());
    EXPECT_EQ(sendImage(context, "jpeg", 1).back(), 0);
    ChunkedMovie movie(std::string(100, 'm'), 30);
    EXPECT_EQ(csl::saveMovieFile(context, movie, "A.MOV", 0, nullptr, fastSettings()).result,
              csl::MovieSaveResult::Saved);
    FakeContext nowhere((root / "missing").string());
    ChunkedMovie lost(std::string(100, 'm'), 30);
    EXPECT_EQ(csl::saveMovieFile(nowhere, lost, "B.MOV", 0, nullptr, fastSettings()).result,
              csl::MovieSaveResult::FolderUnusable);
    // The file is read only after the instance is gone, so the checks do not depend on when lines
    // are written out. The path was copied earlier because `log` must not be used from here on.
    CHVLogFileReadWrite::destroyInstance();

    const std::string text = readFile(path);
    // The saved image's line names its extension, as the failure's does.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\./CSLayer\.cpp, CSImageDataProc\(\), \d+, +kHvTROVEvent_ImageSaved Ext +\.jpg\r\n)")))
        << text;
    for (const char* function : {"CSImageDataProc", "saveVedio"}) {
        const std::regex space(std::string(R"(\./CSLayer\.cpp, )") + function +
                               R"(\(\), \d+, +available = +\d+, free = +\d+, total = +\d+\r\n)");
        EXPECT_TRUE(std::regex_search(text, space)) << function << "\n" << text;
    }
    // Free space is logged under the function the data came in through, so the helper's own name
    // must not show up. The two checks after it do the same for the folder wait and for movie file
    // messages.
    EXPECT_EQ(text.find("checkFreeSpace"), std::string::npos) << text;
    EXPECT_EQ(text.find("not usable"), std::string::npos) << text;
    EXPECT_EQ(text.find("movie file"), std::string::npos) << text;
}

// A refused record, a chunk past the image, an image kept outside the save
// folder and a cut or lying movie transfer write only the layer's own lines.
TEST_F(Saving, RefusedDataAndFallbacksWriteOnlyTheLayersOwnLines)
{
    const LogRun log = startLog();

    FakeContext context(folder.string());
    csl::DataAccumulator accumulator;
    const char bytes[16] = {};
    tagHvTROVFileDataInfo tooLong = fileInfo(1, 10, 16);
    EXPECT_EQ(csl::SaveImageChunk(accumulator, &tooLong, bytes, context, fastSettings()), csl::kImageNotWritten);
    EXPECT_EQ(csl::SaveImageChunk(accumulator, nullptr, bytes, context, fastSettings()), csl::kImageNotWritten);
    tagHvTROVFileDataInfo first = fileInfo(1, 10, 5);
    tagHvTROVFileDataInfo other = fileInfo(1, 1000, 5);
    // This chunk is valid and leaves 5 of 10 bytes waiting, so the next record is refused for its
    // differing total and not for its first appearance.
    EXPECT_EQ(csl::SaveImageChunk(accumulator, &first, bytes, context, fastSettings()), 0);
    EXPECT_EQ(csl::SaveImageChunk(accumulator, &other, bytes, context, fastSettings()), csl::kImageNotWritten);
    FakeContext nowhere((root / "missing").string());
    EXPECT_EQ(sendImage(nowhere, "kept", 1).back(), 0);
    EXPECT_EQ(readFile(workdir / "SImage.001.jpg"), "kept");
    fs::remove(workdir / "SImage.001.jpg");
    auto settings = fastSettings();
    settings.movieChunkBytes = 4096;
    ChunkedMovie cut(std::string(10000, 'm'), 3000);
    cut.failAt = 6000;
    EXPECT_EQ(csl::saveMovieFile(context, cut, "A.MOV", 0, nullptr, settings).result, csl::MovieSaveResult::Partial);
    ChunkedMovie lying(std::string(10000, 'm'), 3000);
    lying.lie = true;
    EXPECT_EQ(csl::saveMovieFile(context, lying, "B.MOV", 0, nullptr, settings).result,
              csl::MovieSaveResult::Partial);
    CHVLogFileReadWrite::destroyInstance();

    // The accepted endings of a line: the image status, the free space, the saved image and the
    // movie name. std::getline removes only \n, so a \r may still stand at the end.
    const std::regex own(R"(, \d+, +(ulCurrentImageRawJpegStatus = +\d+,ulFileDataType = +\d+,ShootingType = +\d+)"
                         R"(|available = +\d+, free = +\d+, total = +\d+|kHvTROVEvent_ImageSaved Ext +\.jpg)"
                         R"(|video name = +\w* Ext = +\w*)\r?$)");
    std::istringstream lines(log.lines());
    int seen = 0;
    for (std::string line; std::getline(lines, line);) {
        // Lines logged under other source names are not judged; a new message under this one fails
        // the test until its shape is added to the pattern.
        const auto at = line.find("./CSLayer.cpp, ");
        if (at == std::string::npos)
            continue;
        ++seen;
        EXPECT_TRUE(std::regex_search(line, own)) << line;
    }
    // Without this an empty log would pass, as the loop would have nothing to check.
    EXPECT_GT(seen, 0);
}

// The movie's name line belongs to the name step: written for a named movie
// only, and not by the transfer, which may never run.
TEST_F(Saving, TheMovieNameLineIsTheNameStepsOwn)
{
    const LogRun log = startLog();

    // Neither this empty name nor the transfer of B.MOV may leave a name line, so the call after
    // the transfer is the only one that adds an entry.
    csl::logMovieName("");
    FakeContext context(folder.string());
    ChunkedMovie movie(std::string(100, 'm'), 30);
    EXPECT_EQ(csl::saveMovieFile(context, movie, "B.MOV", 0, nullptr, fastSettings()).result,
              csl::MovieSaveResult::Saved);
    csl::logMovieName("A.MP4.x");
    CHVLogFileReadWrite::destroyInstance();

    const std::string text = log.lines();
    const std::regex line(R"(\./CSLayer\.cpp, saveVedio\(\), \d+, +video name = +(\w*) Ext = +(\w*)\r?\n)");
    std::vector<std::string> named;
    // The iterator refers to `text` and `line` without copying them, so both have to be named
    // objects that outlive the loop.
    for (auto m = std::sregex_iterator(text.begin(), text.end(), line); m != std::sregex_iterator(); ++m)
        named.push_back((*m)[1].str() + "." + (*m)[2].str());
    // "A.MP4.x" splits at its first dot and loses the second, giving name A and extension MP4x.
    EXPECT_EQ(named, std::vector<std::string>({"A.MP4x"})) << text;
}

TEST(MovieProgress, LargeSizesKeepTheirRatio)
{
    uint32_t done = 0, total = 0;
    // Both values exceed 32 bits and have to shrink by the same factor: dividing by 4 gives
    // 1610612736 of 3221225472. The lower bound on the total rejects a result such as 1 of 2,
    // which keeps the ratio but throws away precision.
    csl::progressIn32Bits(3ull << 31, 6ull << 31, done, total);
    EXPECT_EQ(uint64_t {done} * 2, uint64_t {total});
    EXPECT_GT(total, 1u << 30);
    // Values that already fit pass through unscaled.
    csl::progressIn32Bits(5, 10, done, total);
    EXPECT_EQ(done, 5u);
    EXPECT_EQ(total, 10u);
}

TEST(NewFile, RefusesRelativeFoldersAndCleansUp)
{
    int error = 0;
    EXPECT_FALSE(csl::NewFileInFolder::create("relative", &error));
    EXPECT_EQ(error, EINVAL);
    const fs::path folder = fs::temp_directory_path() / "newfile";
    fs::create_directories(folder);
    fs::path temporary;
    {
        auto file = csl::NewFileInFolder::create(folder);
        ASSERT_TRUE(file);
        // Copied out because the file object ends with this block, and the check afterwards needs
        // the path to see that the temporary file went with it.
        temporary = file->temporaryPath();
        EXPECT_TRUE(file->write("abc", 3));
        EXPECT_TRUE(fs::exists(temporary));
    }
    EXPECT_FALSE(fs::exists(temporary));  // dropped without commit
    auto file = csl::NewFileInFolder::create(folder);
    ASSERT_TRUE(file);
    // The callback supplies the final name, and one that leads out of the folder makes the commit
    // fail.
    EXPECT_FALSE(file->commit([](uint32_t) { return std::string("../escape"); }));
    // `file` is still alive here, so the refused commit itself must have removed the temporary
    // file, without waiting for the destructor.
    EXPECT_TRUE(fs::is_empty(folder));
}
