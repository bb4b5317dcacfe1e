// The pixel-shift and focus-shift dialogs through the real module against the
// simulated camera, on the camera's road as the application has it: their
// settings reach the camera and the model, the menu's Undo restores them,
// and the shutter pane's series runs from what the dialogs set.
#include "../../app/panes/common/DetachedWindowHostDouble.h"
#include "../../app/shared/CameraLinkDouble.h"
#include "../app-dialogs/DialogRoadFixture.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "../../app/shared/ShutterPaneHostDouble.h"
#include "../../app/shared/ShutterPaneSourcesDouble.h"
#include "app/panes/shutter/ShutterPaneController.h"
#include "app/panes/specialshooting/view/FocusShiftShootingVC.h"
#include "app/panes/specialshooting/view/PixelShiftShootingVC.h"
#include "app/panes/specialshooting/view/SkinToneBalanceVC.h"
#include "app/utilities/StateChecks.h"

#include <algorithm>

using namespace solvane;
using namespace solvane::settingpane;
using namespace solvane::camera;
using namespace appe2e;

namespace {

constexpr std::int32_t kLockCamera = 5, kSaveMedia = 6, kReleaseMode = 11;

// Adds to the dialog road what a real release needs: a picture folder known to both controller and
// application, and the model fields a release reads. The model is filled by hand through load, so
// a test must load every list setting its dialog shows before it builds the dialog.
class SpecialShootingEndToEnd : public DialogRoadFixture {
protected:
    void SetUp() override
    {
        DialogRoadFixture::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so without this
        // check the lines below would go on with a camera or controller that may not be there.
        if (HasFatalFailure())
            return;
        controller->setTransferLocation(pictures.string());
        controller->SetSavePath(pictures.string(), pictures.string(), false);
        app.picturesFolder = pictures.string();
        // Asks the controller at each call, so a later change of the transfer location is seen.
        appServices.location = [this] { return controller->transferLocation(); };
        camera->image().saveMediaCurrentIndex = controller->getUnsignedIntCapability(kSaveMedia);
        camera->focus().lensType = 1;
        camera->specialShooting().specialShootingModeCurrentIndex = -1;
        ASSERT_TRUE(controller->setBoolCapability(kLockCamera, true)) << log();
        // The release mode as the pane shows it; a series takes the place of any.
        load(kReleaseMode);
    }
    // A list setting read into the model as the capability reads leave it.
    void load(std::int32_t number)
    {
        // One setting number gives both places in the model, the current index and the title list.
        // They are filled from a single camera read, so the index belongs to the list stored
        // beside it.
        const ModelRead r = modelRead(number);
        auto titles = std::make_shared<bridge::TitleList>();
        r.value(camera->edit()) = controller->getEnumCapability(number, titles.get());
        r.list(camera->edit()) = titles;
    }
    // Asks the camera again and leaves the model alone, so a test can check the two separately: a
    // setting that changed only in the model shows up here.
    std::int32_t cameraIndex(std::int32_t number)
    {
        std::vector<std::string> titles;
        return controller->getEnumCapability(number, &titles);
    }
    // Looks at the newest undo entry without using it up: the entry is taken, checked and
    // registered again, so a later Undo still finds it. The value returned is the one Undo would
    // write, that is, the setting before the change.
    std::int32_t undoValueOf(std::int32_t number)
    {
        auto entry = stacks.takeUndo();
        // An empty stack or an entry of another kind gives -99, which is no list index and so
        // fails the caller's comparison. An entry of another kind is not put back.
        if (!entry || !std::holds_alternative<utilities::ChangeRecord>(*entry))
            return -99;
        const auto record = std::get<utilities::ChangeRecord>(*entry);
        EXPECT_EQ(record.Cap, number);
        EXPECT_EQ(record.notificationName, "undoPixelNotif");
        stacks.registerUndoRedo(record.Cap, record.Value, record.notificationName);
        return std::any_cast<std::int32_t>(record.Value);
    }
    // The pane's alerts and the application's warnings, kept together.
    void wire() { appServices.onWarning = [this](const std::string& k) { host.alerts.push_back(k); }; }
    ShutterPaneHostDouble host;
    // Bound to a member of host, so it has to stay declared after it.
    std::vector<std::string>& alerts = host.alerts;
};

} // namespace

