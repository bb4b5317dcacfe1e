#include "FakePaneHost.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

TEST(MovieRecording, StartsAndStops)
{
    FakeHost h;
    h.camera->image().saveMediaCurrentIndex = 1;
    h.videoToPC = true;
    MovieRecording movie(h);
    ASSERT_TRUE(movie.press());
    h.drain();
    EXPECT_EQ(h.camera->movie().isMovieRecordingStart, 1);
    EXPECT_EQ(h.usage, std::vector<std::int32_t> {MovieRecording::kUsage});
    EXPECT_EQ(h.movieButton.back(), "on:movieshutter");
    EXPECT_EQ(h.count("iconIntervalNotif"), 1);

    ASSERT_TRUE(movie.press());
    h.drain();
    EXPECT_EQ(h.count("stopRecording"), 1);
    EXPECT_EQ(h.count("kHvTROVEvent_AddChildInCard"), 1);
    EXPECT_EQ(h.movieButton.back(), "on:Icon_Video_Rec_Shoot");
    EXPECT_EQ(h.camera->movie().isMovieRecordingStart, 1); // cleared when the camera reports the end
}

TEST(MovieRecording, StillLiveViewAndRefusals)
{
    FakeHost h;
    h.selector = 0;
    MovieRecording movie(h);
    movie.press();
    h.drain();
    EXPECT_EQ(h.infoText, MovieRecording::kModeHint);
    EXPECT_EQ(h.count("startRecording"), 0);

    const std::pair<std::int32_t, const char*> refusals[] = {{-122, "IDS_WARNING_TRANSFER_CARD_NOT_INSERT"},
        {131, "IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_CARD"}, {-1, "IDS_ERROR_INVALID_SHOOTING"}};
    for (auto [code, key] : refusals) {
        FakeHost f;
        f.recordResult = code;
        f.camera->release().isSingleShootStart = 1;
        MovieRecording m(f);
        m.press();
        f.drain();
        EXPECT_EQ(f.camera->movie().isMovieRecordingStart, 0) << code;
        EXPECT_EQ(f.camera->release().isSingleShootStart, 0) << code;
        EXPECT_EQ(f.count(std::string("alert:") + key), 1) << code;
        EXPECT_EQ(f.count("stopMovieTimer"), 1) << code;
        EXPECT_EQ(f.movieButton.back(), "on:Icon_Video_Rec_Shoot") << code;
    }

    FakeHost full;
    full.videoToPC = true;
    full.free = ReleaseTask::kMinFreeBytes;
    MovieRecording fullMovie(full);
    // Refused at the press: no task is queued.
    EXPECT_FALSE(fullMovie.press());
    full.drain();
    EXPECT_EQ(full.count("startRecording"), 0);
    EXPECT_EQ(full.count("IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC"), 1);
    EXPECT_EQ(full.count("videoDestination"), 1);
    EXPECT_EQ(full.count("destination"), 0); // the still-image check is not the movie's
}

TEST(MovieRecording, ComputerChecksOnlyWhenMoviesGoThere)
{
    // Movies stay on the card: neither the free space nor the folder length stops a start.
    FakeHost card;
    card.camera->image().saveMediaCurrentIndex = 1;
    card.free = 0;
    card.folder = card.pictures = "/" + std::string(1000, 'p');
    MovieRecording cardMovie(card);
    EXPECT_TRUE(cardMovie.press());
    card.drain();
    EXPECT_EQ(card.count("startRecording"), 1);

    // A running recording is stopped whatever the computer side looks like.
    card.videoToPC = true;
    card.camera->movie().isMovieRecordingStart = 1;
    EXPECT_TRUE(cardMovie.press());
    card.drain();
    EXPECT_EQ(card.count("stopRecording"), 1);

    // A Pictures folder too long to fall back to ends the press before the folder check.
    FakeHost longPictures;
    longPictures.videoToPC = true;
    longPictures.camera->release().isMirrorUp = 1;
    longPictures.folder = longPictures.pictures = "/" + std::string(958, 'p');
    MovieRecording m(longPictures);
    EXPECT_FALSE(m.press());
    longPictures.drain();
    EXPECT_EQ(longPictures.count("startRecording"), 0);
    EXPECT_EQ(longPictures.count("IDS_WARNING_FILE_FOLDER_PATH_TOO_LONG"), 1);
    EXPECT_EQ(longPictures.count("videoDestination"), 0);
    EXPECT_EQ(longPictures.camera->release().isMirrorUp, 0);
}

