/*
 * Builds the pane's view, controller and dialog opener and joins them, so that pressing a cell
 * opens its dialog beside the main window. The small host classes pass application state, the
 * camera link and the pane's host on to the dialogs that need them. gridMaker pairs a dialog class
 * with its frame row and maker, and gridDialogRows collects these pairs for the opener, which
 * finds them by class name. The controller reaches the opener through the private GridDialogs
 * methods. The hosts and makers keep references, so the application state, host, link and bulb
 * object must outlive the pane and its dialogs.
 */
#include "app/panes/shootingsettings/view/ShootingSettingsPane.h"

#include "app/panes/audio/view/RecordingSettingVC.h"
#include "app/panes/bracketing/view/AutoBracketingVC.h"
#include "app/panes/exposure/view/ExposureAdjVC.h"
#include "app/panes/exposure/view/ExposureModeVC.h"
#include "app/panes/exposure/view/MeteringModeVC.h"
#include "app/panes/exposure/view/ShadowBoostVC.h"
#include "app/panes/focus/view/AFAreaModeDynamicVC.h"
#include "app/panes/focus/view/FocusModeVC.h"
#include "app/panes/interval/view/IntervalTimerVC.h"
#include "app/panes/iso/view/ISOVC.h"
#include "app/panes/lookrelease/view/ExposurDimVC.h"
#include "app/panes/lookrelease/view/LookProfileVC.h"
#include "app/panes/lookrelease/view/ReleaseModeVC.h"
#include "app/panes/lookrelease/view/ShakeDampingVC.h"
#include "app/panes/settingpane/DialogContext.h"
#include "app/panes/settingpane/OnOffDialogs.h"
#include "app/panes/settingpane/view/DialogOpener.h"
#include "app/panes/settingpane/view/OnOffDialogVC.h"
#include "app/panes/shutteraperture/view/ApertureVC.h"
#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"
#include "app/panes/specialshooting/view/FocusShiftShootingVC.h"
#include "app/panes/specialshooting/view/PixelShiftShootingVC.h"
#include "app/panes/specialshooting/view/SkinToneBalanceVC.h"
#include "app/panes/whitebalance/view/WhiteBalanceVC.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/AppDelegateState.h"
#include "app/shared/Constants.h"
#include "app/shared/ValueTitles.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/utilities/LookProfileLists.h"
#include "app/utilities/RestoreFile.h"
#include "app/utilities/StateChecks.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/GeometryQt.h"

#include <QEvent>

namespace solvane::shootingsettings {

namespace {

// A dialog class's frame row, maker and kind for the opener.
struct GridMaker {
    // Not owned: it points at a row kept by the dialog's own module.
    const settingpane::FrameParameters* frame;
    settingpane::DialogMaker make;
    // Only the interval timer and focus shift name a kind of their own; the other makers leave
    // this default.
    panes::DialogKind kind = panes::DialogKind::Other;
};

// The look-profile dialog's host: the application state's HLG mode, default
// group and chosen-group mark, on the side the dialog's camera is in.
class GridLookProfileHost final : public settingpane::LookProfileHost {
public:
    GridLookProfileHost(utilities::AppState& app, std::shared_ptr<settingpane::DialogCamera> camera)
        : app_(app)
        , camera_(std::move(camera))
    {
    }
    // The movie mode is read from the camera at each call, so the answer follows a switch between
    // stills and movie while the dialog is open.
    bool hlgMode() override { return utilities::showLookProfHLGToneModeAvalabile(app_, camera_->movieMode()); }
    void setDefaultDropdown() override
    {
        // With no connected device there is no model to choose a default for, and the groups stay
        // as they are.
        if (const auto model = app_.connectedDeviceDetails)
            utilities::setLookProfileDefaultDropdown(app_, camera_->movieMode(), *model);
    }
    void groupChosen() override { app_.isLookProfileChanged = true; }
    std::string titleOf(std::string_view label) override { return HalvoUIManagerTitles::setLookProfileTypeTitle(label); }

private:
    utilities::AppState& app_;
    std::shared_ptr<settingpane::DialogCamera> camera_;
};

// The focus-shift dialog's host: the application state's facts, the
// link's movie mode, the plan from the pane's host, and the release request
// the shutter pane answers.
class GridFocusShiftHost final : public settingpane::FocusShiftHost {
public:
    GridFocusShiftHost(utilities::AppState& app, ShootingSettingsPaneHost& host, camera::CameraLink& camera)
        : app_(app)
        , host_(host)
        , camera_(camera)
    {
    }
    settingpane::FocusShiftFacts facts() override
    {
        // The values are matched to the struct's fields by position, so their order here must
        // follow its declaration. All are read anew at each call. The bracketing and self-timer
        // checks return numbers, and only 1 counts as on.
        return settingpane::FocusShiftFacts {utilities::shootingGoing(app_),
            utilities::checkCapability_OperationFocusShootSupport(app_), camera_.movieMode(),
            utilities::checkISBulbTime(app_), utilities::checkisBracketingON(app_) == 1,
            utilities::checkisSelftimerON(app_) == 1};
    }
    bridge::HvTROVSpecialShootingInfo readPlan(std::int32_t mode) override { return host_.specialShootingPlan(mode); }
    void release() override
    {
        // Nothing is released here directly: whoever observes this notification acts on it, the
        // same one for a request from this dialog as for any other post under that name.
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::photoShortcutKeyActionNotif));
    }
    void setPopUpShowing(bool showing) override { host_.setFocusShiftPopUpShowing(showing); }

private:
    utilities::AppState& app_;
    ShootingSettingsPaneHost& host_;
    camera::CameraLink& camera_;
};

