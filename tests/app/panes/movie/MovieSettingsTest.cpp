/*
 * Checks the rules behind the movie settings dialog without opening a window or sending a write.
 * Each test hands frame parameters, a tag or a small model to free functions and compares the
 * write, row state or look they give back. The tone mode row needs the most care: its write
 * depends on the current file type, and it also needs a filled list in the model. The other three
 * rows have one fixed write each, whatever the file type is.
 */
#include "app/panes/movie/MovieSettings.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "app/bridge/AppController.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace solvane::settingpane;
using namespace solvane::camera;
using solvane::bridge::DeviceDetails;
using solvane::bridge::TitleList;

namespace {

std::shared_ptr<TitleList> list(std::vector<std::string> names)
{
    return std::make_shared<TitleList>(std::move(names));
}

// A model on a file type, with three tone modes for H.265 10-bit only.
std::shared_ptr<DeviceDetails> cameraOn(std::vector<std::string> fileTypes, std::int32_t current)
{
    // The index goes into the model unchecked, so a test can point it outside the list, as with
    // one name and index 4.
    auto m = std::make_shared<DeviceDetails>();
    m->edit().movie().movieFileTypeArray = list(std::move(fileTypes));
    m->edit().movie().movieFileTypeCurrentIndex = current;
    m->edit().movie().movieScreenSizeArray = list({"1920x1080 60p", "1920x1080 30p"});
    m->edit().movie().videoSettingCCDDataModeArray = list({"FX", "DX"});
    m->edit().movie().movieH265ToneModeArray = list({"SDR", "HLG", "N-Log"});
    return m;
}

TEST(MovieSettings, TheDialogClosesOnlyOutsideMovieMode)
{
    const FrameParameters& p = videoSettingDialog();
    EXPECT_EQ(p.className, "VideoSettingVC");
    EXPECT_EQ(layoutName(p, true), "VideoSettingVC150");
    // The three flags are, in order, whether there is a model, whether the setting may be set, and
    // whether the camera is in movie mode.
    EXPECT_FALSE(closesOnRefresh(p, {true, false, true})); // not settable, but movie mode: stays
    EXPECT_TRUE(closesOnRefresh(p, {true, true, false}));
    EXPECT_FALSE(closesOnRefresh(p, {false, false, false})); // no camera: stays, its pop-ups off
}

TEST(MovieSettings, EachTagWritesItsRowAndTheToneModeFollowsTheFileType)
{
    struct Case {
        const char* fileType;
        std::int64_t tag;
        std::int32_t index;
        std::int32_t setting; // 0: nothing is written
        std::size_t reads = 1;
    };
    const Case cases[] = {
        {"MOV", 100, 1, 82, 2}, // the file type re-reads the frame sizes too
        {"MOV", 101, 1, 83},
        {"MOV", 102, 0, 85},
        {"MOV", 101, 2, 83}, // a pop-up filled before the list shrank: the camera answers
        {"MOV", 104, 0, 0},
        {"H.265 10-bit (MOV)", 103, 2, 91},
        {"H.265 10-bit (MOV)", 103, 3, 91},
        {"H-RAW 12-bit (HVX)", 103, 0, 0}, // its tone-mode list is empty
        {"H.265 8-bit (MOV)", 103, 0, 0}, // no tone mode of its own
        {"MP4", 103, 0, 0},
        {"H.264 8-bit (MP4)", 103, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileType) + " " + std::to_string(c.tag) + "/" + std::to_string(c.index));
        // The type under test sits at index 1 behind MP4. A lookup that took the first name
        // instead of the current one would find MP4, which has no tone mode, and the cases
        // expecting 91 would fail.
        const auto m = cameraOn({"MP4", c.fileType}, 1);
        const FrameParameters* w = movieChoiceWrite(m.get(), c.tag);
        if (!c.setting) {
            EXPECT_EQ(w, nullptr);
            continue;
        }
        // A null here ends the whole test, remaining cases included, because the checks below read
        // through the pointer.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->setting, c.setting);
        EXPECT_EQ(w->reads.size(), c.reads);
        EXPECT_EQ(w->undoNotification, "undoVideoSettingsNotif");
        EXPECT_EQ(w->reRead, ReReadWhen::afterAcceptedWrite);
        EXPECT_EQ(userWrite(*w, c.index, {}).usageEvent, std::nullopt);
        // The capability stored in the write must agree with the controller's own mapping for the
        // same setting in movie mode.
        EXPECT_EQ(solvane::bridge::AppController::mapCapValueFor(w->setting, true),
            static_cast<std::int32_t>(w->movieCapability));
    }
    // Each of the four file types with a tone mode has its own setting.
    const std::pair<const char*, std::int32_t> tones[] = {{"H.265 10-bit (MOV)", 91}, {"H-RAW 12-bit (HVX)", 92},
        {"ProRes 422 HQ 10-bit (MOV)", 93}, {"ProRes Raw HQ 12-bit (MOV)", 94}};
    // This lookup goes by name alone and needs no model. H-RAW gives 92 here, while the case above
    // gets no write for it because that model has no tone list for the type.
    for (const auto& [type, setting] : tones) {
        ASSERT_NE(toneModeWriteFor(type), nullptr) << type;
        EXPECT_EQ(toneModeWriteFor(type)->setting, setting);
    }
}