// Two quick presses: the second decides only after the first's start has
// returned, so it stops the recording instead of starting it again.
TEST(MovieRecording, ASecondPressWaitsForTheFirstStart)
{
    struct SlowStart : FakeHost {
        std::promise<void> entered;
        std::shared_future<void> release;
        std::atomic<int> starts {0};
        std::int32_t startRecording() override
        {
            if (starts++ == 0) {
                entered.set_value();
                release.wait();
            }
            return FakeHost::startRecording();
        }
    } h;
    std::promise<void> go;
    h.release = go.get_future().share();
    MovieRecording movie(h);
    std::thread first([&] { movie.run(movie.prepare()); });
    h.entered.get_future().wait();
    std::thread second([&] { movie.run(movie.prepare()); });
    // Time for a second press that did not wait to start again.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    go.set_value();
    first.join();
    second.join();
    EXPECT_EQ(h.starts.load(), 1);
    EXPECT_EQ(h.count("stopRecording"), 1);
    // The runs are off the main thread: the model learns of the start from the main queue.
    EXPECT_EQ(h.camera->movie().isMovieRecordingStart, 0);
    h.drain();
    EXPECT_EQ(h.camera->movie().isMovieRecordingStart, 1);
}

// The pane ends while the camera starts or stops the recording: what the
// task does after the camera's answer never reaches the pane.
TEST(MovieRecording, ARecordingTheCameraAnswersAfterThePanesEndLeavesThePaneAlone)
{
    for (const bool recording : {false, true}) {
        FakeHost h;
        h.camera->movie().isMovieRecordingStart = recording ? 1 : 0;
        auto movie = std::make_unique<MovieRecording>(h);
        h.endsWhileAnswering(movie);
        ASSERT_TRUE(movie->press()) << recording;
        h.drain();
        EXPECT_EQ(h.count(recording ? "stopRecording" : "startRecording"), 1) << recording;
        EXPECT_EQ(h.camera->movie().isMovieRecordingStart, recording ? 1 : 0) << recording;
        EXPECT_EQ(h.count("timerShootingNotif"), 0) << recording;
        EXPECT_TRUE(h.movieButton.empty()) << recording;
    }
}

// Every run ends with the movie button's images for the recording flag: a
// mode hint, a start, a stop, a refusal and a run without a camera alike.
TEST(MovieRecording, EveryRunEndsByRefreshingTheMovieButton)
{
    const auto runs = [](FakeHost& h) {
        MovieRecording movie(h);
        EXPECT_TRUE(movie.press());
        h.drain();
        return h.count("refreshMovieButton");
    };
    FakeHost hint;
    hint.selector = 0;
    EXPECT_EQ(runs(hint), 1);
    FakeHost start;
    EXPECT_EQ(runs(start), 1);
    FakeHost stop;
    stop.camera->movie().isMovieRecordingStart = 1;
    EXPECT_EQ(runs(stop), 1);
    FakeHost refused;
    refused.recordResult = -1;
    EXPECT_EQ(runs(refused), 1);
    FakeHost none;
    none.camera.reset();
    EXPECT_EQ(runs(none), 1);
}

// The switch to movie mode queues the refresh that sets the movie side's save
// destination and hands the module its movie folder: the press checks the
// computer side at once, as things stand, and a start then waits for the
// refreshes of the folder queued before it; a stop goes at once.
TEST(MovieRecording, AStartWaitsForTheMovieFolderAStopDoesNot)
{
    const auto endRefreshes = [](FakeHost& h) {
        for (auto& then : std::exchange(h.refreshesHeld, {}))
            then();
        h.drain();
    };
    FakeHost h;
    h.holdRefreshes = true;
    h.videoToPC = true;
    h.free = ReleaseTask::kMinFreeBytes;
    MovieRecording movie(h);
    // The disk is full: refused at the press, nothing waits.
    EXPECT_FALSE(movie.press());
    EXPECT_EQ(h.count("videoDestination"), 1);
    EXPECT_EQ(h.count("IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC"), 1);
    EXPECT_TRUE(h.refreshesHeld.empty());

    h.free = 1ull << 40;
    ASSERT_TRUE(movie.press());
    EXPECT_EQ(h.count("videoDestination"), 2) << "the checks waited for the refreshes";
    h.drain();
    EXPECT_EQ(h.count("startRecording"), 0) << "started before the movie folder was handed over";
    // What changes meanwhile no longer counts for this press's checks.
    h.free = ReleaseTask::kMinFreeBytes;
    endRefreshes(h);
    EXPECT_EQ(h.count("videoDestination"), 2);
    EXPECT_EQ(h.count("IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC"), 1);
    EXPECT_EQ(h.count("startRecording"), 1);
    EXPECT_EQ(h.camera->movie().isMovieRecordingStart, 1);

    ASSERT_TRUE(movie.press());
    h.drain();
    EXPECT_EQ(h.count("stopRecording"), 1);
    EXPECT_TRUE(h.refreshesHeld.empty());
}