// The skin tone dialog's host: the application's undo lists, the data set
// through the road's writer (its steps go down the road through the
// dialog's context).
class GridSkinToneHost final : public settingpane::SkinToneHost {
public:
    explicit GridSkinToneHost(utilities::AppState& app) : app_(app) { }
    void registerUndo(const bridge::HVSkinToneBalanceDataSet& before) override
    {
        // Steps undone earlier belong to the state before this change, so they are dropped before
        // the new undo step is added; a redo can then not bring them back on top of it.
        app_.undoRedo.clearRedoStack();
        app_.undoRedo.registerUndoRedo(
            bridge::setting::SkinToneBalanceDataSet, before, std::string(Constants::undoSkinToneBlanceDataSetNotif));
    }
    bool writeDataSet(camera::CameraWriter& writer, const bridge::HVSkinToneBalanceDataSet& set) override
    {
        // The writer comes with each call and is not kept, so this host never holds on to a
        // camera's writer.
        return camera::writeSkinTone(writer, set);
    }
    bridge::HVSkinToneBalanceDataSet readDataSet(camera::CameraWriter& writer, std::uint32_t mode) override
    {
        return writer.getSkinToneBalanceDataSet(mode);
    }

private:
    utilities::AppState& app_;
};

// The release-mode dialog's links: the restore record's values, and the
// record's file rewritten on closing, as the interval timer's values are.
class GridReleaseModeLinks final : public settingpane::ReleaseModeLinks {
public:
    explicit GridReleaseModeLinks(utilities::AppState& app) : app_(app) { }
    void storeRestore(std::int32_t shots, std::int32_t seconds) override
    {
        // Without a restore record the values are dropped. With one, only the record in memory
        // changes; the file follows when saveRestore is called.
        if (app_.restoreSetting) {
            app_.restoreSetting->releaseNoOfShoot = shots;
            app_.restoreSetting->releaseSelfTimerSecs = seconds;
        }
    }
    void saveRestore() override { utilities::writeRestoreFile(app_); }

private:
    utilities::AppState& app_;
};

// The bracketing dialog's facts: the capability check through the link
// (nothing settable without a bridge), and the application state's shooting mark.
class GridBracketingFacts final : public settingpane::BracketingFacts {
public:
    GridBracketingFacts(utilities::AppState& app, ShootingSettingsPaneHost& host, camera::CameraLink& camera)
        : app_(app)
        , host_(host)
        , camera_(camera)
    {
    }
    bool canSet(std::int32_t setting) override
    {
        // The order matters: without a controller the answer is false at once, and neither the
        // link's mapping nor the capability check is asked. The setting's number goes through the
        // link's mapping first, because the check takes the mapped value.
        return host_.hasController() && utilities::checkSetCapability(app_, camera_.mapCapValue(setting));
    }
    bool shootingGoing() override { return utilities::shootingGoing(app_); }

private:
    utilities::AppState& app_;
    ShootingSettingsPaneHost& host_;
    camera::CameraLink& camera_;
};

