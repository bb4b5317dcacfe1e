// The exposure, focus, movie, look and release dialogs through the real
// module against the simulated camera, on the camera's road as the
// application has it: a press reaches the camera, comes back into the model
// and the dialog, and the menu's Undo restores the camera's value.
#include "../../app/panes/lookrelease/LookProfileHostDouble.h"
#include "../../app/panes/lookrelease/ReleaseModeLinksDouble.h"
#include "../../app/panes/savedestination/SaveDestinationLinksDouble.h"
#include "DialogRoadFixture.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/exposure/view/ExposureAdjVC.h"
#include "app/panes/exposure/view/ExposureModeVC.h"
#include "app/panes/exposure/view/MeteringModeVC.h"
#include "app/panes/exposure/view/ShadowBoostVC.h"
#include "app/panes/focus/view/AFAreaModeDynamicVC.h"
#include "app/panes/focus/view/FocusModeVC.h"
#include "app/panes/settingpane/OnOffDialogs.h"
#include "app/panes/lookrelease/view/ExposurDimVC.h"
#include "app/panes/lookrelease/view/LookProfileVC.h"
#include "app/panes/lookrelease/view/ReleaseModeVC.h"
#include "app/panes/lookrelease/view/ShakeDampingVC.h"
#include "app/panes/movie/view/VideoSettingVC.h"
#include "app/panes/savedestination/view/PCSelectionVC.h"
#include "app/panes/settingpane/view/OnOffDialogVC.h"

#include <algorithm>
#include <any>
#include <functional>

using namespace solvane;
using namespace solvane::settingpane;
using namespace solvane::camera;
using namespace appe2e;

namespace {

// One dialog: how it is made, what a press chooses (from the model it
// shows), and where the camera's and the model's current index are read.
struct DialogCase {
    // Points at the row itself, not a copy; the loop takes from it the setting, class name, undo
    // notification and usage that it checks the press against.
    const FrameParameters* dialog;
    // A plain function pointer, so a lambda given here must capture nothing. Makers with another
    // signature are wrapped in such a lambda, which adds the double they need.
    std::unique_ptr<SettingDialogVC> (*make)(const FrameParameters&, const std::string&, DialogContext);
    // Returns the index that camera and model must hold once the press has gone through. It has to
    // differ from the index before the press, or the loop stops the test.
    std::function<std::int32_t(SettingDialogVC&, const bridge::DeviceDetails&)> press;
    // Asks the controller and leaves the model alone, so the loop can compare the two sides
    // independently.
    std::function<std::int32_t(bridge::AppController&)> cameraIndex;
    // Reads the model only. The loop compares it with the camera after the load, after the press
    // and after the undo.
    std::function<std::int32_t(const bridge::DeviceDetails&)> modelIndex;
    // The model as the connection's reads leave it (the fixture connects only).
    std::function<void(bridge::DeviceDetails&, bridge::AppController&)> load;
    // The dialog closes itself after a choice.
    bool closesAfterChoice = false;
    // It counts a usage event of its own on each write (by the value chosen).
    bool countsByValue = false;
};

// The current index is the return value of the same call that fills the titles, so the titles are
// fetched and dropped here. Callers take a negative result as a failed read.
std::int32_t enumIndexOf(bridge::AppController& c, std::int32_t setting)
{
    std::vector<std::string> texts;
    return c.getEnumCapability(setting, &texts);
}

// One step right, or left at the upper end, on a compensation's range.
std::int32_t pressCompArrow(SettingDialogVC& d, const bridge::HvTROVRange& r)
{
    // The cast is unchecked: only dialogs from the two compensation makers, exposure and flash,
    // may be passed in.
    auto& dialog = static_cast<ExposureAdjVC&>(d);
    // The last valid index is ulSteps - 1. With 31 steps, index 30 gives 31 >= 31 and steps left
    // to 29, while index 29 steps right to 30. The range needs at least two steps for this to land
    // on a valid index.
    const bool atTop = r.ulValueIndex + 1 >= r.ulSteps;
    dialog.stepper().arrow(atTop ? StepperArrow::left : StepperArrow::right).sendAction();
    // The index is read after the press, so the result is right as long as r still holds the value
    // from before it.
    return r.ulValueIndex + (atTop ? -1 : 1);
}

// The entry after the current one of a list dialog's grid.
std::int32_t pressNextCell(SettingDialogVC& d, std::int32_t current, std::size_t count)
{
    // Wraps at the end: with 4 entries, index 3 gives 4 % 4 = 0 and index 1 gives 2. The count
    // must not be zero, and with a single entry the result equals the current index, which the
    // caller's check refuses.
    const auto next = static_cast<std::int32_t>((current + 1) % static_cast<std::int32_t>(count));
    // Unchecked cast, so this is for the grid dialogs alone; the radio lists go through
    // pressNextRow.
    static_cast<ListGridDialogVC&>(d).grid().cellButton(static_cast<std::size_t>(next)).sendAction();
    return next;
}

// The row after the current one of a radio-list dialog.
std::int32_t pressNextRow(SettingDialogVC& d, std::int32_t current, std::size_t count)
{
    // Same wrap as in pressNextCell: in a list of 3, row 2 is followed by row 0.
    const auto next = static_cast<std::int32_t>((current + 1) % static_cast<std::int32_t>(count));
    // The action is sent by the radio button inside the cell, not by the cell itself.
    static_cast<RadioListDialogVC&>(d).list().cell(static_cast<std::size_t>(next)).radioButton->sendAction();
    return next;
}

// A list setting's model fields filled from the camera.
void loadList(bridge::DeviceDetails& m, bridge::AppController& c, const FrameParameters& row)
{
    // Filled by the read of the index below and then moved into the model, so the two assignments
    // must stay in that order.
    std::vector<std::string> texts;
    // The written setting's own read: a row may read others before it.
    const auto own = std::find_if(row.reads.begin(), row.reads.end(), [&](const ModelRead& r) { return r.setting == row.setting; });
    // Without this check the end iterator would be dereferenced on the next line. A failed ASSERT
    // leaves loadList only, and the calling test carries on with the failure recorded.
    ASSERT_NE(own, row.reads.end()) << "row " << row.setting << " does not read its own setting";
    const ModelRead& r = *own;
    r.value(m.edit()) = c.getEnumCapability(row.setting, &texts);
    // The model gets a fresh list on each load, so a holder of the earlier shared list keeps that
    // one unchanged.
    r.list(m.edit()) = std::make_shared<bridge::TitleList>(std::move(texts));
}

using DialogsEndToEnd = DialogRoadFixture;

} // namespace

