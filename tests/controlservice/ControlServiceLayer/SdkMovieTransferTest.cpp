// A recorded movie travels from the camera's video object into the movie
// folder: named as the camera names it, progress told to the client, the
// part that arrived kept when the transfer breaks off, and a still that the
// camera adds to its card never taken for a movie.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <thread>

#include <unistd.h>

#include "CHVControlService.h"
#include "CHVTROVInterface.h"
#include "CSLPeripherals.h"
#include "CSSourceEventProc.h"
#include "FakeCapabilities.h"
#include "SavingSettings.h"
#include "SdkTestSupport.h"

namespace csltest {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kMovieFileType = 0x84F6;
constexpr uint32_t kMovieProgressCommand = 33559;
constexpr uint32_t kMovieItem = 0x70000028; // class 14: a movie on the card
constexpr uint32_t kCardJpeg = 0x58000028;  // class 11: a still on the card
constexpr uint32_t kMovieFormat = 259;

struct MovieCase {
    const char* label;
    const char* cameraName;
    uint32_t fileTypeIndex;
    std::set<std::string> existing; // files already in the folder
    size_t bytes;
    int failAtChunk;                // -1: every chunk arrives
    bool fullySupported;
    const char* savedAs;            // null: nothing may be written
    uint32_t format = kMovieFormat; // the item's format: a still image has no movie
    bool volumeFull = false;
    uint32_t itemId = kMovieItem;
    size_t savedBytes = 0;          // of a movie cut short; 0: all of it
};

class MovieFolderTest : public SdkTest {
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        fakemodule::FakeCapabilityConfig fileType;
        fileType.capabilityId = kMovieFileType;
        fileType.kind = fakemodule::FakeValueKind::enumeration;
        fileType.operations = 0x0E;
        fileType.values = {0, 1};
        fakemodule::world().sourceCapabilities[0x7F100] = fileType;
        fakemodule::world().properties[kMovieFileType] = 0;
        m_folder = freshFolder("movies");
    }
    void TearDown() override
    {
        SdkTest::TearDown();
        csl::SavingSettings::reload();
        fs::remove_all(m_folder);
    }

    // Connects and records a movie into the folder.
    void recordMovie()
    {
        ASSERT_EQ(initialize(), 0);
        ASSERT_EQ(connect(), 0);
        ASSERT_EQ(SetImageVideoSavePath(m_folder.c_str(), m_folder.c_str()), 0);
        ASSERT_EQ(StartMovieRecording(m_folder.c_str(), nullptr, nullptr), 0);
        ASSERT_EQ(StopMovieRecording(nullptr, nullptr), 0);
    }
    // The movie thread is done when it has closed the item and let go of the service.
    static bool movieThreadDone(CHVControlService* service, int32_t holds)
    {
        return waitFor(
            [service, holds](ClientLog&) {
                std::lock_guard lock(CHVTROVInterface::entryMutex());
                return service->gateway()->itemIds().empty() && !fakemodule::world().releasedItems.empty() &&
                       service->GetRefCount() == holds;
            },
            std::chrono::seconds(10));
    }

    std::set<std::string> folderContents() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path m_folder;
};

class SdkMovieTransfer : public MovieFolderTest, public ::testing::WithParamInterface<MovieCase> { };

std::vector<uint8_t> movieBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 % 251);
    }
    return bytes;
}