// The maker of each dialog class of GridCells.def: a class without its case
// is a build error naming it, never a cell that opens nothing.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
GridMaker gridMaker(GridDialog dialog, shutteraperture::BulbHandOver& bulb,
    shutteraperture::FlickerShutterSource& flicker, utilities::AppState& app,
    const std::shared_ptr<settingpane::FocusShiftHost>& focusShift, const std::shared_ptr<settingpane::SkinToneHost>& skinTone,
    const std::shared_ptr<settingpane::BracketingFacts>& bracketing, const std::function<bool()>& liveViewDisplayed)
{
    // The switch has no default label on purpose: with one, -Wswitch would no longer report a
    // dialog class that lacks a case. The fallback return therefore stands after the switch.
    switch (dialog) {
    // An on/off cell's row and maker come from its table row.
#define GRID_CELL(cell, titleKey, movieTitleKey, value, icon, shortcut, tips, letter, number, other, shape, dialog,    \
    kind)                                                                                                              \
    GRID_MAKER_##kind(dialog)
// A row with a dialog of its own expands to nothing here; its case is written out by hand further
// down.
#define GRID_MAKER_OWN_DIALOG(dialog)
// Expansion takes two steps. The row's kind, written with its three arguments, uses them up here
// and leaves the bare name of the next macro, which then takes the "(dialog)" that GRID_CELL put
// after the kind.
#define GRID_MAKER_ON_OFF_DIALOG(observer, disappear, mode) GRID_MAKER_ON_OFF_CASE
// So each on/off row ends as one case label, and the labels stack up over the shared return below.
// A class on two on/off rows would give the same label twice, which does not compile.
#define GRID_MAKER_ON_OFF_CASE(dialog) case GridDialog::dialog:
#include "app/panes/settingpane/GridCells.def"
#undef GRID_MAKER_ON_OFF_CASE
#undef GRID_MAKER_ON_OFF_DIALOG
#undef GRID_MAKER_OWN_DIALOG
        // One maker serves all the on/off classes; only the frame row, looked up by class name,
        // tells them apart.
        return {settingpane::onOffDialog(dialogClassName(dialog)), settingpane::makeOnOffDialog};
    case GridDialog::ExposureAdjVC:
        return {&settingpane::exposureCompDialog(), settingpane::makeExposureAdjDialog};
    case GridDialog::MeteringModeVC:
        return {&settingpane::meteringModeDialog(), settingpane::makeMeteringModeDialog};
    case GridDialog::FocusModeVC:
        return {&settingpane::focusModeDialog(), settingpane::makeFocusModeDialog};
    case GridDialog::AFAreaModeDynamicVC:
        return {&settingpane::afAreaModeDialog(), settingpane::makeAFAreaModeDialog};
    case GridDialog::ShakeDampingVC:
        return {&settingpane::shakeDampingDialog(), settingpane::makeShakeDampingDialog};
    case GridDialog::ShadowBoostVC:
        return {&settingpane::shadowBoostDialog(), settingpane::makeShadowBoostDialog};
    case GridDialog::SkinSoftingVC:
        return {&settingpane::skinSofteningDialog(), settingpane::makeSkinSofteningDialog};
    case GridDialog::ExposurDimVC:
        return {&settingpane::flashCompDialog(), settingpane::makeFlashCompDialog};
    case GridDialog::ExposureModeVC:
        return {&settingpane::exposureModeDialog(), settingpane::makeExposureModeDialog};
    case GridDialog::ReleaseModeVC:
        // The lambda runs when the dialog is made, not when the table is built, so each dialog
        // made gets its own links object. It keeps a reference to the application state.
        return {&settingpane::releaseModeDialog(), [&app](auto&, const std::string& nib, auto ctx) {
                    return settingpane::makeReleaseModeDialog(
                        nib, std::move(ctx), std::make_shared<GridReleaseModeLinks>(app));
                }};
    case GridDialog::LookProfileVC:
        return {&settingpane::lookProfileDialog(), [&app](auto&, const std::string& nib, auto ctx) {
                    // The host takes its share of the camera before the context is moved away in
                    // the next statement. Joined into one call, the two could run in either order
                    // and the host might be given an empty pointer.
                    auto host = std::make_shared<GridLookProfileHost>(app, ctx.camera);
                    return settingpane::makeLookProfileDialog(nib, std::move(ctx), std::move(host));
                }};
    case GridDialog::ShutterSpeedVC:
        // Both objects are held by reference for as long as the opener keeps this maker.
        return {&shutteraperture::shutterSpeedDialog(), [&bulb, &flicker](auto&, const std::string& nib, auto ctx) {
                    return shutteraperture::makeShutterSpeedDialog(nib, std::move(ctx), bulb, flicker);
                }};
    case GridDialog::ApertureVC:
        return {&shutteraperture::apertureDialog(), [](auto&, const std::string& nib, auto ctx) {
                    return shutteraperture::makeApertureDialog(nib, std::move(ctx));
                }};
    case GridDialog::ISOVC:
        return {&iso::isoDialog(),
            [](auto&, const std::string& nib, auto ctx) { return iso::makeIsoDialog(nib, std::move(ctx)); }};
    case GridDialog::WhiteBalanceVC:
        return {&whitebalance::whiteBalanceDialog(), whitebalance::makeWhiteBalanceDialog};
    case GridDialog::IntervalTimerVC:
        // The interval timer keeps its window open while it is on.
        return {&interval::intervalTimerDialog(),
            [&app](auto&, const std::string& nib, auto ctx) {
                return interval::makeIntervalTimerDialog(nib, std::move(ctx), app);
            },
            panes::DialogKind::IntervalTimer};
    case GridDialog::RecordingSettingVC:
        // Captured by copy: the parameter may refer to a temporary, as it does when the
        // constructor passes a lambda, and would be gone before the dialog is made.
        return {&audio::recordingSettingDialog(), [liveViewDisplayed](auto&, const std::string& nib, auto ctx) {
                    return audio::makeRecordingSettingDialog(nib, std::move(ctx), liveViewDisplayed);
                }};
    case GridDialog::PixelShiftShootingVC:
        return {&settingpane::pixelShiftDialog(), settingpane::makePixelShiftDialog};
    case GridDialog::FocusShiftShootingVC:
        // Its window stays while the series is switched on or runs.
        return {&settingpane::focusShiftDialog(), settingpane::focusShiftDialogMaker(focusShift),
            panes::DialogKind::FocusShift};
    case GridDialog::SkinToneBalanceVC:
        return {&settingpane::skinToneBalanceDialog(), settingpane::skinToneDialogMaker(skinTone)};
    case GridDialog::AutoBracketingVC:
        return {&settingpane::autoBracketingDialog(), settingpane::autoBracketingDialogMaker(bracketing)};
    }
    // Reached only by a value outside the enumeration; the frame is then null.
    return {};
}
#pragma GCC diagnostic pop

