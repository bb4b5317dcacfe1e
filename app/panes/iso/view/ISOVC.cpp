#include "app/panes/iso/view/ISOVC.h"

#include "app/model/AppSettings.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/panes/settingpane/RadioRowList.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ColorQt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GeometryQt.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <string_view>
#include <QVBoxLayout>

namespace solvane::iso {

namespace {

namespace setting = bridge::setting;
constexpr double kDimmed = 0.5;
constexpr double kLockedAlpha = settingpane::kDisabledArrowAlpha;
constexpr double kLongValuePoints = 20; // at 150 %, for a text of more than six characters
// The body's insets in its scroll view, and the dialog's own border, at both sizes.
constexpr int kInsetTop = 20;
constexpr int kInsetSide = 10;
constexpr double kOwnBorder = 4.0;
constexpr std::array kGroups {IsoGroup::first, IsoGroup::second, IsoGroup::flash, IsoGroup::lower};

// The line a slider's pause leaves before it writes; the lower limit's leaves none.
std::string_view sliderCommitLine(std::int32_t s)
{
    switch (s) {
    case setting::Sensitivity:
        return "iso slideraction called in timer --------------->";
    case setting::ISOAutoHiLimit:
        return "iSOUpperSensitivity slideraction called in timer --------------->";
    case setting::FlashISOAutoHighLimit:
        return "iSO Flash UpperSensitivity slideraction called in timer --------------->";
    default:
        return {};
    }
}

void showEnabled(QWidget& w, bool on, double offAlpha)
{
    w.setEnabled(on);
    platform::ui::setOpacity(w, on ? 1.0 : offAlpha);
}

} // namespace

ISOVC::ISOVC(
    const std::string& nibName, settingpane::DialogContext context, settingpane::TimerSource& timers, QWidget* parent)
    : SettingDialogVC(isoDialog(), nibName, std::move(context), parent)
    , timers_(timers)
    , autoDebounce_(timers)
{
}

bool ISOVC::movie() const { return context().movieMode(); }

bool ISOVC::canSet(std::int32_t s) const { return context().canSet(context().mapCapValue(s)); }

void ISOVC::addGroup(IsoGroup g, QWidget* titleRowExtra, QVBoxLayout* into)
{
    Group& group = groupAt(g);
    group.view = new QWidget(into ? into->parentWidget() : body_);
    auto* column = new QVBoxLayout(group.view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(6));
    if (g != IsoGroup::first) {
        group.title = shutteraperture::dialogLabel(*group.view, scale(), 13);
        column->addWidget(group.title, 0, Qt::AlignLeft);
    }
    if (titleRowExtra) {
        titleRowExtra->setParent(group.view);
        column->addWidget(titleRowExtra, 0, Qt::AlignLeft);
    }
    group.range = shutteraperture::addRangeDisplay(*group.view, *column, scale(), timers_);
    settingpane::RangeStepperView& stepper = *group.range.stepper;
    stepper.setArrowAction([this, g](CameraIndex i) { writeSetting(groupSetting(g, movie()), i.value); });
    // The lower limit's arrows go by speed (left: one entry down) while its knob runs back to front.
    if (g == IsoGroup::lower)
        stepper.setArrowsStepTheList();
    // A limit's step past its last entry writes nothing, yet leaves its undo
    // entry and reads the group back, as a choice with nothing to go to does;
    // a step down below its first entry lands on that entry.
    if (g == IsoGroup::flash || g == IsoGroup::lower) {
        stepper.setArrowPastTheEnd([this, g] { writeNothing(groupSetting(g, movie())); });
        stepper.setArrowsBelowTheStartTakeTheFirst();
    }
    stepper.setSliderMoved([this, g](CameraIndex i) { sliderMoved(g, i); });
    stepper.setSliderCommit([w = writes(), g](CameraIndex i) {
        const auto m = w.model();
        const bool mv = w.context().movieMode();
        // A camera gone, or a list a read-back emptied meanwhile: nothing to write.
        if (!m || groupView(*m, g, mv, [](std::int32_t) { return true; }).list.count() == 0)
            return;
        const std::int32_t s = groupSetting(g, mv);
        if (const std::string_view line = sliderCommitLine(s); !line.empty())
            applog::toSystemLog(line);
        writeSetting(w, s, i.value, camera::WriteMode::apply);
    });
    // A group given a height of its own keeps what it holds at its top.
    column->addStretch(1);
    (into ? into : bodyLayout_)->addWidget(group.view);
}

NSButton_Hover* ISOVC::addCheckBox(QLayout& layout, QWidget& parent, std::function<void()> action)
{
    auto* b = new NSButton_Hover(&parent);
    b->behaviour().isCheckBox_RadioButton = true;
    b->setImagePosition(platform::ui::Button::ImagePosition::imageLeft);
    b->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b->setAction([action = std::move(action)](platform::ui::Button&) { action(); });
    // At its own width: a click on the empty space beside it is not a click on it.
    layout.addWidget(b);
    layout.setAlignment(b, Qt::AlignLeft | Qt::AlignVCenter);
    return b;
}

void ISOVC::viewSetUp()
{
    border_ = new platform::ui::View(this);
    border_->addBorder(kOwnBorder, Palette::colorC8());
    border_->setAttribute(Qt::WA_TransparentForMouseEvents);

    body_ = new QWidget;
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(kInsetSide, kInsetTop, kInsetSide, kInsetTop);
    bodyLayout_->setSpacing(px(10));
    scrollView_ = settingpane::darkScrollView(box(), body_);
    scrollView_->setObjectName("scrollView");
    contentLayout().addWidget(scrollView_);

    movieTitle_ = shutteraperture::dialogLabel(*body_, scale(), 13);
    bodyLayout_->addWidget(movieTitle_, 0, Qt::AlignLeft);
    firstBlock_ = new QWidget(body_);
    firstBlock_->setObjectName("iOSCustomView_One");
    auto* first = new QVBoxLayout(firstBlock_);
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(px(10));
    addGroup(IsoGroup::first, nullptr, first);
    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(px(4));
    checkBox_ = addCheckBox(*boxes, *firstBlock_, [this] { iSOAutoSensitivityAction(); });
    movieCheckBox_ = addCheckBox(*boxes, *firstBlock_, [this] { iSOAutoSensitivityAction(); });
    first->addLayout(boxes);
    // The block's height is the mode's: what it holds stands at its top.
    first->addStretch(1);
    bodyLayout_->addWidget(firstBlock_);
    addGroup(IsoGroup::second);

    auto* noFlashRow = new QWidget(body_);
    auto* noFlashLayout = new QHBoxLayout(noFlashRow);
    noFlashLayout->setContentsMargins(0, 0, 0, 0);
    noFlash_ = addCheckBox(*noFlashLayout, *noFlashRow, [this] {
        noFlash_->setOn(!noFlash_->isOn());
        noFlashAction();
    });
    addGroup(IsoGroup::flash, noFlashRow);

    auto* radios = new QWidget(body_);
    auto* radioLayout = new QHBoxLayout(radios);
    radioLayout->setContentsMargins(0, 0, 0, 0);
    radioLayout->setSpacing(px(16));
    lowerAuto_ = addCheckBox(*radioLayout, *radios, [this] { lowerLimitAutoAction(); });
    lowerManual_ = addCheckBox(*radioLayout, *radios, [this] { lowerLimitManualAction(); });
    radioLayout->addStretch(1);
    addGroup(IsoGroup::lower, radios);
    // A body shorter than the dialog keeps its spacing; the room left stays below it.
    bodyLayout_->addStretch(1);
}

void ISOVC::resizeEvent(QResizeEvent* e)
{
    SettingDialogVC::resizeEvent(e);
    border_->setGeometry(rect());
    border_->raise();
}

void ISOVC::showEvent(QShowEvent* e)
{
    SettingDialogVC::showEvent(e);
    // Polished for showing, the body can come out taller than it was built.
    fitToHeight();
}

bool ISOVC::event(QEvent* e)
{
    // The room its window has on the screen: a shorter one scrolls the body.
    if (e->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == platform::ui::kRoomHeight && chrome_)
        fitToHeight();
    return SettingDialogVC::event(e);
}

void ISOVC::fitToHeight()
{
    bodyLayout_->activate();
    const QSize content = body_->sizeHint();
    if (!chrome_) {
        // What the title and the frame take of the dialog's height, measured
        // once before the scroll view is first fitted: they do not change.
        const QSize own = scrollView_->sizeHint().expandedTo(scrollView_->minimumSize()).boundedTo(
            scrollView_->maximumSize());
        chrome_ = sizeHint().height() - own.height();
    }
    // The mode's height where the screen has room for it, else the room.
    const QVariant screenRoom = property(platform::ui::kRoomHeight);
    const int height = screenRoom.isValid() ? std::min(height_, screenRoom.toInt()) : height_;
    const int room = height - *chrome_;
    const bool scrolls = !scrollView_->disableScroll || (height < height_ && content.height() > room);
    scrollView_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int bar = scrolls ? scrollView_->verticalScrollBar()->sizeHint().width() : 0;
    // Where the body does not scroll, a dialog too low for it grows to show it whole.
    scrollView_->setFixedSize(content.width() + bar, scrolls ? room : std::max(room, content.height()));
    adjustSize();
    // The size hint lags behind the scroll view until the layout runs again.
    resize(width(), *chrome_ + scrollView_->height());
}

void ISOVC::scrollToTop() { scrollView_->verticalScrollBar()->setValue(0); }

void ISOVC::setupOperations()
{
    const platform::ui::Color ink = Palette::textColor194();
    checkBox_->setText("   " + context().text("IDS_ISOVC_AUTO_TITLE"), ink, 13);
    movieCheckBox_->setText("   " + context().text("IDS_ISOVC_VIDEO_AUTOMATIC_SENSITIVITYCONTROL_MMODE"), ink, 13);
    // The close button's clear and grey.
    noFlash_->setHoverColors(closeButton().behaviour().originalBackgroundColor,
                             closeButton().behaviour().hoverBackgroundColor);
    noFlash_->setText("   " + context().text("IDS_ISOVC_NOFLASHSETTING"), ink, 13);
    lowerAuto_->setText("    " + context().text("IDS_ISOVC_AUTO"), Palette::buttonTextNormalColor(), 13);
    lowerManual_->setText("    " + context().text("IDS_ISOVC_MANUAL"), Palette::buttonTextNormalColor(), 13);
    for (IsoGroup g : kGroups)
        groupAt(g).range.stepper->arrowButtonHoverSetting(isView150());
    refreshControls();
    scrollToTop();
}

void ISOVC::refreshControls() { redraw(false); }

void ISOVC::refreshAfterCheck() { redraw(true); }

void ISOVC::redraw(bool closesWhenNotSettable)
{
    setIsoValueLabelText();
    setISOAutoCheckBox();
    // Without a camera nothing is asked and the window stays.
    if (closesWhenNotSettable && model() && !canSet(setting::Sensitivity))
        closeWindow();
    setTitles();
    for (IsoGroup g : kGroups)
        groupAt(g).range.stepper->arrowButtonPressedSetting(isView150());
    // The titles just set can change the body's height.
    fitToHeight();
}

void ISOVC::setTitles()
{
    const bool m = movie();
    setLocatization();
    titleLabel().setText(context().text(m ? "IDS_ISOVC_VIDEO_TITLE" : "IDS_ISOVC_STILL_TITLE"));
    movieTitle_->setText(context().text("IDS_ISOVC_CONTROL_UPPERSENSITIVITY"));
    groupAt(IsoGroup::second)
        .title->setText(context().text(m ? "IDS_ISOVC_VIDEO_ISOSENSITIVITY_MMODE" : "IDS_ISOVC_CONTROL_UPPERSENSITIVITY"));
    groupAt(IsoGroup::flash).title->setText(context().text("IDS_ISOVC_CONTROL_UPPERLIMITSENSITIVITY"));
    groupAt(IsoGroup::lower).title->setText(context().text("IDS_ISOVC_LOWSPEEDSETTING"));
}

void ISOVC::setIsoValueLabelText()
{
    const auto m = model();
    if (!m)
        return;
    const bool mv = movie();
    const auto settable = [this](std::int32_t s) { return canSet(s); };
    for (IsoGroup g : kGroups) {
        const GroupView v = groupView(*m, g, mv, settable);
        // An empty list gives its "-" and nothing else: the check boxes keep
        // their state and the lower limit its manual value.
        if (v.list.count() != 0 && g == IsoGroup::first) {
            // Each box asks for itself.
            showEnabled(*checkBox_, canSet(setting::IsoControl), kDimmed);
            showEnabled(*movieCheckBox_, canSet(setting::IsoControl), kDimmed);
        }
        if (v.list.count() != 0 && g == IsoGroup::lower)
            rememberManualLowerLimit(m->edit());
        Group& group = groupAt(g);
        // Once smaller, a value keeps its font until the dialog is built again.
        if (v.texts.value.size() > kLongValueText && isView150())
            group.range.value->setPointSize(kLongValuePoints, false);
        group.range.value->setText(v.texts.value);
        group.range.minimum->setText(v.texts.minimum);
        group.range.maximum->setText(v.texts.maximum);
        settingpane::RangeStepperView& stepper = *group.range.stepper;
        if (v.list.count() == 0) {
            stepper.showEmptyKeepingArrowLooks(0);
            continue;
        }
        stepper.showList(v.list, v.current);
        if (v.locked) {
            for (settingpane::StepperArrow a : settingpane::kStepperArrows)
                showEnabled(stepper.arrow(a), false, kLockedAlpha);
            showEnabled(stepper.slider(), false, kLockedAlpha);
        } else {
            platform::ui::setOpacity(stepper.slider(), 1.0);
        }
    }
}

void ISOVC::setISOAutoCheckBox()
{
    const bool autoSettable = canSet(setting::IsoControl);
    showEnabled(*checkBox_, autoSettable, kDimmed);
    showEnabled(*movieCheckBox_, autoSettable, kDimmed);
    const auto m = model();
    const bool on = m && autoIsoOn(*m);
    checkBox_->setImage(settingpane::sizedImage(on ? "check_on_en" : "check_off", isView150()));
    movieCheckBox_->setOn(on);
    movieCheckBox_->setImage(checkBox_->image());

    if (m) {
        showEnabled(*noFlash_,
            canSet(setting::FlashISOAutoHighLimit) || m->exposure().isISOFlashUpperSensitivityNoFlashFound, kDimmed);
    }
    const bool noFlash = m && noFlashIsCurrent(*m);
    noFlash_->setOn(noFlash);
    noFlash_->setImage(settingpane::sizedImage(noFlash ? "check_on_en" : "check_off", isView150()));
    if (m) {
        // The lower limit's choice is a pair of radio buttons.
        const bool automatic = lowerAutoIsCurrent(*m);
        lowerAuto_->setOn(automatic);
        lowerManual_->setOn(!automatic);
        lowerAuto_->setImage(settingpane::radioImage(automatic));
        lowerManual_->setImage(settingpane::radioImage(!automatic));
    } else {
        lowerAuto_->setOn(false);
        lowerManual_->setOn(false);
    }
    const bool lowerSettable = canSet(setting::ISOAutoShutterTime);
    showEnabled(*lowerAuto_, lowerSettable, kDimmed);
    showEnabled(*lowerManual_, lowerSettable, kDimmed);

    if (!m) {
        fitToHeight();
        return;
    }
    const Arrangement a = arrangement(movie(), on);
    checkBox_->setVisible(a.stillCheckBox);
    movieCheckBox_->setVisible(a.movieCheckBox);
    movieTitle_->setVisible(a.movieTitle);
    groupAt(IsoGroup::second).view->setVisible(a.secondGroup);
    groupAt(IsoGroup::flash).view->setVisible(a.flashGroup);
    groupAt(IsoGroup::lower).view->setVisible(a.lowerGroup);
    const BlockHeights blocks = blockHeights(movie(), isView150());
    firstBlock_->setFixedHeight(blocks.firstBlock);
    groupAt(IsoGroup::second).view->setFixedHeight(blocks.secondGroup);
    // Never lower than its text: at 150 % the line's font needs more than its height.
    movieTitle_->setMinimumHeight(blocks.movieTitle);
    scrollView_->disableScroll = movie() || !on;
    height_ = dialogHeight(movie(), on, isView150());
    fitToHeight();
}

void ISOVC::writeSetting(std::int32_t s, std::int64_t value, camera::WriteMode mode)
{
    writeSetting(writes(), s, value, mode);
}

void ISOVC::writeSetting(const settingpane::DialogWrites& w, std::int32_t s, std::int64_t value, camera::WriteMode mode)
{
    w(value, {.mode = mode, .row = &isoSettingRow(s)});
}

void ISOVC::writeChoice(std::int32_t s, const LimitChoice& c)
{
    const auto m = model();
    if (!m)
        return;
    if (c.previousIndex) {
        auto& d = m->edit();
        if (s == setting::FlashISOAutoHighLimit)
            d.exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = *c.previousIndex;
        else
            d.exposure().iSOLowSpeedShutterLimitPreviousIndex = *c.previousIndex;
    }
    if (c.write) {
        writeSetting(s, c.write->value);
        return;
    }
    // Nothing to go back to in an empty list: the choice still leaves its
    // undo entry and asks the camera what it holds now.
    writeNothing(s);
}

void ISOVC::writeNothing(std::int32_t s)
{
    const auto m = model();
    if (!m)
        return;
    const bridge::DeviceDetails& d = *m;
    writeValue(currentField(s)(d), {.row = &isoSettingRow(s), .write = [](camera::CameraWriter&) { return false; }});
}

void ISOVC::sliderMoved(IsoGroup g, CameraIndex i)
{
    const auto m = model();
    if (!m)
        return;
    const std::int32_t s = groupSetting(g, movie());
    auto& index = currentField(s)(m->edit());
    registerStepUndo(index, &isoSettingRow(s));
    index = i.value;
    setIsoValueLabelText();
}

void ISOVC::iSOAutoSensitivityAction()
{
    scrollToTop();
    const auto m = model();
    if (!m)
        return;
    auto& d = m->edit();
    // Each click is undone on its own; the pause's one write adds no entry.
    registerStepUndo(d.exposure().iSOAutoValue, &isoSettingRow(setting::IsoControl));
    d.exposure().iSOAutoValue = autoIsoOn(d) ? 0 : 1;
    setISOAutoCheckBox();
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    autoDebounce_.changed([w = writes()] {
        applog::print("isoAutotimerAction Timer called");
        if (const auto now = w.model())
            writeSetting(w, setting::IsoControl, autoIsoOn(*now) ? 1 : 0, camera::WriteMode::apply);
    });
}

void ISOVC::noFlashAction()
{
    if (const auto m = model())
        if (const auto c = noFlashChoice(*m, noFlash_->isOn()))
            writeChoice(setting::FlashISOAutoHighLimit, *c);
}

void ISOVC::lowerLimitAutoAction()
{
    if (const auto m = model())
        if (const auto c = lowerLimitChoice(*m, true))
            writeChoice(setting::ISOAutoShutterTime, *c);
}

void ISOVC::lowerLimitManualAction()
{
    if (const auto m = model())
        if (const auto c = lowerLimitChoice(*m, false))
            writeChoice(setting::ISOAutoShutterTime, *c);
}

std::unique_ptr<QWidget> makeIsoDialog(const std::string& nibName, settingpane::DialogContext context)
{
    return settingpane::makeSettingDialog<ISOVC>(nibName, std::move(context));
}

} // namespace solvane::iso