TEST_P(SdkMovieTransfer, RecordedMovieLandsInTheFolderWhole)
{
    const MovieCase& c = GetParam();
    const std::vector<uint8_t> bytes = movieBytes(c.bytes);
    const bool movie = c.format == kMovieFormat && c.itemId == kMovieItem;
    {
        auto& world = fakemodule::world();
        world.properties[kMovieFileType] = c.fileTypeIndex;
        fakemodule::FakeItem item;
        item.fileName = c.cameraName;
        item.formatCode = c.format;
        item.dataSize = static_cast<uint32_t>(c.bytes);
        world.items[{kCameraId, c.itemId}] = item;
        world.movies[c.itemId] = {bytes, 4096, c.failAtChunk, 0};
    }
    csl::peripherals().supportLevel = [supported = c.fullySupported] { return supported ? 1 : 0; };
    if (c.volumeFull) {
        csl::SavingSettings::global().minFreeBytes = UINT64_MAX;
    }
    for (const std::string& name : c.existing) {
        std::ofstream(m_folder / name) << "earlier";
    }
    ASSERT_NO_FATAL_FAILURE(recordMovie());
    CHVControlService* service = controlService();
    const int32_t holds = service->GetRefCount();

    // The camera announces the new movie, then ends the recording.
    queueModuleEvent(kHvTROVEvent_AddChildInCard, c.itemId);
    queueModuleEvent(kHvTROVEvent_MovieRecordComplete, 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_MovieRecordComplete); }));
    ASSERT_TRUE(movieThreadDone(service, holds)) << c.label;
    EXPECT_EQ(currentItemIdentifier(), c.itemId) << c.label << ": the movie's item is the current item";
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        EXPECT_EQ(fakemodule::world().closedData.size(), movie ? 1u : 0u)
            << c.label << ": the video object is opened for a movie only, and closed";
    }
    EXPECT_EQ(property(kLockCamera), 0u) << c.label << ": the camera is unlocked again";
    // A movie cut short, refused or no movie at all has no line of its own.
    for (const char* text : {"cut short", "not saved", "is no movie"}) {
        EXPECT_FALSE(logContains(text)) << c.label << ": " << text;
    }
    if (movie) {
        EXPECT_TRUE(logMatches(std::regex(std::string(R"( CSLayer\.cpp saveVedio \d+ video kHvTROVCapability_Name FileName = )") +
                                          c.cameraName + "$")))
            << c.label;
    }
    EXPECT_EQ(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_StorageFull_ImageNotSaved); },
                      std::chrono::milliseconds(c.volumeFull ? 5000 : 20)),
              c.volumeFull)
        << c.label << ": a full volume is told";

    std::set<std::string> expected = c.existing;
    if (c.savedAs != nullptr) {
        expected.insert(c.savedAs);
    }
    EXPECT_EQ(folderContents(), expected) << c.label << ": no partial or temporary file stays";

    std::vector<ClientLog::Progress> progress;
    {
        std::lock_guard lock(client().logMutex);
        progress = client().progress;
    }
    const bool complete = std::any_of(progress.begin(), progress.end(), [&](const ClientLog::Progress& p) {
        return p.command == kMovieProgressCommand && p.done == c.bytes && p.total == c.bytes;
    });
    if (c.savedAs == nullptr) {
        EXPECT_FALSE(complete) << c.label << ": a movie not saved is not reported whole";
        return;
    }
    std::ifstream in(m_folder / c.savedAs, std::ios::binary);
    std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (c.savedBytes != 0) {
        EXPECT_FALSE(complete) << c.label << ": a movie cut short is not reported whole";
        EXPECT_EQ(written, std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.savedBytes))
            << c.label << ": the part that arrived stays";
        return;
    }
    EXPECT_TRUE(complete) << c.label;
    EXPECT_EQ(progress.size(), (c.bytes + 4095) / 4096) << c.label << ": once per chunk";
    EXPECT_EQ(written, bytes) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdkMovieTransfer,
    ::testing::Values(MovieCase{"camera name", "A.MOV", 0, {}, 10000, -1, true, "A.MOV"},
                      MovieCase{"name taken", "A.MOV", 0, {"A.MOV"}, 10000, -1, true, "A_001.MOV"},
                      MovieCase{"no name, mp4", "", 1, {}, 5000, -1, true, "MovieData001.mp4"},
                      MovieCase{"chunk fails midway", "B.MOV", 0, {}, 10000, 1, true, "B.MOV", kMovieFormat, false,
                                kMovieItem, 4096},
                      MovieCase{"not fully supported", "C.MOV", 0, {}, 100, -1, false, nullptr},
                      MovieCase{"a still image", "D.JPG", 0, {}, 100, -1, true, nullptr, 1},
                      MovieCase{"volume full", "E.MOV", 0, {}, 100, -1, true, nullptr, kMovieFormat, true},
                      MovieCase{"a still kept on the card", "F.JPG", 0, {}, 100, -1, true, nullptr, kMovieFormat, false,
                                kCardJpeg}),
    [](const ::testing::TestParamInfo<MovieCase>& info) { return "case" + std::to_string(info.index); });

