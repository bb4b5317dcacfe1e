// The ISO dialog through the real module against the simulated camera, on
// the camera's road as the application has it (the menu's), over the model
// the connection's refresh reads: the grid's cell opens it; arrows, sliders
// and automatic ISO reach the camera and are read back; the menu's Undo
// restores the value before and the dialog follows. The Y 5 has no
// automatic ISO control and shows its box disabled.
#include "GridDialogOnTheCamera.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

#include "app/model/SettingNumbers.h"
#include "app/panes/iso/view/ISOVC.h"

using namespace solvane;
using namespace solvane::iso;
using namespace solvane::settingpane;
using namespace appe2e;
namespace setting = bridge::setting;

namespace {

// `full`: the model has automatic ISO control.
class IsoEndToEnd : public GridDialogOnTheCamera<ISOVC> {
protected:
    IsoEndToEnd()
        : GridDialogOnTheCamera(shootingsettings::CellId::ISO, Constants::undoNotif)
    {
    }
    std::int32_t cameraIndex(std::int32_t number)
    {
        std::vector<std::string> titles;
        return controller->getEnumCapability(number, &titles);
    }
};

} // namespace

TEST_P(IsoEndToEnd, TheGridsCellOpensTheDialogAndASecondClickClosesIt)
{
    ISOVC* shown = openFromTheGrid();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->frame().className, "ISOVC");
    EXPECT_TRUE(shown->isVisible());
    clickTheCellAgain();
    EXPECT_FALSE(pane->controller().detachedWindowController().hasContent());
}

TEST_P(IsoEndToEnd, ArrowsSlidersAndAutomaticIsoReachTheCameraAndUndoRestores)
{
    ASSERT_GE(camera->exposure().isoSettingsArray->size(), 5u) << log();
    const std::int32_t iso = camera->exposure().isoSettingCurrentIndex;
    ASSERT_EQ(cameraIndex(setting::Sensitivity), iso);
    ISOVC* dialog = openFromTheGrid();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(
        dialog->group(IsoGroup::first).range.value->text(), (*camera->exposure().isoSettingsArray)[std::size_t(iso)]);
    EXPECT_EQ(dialog->checkBox().isEnabled(), GetParam().full);
    app.undoRedo.clearAll();

    // One ISO step by its arrow.
    const StepperArrow a = iso > 0 ? StepperArrow::left : StepperArrow::right;
    const std::int32_t next = iso + (iso > 0 ? -1 : 1);
    dialog->group(IsoGroup::first).range.stepper->arrow(a).sendAction();
    ASSERT_TRUE(waitForPosts(1)) << log();
    EXPECT_EQ(cameraIndex(setting::Sensitivity), next) << log();
    EXPECT_EQ(camera->exposure().isoSettingCurrentIndex, next);
    EXPECT_EQ(
        dialog->group(IsoGroup::first).range.value->text(), (*camera->exposure().isoSettingsArray)[std::size_t(next)]);

    // The menu's Undo writes the ISO before the arrow back; the dialog redraws on its notification.
    undoAndWait([&] { return cameraIndex(setting::Sensitivity) == iso; });
    EXPECT_EQ(
        dialog->group(IsoGroup::first).range.value->text(), (*camera->exposure().isoSettingsArray)[std::size_t(iso)]);
    if (!GetParam().full)
        return;

    // Automatic ISO off and on again (so the limits show), each burst one write after the debounce.
    const std::vector<std::int32_t> flips = camera->exposure().iSOAutoValue == 1 ? std::vector {0, 1} : std::vector {1};
    for (const std::int32_t want : flips) {
        const int before = posted;
        dialog->checkBox().sendAction();
        EXPECT_EQ(camera->exposure().iSOAutoValue, want); // at once in the model
        ASSERT_TRUE(waitForPosts(before + 2)) << log(); // the click's, then the read-back's
        EXPECT_EQ(controller->getBoolCapability(setting::IsoControl), want) << log();
        EXPECT_EQ(dialog->group(IsoGroup::flash).view->isVisible(), want == 1);
    }
    ASSERT_GE(app.undoRedo.undoCount(), flips.size());
    EXPECT_TRUE(dialog->group(IsoGroup::flash).view->isVisible());
    EXPECT_TRUE(dialog->group(IsoGroup::lower).view->isVisible());
    const bridge::TitleList upper
        = *camera->exposure().iSOUpperSensitivityAutoHiLimitArray; // a write replaces the model's list
    ASSERT_GE(upper.size(), 2u);
    const int before = posted;
    dialog->group(IsoGroup::second).range.stepper->sliderChanged(1);
    ASSERT_TRUE(waitForPosts(before + 1)) << log();
    EXPECT_EQ(cameraIndex(setting::ISOAutoHiLimit), 1) << log();
    EXPECT_EQ(dialog->group(IsoGroup::second).range.value->text(), upper[1]);

    // The lower limit's first entry by its slider's far end, a camera index.
    const bridge::KeyedList lower = *camera->exposure().iSOLowSpeedShutterLimitArray;
    ASSERT_GE(lower.size(), 2u) << log();
    // The camera's " Auto" (leading blank) is its own choice, found and kept out of the list.
    EXPECT_TRUE(camera->exposure().isISOLowSpeedShutterLimitAutoFound);
    for (const auto& entry : lower)
        EXPECT_NE(entry.at(std::string(Constants::iSOLowerAutovalueKey)), " Auto");
    const std::int32_t first = std::stoi(lower.front().at(std::string(Constants::iSOLowerAutoIndexKey)));
    const int beforeLower = posted;
    dialog->group(IsoGroup::lower).range.stepper->sliderChanged(std::int32_t(lower.size()) - 1);
    ASSERT_TRUE(waitForPosts(beforeLower + 1)) << log();
    EXPECT_EQ(cameraIndex(setting::ISOAutoShutterTime), first) << log();
    EXPECT_EQ(camera->exposure().iSOLowSpeedShutterLimitCurrentIndex, first);
}

INSTANTIATE_TEST_SUITE_P(Models, IsoEndToEnd, ::testing::Values(ModelCase {"Y20", true}, ModelCase {"Y5", false}), modelName);