TEST(MovieSettings, AFileTypeIndexOutsideItsListChoosesNoToneMode)
{
    const auto m = cameraOn({"H.265 10-bit (MOV)"}, 4);
    EXPECT_EQ(currentFileType(*m), std::nullopt);
    EXPECT_EQ(movieChoiceWrite(m.get(), 103), nullptr);
    // Without a camera the first three rows still write; the tone mode has no file type.
    EXPECT_EQ(movieChoiceWrite(nullptr, 100), &movieRowWrite(MovieRow::fileType));
    EXPECT_EQ(movieChoiceWrite(nullptr, 103), nullptr);
    // The permission callback grants everything, so the refusal can come only from the file type
    // index being outside the list.
    EXPECT_FALSE(movieRowSettable(*m, MovieRow::toneMode, [](std::int32_t) { return true; }));
    m->edit().movie().movieFileTypeCurrentIndex = -1;
    EXPECT_EQ(currentFileType(*m), std::nullopt);
}

TEST(MovieSettings, RowsFollowTheirOwnPermissionsAndAnEmptyToneListAsksNothing)
{
    std::set<std::int32_t> refused {83};
    std::vector<std::int32_t> asked;
    // Records each setting number before answering, so the test sees which permissions were asked
    // for and in what order, not just the result.
    const auto canSet = [&](std::int32_t s) {
        asked.push_back(s);
        return !refused.count(s);
    };
    const auto m = cameraOn({"H.265 10-bit (MOV)"}, 0);
    EXPECT_TRUE(movieRowSettable(*m, MovieRow::fileType, canSet));
    EXPECT_FALSE(movieRowSettable(*m, MovieRow::frameSize, canSet));
    EXPECT_TRUE(movieRowSettable(*m, MovieRow::imagingRange, canSet));
    EXPECT_TRUE(movieRowSettable(*m, MovieRow::toneMode, canSet));
    // One question per row, each with the row's own number. The tone mode asks for 91, the setting
    // of the current file type.
    EXPECT_EQ(asked, (std::vector<std::int32_t> {82, 83, 85, 91}));

    // Emptied so that the last check covers the two tone mode calls below: an empty list, then a
    // file type without a tone mode. Both are refused before the callback is reached.
    asked.clear();
    m->edit().movie().movieH265ToneModeArray = list({});
    EXPECT_FALSE(movieRowSettable(*m, MovieRow::toneMode, canSet));
    m->edit().movie().movieFileTypeArray = list({"MOV"});
    EXPECT_FALSE(movieRowSettable(*m, MovieRow::toneMode, canSet));
    EXPECT_TRUE(asked.empty());

    const MovieRowLook on = movieRowLook(true);
    EXPECT_TRUE(on.popUpEnabled);
    EXPECT_EQ(on.backgroundAlpha, 1.0);
    EXPECT_EQ(on.popUpAlpha, 1.0);
    const MovieRowLook off = movieRowLook(false);
    EXPECT_FALSE(off.popUpEnabled);
    EXPECT_EQ(off.backgroundAlpha, 0.4);
    EXPECT_EQ(off.popUpAlpha, 0.0);
}

} // namespace
