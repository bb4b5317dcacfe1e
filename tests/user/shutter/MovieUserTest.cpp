// Movie mode as a photographer reaches it from the shutter pane: the camera's
// own controls taken through the Camera menu (and, on cameras with a live
// view, live view on), then the Movie tab; a movie recorded from the pane and
// one from live view land in the folder, and the movie settings and sound
// dialogs write the camera.
#include "UserTest.h"

#include "app/panes/shootingsettings/view/SettingCellButton.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/Program.h"
#include "simulator/core/PtpCodes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>
#include <functional>

using namespace usertest;
using solvane::shootingsettings::CellId;
using solvane::shootingsettings::SettingCellButton;

namespace {

constexpr std::uint16_t kMovieFileType = 0xD0AF;
constexpr std::uint32_t kAudioInput = 0x1D04D;
// After a recording the camera's notices queue refreshes that every later
// step waits behind: under load (the sanitizers, a full machine) for tens of
// seconds, as a user would wait.
constexpr auto kBehindTheRefreshes = 120s;

class MovieUser : public UserTest {
protected:
    // The Movie tab, after taking the camera's controls and starting live
    // view where the camera has one.
    void switchToMovie()
    {
        ASSERT_NO_FATAL_FAILURE(UserTest::switchToMovie());
        ASSERT_TRUE(waitUntil([&] { return shown("movieButton", &mainWindow()) != nullptr; }));
    }
    std::size_t movies()
    {
        const auto files = savedFiles();
        return static_cast<std::size_t>(
            std::count_if(files.begin(), files.end(), [](const auto& f) { return f.extension() == ".MOV"; }));
    }
    // Three seconds of movie from `button`: "" once its file has landed, else
    // the step that did not come.
    std::string recordThreeSeconds(QWidget* button)
    {
        const std::size_t before = movies();
        // The last movie's file can land before the program has the camera's
        // notice that the recording ended; until then the button still stops
        // (and shows so), and a user waits for it to record again.
        if (!waitUntil([&] { return button && button->isEnabled() && !recordingAsTheProgramHasIt(); },
                kBehindTheRefreshes))
            return recordingAsTheProgramHasIt() ? "the program takes the last recording as running"
                                                : "the button stays disabled";
        click(button);
        if (!waitUntil([&] { return camera().isRecording(); }, kBehindTheRefreshes))
            return "the camera does not record";
        settle(3s);
        click(button);
        if (!waitUntil([&] { return !camera().isRecording(); }, kBehindTheRefreshes))
            return "the camera records on";
        if (!waitUntil([&] { return movies() == before + 1; }, kBehindTheRefreshes))
            return "the movie does not land";
        return "";
    }
    bool recordingAsTheProgramHasIt()
    {
        const auto camera = program().delegate().state().connectedDeviceDetails;
        return camera && camera->movie().isMovieRecordingStart != 0;
    }
    // A click once the control is shown and enabled, as a user waits for it
    // (looked for again meanwhile: a refresh may put up a new one).
    void clickWhenEnabled(const std::function<QWidget*()>& control)
    {
        QWidget* w = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (w = control()) && w->isEnabled(); }, kBehindTheRefreshes))
            << "stays disabled";
        click(w);
    }
    SettingCellButton* cell(CellId id)
    {
        // The cell buttons carry no meta-object of their own: findChildren
        // would hand out every button.
        for (auto* w : mainWindow().findChildren<QAbstractButton*>())
            if (auto* b = dynamic_cast<SettingCellButton*>(w); b && b->isVisible() && b->look().cell == id)
                return b;
        return nullptr;
    }
    std::optional<std::uint64_t> extendedValue(std::uint32_t property)
    {
        const auto reply = camera().handle({sim::code::kGetDevicePropValueEx, 0, {property}}, nullptr);
        if (reply.code != sim::code::kOk || reply.data.empty() || reply.data.size() > 8)
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = reply.data.size(); i-- > 0;)
            value = value << 8 | reply.data[i];
        return value;
    }
};

class MovieModeUser : public MovieUser, public ::testing::WithParamInterface<const char*> {
protected:
    MovieModeUser() { cameraModel = GetParam(); }
};

} // namespace

// While the camera's own controls rule, the tab is locked; once the computer
// takes them, it switches the camera.
TEST_P(MovieModeUser, TheMovieTabSwitchesTheCamera)
{
    auto* movieTab = shown("movieSelectionButton", &mainWindow());
    ASSERT_NE(movieTab, nullptr);
    EXPECT_FALSE(movieTab->isEnabled());
    ASSERT_NO_FATAL_FAILURE(switchToMovie());
    EXPECT_EQ(shown("shootButton", &mainWindow()), nullptr) << "Rec stands where the release button was";
}

INSTANTIATE_TEST_SUITE_P(Models, MovieModeUser, ::testing::Values("Y20", "Y5", "Q700"));

TEST_F(MovieUser, RecordsFromThePaneAndFromLiveViewAndItsDialogsWrite)
{
    ASSERT_NO_FATAL_FAILURE(switchToMovie());
    EXPECT_EQ(recordThreeSeconds(shown("movieButton", &mainWindow())), "") << "no movie from the pane in " << saveFolder();
    ASSERT_NE(liveViewWindow(), nullptr);
    EXPECT_EQ(recordThreeSeconds(shown("movieButton", liveViewWindow())), "") << "no movie from live view";

    // The movie settings: the file type MP4.
    const auto movieSettings = [&] { return shown("changeButton", &mainWindow()); };
    clickWhenEnabled(movieSettings);
    ASSERT_TRUE(waitUntil([&] { return shown("VideoSettingVC") != nullptr; }, kBehindTheRefreshes));
    QComboBox* fileType = nullptr;
    for (auto* box : shown("VideoSettingVC")->findChildren<QComboBox*>())
        if (box->isVisible() && box->findText("MP4") >= 0)
            fileType = box;
    ASSERT_NE(fileType, nullptr) << "no file-type pop-up";
    click(fileType);
    typeKey(Qt::Key_Down, Qt::NoModifier, fileType->view());
    typeKey(Qt::Key_Return, Qt::NoModifier, fileType->view());
    EXPECT_TRUE(waitUntil([&] { return cameraValue(kMovieFileType) == 1u; }, kBehindTheRefreshes))
        << "the file type stays MOV";
    // The button is off for a moment after the write; a user clicks it once it is back.
    clickWhenEnabled(movieSettings);

    // The sound: the line input.
    clickWhenEnabled([&] { return cell(CellId::RecordingSettings); });
    ASSERT_TRUE(waitUntil([&] { return shown("RecordingSettingVC") != nullptr; }, kBehindTheRefreshes));
    QAbstractButton* line = nullptr;
    for (auto* b : shown("RecordingSettingVC")->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().trimmed() == "Line")
            line = b;
    ASSERT_NE(line, nullptr);
    click(line);
    EXPECT_TRUE(waitUntil([&] { return extendedValue(kAudioInput) == 1u; }, kBehindTheRefreshes)) << "the input stays the microphone";
}
