// The auto-bracketing dialog through the real module against the simulated
// camera, on the camera's road as the application has it: ON and a number of
// shots reach the camera and the model, and the menu's Undo restores them.
#include "../app-dialogs/DialogRoadFixture.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/bracketing/view/AutoBracketingVC.h"
#include "app/utilities/StateChecks.h"

using namespace solvane;
using namespace solvane::settingpane;
using namespace solvane::camera;
using namespace appe2e;

namespace {

using BracketingEndToEnd = DialogRoadFixture;

} // namespace

// Whatever state the camera starts in, each step picks a value that differs from the current one,
// then compares the camera and the model separately. The stacks are cleared after the ON/OFF
// press, so the single undo at the end concerns the number of shots.
TEST_F(BracketingEndToEnd, OnAndANumberOfShotsReachTheCameraAndUndoRestoresThem)
{
    namespace s = bridge::setting;
    // Fills the model from the camera before the dialog is built. For each setting, modelRead
    // gives access to the index and the title list in the model; getEnumCapability returns the
    // index and fills the titles.
    for (std::int32_t n : {s::BracketingVary, s::BracketingType, s::AEBracketingStep, s::WBBracketingStep}) {
        const ModelRead r = modelRead(n);
        auto titles = std::make_shared<bridge::TitleList>();
        r.value(camera->edit()) = controller->getEnumCapability(n, titles.get());
        r.list(camera->edit()) = titles;
    }
    camera->edit().bracketing().enableBracketing = controller->getBoolCapability(s::EnableBracketing);
    // At least two titles are needed: with one, the next index computed below would equal the
    // current one and nothing would change.
    ASSERT_TRUE(camera->bracketing().bracketingTypeArray && camera->bracketing().bracketingTypeArray->size() > 1) << log();
    // The application state's answers, read at each refresh.
    struct Facts : BracketingFacts {
        // Keeps references, so the state and the controller must outlive the dialog that holds
        // these facts.
        Facts(utilities::AppState& app, bridge::AppController& controller)
            : app(app)
            , controller(controller)
        {
        }
        // The dialog asks by setting number, which the controller first maps to the capability
        // value that the check expects.
        bool canSet(std::int32_t n) override { return utilities::checkSetCapability(app, controller.mapCapValue(n)); }
        bool shootingGoing() override { return utilities::checkisShootingGoing(app); }
        utilities::AppState& app;
        bridge::AppController& controller;
    };
    const auto facts = std::make_shared<Facts>(app, *controller);
    auto made = autoBracketingDialogMaker(facts)(autoBracketingDialog(), "AutoBracketingVC", context);
    auto& dialog = static_cast<AutoBracketingVC&>(*made);
    dialog.show();

    const std::int32_t wasOn = camera->bracketing().enableBracketing;
    // Reset before the press, so that the wait counts posts from this action on.
    posted = 0;
    (wasOn == 1 ? dialog.onOff().OFFButton() : dialog.onOff().ONButton()).sendAction();
    ASSERT_TRUE(waitForPosts(1)) << log();
    EXPECT_EQ(controller->getBoolCapability(s::EnableBracketing), wasOn == 1 ? 0 : 1) << log();
    EXPECT_EQ(camera->bracketing().enableBracketing, wasOn == 1 ? 0 : 1);

    // Another number of shots; the graph shows the camera's new bracket.
    const std::int32_t before = camera->bracketing().bracketingTypeCurrentIndex;
    // Wraps at the end of the list: with five titles, index 4 is followed by 0.
    const std::int32_t next = (before + 1) % static_cast<std::int32_t>(camera->bracketing().bracketingTypeArray->size());
    // Drops the entry of the ON/OFF press, so that exactly one is expected after the new choice.
    stacks.clearAll();
    posted = 0;
    // Setting the index of a Qt combo box from code does not emit activated, which stands for a
    // user's choice, so it is raised by hand.
    dialog.numberOfShotsPopUp().popUp().setCurrentIndex(next);
    dialog.numberOfShotsPopUp().popUp().activated(next);
    ASSERT_TRUE(waitForPosts(1)) << log();
    std::vector<std::string> ignored;
    EXPECT_EQ(controller->getEnumCapability(s::BracketingType, &ignored), next) << log();
    EXPECT_EQ(camera->bracketing().bracketingTypeCurrentIndex, next);
    ASSERT_EQ(stacks.undoCount(), 1u);

    posted = 0;
    undoRedo->undo();
    ASSERT_TRUE(waitForPosts(1)) << log();
    // The post can come before the model has the old index again. The result is not checked here,
    // because the comparisons below report a timeout.
    pumpUntil([&] { return camera->bracketing().bracketingTypeCurrentIndex == before; }, 5s);
    EXPECT_EQ(controller->getEnumCapability(s::BracketingType, &ignored), before) << log();
    EXPECT_EQ(camera->bracketing().bracketingTypeCurrentIndex, before);
}