TEST_F(SpecialShootingEndToEnd, PixelShiftSeriesRunsWithTheDialogsSettings)
{
    using bridge::setting::PixelShiftShootingMode, bridge::setting::PixelShiftShootingNumberOfShots,
        bridge::setting::PixelShiftShootingInterval;
    for (std::int32_t n : {PixelShiftShootingMode, PixelShiftShootingNumberOfShots, bridge::setting::PixelShiftShootingDelay})
        load(n);
    camera->edit().pixelShift().pixelShiftShootingInterval = controller->getRangeCapability(PixelShiftShootingInterval);
    camera->edit().pixelShift().pixelShootinSecCounter = static_cast<std::int32_t>(camera->pixelShift().pixelShiftShootingInterval.currValue);
    // The mode has to be off at the start, or the ON press below would change nothing and the undo
    // value of 0 would prove nothing.
    ASSERT_EQ(camera->pixelShift().pixelShiftShootingModeCurrentIndex, 0) << log();
    ASSERT_TRUE(camera->pixelShift().pixelShiftShootingNumberOfShotsArray);
    const auto& shots = *camera->pixelShift().pixelShiftShootingNumberOfShotsArray;
    const auto eight = std::find(shots.begin(), shots.end(), "8");
    ASSERT_NE(eight, shots.end());

    auto dialog = makeSettingDialog<PixelShiftShootingVC>(std::string("PixelShiftShootingVC"), context);
    dialog->show();

    // ON: the camera shoots pixel shift once.
    posted = 0;
    // The press is followed through each stage: the notification, the camera's own index, the
    // model's index, the button, and the undo entry with the old index 0.
    dialog->onOff().ONButton().sendAction();
    ASSERT_TRUE(waitForPosts(1)) << log();
    EXPECT_EQ(cameraIndex(PixelShiftShootingMode), 1) << log();
    EXPECT_EQ(camera->pixelShift().pixelShiftShootingModeCurrentIndex, 1);
    EXPECT_TRUE(dialog->onOff().onSelected());
    EXPECT_EQ(undoValueOf(PixelShiftShootingMode), 0);

    // Eight shots from the pop-up.
    const auto index = static_cast<int>(eight - shots.begin());
    const std::int32_t shotsBefore = camera->pixelShift().pixelShiftShootingNumberOfShotsCurrentIndex;
    posted = 0;
    dialog->numberOfShotsPopUp().popUp().setCurrentIndex(index);
    // Setting the index in code does not count as a user's choice in Qt, so activated is raised by
    // hand to make the dialog act on it.
    dialog->numberOfShotsPopUp().popUp().activated(index);
    ASSERT_TRUE(waitForPosts(1)) << log();
    EXPECT_EQ(cameraIndex(PixelShiftShootingNumberOfShots), index) << log();
    // The model keeps the number of shots itself beside the list index, and the release works with
    // this number.
    EXPECT_EQ(camera->pixelShift().numberOfPixelShiftShoots, 8);
    EXPECT_EQ(undoValueOf(PixelShiftShootingNumberOfShots), shotsBefore);

    // Two seconds more waiting: each press tells the others at once, the
    // camera gets one write a second after the last press.
    const std::int32_t waitBefore = camera->pixelShift().pixelShootinSecCounter;
    posted = 0;
    dialog->waitTime().upArrow().sendAction();
    dialog->waitTime().upArrow().sendAction();
    EXPECT_TRUE(dialog->waitTimePending());
    // No events are pumped between the presses and this check, so both notifications were posted
    // within the presses themselves. The third, awaited next, comes with the delayed write.
    EXPECT_EQ(posted, 2);
    ASSERT_TRUE(waitForPosts(3)) << log();
    EXPECT_FALSE(dialog->waitTimePending());
    EXPECT_EQ(controller->getRangeCapability(PixelShiftShootingInterval).currValue, waitBefore + 2) << log();
    EXPECT_EQ(camera->pixelShift().pixelShootinSecCounter, waitBefore + 2);

    // Each press is undone on its own: two undos put the waiting time back and the dialog shows it.
    for (std::int32_t back : {waitBefore + 1, waitBefore}) {
        posted = 0;
        // With a waiting time of 0 before, the presses made it 2 and the undos give 1, then 0.
        // They take only the two newest entries, so the mode and the eight shots stay set for the
        // release below.
        undoRedo->undo();
        ASSERT_TRUE(waitForPosts(1)) << log();
        pumpUntil([&] { return camera->pixelShift().pixelShootinSecCounter == back; }, 5s);
        EXPECT_EQ(camera->pixelShift().pixelShootinSecCounter, back);
    }
    EXPECT_EQ(controller->getRangeCapability(PixelShiftShootingInterval).currValue, waitBefore) << log();
    pumpUntil([&] { return dialog->waitTime().value() == waitBefore; }, 5s);
    EXPECT_EQ(dialog->waitTime().value(), waitBefore);

    // The release takes the series with the dialog's eight shots.
    ShutterPaneSourcesDouble sources;
    panes::ShutterPaneView view(false, sources);
    DetachedWindowHostDouble detachedHost;
    wire();
    BridgeLinkDouble paneLink([&] { return controller.get(); });
    // The pane is built after the view, sources and window host it works with. Locals are
    // destroyed in reverse order, so it also goes before them.
    panes::ShutterPaneController pane(app, paneLink, controller.get(), view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    camera->release().numberOfReleaseShoots = 1;
    // Two files are expected for each shot, so eight shots add 16 to what the folder holds now.
    // The count must be taken before the press.
    const std::size_t files = entries(pictures) + 8 * 2;
    ASSERT_TRUE(pane.releaseTask().press());
    // Both conditions are needed: the last file can arrive while the series is still marked as
    // running, and a series that stops early clears the mark with files missing. The equality
    // below then rules out extra files.
    const bool ended = pumpUntil([&] { return entries(pictures) >= files && camera->pixelShift().isPixelShiftShootingStart == 0; }, 60s);
    EXPECT_TRUE(ended) << entries(pictures) << " files; " << log();
    EXPECT_EQ(entries(pictures), files);
    EXPECT_EQ(alerts, std::vector<std::string>());
}

TEST_F(SpecialShootingEndToEnd, FocusShiftSeriesStartsFromTheDialog)
{
    ShutterPaneSourcesDouble sources;
    panes::ShutterPaneView view(false, sources);
    DetachedWindowHostDouble detachedHost;
    wire();
    BridgeLinkDouble paneLink([&] { return controller.get(); });
    panes::ShutterPaneController pane(app, paneLink, controller.get(), view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    camera->specialShooting().specialShootingSettingInfo = controller->getSpecialShootingSettingInfo(0);
    const std::uint32_t shots = camera->specialShooting().specialShootingSettingInfo.ulNumShorts;
    // With no shots planned the expected file count would already be met before the press, and the
    // wait for the files would prove nothing.
    ASSERT_GT(shots, 0u) << log();

    // The application state's facts and the camera's plan; a release request
    // goes nowhere (no shutter pane here).
    using Test = std::remove_pointer_t<decltype(this)>;
    // Holds the test by its generated class, the type of this in the test body, because protected
    // fixture members can be reached from here only through that type.
    struct Host : FocusShiftHost {
        explicit Host(Test& t) : t(t) { }
        FocusShiftFacts facts() override
        {
            // Every fact is worked out afresh at each call, so the dialog sees the state of that
            // moment. The bracketing and self-timer checks are compared with 1, and any other
            // result counts as off.
            return FocusShiftFacts {utilities::shootingGoing(t.app),
                utilities::checkCapability_OperationFocusShootSupport(t.app), t.controller->isMovieMode.load(),
                utilities::checkISBulbTime(t.app), utilities::checkisBracketingON(t.app) == 1,
                utilities::checkisSelftimerON(t.app) == 1};
        }
        bridge::HvTROVSpecialShootingInfo readPlan(std::int32_t mode) override
        {
            return t.controller->getSpecialShootingSettingInfo(mode);
        }
        void release() override
        {
            // The request travels as a notification, not as a call on the pane. The test never
            // presses the pane's release itself, so the series awaited below has to come from the
            // dialog's button.
            platform::NotificationCenter::defaultCenter().post(std::string(Constants::photoShortcutKeyActionNotif));
        }
        void setPopUpShowing(bool) override { }
        Test& t;
    };
    const auto host = std::make_shared<Host>(*this);
    auto made = focusShiftDialogMaker(host)(focusShiftDialog(), "FocusShiftShootingVC", context);
    // The maker hands back a more general dialog type. made keeps the ownership, and the reference
    // is valid only as long as made lives.
    auto& dialog = static_cast<FocusShiftShootingVC&>(*made);
    dialog.show();
    // The colon keeps a longer number from matching: for 5 shots the text must end in ":5", which
    // ":15" does not.
    pumpUntil([&] { return dialog.numberOfShotsLabel().text().ends_with(":" + std::to_string(shots)); }, 5s);
    ASSERT_TRUE(dialog.isVisible()) << "the camera takes focus-shift series";

    // The press switches on and the shutter pane takes the series.
    const std::size_t files = entries(pictures) + shots * 2;
    dialog.startShootingButton().sendAction();
    EXPECT_EQ(dialog.startShootingButton().title(), "IDS_INTERVALSHOOTINGVC_STOP");
    // The start is awaited on its own, so a series that never began fails here and is not mistaken
    // for one that has ended.
    ASSERT_TRUE(pumpUntil([&] { return camera->specialShooting().isFocusShiftShootingStart == 1; }, 10s)) << log();
    const bool ended = pumpUntil([&] { return entries(pictures) >= files && camera->specialShooting().isFocusShiftShootingStart == 0; }, 60s);
    EXPECT_TRUE(ended) << entries(pictures) << " files; " << log();
    EXPECT_EQ(entries(pictures), files);
    EXPECT_EQ(alerts, std::vector<std::string>());

    // Once it has ended, a refresh finds nothing running: idle again.
    dialog.updateUI();
    pumpUntil([&] { return camera->specialShooting().isFocusShiftShootingON_OFFValue == 0; }, 5s);
    EXPECT_EQ(camera->specialShooting().isFocusShiftShootingON_OFFValue, 0);
    pumpUntil([&] { return dialog.startShootingButton().title() == "IDS_FOCUSSHFITSHOOTINGVC_STARTSHOOTING"; }, 5s);
    EXPECT_EQ(dialog.startShootingButton().title(), "IDS_FOCUSSHFITSHOOTINGVC_STARTSHOOTING");
}

TEST_F(SpecialShootingEndToEnd, SkinToneHueGoesToTheCameraAsTheModesDataSetAndUndoRestoresIt)
{
    using bridge::setting::SkinToneBalance;
    load(SkinToneBalance);
    ASSERT_TRUE(camera->colour().skinToneBalanceArray);
    const bridge::TitleList modes = *camera->colour().skinToneBalanceArray;
    const auto mode1 = std::find(modes.begin(), modes.end(), "Mode1");
    ASSERT_NE(mode1, modes.end()) << log();
    // This one index serves as the camera's setting value, the row in the dialog and the mode
    // whose data set is read.
    const auto row = static_cast<std::int32_t>(mode1 - modes.begin());

    // The dialog's steps on the camera's road, with the road's writer; its
    // undo entries on the stacks.
    struct Host : SkinToneHost {
        Host(solvane::camera::CameraRoad& road, utilities::UndoRedoStacks& stacks)
            : road(road)
            , stacks(stacks)
        {
        }
        void registerUndo(const bridge::HVSkinToneBalanceDataSet& before) override
        {
            // A new change makes the undone ones invalid, so the redo entries go first. The whole
            // data set is stored, so Undo brings back brightness together with hue.
            stacks.clearRedoStack();
            stacks.registerUndoRedo(bridge::setting::SkinToneBalanceDataSet, before, "undoSkinToneBlanceDataSetNotif");
        }
        bool writeDataSet(solvane::camera::CameraWriter& writer, const bridge::HVSkinToneBalanceDataSet& set) override
        {
            // Uses the writer passed in for this step on the road and does not go to the
            // controller directly.
            return writer.setSkinToneBalanceDataSet(set);
        }
        bridge::HVSkinToneBalanceDataSet readDataSet(solvane::camera::CameraWriter& writer, std::uint32_t mode) override
        {
            return writer.getSkinToneBalanceDataSet(mode);
        }
        solvane::camera::CameraRoad& road;
        utilities::UndoRedoStacks& stacks;
    };
    const auto host = std::make_shared<Host>(*road, stacks);
    auto made = skinToneDialogMaker(host)(skinToneBalanceDialog(), "SkinToneBalanceVC", context);
    auto& dialog = static_cast<SkinToneBalanceVC&>(*made);
    dialog.show();

    // The mode first: the camera takes it and its data set comes with it, in
    // one refresh.
    posted = 0;
    dialog.modeRows().cell(static_cast<std::size_t>(row)).radioButton->sendAction();
    ASSERT_TRUE(waitForPosts(1)) << log();
    EXPECT_EQ(cameraIndex(SkinToneBalance), row) << log();
    const auto mode = static_cast<std::uint32_t>(row);
    // Read only after the mode has been chosen, since data sets are read per mode and this one is
    // the starting point for the hue step and its undo.
    const bridge::HVSkinToneBalanceDataSet before = controller->getSkinToneBalanceDataSet(mode);
    EXPECT_EQ(camera->colour().skinToneBalanceDataSet, before);
    EXPECT_FALSE(dialog.skinToneView().isHidden());
    // Drops the entry left by the mode change, so the count of 1 below belongs to the hue step
    // alone.
    stacks.clearAll();

    // One step of hue to the right, or to the left at the upper end.
    const bool atTop = before.lHue >= 6;
    posted = 0;
    dialog.hueStepper().arrowPressed(atTop ? StepperArrow::left : StepperArrow::right);
    ASSERT_TRUE(waitForPosts(1)) << log();
    const std::int32_t hue = before.lHue + (atTop ? -1 : 1);
    EXPECT_EQ(controller->getSkinToneBalanceDataSet(mode).lHue, hue) << log();
    // The data set is written as a whole, so an unchanged brightness shows that the step altered
    // hue only.
    EXPECT_EQ(controller->getSkinToneBalanceDataSet(mode).lBrightness, before.lBrightness);
    EXPECT_EQ(camera->colour().skinToneBalanceDataSet.lHue, hue);
    EXPECT_EQ(dialog.hueValueLabel().text(), hueText(hue));
    ASSERT_EQ(stacks.undoCount(), 1u);

    // The menu's Undo writes the old data set back; the dialog shows it.
    posted = 0;
    undoRedo->undo();
    ASSERT_TRUE(waitForPosts(1)) << log();
    pumpUntil([&] { return camera->colour().skinToneBalanceDataSet.lHue == before.lHue; }, 5s);
    EXPECT_EQ(controller->getSkinToneBalanceDataSet(mode).lHue, before.lHue) << log();
    // The label is awaited separately because the model can hold the old hue before the dialog has
    // redrawn. The wait's result is ignored, and the check after it reports the actual text.
    pumpUntil([&] { return dialog.hueValueLabel().text() == hueText(before.lHue); }, 5s);
    EXPECT_EQ(dialog.hueValueLabel().text(), hueText(before.lHue));
}
