#include "ShootingSettingsPaneController.h"
#include "DeviceDetails.h"
#include "model/SpecialShootingDetails.h"

#include "CellBuilder.h"
#include "EnableRules.h"
#include "RefreshState.h"

#include "AppDelegateState.h"
#include "AppLog.h"
#include "SettingNumbers.h"
#include "Constants.h"
#include "HvLocalizedString.h"
#include "LookProfileLists.h"
#include "StateChecks.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/GeometryQt.h"

#include <QApplication>

namespace solvane::shootingsettings {

ShootingSettingsPaneController::ShootingSettingsPaneController(
    Sources sources, ShootingSettingsPaneView& view, panes::DetachedWindowContext detached)
    : BaseViewController(view, std::move(detached))
    , sources_(std::move(sources))
    , view_(view)
{
    view_.onPress = [this](int section, int item) { sectionAction(section, item); };
}

std::string ShootingSettingsPaneController::headerTitle() const
{
    return HvLocalizedString("IDS_SHOOTINGSETTINGSPANEVC_HEADER_TITLE");
}

GridContext ShootingSettingsPaneController::context() const
{
    GridContext c;
    utilities::AppState& app = *sources_.app;
    bridge::AppController* controller = sources_.controller();
    const bool connected = app.connectedDeviceDetails != nullptr;
    c.camera = app.connectedDeviceDetails.get();
    c.hasController = controller != nullptr;
    // Without a camera the grid is the photo layout, and without a facade photo mode.
    c.movieMode = controller && connected && controller->isMovieMode;
    c.view150 = sources_.view150();
    c.shootingGoing = utilities::checkisShootingGoing(app);
    c.spotWBGoing = utilities::checkisLiveViewSpotWBGoing(app);
    if (sources_.allows) {
        c.hasController = true;
        c.allows = sources_.allows;
    } else if (controller) {
        c.allows = [controller](std::int32_t number, std::uint32_t operation) {
            const std::int32_t cap = controller->mapCapValue(number);
            return cap >= 0 && controller->CheckCapability(cap, operation);
        };
    }
    c.flickerValue = controller ? controller->flickerReductionShuuterCurrentvalue()
                                : std::optional<std::string>(Constants::Flicker_Shutter_Error_Str);
    c.hlgApplies = connected && utilities::showLookProfHLGToneModeAvalabile(app,
        controller ? std::optional<bool>(c.movieMode) : std::nullopt);
    c.layout = {sources_.fullSupport(), c.movieMode};
    c.codes = positionCodes(c.layout);
    c.selectedItem = selectedItem_;
    c.selectedSection = selectedSection_;
    c.focusItem = focusItem_;
    c.shootingButtonsClicked = hasAppDelegate() && appDelegate().shootingButtonsClicked();
    c.modalWindowOpen = sources_.modalWindowOpen();
    c.localized = [&services = app.services()](std::string_view k) { return services.localizedString(k); };
    return c;
}

void ShootingSettingsPaneController::viewDidLoad()
{
    updateUI();
    BaseViewController::viewDidLoad();
    addNotifications();
}

void ShootingSettingsPaneController::updateUI()
{
    // Without a camera the facade goes back to photo mode.
    if (!sources_.app->connectedDeviceDetails)
        if (bridge::AppController* c = sources_.controller())
            c->isMovieMode = false;
    if (const auto& camera = sources_.app->connectedDeviceDetails)
        applyRefreshFlags(*camera, refreshFlags(camera.get()));
    loadCollectionView();
    loadFocusShiftView();
}

void ShootingSettingsPaneController::loadFocusShiftView()
{
    const auto& camera = sources_.app->connectedDeviceDetails;
    if (!camera || !camera->isDeviceFullSupported || camera->specialShooting().isFocusShiftShootingStart != 1
        || !pressDialog)
        return;
    // The series runs from the full photo layout's cell, whichever layout shows now.
    const Slot at = positionCodes({true, false}).of(CellId::FocusShift);
    const auto row = dialogFor(positionCodes({true, false}), at.section, at.item);
    if (!row || dialogShowingClass() == row->className)
        return;
    pressDialog(*row, isRestorePositionValueRequired_);
    selectedItem_ = at.item;
    selectedSection_ = at.section;
    reload();
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

void ShootingSettingsPaneController::reload()
{
    // The shutter-speed cell tells the release whether the camera stands at
    // Bulb each time it is built, so the mark never lags behind the cell.
    if (const auto& camera = sources_.app->connectedDeviceDetails)
        if (const auto bulb = refreshFlags(camera.get()).isBulbShoot; bulb && setBulbShoot)
            setBulbShoot(*bulb);
    view_.reload(context());
}

void ShootingSettingsPaneController::loadCollectionView()
{
    // While a shooting runs only the first refresh redraws the grid.
    if (reloadCollectionView_ || !utilities::checkisShootingGoing(*sources_.app))
        reload();
    reloadCollectionView_ = !utilities::checkisShootingGoing(*sources_.app);
}

void ShootingSettingsPaneController::sectionAction(int section, int item)
{
    if (hasAppDelegate())
        appDelegate().setShootingButtonsClicked(true);
    isRestorePositionValueRequired_ = dialogShowing();
    if (!isRestorePositionValueRequired_)
        clearDetachWindowMoved();
    if (sources_.modalWindowOpen() || !sources_.app->connectedDeviceDetails)
        return;
    focusItem_ = selectedItem_ = item;
    selectedSection_ = section;
    const GridContext ctx = context();
    if (const auto row = dialogFor(ctx.codes, section, item); row && pressDialog)
        pressDialog(*row, isRestorePositionValueRequired_);
    // The opener may have closed an earlier dialog, which cleared the selection.
    selectedItem_ = item;
    selectedSection_ = section;
    if (!dialogShowing())
        selectedItem_ = -1;
    reload();
}

void ShootingSettingsPaneController::detachedWindowWillClose()
{
    selectedItem_ = -1;
    reload();
}

void ShootingSettingsPaneController::beepOnce()
{
    if (beep)
        beep();
    else
        QApplication::beep();
}

void ShootingSettingsPaneController::menuShortcut(std::string_view notification)
{
    for (const MenuShortcut& m : menuShortcuts()) {
        if (m.notification != notification)
            continue;
        if (!cellEnabled(m.cell, context())) {
            beepOnce();
            return;
        }
        life_.onMain([this, m] {
            if (m.action == ShortcutAction::open) {
                const ShortcutButton which = cellRow(m.cell).shortcut;
                if (SettingCellButton* b = view_.shortcutButton(which))
                    sectionAction(b->look().section, b->look().item);
                return;
            }
            MenuStep step = menuStep(m.cell, m.action == ShortcutAction::forward, context());
            if (auto* write = std::get_if<settingpane::SettingWrite>(&step)) {
                if (sources_.submit)
                    sources_.submit(std::move(*write));
            } else if (const auto* flicker = std::get_if<FlickerStep>(&step)) {
                if (submitFlickerStep)
                    submitFlickerStep(*flicker);
            }
        });
        return;
    }
}

void ShootingSettingsPaneController::addNotifications()
{
    life_.observe(std::string(Constants::updateUINotif), [this](const platform::Notification&) {
        life_.onMain([this] { updateUI(); });
    });
    life_.observe(std::string(Constants::timerShootingNotif), [this](const platform::Notification&) {
        life_.onMain([this] {
            loadCollectionView();
            utilities::AppState& app = *sources_.app;
            if (app.connectedDeviceDetails)
                app.services().setMenuMainItemListEnable(!utilities::checkisShootingGoing(app) && !sources_.modalWindowOpen());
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