// A video object the module cannot open is still closed as every other
// one, and that close's failure is told; the item goes all the same.
TEST_F(MovieFolderTest, AVideoObjectThatCannotBeOpenedIsClosedAndToldOf)
{
    {
        auto& world = fakemodule::world();
        fakemodule::FakeItem item;
        item.fileName = "G.MOV";
        item.formatCode = kMovieFormat;
        item.dataSize = 100;
        world.items[{kCameraId, kMovieItem}] = item;
        world.movies[kMovieItem] = {movieBytes(100), 4096, -1, 0};
    }
    // The item's video child is made of a class that is no object at all.
    fakemodule::registerClass(0x1600, &fakemodule::createImageDataProc);
    csl::peripherals().supportLevel = [] { return 1; };
    ASSERT_NO_FATAL_FAILURE(recordMovie());
    CHVControlService* service = controlService();
    const int32_t holds = service->GetRefCount();
    queueModuleEvent(kHvTROVEvent_AddChildInCard, kMovieItem);
    queueModuleEvent(kHvTROVEvent_MovieRecordComplete, 0);
    ASSERT_TRUE(movieThreadDone(service, holds));
    EXPECT_TRUE(logContains("Error:Unable to get video size"));
    EXPECT_TRUE(logContains("Error:Close"));
    EXPECT_FALSE(logContains("closeItemObject failed"));
    EXPECT_TRUE(folderContents().empty());
}

// A client that lets the SDK go while a movie is still being saved: the
// movie is slow to arrive (its client takes time over each progress call).
class SdkMovieBeingSaved : public MovieFolderTest {
protected:
    static constexpr size_t kBytes = 40 * 4096;

    void SetUp() override
    {
        MovieFolderTest::SetUp();
        auto& world = fakemodule::world();
        fakemodule::FakeItem item;
        item.fileName = "SLOW.MOV";
        item.formatCode = kMovieFormat;
        item.dataSize = static_cast<uint32_t>(kBytes);
        world.items[{kCameraId, kMovieItem}] = item;
        world.movies[kMovieItem] = {movieBytes(kBytes), 4096, -1, 0};
        csl::peripherals().supportLevel = [] { return 1; };
        client().onProgress = [] { std::this_thread::sleep_for(std::chrono::milliseconds(15)); };
    }

    // Records and stops a movie into the folder, and waits until its saving has begun.
    void startSaving(const fs::path& folder)
    {
        ASSERT_EQ(initialize(), 0);
        ASSERT_EQ(connect(), 0);
        ASSERT_EQ(SetImageVideoSavePath(folder.c_str(), folder.c_str()), 0);
        ASSERT_EQ(StartMovieRecording(folder.c_str(), nullptr, nullptr), 0);
        ASSERT_EQ(StopMovieRecording(nullptr, nullptr), 0);
        queueModuleEvent(kHvTROVEvent_AddChildInCard, kMovieItem);
        queueModuleEvent(kHvTROVEvent_MovieRecordComplete, 0);
        ASSERT_TRUE(waitFor([](ClientLog&) {
            std::lock_guard lock(client().logMutex);
            return !client().progress.empty();
        }));
    }

    static bool savedWhole(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return written == movieBytes(kBytes);
    }
};

TEST_F(SdkMovieBeingSaved, FreeSdkLetsTheMovieLandFirst)
{
    startSaving(m_folder);
    EXPECT_EQ(FreeSDK(), 0);
    EXPECT_TRUE(savedWhole(m_folder / "SLOW.MOV"));
    std::lock_guard lock(client().logMutex);
    ASSERT_FALSE(client().progress.empty());
    EXPECT_EQ(client().progress.back().done, kBytes) << "the client was told of the whole movie";
}

TEST_F(SdkMovieBeingSaved, AProcessEndingLetsTheMovieLandFirst)
{
    // The ending process saves into a folder its parent (this test) knows.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path folder = fs::path(testing::TempDir()) / ("movie-at-exit-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    EXPECT_EXIT(
        {
            const fs::path own = fs::path(testing::TempDir()) / ("movie-at-exit-" + std::to_string(getppid()));
            startSaving(own);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(savedWhole(folder / "SLOW.MOV"));
    fs::remove_all(folder);
}

} // namespace
} // namespace csltest