// The grid's dialog table for the opener: one row per dialog class.
std::vector<settingpane::DialogRow> gridDialogRows(shutteraperture::BulbHandOver& bulb,
    shutteraperture::FlickerShutterSource& flicker, utilities::AppState& app,
    const std::shared_ptr<settingpane::FocusShiftHost>& focusShift, const std::shared_ptr<settingpane::SkinToneHost>& skinTone,
    const std::shared_ptr<settingpane::BracketingFacts>& bracketing, const std::function<bool()>& liveViewDisplayed)
{
    std::vector<settingpane::DialogRow> rows;
    // The braces are filled from the cell table, one enumerator for each of its rows and in their
    // order, so a new row there needs no edit here.
    for (const GridDialog d : {
#define GRID_CELL(cell, titleKey, movieTitleKey, value, icon, shortcut, tips, letter, number, other, shape, dialog,    \
    kind)                                                                                                              \
    GridDialog::dialog,
#include "app/panes/settingpane/GridCells.def"
#undef GRID_CELL
         }) {
        GridMaker m = gridMaker(d, bulb, flicker, app, focusShift, skinTone, bracketing, liveViewDisplayed);
        // The class name is the key: pressDialog hands the opener the className of the pressed
        // cell's row, which has to match this one.
        rows.push_back({std::string(dialogClassName(d)), m.frame, std::move(m.make), m.kind});
    }
    return rows;
}