// The cases share one camera and run in table order. Undo takes back only the setting that was
// pressed; what a load changes besides it, such as the shooting mode or the lock, stays for the
// cases after it. Moving a case can therefore change what the later ones find.
TEST_F(DialogsEndToEnd, EachDialogsPressReachesTheCameraAndUndoRestoresIt)
{
    // None of the lambdas captures anything: dialog, model and controller come in as arguments, so
    // the table can be built before any dialog exists.
    const DialogCase cases[] = {
        {&exposureCompDialog(), makeExposureAdjDialog,
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                return pressCompArrow(d, m.exposure().exposureComp);
            },
            [](bridge::AppController& c) { return c.getRangeCapability(bridge::setting::ExposureComp).ulValueIndex; },
            [](const bridge::DeviceDetails& m) { return m.exposure().exposureComp.ulValueIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) {
                // The whole range is copied, not just the index, because pressCompArrow also needs
                // ulSteps to tell whether it is at the upper end.
                m.edit().exposure().exposureComp = c.getRangeCapability(bridge::setting::ExposureComp);
            }},
        {&focusModeDialog(), makeFocusModeDialog,
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                // The title list is a shared pointer that the load fills, so load must have run
                // before press.
                return pressNextCell(d, m.focus().focusModeCurrentIndex, m.focus().focusModeArray->size());
            },
            [](bridge::AppController& c) { return enumIndexOf(c, bridge::setting::AFModeAtLiveView); },
            [](const bridge::DeviceDetails& m) { return m.focus().focusModeCurrentIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) { loadList(m, c, focusModeDialog()); }},
        {&afAreaModeDialog(), makeAFAreaModeDialog,
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                return pressNextCell(d, m.focus().focusAreaModeCurrentIndex, m.focus().focusAreaModeArray->size());
            },
            [](bridge::AppController& c) { return enumIndexOf(c, bridge::setting::FocusAreaMode); },
            [](const bridge::DeviceDetails& m) { return m.focus().focusAreaModeCurrentIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) { loadList(m, c, afAreaModeDialog()); }},
        // The AF-area dialog's pop-up writes the subject-detection target.
        {&subjectDetectionWrite(), makeAFAreaModeDialog,
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                // Steps to the next target and wraps: with 3 targets, index 2 gives 3 % 3 = 0.
                const auto next = static_cast<std::int32_t>((m.focus().aFSubjectDetectionModeCurrentIndex + 1)
                    % static_cast<std::int32_t>(m.focus().aFSubjectDetectionModeArray->size()));
                // Calls the dialog's pop-up handler directly instead of pressing a cell, since
                // this case writes a different setting from the grid in the same dialog.
                static_cast<AFAreaModeDynamicVC&>(d).popUpAction(CameraIndex {next});
                return next;
            },
            [](bridge::AppController& c) { return enumIndexOf(c, bridge::setting::AFSubjectDetection); },
            [](const bridge::DeviceDetails& m) { return m.focus().aFSubjectDetectionModeCurrentIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) {
                // This list is the one the case presses and checks. The area modes are loaded as
                // well because the same dialog shows both.
                loadList(m, c, subjectDetectionWrite());
                loadList(m, c, afAreaModeDialog());
            }},
        {&meteringModeDialog(), makeMeteringModeDialog,
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                return pressNextCell(d, m.exposure().meteringModeCurrentIndex, m.exposure().meteringModeArray->size());
            },
            [](bridge::AppController& c) { return enumIndexOf(c, bridge::setting::MeteringMode); },
            [](const bridge::DeviceDetails& m) { return m.exposure().meteringModeCurrentIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) { loadList(m, c, meteringModeDialog()); }},
        {&shakeDampingDialog(), makeShakeDampingDialog,
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                return pressNextRow(d, m.focus().shakeDampingCurrentIndex, m.focus().shakeDampingArray->size());
            },
            [](bridge::AppController& c) { return enumIndexOf(c, bridge::setting::ShakeDamping); },
            [](const bridge::DeviceDetails& m) { return m.focus().shakeDampingCurrentIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) { loadList(m, c, shakeDampingDialog()); }},
        {&shadowBoostDialog(), makeShadowBoostDialog,
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                return pressNextRow(d, m.colour().shadow_BoostCurrentIndex, m.colour().shadow_BoostArray->size());
            },
            [](bridge::AppController& c) { return enumIndexOf(c, bridge::setting::Shadow_Boost); },
            [](const bridge::DeviceDetails& m) { return m.colour().shadow_BoostCurrentIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) { loadList(m, c, shadowBoostDialog()); }},
        {&flashCompDialog(), makeFlashCompDialog,
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                return pressCompArrow(d, m.exposure().internalFlashComp);
            },
            [](bridge::AppController& c) {
                return c.getRangeCapability(bridge::setting::InternalFlashComp).ulValueIndex;
            },
            [](const bridge::DeviceDetails& m) { return m.exposure().internalFlashComp.ulValueIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) {
                // The built-in flash cannot be set while the camera shoots silently in live view.
                c.setUnsignedIntCapability(bridge::setting::LiveViewPhotoShootingMode, 0);
                // Read after the shooting mode has been written, so that the range in the model is
                // not older than that change.
                m.edit().exposure().internalFlashComp = c.getRangeCapability(bridge::setting::InternalFlashComp);
            }},
        {&skinSofteningDialog(), makeSkinSofteningDialog,
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                return pressNextRow(d, m.colour().skinSofteningCurrentIndex, m.colour().skinSofteningArray->size());
            },
            [](bridge::AppController& c) { return enumIndexOf(c, bridge::setting::SkinSoftening); },
            [](const bridge::DeviceDetails& m) { return m.colour().skinSofteningCurrentIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) { loadList(m, c, skinSofteningDialog()); }},
        {&saveDestinationDialog(),
            [](const FrameParameters&, const std::string& nib, DialogContext ctx) {
                // This maker takes no parameter row, so the first argument is left unnamed and the
                // links double goes in instead.
                return makeSaveDestinationDialog(nib, std::move(ctx), std::make_shared<SaveDestinationLinksDouble>());
            },
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                // Card or computer and card, whichever the camera is not in.
                const bool onCard = m.image().saveMediaCurrentIndex == 0;
                // From index 0 the press is pcCard and 2 is expected; from 1 or 2 it is card and 0
                // is expected. Either way the choice differs from the starting value.
                static_cast<PCSelectionVC&>(d).deviceButton(onCard ? SaveButton::pcCard : SaveButton::card).sendAction();
                return onCard ? 2 : 0;
            },
            [](bridge::AppController& c) { return c.getUnsignedIntCapability(bridge::setting::SaveMedia); },
            [](const bridge::DeviceDetails& m) { return m.image().saveMediaCurrentIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) {
                // The save medium is read as a plain number without titles, so loadList, which
                // fills an index and a list, does not fit here.
                m.edit().image().saveMediaCurrentIndex = c.getUnsignedIntCapability(bridge::setting::SaveMedia);
            },
            true},
        {&lookProfileDialog(),
            [](const FrameParameters&, const std::string& nib, DialogContext ctx) {
                return makeLookProfileDialog(nib, std::move(ctx), std::make_shared<LookProfileHostDouble>());
            },
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                const auto next = (m.colour().lookProfileCurrentIndex + 1)
                    % static_cast<std::int32_t>(m.colour().lookProfileArray->size());
                // The rows are reached through this dialog's own table view, so the step and the
                // wrap are worked out here and not in pressNextRow.
                static_cast<LookProfileVC&>(d).lookProfileTableView().cell(static_cast<std::size_t>(next)).radioButton->sendAction();
                return next;
            },
            [](bridge::AppController& c) { return enumIndexOf(c, bridge::setting::LookProfile); },
            [](const bridge::DeviceDetails& m) { return m.colour().lookProfileCurrentIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) { loadList(m, c, lookProfileDialog()); }},
        {&exposureModeDialog(), makeExposureModeDialog,
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                return pressNextCell(
                    d, m.exposure().exposureSettingCurrentIndex, m.exposure().exposureSettingsArray->size());
            },
            [](bridge::AppController& c) { return enumIndexOf(c, bridge::setting::ExposureMode); },
            [](const bridge::DeviceDetails& m) { return m.exposure().exposureSettingCurrentIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) {
                // The mode follows the computer only while the camera is locked to it; last, as it stays locked.
                c.setBoolCapability(bridge::setting::LockCamera, true);
                loadList(m, c, exposureModeDialog());
            },
            false, true},
        // The camera stays locked to the computer from the case before.
        {&releaseModeDialog(),
            [](const FrameParameters&, const std::string& nib, DialogContext ctx) {
                return makeReleaseModeDialog(nib, std::move(ctx), std::make_shared<ReleaseModeLinksDouble>());
            },
            [](SettingDialogVC& d, const bridge::DeviceDetails& m) {
                return pressNextCell(
                    d, m.release().releaseModeSettingCurrentIndex, m.release().releaseModeSettingsArray->size());
            },
            [](bridge::AppController& c) { return enumIndexOf(c, bridge::setting::ShootingMode); },
            [](const bridge::DeviceDetails& m) { return m.release().releaseModeSettingCurrentIndex; },
            [](bridge::DeviceDetails& m, bridge::AppController& c) { loadList(m, c, releaseModeDialog()); }},
    };
    // Each pass reads the camera, loads the model, opens the dialog and presses, then compares
    // camera, model, window, usage and undo entry, and finally undoes the change and compares
    // again.
    for (const DialogCase& c : cases) {
        // All cases fail on the same lines below; the class name in the trace tells which dialog
        // it was.
        SCOPED_TRACE(std::string(c.dialog->className));
        // The counts checked below are absolute (one undo entry, one usage event or none), so
        // leftovers of the previous case have to go first.
        stacks.clearAll();
        usage.clear();
        // Taken before the load, which may change other settings on the camera. The comparison
        // after the load then shows that the setting under test was not moved by it and that the
        // model was filled.
        const std::int32_t before = c.cameraIndex(*controller);
        ASSERT_GE(before, 0) << log();
        c.load(*camera, *controller);
        // A setting the load made settable is so once the module's change has come in.
        pumpUntil([&] { return controller->CheckCapability(controller->mapCapValue(c.dialog->setting), 4); }, 5s);
        ASSERT_EQ(c.modelIndex(*camera), before);
        // The dialog is owned by this iteration and destroyed at its end, so the next case starts
        // without it.
        auto made = c.make(*c.dialog, layoutName(*c.dialog, false), context);
        SettingDialogVC& dialog = *made;
        dialog.show();
        // The compensation dialogs write their index back as they appear; that refresh comes first.
        pumpUntil([] { return false; }, 300ms);

        // Reset only now, after the wait, so that a post caused by opening the dialog is not taken
        // for the answer to the press.
        posted = 0;
        const std::int32_t chosen = c.press(dialog, *camera);
        // Camera and model could not show that the press arrived if the value stayed the same, so
        // a list must offer at least two entries.
        ASSERT_NE(chosen, before);
        // The result of the press comes in through the event loop; camera and model are read only
        // after at least one post has arrived.
        ASSERT_TRUE(waitForPosts(1)) << log();
        EXPECT_EQ(c.cameraIndex(*controller), chosen) << log();
        EXPECT_EQ(c.modelIndex(*camera), chosen);
        // Only the save-destination case expects the window to be gone; the others must still be
        // open after the press.
        EXPECT_EQ(dialog.isVisible(), !c.closesAfterChoice);
        // The || binds tighter than the ?:, so this reads as (usage || countsByValue) ? 1 : 0: one
        // event even if both hold, and none if neither does.
        EXPECT_EQ(usage.size(), c.dialog->usage || c.countsByValue ? 1u : 0u);

        ASSERT_EQ(stacks.undoCount(), 1u);
        // Takes the entry off the stack to look inside it, so it has to be registered again before
        // undo can run.
        auto entry = stacks.takeUndo();
        // The presence test comes first because an empty result must not be dereferenced; the type
        // test then covers the std::get below.
        ASSERT_TRUE(entry && std::holds_alternative<utilities::ChangeRecord>(*entry));
        const auto record = std::get<utilities::ChangeRecord>(*entry);
        EXPECT_EQ(record.Cap, c.dialog->setting);
        // any_cast throws unless the stored type is exactly std::int32_t, so this checks the type
        // of the recorded value as well as the value, which is the one from before the press.
        EXPECT_EQ(std::any_cast<std::int32_t>(record.Value), before);
        EXPECT_EQ(record.notificationName, c.dialog->undoNotification);
        // Puts back the same three parts that were just checked; without it the undo below would
        // have no entry to work on.
        stacks.registerUndoRedo(record.Cap, record.Value, record.notificationName);

        posted = 0;
        undoRedo->undo();
        ASSERT_TRUE(waitForPosts(1)) << log();
        // The model may follow later than the first post. The wait ends as soon as the old index
        // is back, and its result is not needed because the checks below decide.
        pumpUntil([&] { return c.modelIndex(*camera) == before; }, 5s);
        EXPECT_EQ(c.cameraIndex(*controller), before) << log();
        EXPECT_EQ(c.modelIndex(*camera), before);
        // The undo must use up its entry and must not leave a new undo entry for its own write.
        EXPECT_EQ(stacks.undoCount(), 0u);
    }
}

