#include "app/panes/shootingsettings/view/ShootingSettingsPaneController.h"
#include "app/panes/shutteraperture/FlickerShutterStep.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include "app/panes/shootingsettings/CellBuilder.h"
#include "app/panes/shootingsettings/EnableRules.h"
#include "app/panes/shootingsettings/RefreshState.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/utilities/LookProfileLists.h"
#include "app/utilities/StateChecks.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/GeometryQt.h"


namespace solvane::shootingsettings {

bool facadeAllows(const camera::CapabilityCheck* camera, std::int32_t number, std::uint32_t operation)
{
    if (!camera)
        return false;
    // A setting without a capability (-1) is looked for too: not found, false.
    return camera->CheckCapability(camera->mapCapValue(number), operation);
}

ShootingSettingsPaneController::ShootingSettingsPaneController(utilities::AppState& app,
    ShootingSettingsPaneHost& host, camera::CameraLink& camera, GridDialogs& dialogs, bool view150,
    ShootingSettingsPaneView& view, panes::DetachedWindowContext detached)
    : BaseViewController(view, std::move(detached))
    , app_(app)
    , host_(host)
    , camera_(camera)
    , dialogs_(dialogs)
    , view150_(view150)
    , view_(view)
{
    view_.onPress = [this](int section, int item) {
        applog::print("5786 buttonactionNotification ----------------" + std::to_string(item));
        sectionAction(section, item);
    };
}

std::string ShootingSettingsPaneController::headerTitle() const
{
    return HvLocalizedString("IDS_SHOOTINGSETTINGSPANEVC_HEADER_TITLE");
}

GridContext ShootingSettingsPaneController::context() const
{
    GridContext c(static_cast<const GridAnswers&>(*this));
    utilities::AppState& app = app_;
    const bool connected = app.connectedDeviceDetails != nullptr;
    c.camera = app.connectedDeviceDetails.get();
    c.hasController = host_.hasController();
    // Without a camera the grid is the photo layout, and without a bridge photo mode.
    c.movieMode = connected && camera_.movieMode();
    c.view150 = view150_;
    c.shootingGoing = utilities::shootingGoing(app);
    c.spotWBGoing = utilities::checkisLiveViewSpotWBGoing(app);
    // Absent without a bridge, which the shutter cell counts as in use.
    c.flickerValue = host_.flickerShutter();
    c.hlgApplies = connected && utilities::showLookProfHLGToneModeAvalabile(app,
        c.hasController ? std::optional<bool>(c.movieMode) : std::nullopt);
    c.layout = {host_.fullSupport(), c.movieMode};
    c.codes = positionCodes(c.layout);
    c.selectedItem = selectedItem_;
    c.selectedSection = selectedSection_;
    c.focusItem = focusItem_;
    c.shootingButtonsClicked = host_.shootingButtonsClicked();
    c.modalWindowOpen = host_.modalWindowOpen();
    return c;
}

bool ShootingSettingsPaneController::allows(std::int32_t number, std::uint32_t operation) const
{
    return host_.allows(number, operation);
}

std::string ShootingSettingsPaneController::localized(std::string_view key) const
{
    return app_.services().localizedString(key);
}

void ShootingSettingsPaneController::viewDidLoad()
{
    // The grid only: a refresh's other steps (a running focus-shift series)
    // wait for the first refresh.
    leaveMovieModeWithoutCamera();
    reload();
    BaseViewController::viewDidLoad();
    addNotifications();
}

void ShootingSettingsPaneController::leaveMovieModeWithoutCamera()
{
    if (!app_.connectedDeviceDetails)
        host_.leaveMovieMode();
}

void ShootingSettingsPaneController::updateUI()
{
    leaveMovieModeWithoutCamera();
    loadCollectionView();
    loadFocusShiftView();
}

void ShootingSettingsPaneController::loadFocusShiftView()
{
    const auto& camera = app_.connectedDeviceDetails;
    if (!camera || !camera->isDeviceFullSupported || camera->specialShooting().isFocusShiftShootingStart != 1)
        return;
    // The series runs from the full photo layout's cell, whichever layout shows now.
    const Slot at = positionCodes({true, false}).of(CellId::FocusShift);
    const auto row = dialogFor(positionCodes({true, false}), at.section, at.item);
    if (!row || dialogs_.dialogShowingClass() == row->className)
        return;
    dialogs_.pressDialog(*row, isRestorePositionValueRequired_);
    selectedItem_ = at.item;
    selectedSection_ = at.section;
    reload();
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

void ShootingSettingsPaneController::reload()
{
    // The shutter-speed cell tells the release whether the camera stands at
    // Bulb each time it is built, so the mark never lags behind the cell.
    // The flags the cells write as they are built go into the model first.
    const GridContext ctx = context();
    if (const auto& camera = app_.connectedDeviceDetails) {
        const RefreshFlags flags = refreshFlags(camera.get());
        if (flags.isBulbShoot)
            host_.setBulbShoot(*flags.isBulbShoot);
        applyRefreshFlags(*camera, flags, ctx.codes);
    }
    view_.reload(context());
}

void ShootingSettingsPaneController::loadCollectionView()
{
    if (reloadCollectionView_)
        reload();
    // While a shooting runs only the first refresh redraws the grid; after it
    // the grid is built again.
    reloadCollectionView_ = !utilities::shootingGoing(app_);
    if (reloadCollectionView_)
        reload();
}

void ShootingSettingsPaneController::sectionAction(int section, int item)
{
    host_.setShootingButtonsClicked(true);
    isRestorePositionValueRequired_ = dialogs_.dialogShowing();
    if (!isRestorePositionValueRequired_)
        clearDetachWindowMoved();
    if (host_.modalWindowOpen() || !app_.connectedDeviceDetails)
        return;
    focusItem_ = selectedItem_ = item;
    selectedSection_ = section;
    if (section != 0) {
        applog::print(std::to_string(selectedItem_));
        applog::print(std::to_string(selectedSection_));
    }
    const GridContext ctx = context();
    const auto row = dialogFor(ctx.codes, section, item);
    if (row)
        dialogs_.pressDialog(*row, isRestorePositionValueRequired_);
    // The opener may have closed an earlier dialog, which cleared the selection.
    selectedItem_ = item;
    selectedSection_ = section;
    // A press that opens nothing keeps its selection; one whose dialog is not shown leaves none.
    if (row && !dialogs_.dialogShowing())
        selectedItem_ = -1;
    reload();
}

void ShootingSettingsPaneController::detachedWindowWillClose()
{
    selectedItem_ = -1;
    reload();
}

void ShootingSettingsPaneController::menuShortcut(std::string_view notification)
{
    for (const MenuShortcut& m : menuShortcuts()) {
        if (m.notification != notification)
            continue;
        if (!cellEnabled(m.cell, context())) {
            host_.beep();
            return;
        }
        life_.onMain([this, m] {
            if (m.action == ShortcutAction::open) {
                const ShortcutButton which = cellRow(m.cell).shortcut;
                if (SettingCellButton* b = view_.shortcutButton(which))
                    sectionAction(b->look().section, b->look().item);
                return;
            }
            // From the model as it is now: a step whose answer is still to
            // come has not moved it, so a quick second press aims the same.
            const GridContext ctx = context();
            MenuStep step = menuStep(m.cell, m.action == ShortcutAction::forward, ctx);
            if (auto* write = std::get_if<camera::SettingWrite>(&step)) {
                camera_.submit(std::move(*write));
            } else if (const auto* flicker = std::get_if<FlickerStep>(&step)) {
                // Counted as it is taken, with or without a camera's road.
                host_.countUsage(kShutterStepUsage);
                camera_.submit(camera::flickerShutterStep(flicker->direction, app_.connectedDeviceDetails));
            }
        });
        return;
    }
}

void ShootingSettingsPaneController::addNotifications()
{
    life_.observe(std::string(Constants::updateUINotif), [this](const platform::Notification&) {
        // Written on the posting thread, before the refresh waits for the main one.
        applog::info("updateUI-------->");
        life_.onMain([this] { updateUI(); });
    });
    life_.observe(std::string(Constants::timerShootingNotif), [this](const platform::Notification&) {
        life_.onMain([this] {
            loadCollectionView();
            utilities::AppState& app = app_;
            if (app.connectedDeviceDetails)
                app.services().setMenuMainItemListEnable(!utilities::shootingGoing(app) && !host_.modalWindowOpen());
        });
    });
    for (std::string_view name : {Constants::about_option_DisplayNotif, Constants::Live_View_SpotWBONNotif})
        life_.observe(std::string(name), [this](const platform::Notification&) {
            life_.onMain([this] { reload(); });
        });
    for (const MenuShortcut& m : menuShortcuts())
        life_.observe(std::string(m.notification),
            [this, name = m.notification](const platform::Notification&) { menuShortcut(name); });
}

} // namespace solvane::shootingsettings
