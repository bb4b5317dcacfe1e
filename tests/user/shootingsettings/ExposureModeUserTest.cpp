// The exposure-mode cell: on the Y 20 it follows who holds the camera's
// controls (the camera's own mode dial while they are enabled), on the Q 700
// it is free; taken, its dialog writes the mode.
#include "GridUser.h"

#include "app/panes/settingpane/view/SelectionGridView.h"

using namespace usertest;

namespace {

struct Model {
    const char* file;
    bool freeWhileControlsEnabled;
};

class ExposureModeUser : public GridUser, public ::testing::WithParamInterface<Model> {
protected:
    ExposureModeUser() { cameraModel = GetParam().file; }
};

constexpr std::uint16_t kExposureProgram = 0x500E, kAperturePriority = 3;

} // namespace

TEST_P(ExposureModeUser, TheCellWritesTheModeOnceTheComputerHoldsTheControls)
{
    auto enabled = [&] { return cell(CellId::ExposureMode) && cell(CellId::ExposureMode)->look().enabled; };
    ASSERT_TRUE(waitUntil([&] { return cell(CellId::ExposureMode) != nullptr; }));
    // The cell takes its look at the grid's refresh after the connection,
    // which a loaded machine can delay.
    if (GetParam().freeWhileControlsEnabled) {
        EXPECT_TRUE(waitUntil(enabled)) << "the free cell stays disabled";
    } else {
        settle(1s);
        EXPECT_FALSE(enabled()) << "the cell is free while the camera holds its controls";
    }
    chooseMenu({"Camera", "Camera Controls Enabled"});
    ASSERT_TRUE(waitUntil(enabled)) << "the cell stays disabled with the controls taken";

    QWidget* dialog = openDialog(CellId::ExposureMode, "ExposureModeVC");
    ASSERT_NE(dialog, nullptr);
    auto* grid = childOf<solvane::settingpane::SelectionGridView>(dialog);
    ASSERT_TRUE(grid && grid->cellCount() == 4u); // P, A, S, M
    pointAndClick([&]() -> QWidget* { return &grid->cellButton(1); });
    EXPECT_TRUE(waitUntil([&] { return cameraValue(kExposureProgram) == kAperturePriority; }));
    click(cell(CellId::ExposureMode));

    chooseMenu({"Camera", "Camera Controls Enabled"});
    EXPECT_TRUE(waitUntil([&] { return enabled() == GetParam().freeWhileControlsEnabled; }));
}

INSTANTIATE_TEST_SUITE_P(Models, ExposureModeUser, ::testing::Values(Model {"Y20", false}, Model {"Q700", true}),
    [](const auto& info) { return std::string(info.param.file); });
