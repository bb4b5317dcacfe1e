// The photo/movie switch as a photographer makes it from the shutter pane's
// tabs: once the camera stands in the other mode, the grid and a dialog
// opened from it show that mode's values, and the Photo tab brings the
// photo ones back.
#include "../shootingsettings/GridUser.h"

#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"

#include <QLabel>

using namespace usertest;
using solvane::shootingsettings::CellId;

namespace {

constexpr std::uint16_t kLiveViewSelector = 0xD1A6;
constexpr std::uint32_t kMovieLookProfile = 0xD237;
constexpr std::int64_t kVivid = 3;

// What one model shows on each side: a grid cell, and a dialog's value.
struct SideValues {
    std::string cell;
    // None: the dialog cannot be opened on this side (its cell is off).
    std::optional<std::string> dialogValue;
};
struct ModelCase {
    const char* model;
    CellId cell;
    const char* dialog;
    SideValues photo;
    SideValues movie;
};

// The Y 20 keeps another look profile for its movies (Vivid where photos
// have Standard) and a maximum ISO of its own for them; the Q 700 has no
// movie-side shutter speed, so its dialog stays shut in movie mode.
const ModelCase kModels[] = {
    {"Y20", CellId::LookProfile, "ISOVC", {"SD", "160000"}, {"VI", "64000"}},
    {"Q700", CellId::ShutterSpeed, "ShutterSpeedVC", {"1/125", "1/125"}, {"--", std::nullopt}},
};

void PrintTo(const ModelCase& m, std::ostream* os) { *os << m.model; }

class ModeSwitchUser : public GridUser, public ::testing::WithParamInterface<ModelCase> {
protected:
    ModeSwitchUser()
    {
        cameraModel = GetParam().model;
        adjustCamera = [](sim::CameraModel& m) {
            for (auto& p : m.properties)
                if (p.code == kMovieLookProfile)
                    p.current = sim::PropValue(std::in_place_type<std::int64_t>, kVivid);
        };
    }
    // The value a dialog shows: the ISO dialog's maximum sensitivity, the
    // shutter dialog's speed.
    std::string dialogValue()
    {
        const ModelCase& m = GetParam();
        const CellId opener = m.cell == CellId::LookProfile ? CellId::ISO : m.cell;
        QWidget* dialog = openDialog(opener, m.dialog);
        if (!dialog)
            return "(no dialog)";
        std::string value = "(no value)";
        if (auto* shutter = dynamic_cast<solvane::shutteraperture::ShutterSpeedVC*>(dialog)) {
            value = shutter->shutterValueLabel().text();
        } else {
            // The label that follows the maximum's title.
            bool next = false;
            for (auto* label : dialog->findChildren<QLabel*>()) {
                if (!label->isVisible())
                    continue;
                if (next) {
                    value = label->text().toStdString();
                    break;
                }
                next = label->text() == "Maximum sensitivity";
            }
        }
        // Its cell again closes it.
        click(cell(opener));
        waitUntil([&] { return shown(m.dialog) == nullptr; }, 5s);
        return value;
    }
    void expectSide(const SideValues& side, const char* which)
    {
        SCOPED_TRACE(which);
        const ModelCase& m = GetParam();
        EXPECT_TRUE(waitUntil([&] { return cellText(m.cell) == side.cell; })) << cellText(m.cell);
        if (side.dialogValue) {
            EXPECT_EQ(dialogValue(), *side.dialogValue);
        } else {
            settle();
            ASSERT_NE(cell(m.cell), nullptr);
            EXPECT_FALSE(cell(m.cell)->isEnabled());
        }
    }
};

TEST_P(ModeSwitchUser, TheGridAndADialogShowTheModeTheCameraStandsIn)
{
    const ModelCase& m = GetParam();
    ASSERT_NO_FATAL_FAILURE(expectSide(m.photo, "photo"));
    ASSERT_NO_FATAL_FAILURE(switchToMovie());
    ASSERT_NO_FATAL_FAILURE(expectSide(m.movie, "movie"));
    auto* photoTab = shown("photoSelectionButton", &mainWindow());
    ASSERT_TRUE(waitUntil([&] { return photoTab && photoTab->isEnabled(); }));
    click(photoTab);
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kLiveViewSelector) == 0u; })) << "the camera stays in movie";
    ASSERT_NO_FATAL_FAILURE(expectSide(m.photo, "photo again"));
}

INSTANTIATE_TEST_SUITE_P(Models, ModeSwitchUser, ::testing::ValuesIn(kModels),
    [](const auto& info) { return std::string(info.param.model); });

} // namespace
