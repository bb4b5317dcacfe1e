/*
 * Shows the planned series and runs its start/stop button, whose press flips the model's switch
 * and asks the host for a release. refreshControls reconciles that switch with the host's facts,
 * applies the closing rule and redraws; setUpWindowUI, its last step, arms or stops the poll. The
 * timer fires once per start: pollTick either arms it again or reads the plan in the background,
 * and the result returns to the main thread, where updateUI is called. startAsked_ bridges the
 * time between a press and the series' start, and onScreen_ keeps a hidden dialog from polling.
 */
#include "app/panes/specialshooting/view/FocusShiftShootingVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include "app/panes/specialshooting/view/Caption.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ColorQt.h"

namespace solvane::settingpane {

FocusShiftShootingVC::FocusShiftShootingVC(
    const std::string& nibName, DialogContext context, std::shared_ptr<FocusShiftHost> host, TimerSource& timers,
    QWidget* parent)
    : SettingDialogVC(focusShiftDialog(), nibName, std::move(context), parent)
    , host_(std::move(host))
    , timers_(timers)
{
}

FocusShiftShootingVC::~FocusShiftShootingVC()
{
    // The timer's task holds a plain pointer to this dialog, so it must be cancelled before the
    // dialog goes.
    stopPoll();
}

void FocusShiftShootingVC::viewSetUp()
{
    const double s = scale();
    shots_ = specialShootingCaption(box(), s);
    width_ = specialShootingCaption(box(), s);
    contentLayout().addWidget(shots_);
    contentLayout().addWidget(width_);
    start_ = new NSButton_Hover(&box());
    start_->setObjectName("startShootingButton");
    start_->setMinimumSize(px(150), px(30));
    start_->behaviour().ishoverSpecicalShootingButton = true;
    start_->setBackgroundColor(Palette::Primary_100_specicalShoot_NormalBG());
    // Three points at either display size.
    start_->setCornerRadius(3);
    start_->setBorder(3, Palette::Primary_100());
    start_->setAction([this](platform::ui::Button&) { startShootingButtonAction(); });
    contentLayout().addWidget(start_, 0, Qt::AlignHCenter);
    // A press on the close button now goes through closeWindowAction, which can refuse while the
    // look forbids closing.
    closeButton().setAction([this](platform::ui::Button&) { closeWindowAction(); });
}

void FocusShiftShootingVC::setupOperations()
{
    // The pane posts it when its series has started or could not start.
    life().observe(std::string(Constants::timerShootingNotif), [this](const platform::Notification&) {
        // The flag and the widgets are touched on the main thread only. The flag is cleared before
        // updateUI, so that a series that could not start no longer holds the switch on.
        life().onMain([this] {
            startAsked_ = false;
            updateUI();
        });
    });
    // The frame's version is named in full because this class's own function of that name hides
    // it; both are needed, one for the frame's texts and one for the two captions.
    SettingDialogVC::setLocatization();
    setLocatization();
    start_->setText(context().text("IDS_FOCUSSHFITSHOOTINGVC_STARTSHOOTING"), Palette::Primary_100(), 16);
    updateUI();
}

void FocusShiftShootingVC::setLocatization()
{
    const auto m = model();
    const FocusShiftLook look = focusShiftLook(m.get(), [this](std::string_view k) { return context().text(k); });
    shots_->setText(look.numberOfShots);
    width_->setText(look.focusWidth);
}

void FocusShiftShootingVC::setUpWindowUI()
{
    // Without a model the button keeps the text it has, and the timer is left as it is.
    const auto m = model();
    if (!m)
        return;
    const FocusShiftLook look = focusShiftLook(m.get(), [this](std::string_view k) { return context().text(k); });
    start_->setOn(true);
    start_->setText(context().text(look.buttonKey), Palette::fromRGB(255, 255, 0), 16);
    // The plan is read again only while idle and on screen.
    if (look.pollsShots && onScreen_)
        startPoll();
    else
        stopPoll();
}

void FocusShiftShootingVC::refreshControls()
{
    const auto m = model();
    if (!m)
        return;
    // Taken once, before the switch is reset, so that the reset and the closing rule below judge
    // the same state.
    const FocusShiftFacts facts = host_->facts();
    // The series is running, so the press that asked for it is no longer waiting.
    if (m->specialShooting().isFocusShiftShootingStart != 0)
        startAsked_ = false;
    // The pane starts the series off the main thread: until it has, or has
    // given up, the switch it reads stays on.
    if (!facts.shootingGoing && !startAsked_)
        m->edit().specialShooting().isFocusShiftShootingON_OFFValue = 0;
    if (focusShiftCloses(facts)) {
        stopPoll();
        closeWindow();
        // Cleared before setUpWindowUI runs below; otherwise an idle look would start the poll
        // again in a dialog that is closing.
        onScreen_ = false;
    }
    // Only the closeHidden flag is wanted here, so the text lookup can return empty strings.
    closeButton().setHidden(focusShiftLook(m.get(), [](std::string_view) { return std::string(); }).closeHidden);
    setLocatization();
    setUpWindowUI();
}

void FocusShiftShootingVC::startShootingButtonAction()
{
    const auto m = model();
    if (!m)
        return;
    m->edit().specialShooting().isFocusShiftShootingON_OFFValue = toggledFocusShiftSwitch(m->specialShooting().isFocusShiftShootingON_OFFValue);
    // Read after the flip: a switch now at 1 with no series started is a pending start, while one
    // flipped off clears the flag. It is set before release(), so that a refresh following the
    // request does not put the switch back to 0.
    startAsked_ = m->specialShooting().isFocusShiftShootingON_OFFValue == 1 && m->specialShooting().isFocusShiftShootingStart == 0;
    host_->release();
    setUpWindowUI();
}

void FocusShiftShootingVC::closeWindowAction()
{
    // With no model there is no series to protect, and the dialog may close.
    const auto m = model();
    if (!m || focusShiftLook(m.get(), [](std::string_view) { return std::string(); }).closeAllowed)
        closeWindow();
}

void FocusShiftShootingVC::startPoll()
{
    // At most one timer runs: a refresh during the wait starts the full delay again.
    stopPoll();
    poll_ = timers_.start(kFocusShiftShotsPoll, [this] {
        // The timer has fired, so its handle is dropped first; pollsShots() then answers false
        // until the next start.
        poll_.reset();
        pollTick();
    });
}

void FocusShiftShootingVC::stopPoll()
{
    if (poll_) {
        // Dropping a handle does not stop its timer, so it is cancelled before the reset.
        poll_->cancel();
        poll_.reset();
    }
}

void FocusShiftShootingVC::pollTick()
{
    const auto m = model();
    if (!m)
        return;
    const FocusShiftFacts facts = host_->facts();
    // The camera is not asked while capture is not offered or a series is going; the timer is only
    // armed again, to look at the facts later.
    if (!facts.captureOffered || facts.shootingGoing) {
        startPoll();
        return;
    }
    // The camera is asked off the main thread; the plan lands in the model on it.
    std::weak_ptr<bridge::DeviceDetails> target = m;
    // The host, the mode and the way back to the main thread are taken here, so that the
    // background part does not touch the model or the widgets.
    life().onBackground([host = host_, mode = m->specialShooting().specialShootingModeCurrentIndex, target, toMain = life().handOff(),
                            this] {
        const bridge::HvTROVSpecialShootingInfo plan = host->readPlan(mode);
        toMain([this, plan, target] {
            // The plan is kept only if the camera it was read for is still the dialog's; one
            // replaced during the read does not get another camera's plan.
            if (const auto camera = target.lock(); camera && camera == model())
                camera->edit().specialShooting().specialShootingSettingInfo = plan;
            updateUI();
        });
    });
}

void FocusShiftShootingVC::showEvent(QShowEvent* e)
{
    // Must be true before updateUI below, as setUpWindowUI starts the poll only for a dialog on
    // screen.
    onScreen_ = true;
    host_->setPopUpShowing(true);
    SettingDialogVC::showEvent(e);
    updateUI();
}

void FocusShiftShootingVC::hideEvent(QHideEvent* e)
{
    SettingDialogVC::hideEvent(e);
    host_->setPopUpShowing(false);
    onScreen_ = false;
    stopPoll();
}

namespace {

// The dialog's camera with every setting settable in photo mode, so that the
// frame's refresh never closes it.
class FrameFreeCamera final : public DialogCamera {
public:
    explicit FrameFreeCamera(std::shared_ptr<DialogCamera> camera) : camera_(std::move(camera)) { }
    std::shared_ptr<bridge::DeviceDetails> model() override { return camera_->model(); }
    std::int32_t mapCapValue(std::int32_t number) override { return camera_->mapCapValue(number); }
    // This and movieMode are the only answers of its own; the other calls go to the wrapped camera
    // unchanged.
    bool canSet(std::int64_t) override { return true; }
    bool movieMode() override { return false; }
    bool submit(camera::RoadItem item) override { return camera_->submit(std::move(item)); }
    void registerUndo(std::int32_t setting, std::any value, const std::string& notification) override
    {
        camera_->registerUndo(setting, std::move(value), notification);
    }
    std::string localized(std::string_view key) override { return camera_->localized(key); }

private:
    std::shared_ptr<DialogCamera> camera_;
};

} // namespace

DialogMaker focusShiftDialogMaker(std::shared_ptr<FocusShiftHost> host)
{
    // The maker shares its host with each dialog it makes. The frame parameters passed in go
    // unused, since the constructor takes focusShiftDialog() itself.
    return [host](const FrameParameters&, const std::string& nibName, DialogContext context) -> std::unique_ptr<QWidget> {
        // The frame never closes it: the dialog's own rule does, at each refresh.
        context.camera = std::make_shared<FrameFreeCamera>(context.camera);
        return makeSettingDialog<FocusShiftShootingVC>(nibName, std::move(context), host);
    };
}

} // namespace solvane::settingpane
