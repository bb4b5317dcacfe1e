#pragma once
// A movie recorded after two stills kept on the card ("Computer + Card"),
// through a connected client: the movie lands once in the movie folder under
// the camera's name, and the stills already saved are not copied from the
// card a second time.
#include <gtest/gtest.h>

#include "SdkClient.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace movieafterstills {

namespace fs = std::filesystem;
using namespace sdkclient;

constexpr uint32_t kSaveMedia = 0x8305;
constexpr uint32_t kLiveViewSelector = 0x8334;
constexpr uint32_t kLockCamera = 0x8141;
constexpr uint32_t kSaveOnComputerAndCard = 2;

inline std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

inline std::string describe(const fs::path& folder)
{
    std::string text;
    for (const std::string& name : filesIn(folder)) {
        text += name + " ";
    }
    return text;
}

inline std::string eventsText()
{
    std::lock_guard lock(log().mutex);
    std::string text;
    for (uint32_t event : log().events) {
        text += " " + std::to_string(event);
    }
    return text;
}

inline bool received(const ClientLog& log, uint32_t event)
{
    return std::find(log.events.begin(), log.events.end(), event) != log.events.end();
}

// Records a movie of about a second on a connected client, up to the
// camera's report that the recording is complete.
inline void recordUntilComplete(SdkClient& sdk, const fs::path& movies)
{
    // The movie side is chosen on a locked camera with live view running.
    ASSERT_EQ(sdk.setBoolean(kLockCamera, true), kHvTROVResult_OK);
    ASSERT_EQ(sdk.startLiveView(), kHvTROVResult_OK);
    int32_t selected = kHvTROVResult_Unexpected;
    for (int attempt = 0; attempt < 100 && selected != kHvTROVResult_OK; ++attempt) {
        sdk.waitUntil([](ClientLog&) { return false; }, std::chrono::milliseconds(100));
        selected = sdk.setEnumIndex(kLiveViewSelector, 1);
    }
    ASSERT_EQ(selected, kHvTROVResult_OK);
    ASSERT_EQ(sdk.startMovie(movies), kHvTROVResult_OK);
    ASSERT_TRUE(sdk.waitUntil([](ClientLog& l) { return received(l, kHvTROVEvent_StartMovieRecord); },
                              std::chrono::seconds(10)));
    sdk.waitUntil([](ClientLog&) { return false; }, std::chrono::seconds(1));
    ASSERT_EQ(sdk.stopMovie(), kHvTROVResult_OK);
    ASSERT_TRUE(sdk.waitUntil([](ClientLog& l) { return received(l, kHvTROVEvent_MovieRecordComplete); },
                              std::chrono::seconds(20)))
        << describe(movies) << eventsText();
}

// Records a movie of about a second on a connected client and waits until
// its file (a .MOV in `movies`) holds at least `bytes`, within `bound`.
inline void recordMovie(SdkClient& sdk, const fs::path& movies, uint64_t bytes = 1,
                        std::chrono::seconds bound = std::chrono::seconds(20))
{
    ASSERT_NO_FATAL_FAILURE(recordUntilComplete(sdk, movies));
    // The movie arrives on a thread of its own.
    ASSERT_TRUE(sdk.waitUntil(
        [&](ClientLog&) {
            for (const std::string& name : filesIn(movies)) {
                if (name.ends_with(".MOV") && fs::file_size(movies / name) >= bytes) {
                    return true;
                }
            }
            return false;
        },
        bound))
        << describe(movies);
}

inline void recordMovieAfterStillsOnTheCard(SdkClient& sdk)
{
    const fs::path stills = freshFolder("sdk-movie-stills");
    const fs::path movies = freshFolder("sdk-movie-movies");
    ASSERT_EQ(sdk.setSavePaths(stills, movies), kHvTROVResult_OK);
    ASSERT_EQ(sdk.setUnsigned(kSaveMedia, kSaveOnComputerAndCard), kHvTROVResult_OK);
    for (int shot = 1; shot <= 2; ++shot) {
        const size_t before = sdk.completionCount();
        ASSERT_EQ(sdk.shootSingle(stills), kHvTROVResult_OK);
        ASSERT_TRUE(sdk.waitUntil([&](ClientLog& l) { return l.completions.size() > before; },
                                  std::chrono::seconds(30)));
        ASSERT_EQ(sdk.completionResult(), kHvTROVResult_OK) << "shot " << shot;
    }
    ASSERT_TRUE(sdk.waitUntil([](ClientLog& l) { return l.savedImages.size() >= 2; }, std::chrono::seconds(30)));
    const std::set<std::string> stillsSaved = filesIn(stills);
    const size_t imagesSaved = sdk.savedImages().size();

    ASSERT_NO_FATAL_FAILURE(recordMovie(sdk, movies));
    // Give any copies of the stills the same time.
    sdk.waitUntil([](ClientLog&) { return false; }, std::chrono::seconds(2));

    const std::set<std::string> moviesSaved = filesIn(movies);
    ASSERT_EQ(moviesSaved.size(), 1u) << "only the movie, nothing copied from the card: " << describe(movies);
    const std::string movie = *moviesSaved.begin();
    EXPECT_TRUE(movie.starts_with("HLV_") && movie.ends_with(".MOV")) << movie;
    EXPECT_EQ(filesIn(stills), stillsSaved) << "no still is saved again";
    EXPECT_EQ(sdk.savedImages().size(), imagesSaved);
}

} // namespace movieafterstills
