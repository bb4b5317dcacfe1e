// The compensation, shutter-speed, white-balance and look-profile dialogs as
// a photographer meets them on the Y 20 and the Q 700: each opens from its
// cell in a window named by its setting, a choice reaches the camera, Escape
// closes it; the desktop is drawn with each dialog open into build/screens/,
// at both display sizes.
// The Q 700 is not fully supported: its reduced grid has no look-profile cell.
#include "ByModelUser.h"

#include "app/panes/exposure/view/ExposureAdjVC.h"
#include "app/panes/lookrelease/view/LookProfileVC.h"
#include "app/panes/settingpane/view/RangeStepperView.h"
#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"
#include "app/panes/whitebalance/view/WhiteBalanceVC.h"

#include <functional>

using namespace usertest;
using solvane::settingpane::ExposureAdjVC;
using solvane::settingpane::LookProfileVC;
using solvane::settingpane::StepperArrow;
using solvane::shutteraperture::ShutterSpeedVC;
using solvane::whitebalance::WhiteBalanceVC;

namespace {

constexpr std::uint16_t kExposureComp = 0x5010, kWhiteBalance = 0x5005, kShutterSpeed = 0xD100, kLookProfile = 0xD200;

struct Model {
    const char* file;
    bool fullGrid;
    bool at150;
};

class DialogsByModelUser : public ByModelUser, public ::testing::WithParamInterface<Model> {
protected:
    DialogsByModelUser()
        : ByModelUser(GetParam().file, GetParam().at150)
    {
    }

    template <class Dialog> Dialog* open(CellId id, const char* name)
    {
        // The 150 % layouts are named with the size.
        const std::string layout = std::string(name) + (GetParam().at150 ? "150" : "");
        auto* d = dynamic_cast<Dialog*>(openDialog(id, layout.c_str()));
        EXPECT_NE(d, nullptr) << name << (cell(id) ? " does not open" : ": no cell");
        return d;
    }
    // The dialog's window carries its title; a choice changes the camera's
    // value; Escape closes the window.
    void tryDialog(QWidget& dialog, const std::string& title, std::uint16_t property,
        const std::function<void()>& choose, const std::string& what)
    {
        SCOPED_TRACE(what);
        QWidget* window = dialog.window();
        ASSERT_NE(window, &dialog) << "the dialog is not in a window";
        EXPECT_EQ(window->windowTitle().toStdString(), title);
        EXPECT_NE(window->windowTitle(), "Solvane");
        const auto before = cameraValue(property);
        ASSERT_TRUE(before) << "the camera has no such setting";
        choose();
        EXPECT_TRUE(waitUntil([&] { return cameraValue(property) != before; })) << "the choice did not reach the camera";
        shot(what);
        typeKey(Qt::Key_Escape, Qt::NoModifier, window);
        EXPECT_TRUE(waitUntil([&] { return !window->isVisible(); })) << "Escape leaves the window open";
    }
};

} // namespace

TEST_P(DialogsByModelUser, CompensationShutterWhiteBalanceAndLookProfile)
{
    auto* comp = open<ExposureAdjVC>(CellId::ExposureCompensation, "ExposureAdjVC");
    ASSERT_NE(comp, nullptr);
    ASSERT_TRUE(waitUntil([&] { return comp->stepper().arrow(StepperArrow::right).isEnabled(); }));
    tryDialog(*comp, comp->titleLabel().text(), kExposureComp,
        [&] { click(&comp->stepper().arrow(StepperArrow::right)); }, "compensation");

    auto* shutter = open<ShutterSpeedVC>(CellId::ShutterSpeed, "ShutterSpeedVC");
    ASSERT_NE(shutter, nullptr);
    ASSERT_TRUE(waitUntil([&] { return shutter->stepper().arrow(StepperArrow::right).isEnabled(); }));
    tryDialog(*shutter, shutter->titleLabel().text(), kShutterSpeed,
        [&] { click(&shutter->stepper().arrow(StepperArrow::right)); }, "shutter");

    auto* wb = open<WhiteBalanceVC>(CellId::WhiteBalance, "WhiteBalanceVC");
    ASSERT_NE(wb, nullptr);
    ASSERT_TRUE(waitUntil([&] { return wb->grid().cellCount() > 1 && wb->selected(); }));
    const std::size_t other = wb->selected()->value == 1 ? 2 : 1;
    tryDialog(*wb, wb->titleLabel().text(), kWhiteBalance, [&] { click(&wb->grid().cellButton(other)); },
        "white-balance");

    if (!GetParam().fullGrid) {
        EXPECT_EQ(cell(CellId::LookProfile), nullptr) << "a look-profile cell in the reduced grid";
        return;
    }
    auto* look = open<LookProfileVC>(CellId::LookProfile, "LookProfileVC");
    ASSERT_NE(look, nullptr);
    auto& rows = look->lookProfileTableView();
    ASSERT_TRUE(waitUntil([&] { return rows.rowCount() > 1; }));
    // A shown row the camera does not hold now.
    std::size_t pick = rows.rowCount();
    for (std::size_t i = 0; i < rows.rowCount() && pick == rows.rowCount(); ++i)
        if (rows.cell(i).isVisible() && !rows.cell(i).radioButton->isOn())
            pick = i;
    ASSERT_LT(pick, rows.rowCount()) << "no other look profile shown";
    tryDialog(*look, look->titleLabel().text(), kLookProfile, [&] { click(rows.cell(pick).radioButton); },
        "look-profile");
}

INSTANTIATE_TEST_SUITE_P(Models, DialogsByModelUser,
    ::testing::Values(Model {"Y20", true, false}, Model {"Y20", true, true}, Model {"Q700", false, false},
        Model {"Q700", false, true}),
    [](const auto& info) { return std::string(info.param.file) + (info.param.at150 ? "At150" : "At100"); });