// The detached window's hiding ends the selection of the cell whose dialog it showed.
class WindowClosing : public QObject {
public:
    WindowClosing(QObject* parent, std::function<void()> closed)
        : QObject(parent)
        , closed_(std::move(closed))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The callback runs before the window itself handles the event.
        if (e->type() == QEvent::Hide)
            closed_();
        // The base class returns false, so the event goes on to the window and it hides as usual.
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> closed_;
};

} // namespace

ShootingSettingsPane::ShootingSettingsPane(utilities::AppState& app, ShootingSettingsPaneHost& host,
    camera::CameraLink& camera, bool view150, QWidget* parent, panes::DetachedWindowContext detached,
    shutteraperture::BulbHandOver& bulb)
    : view_(new ShootingSettingsPaneView(view150, parent))
{
    // The controller gets this pane as its GridDialogs while opener_ is still null. dialogShowing
    // allows for that and answers false until the opener exists; pressDialog does not, so no cell
    // may be pressed before the constructor ends.
    controller_ = std::make_unique<ShootingSettingsPaneController>(
        app, host, camera, static_cast<GridDialogs&>(*this), view150, *view_, std::move(detached));
    // The grid has its size before the main window stacks it.
    view_->reload(controller_->context());

    // The movie mode goes in as a function, so dialogs can ask for the current one instead of a
    // value fixed when the pane was built.
    settingpane::DialogContext ctx = settingpane::dialogContextOf(app, [&camera] { return camera.movieMode(); }, camera);
    const auto focusShift = std::make_shared<GridFocusShiftHost>(app, host, camera);
    const auto skinTone = std::make_shared<GridSkinToneHost>(app);
    const auto bracketing = std::make_shared<GridBracketingFacts>(app, host, camera);
    // Comes after the controller because it holds a reference to it. The members are destroyed in
    // reverse order, so the opener is also gone before the controller.
    opener_ = std::make_unique<settingpane::DialogOpener>(*controller_,
        // The shutter-speed dialog reads the flicker-reduction speed where the grid's cell does.
        gridDialogRows(bulb, host, app, focusShift, skinTone, bracketing, [&host] { return host.liveViewDisplayed(); }),
        std::move(ctx), [view150] { return view150; });
}

void ShootingSettingsPane::pressDialog(const DialogRow& row, bool restore)
{
    // The dialog goes beside the main window, level with the pane's top.
    const QPoint topLeft = view_->mapTo(view_->window(), QPoint(0, 0));
    opener_->press(row.className, platform::ui::Point {double(topLeft.x()), double(topLeft.y())}, restore);
    // Checked after the press, since the press is what may load the detached window. The filter is
    // installed once: closing_ stays set for later presses. As the window's child it is destroyed
    // with it, the QPointer then turns null, and a press with a newly loaded window installs
    // another.
    if (!closing_ && controller_->detachedWindowControllerLoaded()) {
        panes::DetachedWindowController& w = controller_->detachedWindowController();
        closing_ = new WindowClosing(&w, [this] { controller_->detachedWindowWillClose(); });
        w.installEventFilter(closing_);
    }
}

// False, not a failure, while the constructor has yet to make the opener.
bool ShootingSettingsPane::dialogShowing() { return opener_ && opener_->showing() != nullptr; }

std::string_view ShootingSettingsPane::dialogShowingClass()
{
    // An empty view stands for no dialog, so the opener is not asked for a class when it shows
    // none or does not exist yet.
    return dialogShowing() ? opener_->showingClass() : std::string_view();
}

ShootingSettingsPane::~ShootingSettingsPane()
{
    // The window hides as it is destroyed with the controller: its closing
    // must not reach a controller already on its way out.
    delete closing_.data();
}

} // namespace solvane::shootingsettings
