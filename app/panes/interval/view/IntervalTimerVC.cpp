#include "app/panes/interval/view/IntervalTimerVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/IntervalDetails.h"

#include "app/panes/interval/IntervalStore.h"
#include "app/panes/settingpane/RangeStepper.h"
#include "app/panes/settingpane/SpinBox.h"
#include "app/panes/shutteraperture/view/RangeDisplay.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "app/utilities/StateChecks.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ColorQt.h"
#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>

namespace interval {

using solvane::settingpane::SpinBoxFrame;
using solvane::settingpane::SpinBoxView;

namespace {

constexpr double kDimmed = 0.4;
// The property that names a spin box's hover area.
constexpr const char* kAreaKey = "StepperView";
constexpr double kStartWidth = 180;
constexpr double kStartHeight = 32;

void post(std::string_view name)
{
    platform::NotificationCenter::defaultCenter().post(std::string(name));
}

double alpha(bool shown)
{
    return shown ? 1.0 : kDimmed;
}

} // namespace

IntervalTimerVC::IntervalTimerVC(const std::string& nibName, solvane::settingpane::DialogContext context,
    solvane::utilities::AppState& app, QWidget* parent)
    : SettingDialogVC(intervalTimerDialog(), nibName, std::move(context), parent)
    , app_(app)
{
}

IntervalTimerVC::~IntervalTimerVC()
{
    saveOnDisappear();
}

void IntervalTimerVC::viewSetUp()
{
    const double s = scale();
    auto label = [this, s](const std::string& text) {
        platform::ui::Label* l = solvane::shutteraperture::dialogLabel(box(), s, 13);
        l->setText(text);
        return l;
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(px(8));
    grid->setVerticalSpacing(px(10));
    shotsTitle_ = label({});
    intervalTitle_ = label({});
    shots_ = new SpinBoxView({kMinShots, kMaxShots}, isView150(), &box());
    hours_ = new SpinBoxView({0, kMaxHours}, isView150(), &box());
    // One step past 59 or below 0 arrives as 60 or -1: a carry or a borrow.
    minutes_ = new SpinBoxView({-1, 60}, isView150(), &box());
    seconds_ = new SpinBoxView({-1, 60}, isView150(), &box());
    grid->addWidget(shotsTitle_, 0, 0);
    grid->addWidget(new SpinBoxFrame(*shots_, s, &box()), 0, 1, Qt::AlignLeft);
    grid->addWidget(intervalTitle_, 1, 0);
    auto* times = new QHBoxLayout;
    times->setSpacing(px(4));
    for (auto [spin, mark] : {std::pair {hours_, "h"}, std::pair {minutes_, "m"}, std::pair {seconds_, "s"}}) {
        separators_.push_back(label(mark));
        times->addWidget(new SpinBoxFrame(*spin, s, &box()));
        times->addWidget(separators_.back());
    }
    times->addStretch(1);
    grid->addLayout(times, 1, 1);
    contentLayout().addLayout(grid);
    for (auto [spin, key] : {std::pair {shots_, kShotsArea}, std::pair {hours_, kHoursArea},
             std::pair {minutes_, kMinutesArea}, std::pair {seconds_, kSecondsArea}}) {
        // The hover zone is the stepper area, not the value beside it.
        spin->setHoverZoneStepperArea(true);
        QWidget& area = spin->stepperArea();
        area.setProperty(kAreaKey, QString::fromUtf8(key.data(), qsizetype(key.size())));
        area.installEventFilter(this);
        // Whether a box may react is the camera's matter, not the switch's.
        spin->setHoverArrowsWhenReadOnly(true);
        spin->setStepKeys(true);
        spin->setArrowsRestingLook();
    }
    minutes_->setEntryMinimum(0);
    wireShots();
    wireInterval(*hours_, Unit::hours);
    wireInterval(*minutes_, Unit::minutes);
    wireInterval(*seconds_, Unit::seconds);

    auto checkBox = [this](std::function<void()> action) {
        auto* b = new NSButton_Hover(&box());
        b->behaviour().isCheckBox_RadioButton = true;
        b->setImagePosition(platform::ui::Button::ImagePosition::imageLeft);
        // Tab reaches it; a click leaves the focus, and a number being typed, where they are.
        b->setFocusPolicy(Qt::TabFocus);
        b->setAction([action = std::move(action)](platform::ui::Button& pressed) {
            pressed.setOn(!pressed.isOn());
            action();
        });
        contentLayout().addWidget(b, 0, Qt::AlignLeft);
        return b;
    };
    autofocus_ = checkBox([this] { performAutoFocusAction(); });
    untilCancel_ = checkBox([this] { shootingCanceledAction(); });

    // The start button is the dialog's one switch: it starts and stops the
    // series. An ON beside it would start the series too, and the start
    // pressed after it would stop what had just begun.
    start_ = new NSButton_Hover(&box());
    start_->setObjectName("startShootingButton");
    start_->behaviour().ishoverSpecicalShootingButton = true;
    start_->setFixedSize(px(kStartWidth), px(kStartHeight));
    start_->setFocusPolicy(Qt::TabFocus);
    start_->setAction([this](platform::ui::Button&) { startShootingAction(); });
    contentLayout().addWidget(start_, 0, Qt::AlignHCenter);

    // The close button refuses while the timer is on.
    closeButton().setAction([this](platform::ui::Button&) { closeWindowIfAllowed(); });
    life().observe(std::string(Constants::updateUINotif), [this](const platform::Notification&) {
        life().onMain([this] { updateFromNotification(); });
    });
    life().observe(std::string(Constants::timerShootingNotif), [this](const platform::Notification&) {
        life().onMain([this] { updateFromNotification(); });
    });
}

void IntervalTimerVC::setupOperations()
{
    setLocatization();
    shotsTitle_->setText(context().text("IDS_INTERVALTIMEVC_NUM_SHOTS_TITLE"));
    intervalTitle_->setText(context().text("IDS_INTERVALTIMEVC_SHOOT_INTREVAL_TITLE"));
    // Set up also without a camera, which the refresh leaves alone.
    start_->setText(context().text("IDS_INTERVALSHOOTINGVC_STARTSHOOTING"), Palette::Primary_100(), 16);
    start_->setBackgroundColor(Palette::Primary_100_specicalShoot_NormalBG());
    shots_->setValue(shownShots_);
    showInterval(false);
    refreshControls();
    // The shown number of shots, raised to two, is the camera's from now on.
    storeShots(app_, shownShots_);
}

void IntervalTimerVC::refreshControls()
{
    const auto m = model();
    if (!m)
        return;
    const IntervalLook look = intervalLook(m.get());
    start_->setText(context().text(look.startKey), Palette::Primary_100(), 16);
    for (NSButton_Hover* b : {autofocus_, untilCancel_}) {
        b->setEnabled(look.optionsEnabled);
        platform::ui::setOpacity(*b, alpha(look.optionsEnabled));
    }
    // Each box fades with its frame, the border and grey included.
    for (SpinBoxView* b : {hours_, minutes_, seconds_}) {
        b->setEditable(look.intervalEditable);
        platform::ui::setOpacity(b->dimmable(), alpha(look.intervalEditable));
    }
    for (platform::ui::Label* l : separators_)
        platform::ui::setOpacity(*l, alpha(!look.on));
    platform::ui::setOpacity(*intervalTitle_, alpha(!look.on));
    platform::ui::setOpacity(*shotsTitle_, alpha(!look.on));
    shots_->setEditable(look.shotsEditable);
    platform::ui::setOpacity(shots_->dimmable(), alpha(look.shotsEditable));

    start_->setEnabled(look.startEnabled);
    const auto& edge = look.startEnabled ? Palette::Primary_100() : Palette::Primary_100_disable_border();
    start_->setBorder(3, edge);
    start_->setTitleTextColor(edge);
    start_->setBackgroundColor(look.startEnabled ? Palette::Primary_100_specicalShoot_NormalBG()
                                                 : Palette::Primary_100_specicalShoot_disableBG());
    showValues();
}

void IntervalTimerVC::showValues()
{
    const auto m = model();
    if (!m)
        return;
    if (m->interval().numberOfIntervalShoots < kMinShots)
        m->edit().interval().numberOfIntervalShoots = kMinShots;
    shownShots_ = shotsOf(app_);
    // A refresh between two keys leaves the entry under way as typed.
    shots_->setValueKeepingEntry(shownShots_);
    shown_ = intervalOf(app_);
    storeInterval(app_, shown_);
    showInterval(true);
    const IntervalLook look = intervalLook(m.get());
    const std::pair<NSButton_Hover*, std::pair<const char*, bool>> boxes[] = {
        {autofocus_, {"IDS_INTERVALTIMEVC_SHOOT_PERFORM_AUTOFOCUS_TITLE", look.autofocus}},
        {untilCancel_, {"IDS_INTERVALTIMEVC_SHOOT_CANCEL_TITLE", look.untilCancel}},
    };
    for (const auto& [b, key] : boxes) {
        b->setText("   " + context().text(key.first), Palette::textColor194(), 13);
        b->setOn(key.second);
        b->setImage(solvane::settingpane::sizedImage(key.second ? "check_on_en" : "check_off", isView150()));
    }
}

void IntervalTimerVC::showInterval(bool keepEntry)
{
    // The minimum first: the stepper holds its value inside its range.
    seconds_->stepper().setMinValue(secondStepperMinimum(shown_));
    seconds_->setEntryMinimum(lowestSeconds(shown_));
    for (auto [box, value] : {std::pair {hours_, shown_.hours}, std::pair {minutes_, shown_.minutes},
             std::pair {seconds_, shown_.seconds}}) {
        if (keepEntry)
            box->setValueKeepingEntry(value);
        else
            box->setValue(value);
    }
}

void IntervalTimerVC::updateFromNotification()
{
    refreshControls();
    dropIdleSwitch(app_, solvane::utilities::shootingGoing(app_));
    const auto m = model();
    const CloseFacts facts {context().movieMode(), solvane::utilities::checkisBracketingON(app_),
        solvane::utilities::checkisSelftimerON(app_)};
    if (asksToClose(m.get(), facts))
        closeWindowIfAllowed();
    closeButton().setVisible(!closeButtonHidden(m.get()));
}

void IntervalTimerVC::undoHandler(const platform::Notification&)
{
    refreshControls();
    post(Constants::updateUINotif);
}

void IntervalTimerVC::closeWindowIfAllowed()
{
    if (mayClose(model().get()))
        closeWindow();
}

void IntervalTimerVC::startShootingAction()
{
    // Nothing typed is committed here: the start registers no undo entry.
    if (!toggleStart(app_))
        return;
    post(Constants::photoShortcutKeyActionNotif);
}

void IntervalTimerVC::ONOFFButtonAction(std::int64_t tag)
{
    if (switchOnOff(app_, tag)) {
        refreshControls();
        post(Constants::photoShortcutKeyActionNotif);
    }
    post(Constants::updateUINotif);
}

void IntervalTimerVC::performAutoFocusAction()
{
    setAutofocus(app_, autofocus_->isOn());
    showValues();
}

void IntervalTimerVC::shootingCanceledAction()
{
    setUntilCancel(app_, untilCancel_->isOn());
    refreshControls();
}

void IntervalTimerVC::shotsEnded()
{
    const std::int32_t v = solvane::settingpane::digitsValue(shots_->field().stringValue());
    applyShots(v < kMinShots ? std::optional(kMinShots) : std::nullopt);
}

void IntervalTimerVC::applyShots(std::optional<std::int32_t> next, bool keepEntry)
{
    changeShots(app_, next);
    if (next)
        shownShots_ = *next;
    if (keepEntry)
        shots_->setValueKeepingEntry(shownShots_);
    else
        shots_->setValue(shownShots_);
    storeShots(app_, shownShots_);
}

void IntervalTimerVC::applyInterval(Unit unit, std::optional<IntervalTime> next, bool keepEntry)
{
    changeInterval(app_, unit, shown_, next);
    if (next)
        shown_ = committed(*next);
    showInterval(keepEntry);
    storeInterval(app_, shown_);
}

void IntervalTimerVC::wireShots()
{
    shots_->upArrow().setAction([this](platform::ui::Button& b) {
        b.setOn(false);
        applyShots(shotsUp(shownShots_));
    });
    shots_->downArrow().setAction([this](platform::ui::Button& b) {
        b.setOn(false);
        applyShots(shotsDown(shownShots_));
    });
    shots_->stepper().setAction([this](platform::ui::Stepper& st) {
        const auto v = static_cast<std::int32_t>(st.value());
        // The count it starts from decides: a click at the stepper's end still counts.
        const bool inRange = shownShots_ >= kMinShots && shownShots_ <= kMaxShots;
        applyShots(inRange ? std::optional(finishedShots(v)) : std::nullopt);
    });
    QObject::connect(&shots_->field(), &QLineEdit::textEdited,
        [this](const QString& text) { shotsTyped(text.toStdString()); });
    // End of typing: fewer than two shots become two.
    shots_->field().setAction([this](platform::ui::TextField&) { shotsEnded(); });
    // A text the formatter refuses: the field shows the count, which is stored again.
    shots_->setFormatFailed([this] { applyShots(std::nullopt); });
}

void IntervalTimerVC::shotsTyped(const std::string& text)
{
    const std::int32_t v = solvane::settingpane::digitsValue(text);
    // A lone 1 stays in the field while typing: it may become 10 or more.
    if (v == 1) {
        shots_->setValueKeepingEntry(shownShots_);
        return;
    }
    // Each keystroke counts, though the count may end as it was.
    applyShots(typedShots(v, shownShots_), true);
}

void IntervalTimerVC::wireInterval(SpinBoxView& box, Unit unit)
{
    box.upArrow().setAction([this, unit](platform::ui::Button& b) {
        b.setOn(false);
        applyInterval(unit, arrowUp(unit, shown_));
    });
    box.downArrow().setAction([this, unit](platform::ui::Button& b) {
        b.setOn(false);
        applyInterval(unit, arrowDown(unit, shown_));
    });
    box.stepper().setAction([this, unit](platform::ui::Stepper& st) {
        applyInterval(unit, stepped(unit, static_cast<std::int32_t>(st.value()), shown_));
    });
    QObject::connect(&box.field(), &QLineEdit::textEdited,
        [this, unit](const QString& text) { intervalTyped(unit, text.toStdString()); });
    // Every keystroke was taken as typed; the end shows the counter again.
    box.field().setAction([this](platform::ui::TextField&) { showInterval(false); });
    // A text the formatter refuses: the fields show the counters, stored again.
    box.setFormatFailed([this, unit] { applyInterval(unit, std::nullopt); });
}

void IntervalTimerVC::intervalTyped(Unit unit, const std::string& text)
{
    applyInterval(unit, typed(unit, solvane::settingpane::digitsValue(text), shown_), true);
}

void IntervalTimerVC::showEvent(QShowEvent* e)
{
    savePending_ = true;
    // The value fields edit on a dark face: a white cursor stays visible.
    for (SpinBoxView* b : {shots_, hours_, minutes_, seconds_})
        b->field().setInsertionPointColor(Qt::white);
    QWidget::showEvent(e);
}

void IntervalTimerVC::hideEvent(QHideEvent* e)
{
    // What is being typed stays pending: every accepted keystroke is stored
    // already, and a lone 1 or an emptied shots field is not a count yet.
    saveOnDisappear();
    SettingDialogVC::hideEvent(e);
}

bool IntervalTimerVC::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::Enter && e->type() != QEvent::Leave)
        return SettingDialogVC::eventFilter(watched, e);
    const QVariant key = watched->property(kAreaKey);
    if (!key.isValid())
        return SettingDialogVC::eventFilter(watched, e);
    // A refused event never reaches the box: it keeps the look it has.
    return !spinBoxFollowsPointer(model().get(), key.toString().toStdString());
}

void IntervalTimerVC::mousePressEvent(QMouseEvent* e)
{
    QWidget* focused = focusWidget();
    for (SpinBoxView* b : {shots_, hours_, minutes_, seconds_})
        if (&b->field() == focused)
            b->endEntry();
    if (focused)
        focused->clearFocus();
    e->accept();
}

void IntervalTimerVC::saveOnDisappear()
{
    if (!savePending_)
        return;
    savePending_ = false;
    saveToRestore(app_);
}

std::unique_ptr<QWidget> makeIntervalTimerDialog(
    const std::string& nibName, solvane::settingpane::DialogContext context, solvane::utilities::AppState& app)
{
    return solvane::settingpane::makeSettingDialog<IntervalTimerVC>(nibName, std::move(context), app);
}

} // namespace interval