// The movie settings in movie mode: the camera locked for the computer, live
// view on and the selector on movie, as the shutter pane gets there.
TEST_F(DialogsEndToEnd, EachMovieSettingsPickReachesTheCameraInMovieModeAndUndoRestoresIt)
{
    ASSERT_TRUE(controller->setBoolCapability(bridge::setting::LockCamera, true)) << log();
    ASSERT_TRUE(controller->startLiveView()) << log();
    // Live view was started on the controller directly, without a pane, so the test sets the
    // model's flag itself.
    camera->edit().liveView().iSLiveViewStatusON = true;
    // The selector does not have to be settable at once after the start of live view; writing it
    // before it accepts a set could fail.
    ASSERT_TRUE(pumpUntil([&] {
        return controller->CheckCapability(controller->mapCapValue(bridge::setting::LiveViewSelector), kHvTROVOperation_Set);
    }, 10s)) << log();
    ASSERT_TRUE(controller->setEnumCapability(bridge::setting::LiveViewSelector, 1)) << log();
    ASSERT_TRUE(pumpUntil([&] {
        // Each poll stores the camera's answer in the controller's flag, so the flag and the
        // camera agree when the wait ends.
        controller->isMovieMode = controller->checkCameraMode();
        return controller->isMovieMode.load();
    }, 10s)) << log();

    // The loop below takes the number of entries from the model, so these lists have to be in
    // place before the picks start.
    for (const ModelRead& r : {modelRead(82), modelRead(83), modelRead(85)}) {
        std::vector<std::string> texts;
        r.value(camera->edit()) = controller->getEnumCapability(r.setting, &texts);
        r.list(camera->edit()) = std::make_shared<bridge::TitleList>(std::move(texts));
    }
    auto made = makeVideoSettingDialog(videoSettingDialog(), "VideoSettingVC", context);
    auto& dialog = static_cast<VideoSettingVC&>(*made);
    dialog.show();
    // One dialog stays open for the three picks, and each pick is undone before the next, so every
    // row starts from the value the camera had.
    for (MovieRow row : {MovieRow::fileType, MovieRow::frameSize, MovieRow::imagingRange}) {
        const FrameParameters& w = movieRowWrite(row);
        // The row's first read is used for both the current index and the list, so it has to be
        // the one that belongs to the written setting.
        const ModelRead& r = w.reads.front();
        SCOPED_TRACE(w.setting);
        stacks.clearAll();
        const std::int32_t before = enumIndexOf(*controller, w.setting);
        const auto count = static_cast<std::int32_t>((r.list(*camera))->size());
        ASSERT_GE(before, 0) << log();
        // The count is the divisor of the wrap below, so an empty list has to stop the test here.
        ASSERT_GT(count, 0) << log();
        // popUpAction goes straight to the handler and would not show a disabled button, so the
        // enabled state is checked on its own.
        EXPECT_TRUE(dialog.popUpButton(row).isEnabled());
        // The simulated camera offers one frame size per file type: that pick
        // writes the current value again, as a pick of the current one does.
        const std::int32_t chosen = (before + 1) % count;

        posted = 0;
        dialog.popUpAction(movieRowTag(row), chosen);
        ASSERT_TRUE(waitForPosts(1)) << log();
        EXPECT_EQ(enumIndexOf(*controller, w.setting), chosen) << log();
        EXPECT_EQ(r.value(*camera), chosen);
        EXPECT_TRUE(dialog.isVisible());
        // Nothing clears usage before or within this loop, so the check also covers the earlier
        // picks and their undos.
        EXPECT_TRUE(usage.empty());
        // One entry is expected for the pick even where it wrote the value that was already set.
        ASSERT_EQ(stacks.undoCount(), 1u);

        posted = 0;
        undoRedo->undo();
        ASSERT_TRUE(waitForPosts(1)) << log();
        pumpUntil([&] { return r.value(*camera) == before; }, 5s);
        EXPECT_EQ(enumIndexOf(*controller, w.setting), before) << log();
        EXPECT_EQ(r.value(*camera), before);
    }
    dialog.close();

    // Electronic QS, a movie setting: ON and OFF reach the camera with the
    // dialog open, only ON is counted, and leaving movie mode closes it.
    camera->edit().focus().electronicQS = controller->getUnsignedIntCapability(bridge::setting::ElectronicQS);
    auto qs = makeOnOffDialog(*onOffDialog("ElectronicIEVVC"), "ElectronicIEVVC", context);
    auto& onOff = static_cast<OnOffDialogVC&>(*qs);
    onOff.show();
    // ON goes first and OFF last, so both buttons are used and the setting ends at 0 whatever it
    // was before.
    for (const std::int32_t value : {1, 0}) {
        SCOPED_TRACE(value);
        // Cleared on each pass; otherwise the event counted for ON would still be there when OFF
        // expects none.
        usage.clear();
        posted = 0;
        (value == 1 ? onOff.ONButton() : onOff.OFFButton()).sendAction();
        ASSERT_TRUE(waitForPosts(1)) << log();
        EXPECT_EQ(controller->getUnsignedIntCapability(bridge::setting::ElectronicQS), value) << log();
        EXPECT_EQ(camera->focus().electronicQS, value);
        // The same call closes the dialog in still mode further down. Here the short pump after it
        // gives a close the time to take effect before visibility is checked.
        qs->updateUI();
        pumpUntil([] { return false; }, 100ms);
        EXPECT_TRUE(qs->isVisible()) << "closed in movie mode";
        EXPECT_EQ(usage, value == 1 ? std::vector<std::int32_t> {kOnOffUsageEvent} : std::vector<std::int32_t> {});
    }
    EXPECT_TRUE(controller->setEnumCapability(bridge::setting::LiveViewSelector, 0)) << log();
    // Waits until the flag on the controller has turned false, so that the updateUI after it runs
    // in still mode.
    ASSERT_TRUE(pumpUntil([&] {
        controller->isMovieMode = controller->checkCameraMode();
        return !controller->isMovieMode.load();
    }, 10s)) << log();
    qs->updateUI();
    // The window may close only after updateUI has returned, so it is waited for and not checked
    // at once.
    EXPECT_TRUE(pumpUntil([&] { return !qs->isVisible(); }, 5s)) << "stays open in still mode";
    controller->stopLiveView();
}

