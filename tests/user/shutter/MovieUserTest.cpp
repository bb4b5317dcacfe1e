// Movie mode as a photographer reaches it from the shutter pane: the camera's
// own controls taken through the Camera menu (and, on cameras with a live
// view, live view on), then the Movie tab; a movie recorded from the pane and
// one from live view land in the folder, and the movie settings and sound
// dialogs write the camera.
#include "UserTest.h"

#include "app/panes/shootingsettings/view/SettingCellButton.h"
#include "simulator/core/PtpCodes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>

using namespace usertest;
using solvane::shootingsettings::CellId;
using solvane::shootingsettings::SettingCellButton;

namespace {

constexpr std::uint16_t kMovieFileType = 0xD0AF;
constexpr std::uint32_t kAudioInput = 0x1D04D;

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
    // the step that did not come. After a recording the camera's notices
    // queue refreshes that the start and stop wait behind (under the
    // sanitizers on a loaded machine for tens of seconds), as a user would.
    std::string recordThreeSeconds(QWidget* button)
    {
        const std::size_t before = movies();
        if (!waitUntil([&] { return button && button->isEnabled(); }, 60s))
            return "the button stays disabled";
        click(button);
        if (!waitUntil([&] { return camera().isRecording(); }, 60s))
            return "the camera does not record";
        settle(3s);
        click(button);
        if (!waitUntil([&] { return !camera().isRecording(); }, 60s))
            return "the camera records on";
        if (!waitUntil([&] { return movies() == before + 1; }, 60s))
            return "the movie does not land";
        return "";
    }
    // A click once the control is enabled, as a user waits for it.
    void clickWhenEnabled(QWidget* w)
    {
        ASSERT_TRUE(waitUntil([&] { return w && w->isEnabled(); })) << "stays disabled";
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
    clickWhenEnabled(shown("changeButton", &mainWindow()));
    ASSERT_TRUE(waitUntil([&] { return shown("VideoSettingVC") != nullptr; }));
    QComboBox* fileType = nullptr;
    for (auto* box : shown("VideoSettingVC")->findChildren<QComboBox*>())
        if (box->isVisible() && box->findText("MP4") >= 0)
            fileType = box;
    ASSERT_NE(fileType, nullptr) << "no file-type pop-up";
    click(fileType);
    typeKey(Qt::Key_Down, Qt::NoModifier, fileType->view());
    typeKey(Qt::Key_Return, Qt::NoModifier, fileType->view());
    EXPECT_TRUE(waitUntil([&] { return cameraValue(kMovieFileType) == 1u; })) << "the file type stays MOV";
    // The button is off for a moment after the write; a user clicks it once it is back.
    clickWhenEnabled(shown("changeButton", &mainWindow()));

    // The sound: the line input.
    clickWhenEnabled(cell(CellId::RecordingSettings));
    ASSERT_TRUE(waitUntil([&] { return shown("RecordingSettingVC") != nullptr; }));
    QAbstractButton* line = nullptr;
    for (auto* b : shown("RecordingSettingVC")->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().trimmed() == "Line")
            line = b;
    ASSERT_NE(line, nullptr);
    click(line);
    EXPECT_TRUE(waitUntil([&] { return extendedValue(kAudioInput) == 1u; })) << "the input stays the microphone";
}
