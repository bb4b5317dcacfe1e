#include "app/panes/whitebalance/view/WhiteBalanceVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"

#include "app/model/SettingNumbers.h"
#include "app/panes/settingpane/RadioRowList.h"
#include "app/shared/AppLog.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/Controls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <mutex>

namespace solvane::whitebalance {

namespace {

namespace setting = bridge::setting;
using settingpane::StepperArrow;
constexpr int kColumns = 4;

settingpane::ListGridLook whiteBalanceLook()
{
    settingpane::ListGridLook look;
    look.columns = kColumns;
    look.face = [](std::string_view mode, bool view150) {
        const ModeLook m = modeLook(mode);
        if (m.image.empty())
            return settingpane::ListCellFace {};
        return settingpane::ListCellFace {settingpane::sizedImage(m.image, view150),
            settingpane::sizedImage(m.selectedImage, view150), settingpane::sizedImage(m.hoverImage, view150)};
    };
    look.nameKey = [](std::string_view mode) { return modeLook(mode).nameKey; };
    look.unknown = settingpane::ListGridLook::Unknown::hidden;
    look.unreadableSelectsFirst = true;
    return look;
}

QWidget* column(QWidget& parent, QVBoxLayout*& layout, int spacing)
{
    auto* w = new QWidget(&parent);
    layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return w;
}

} // namespace

WhiteBalanceVC::WhiteBalanceVC(
    const std::string& nibName, settingpane::DialogContext context, settingpane::TimerSource& timers, QWidget* parent)
    : ListGridDialogVC(whiteBalanceDialog(), whiteBalanceLook(), nibName, std::move(context), parent)
    , timers_(timers)
    , widths_(scale())
    , temperatureWait_(timers)
    , greenMagentaWait_(timers)
{
}

settingpane::Debounce& WhiteBalanceVC::waitOf(const FineControl& c)
{
    return c.setting == kGreenMagenta.setting ? greenMagentaWait_ : temperatureWait_;
}

NSButton_Hover* WhiteBalanceVC::addRadio(QLayout& layout, QWidget& parent)
{
    auto* b = new NSButton_Hover(&parent);
    b->behaviour().isCheckBox_RadioButton = true;
    b->setImagePosition(platform::ui::Button::ImagePosition::imageLeft);
    b->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Never narrower than its title and radio image; off until a read says otherwise.
    b->setSizePolicy(QSizePolicy::Minimum, b->sizePolicy().verticalPolicy());
    b->setImage(settingpane::radioImage(false));
    layout.addWidget(b);
    return b;
}

bridge::RangeMember WhiteBalanceVC::rangeField(std::int32_t s)
{
    return s == setting::WBTuneColorTempEx ? bridge::fields::wBColorTemp : bridge::fields::wBColorAdjust;
}

void WhiteBalanceVC::addRange(Range& r, QWidget& parent, QVBoxLayout& layout, const FineControl& c)
{
    r.view = &parent;
    r.title = shutteraperture::dialogLabel(parent, scale(), 13);
    layout.addWidget(r.title, 0, Qt::AlignLeft);
    r.display = shutteraperture::addRangeDisplay(parent, layout, scale(), timers_);
    // The stepper lays out the arrows and the slider; the pane drives them by
    // the camera's value, so it takes their actions over.
    settingpane::RangeStepperView& stepper = *r.display.stepper;
    CustomSlider& slider = stepper.slider();
    slider.isWhiteBalanceTickMark = true;
    slider.takesKeys = true;
    // The bars go crosswise: the temperature slider takes the colour bar, the fine tune the temperature bar.
    if (c.setting == setting::WBTuneColorTempEx) {
        slider.barColor = isView150() ? Palette::Color_Slider_150() : Palette::Color_Slider();
        slider.setAction([this](platform::ui::Slider&) { colorTempSliderChangeValue(); });
    } else {
        slider.barColor = isView150() ? Palette::ColorTemp_Slider_150() : Palette::ColorTemp_Slider();
        slider.setAction([this](platform::ui::Slider&) { colorGMSliderChangeValue(); });
    }
    for (StepperArrow a : settingpane::kStepperArrows)
        stepper.arrow(a).setAction([this, &c, a](platform::ui::Button&) { arrowAction(c, a); });
}

void WhiteBalanceVC::arrowAction(const FineControl& c, StepperArrow a)
{
    const auto m = model();
    if (!m)
        return;
    const bridge::HvTROVRange& r = rangeField(c.setting)(*m);
    if (arrowStates(c, r).enabled(a))
        writeFineValue(c, arrowValue(c, r, a), true);
}

void WhiteBalanceVC::colorTempSliderChangeValue()
{
    CustomSlider& slider = temperature_.display.stepper->slider();
    const bool key = slider.isKeyChange();
    const auto m = model();
    if (!m)
        return;
    const bridge::HvTROVRange& r = m->colour().wBColorTemp;
    // A key goes 10 K from the model's value, whatever step the slider took.
    if (key)
        slider.setValue(colourTemperatureKeyValue(r, slider.value()));
    if (!(r.rangeUpper >= r.currValue))
        return;
    keepSliderMove(kColourTemperature, *m, slider.value(), slider.value());
    life().onMain([this] { showRange(kColourTemperature); });
}

void WhiteBalanceVC::colorGMSliderChangeValue()
{
    CustomSlider& slider = greenMagenta_.display.stepper->slider();
    const auto m = model();
    if (!m)
        return;
    const bridge::HvTROVRange& r = m->colour().wBColorAdjust;
    if (!(r.currValue <= r.rangeUpper))
        return;
    const double underKnob = valueAtPosition(kGreenMagenta, r, slider.value());
    slider.setValue(underKnob);
    // Without a bridge there is no value for the index.
    const double value = context().mapCapValue(kGreenMagenta.setting) < 0 ? 0 : greenMagentaValue(r, underKnob);
    keepSliderMove(kGreenMagenta, *m, underKnob, value);
    showRange(kGreenMagenta);
}

void WhiteBalanceVC::keepSliderMove(const FineControl& c, bridge::DeviceDetails& m, double underKnob, double value)
{
    bridge::HvTROVRange& r = rangeField(c.setting)(m.edit());
    if (r.currValue != underKnob)
        registerValueUndo(r.currValue, &whiteBalanceRow(c.setting));
    r.currValue = value;
    // The knob's position (its own inverse over a back-to-front range).
    const double position = valueAtPosition(c, r, underKnob);
    waitOf(c).changed([w = writes(), alive = life().watch(), pane = this, back = readBack_, &c, position] {
        sliderPaused(w, alive() ? pane : nullptr, back, c, position);
    });
}

void WhiteBalanceVC::sliderPaused(const settingpane::DialogWrites& w, WhiteBalanceVC* pane,
    const std::shared_ptr<ReadBack>& back, const FineControl& c, double position)
{
    const auto m = w.model();
    if (!m)
        return;
    // The slider's integer value, the fraction of a drag dropped.
    const std::int32_t at = wholeTowardZero(pane ? pane->range(c).display.stepper->slider().value() : position);
    writeFineValue(w, pane, back, c, wholeTowardZero(valueAtPosition(c, rangeField(c.setting)(*m), at)), false);
}

void WhiteBalanceVC::viewSetUp()
{
    ListGridDialogVC::viewSetUp();
    const int gap = px(4);
    QVBoxLayout* autoLayout = nullptr;
    autoView_ = column(box(), autoLayout, gap);
    for (std::size_t i = 0; i < kAutoChoices.size(); ++i) {
        autoRadios_[i] = addRadio(*autoLayout, *autoView_);
        autoRadios_[i]->setAction([this, i](platform::ui::Button&) {
            writeValue(kAutoChoices[i].value, {.row = &whiteBalanceRow(setting::WBAutoType), .postsUpdate = false});
        });
    }
    contentLayout().addWidget(autoView_);
    QVBoxLayout* lampLayout = nullptr;
    fluorescentView_ = column(box(), lampLayout, gap);
    for (std::size_t i = 0; i < kFluorescentChoices; ++i) {
        lampRadios_[i] = addRadio(*lampLayout, *fluorescentView_);
        lampRadios_[i]->setAction([this, i](platform::ui::Button&) {
            writeValue(static_cast<std::int64_t>(i),
                {.row = &whiteBalanceRow(setting::WBFluorescentType), .postsUpdate = false});
        });
    }
    contentLayout().addWidget(fluorescentView_);
    QVBoxLayout* kelvinLayout = nullptr;
    kelvinView_ = column(box(), kelvinLayout, px(6));
    addRange(temperature_, *kelvinView_, *kelvinLayout, kColourTemperature);
    contentLayout().addWidget(kelvinView_);
    // The fine tune is shown in every mode; the camera's range decides whether
    // it can be used. Magenta on the left, green on the right.
    QVBoxLayout* colorLayout = nullptr;
    QWidget* colorView = column(box(), colorLayout, px(6));
    addRange(greenMagenta_, *colorView, *colorLayout, kGreenMagenta);
    contentLayout().addWidget(colorView);
    QVBoxLayout* commentLayout = nullptr;
    commentView_ = column(box(), commentLayout, gap);
    commentTitle_ = shutteraperture::dialogLabel(*commentView_, scale(), 13);
    comment_ = shutteraperture::dialogLabel(*commentView_, scale(), 12);
    comment_->setWordWrap(true);
    commentLayout->addWidget(commentTitle_);
    commentLayout->addWidget(comment_);
    contentLayout().addWidget(commentView_);
    // The knob's marker only for a pane opened on the colour temperature; the
    // grid turns it on again whenever that mode is selected.
    const auto m = model();
    if (!(m && selectedMode(*m) == "Color Temperature"))
        showKelvinMarker(false);
}

std::string WhiteBalanceVC::selectedMode(const bridge::DeviceDetails& d) const
{
    std::int32_t index = d.colour().wBSettingCurrentIndex;
    if (selected())
        index = selected()->value;
    return bridge::DeviceDetails::titleAt(d.colour().wBSettingsArray, index < 0 ? 0 : index);
}

void WhiteBalanceVC::showKelvinMarker(bool on)
{
    temperature_.display.stepper->slider().isKelvinDrawDownArrow = on;
    greenMagenta_.display.stepper->slider().isKelvinDrawDownArrow = on;
}

void WhiteBalanceVC::setupOperations()
{
    for (std::size_t i = 0; i < kAutoChoices.size(); ++i)
        autoRadios_[i]->setText("   " + context().text(kAutoChoices[i].titleKey), Palette::buttonTextNormalColor(), 13);
    temperature_.title->setText(context().text("IDS_WHITEBALANCEVC_COLOR_TEMPERATUURE"));
    greenMagenta_.title->setText(context().text("IDS_WHITEBALANCEVC_COLOR"));
    commentTitle_->setText(context().text("IDS_WHITEBALANCE_COMMENT"));
    for (Range* r : {&temperature_, &greenMagenta_})
        r->display.stepper->arrowButtonHoverSetting(isView150());
    ListGridDialogVC::setupOperations();
}

void WhiteBalanceVC::showRange(const FineControl& c)
{
    const auto m = model();
    if (!m)
        return;
    const bridge::HvTROVRange& record = rangeField(c.setting)(*m);
    const Range& r = range(c);
    const RangeTexts t
        = c.setting == setting::WBTuneColorTempEx ? colourTemperatureTexts(record) : greenMagentaTexts(record);
    r.display.value->setText(t.value);
    r.display.minimum->setText(t.minimum);
    r.display.maximum->setText(t.maximum);
    settingpane::RangeStepperView& stepper = *r.display.stepper;
    CustomSlider& slider = stepper.slider();
    const bool known = record.ulSteps >= 1;
    if (known) {
        if (c.tickPerStep)
            slider.setNumberOfTickMarks(record.ulSteps);
        slider.isDrawNOTickMark = true;
    }
    slider.setMinValue(known ? record.rangeLower : 0);
    slider.setMaxValue(known ? record.rangeUpper : 0);
    slider.setValue(known ? sliderPosition(c, record) : 0);
    slider.setEnabled(known);
    // Without a range the arrows are only disabled, keeping their looks.
    for (StepperArrow a : settingpane::kStepperArrows)
        stepper.arrow(a).setEnabled(known);
    if (!known)
        return;
    const settingpane::ArrowStates states = arrowStates(c, record);
    for (StepperArrow a :
        {StepperArrow::rightDouble, StepperArrow::leftDouble, StepperArrow::right, StepperArrow::left}) {
        NSButton_Hover& b = stepper.arrow(a);
        const bool on = states.enabled(a);
        b.setEnabled(on);
        platform::ui::setOpacity(b, on ? 1.0 : settingpane::kDisabledArrowAlpha);
        if (!on)
            b.setBackground(Palette::buttonNormalColor());
    }
}

void WhiteBalanceVC::arrowButtonPressedSetting()
{
    for (Range* r : {&temperature_, &greenMagenta_})
        r->display.stepper->arrowButtonPressedSetting(isView150());
}

void WhiteBalanceVC::showRadio(NSButton_Hover& b, bool on, bool lamp)
{
    b.setOn(on);
    b.setImage(settingpane::radioImage(on));
    // The choice columns have no margin of their own: a radio starts at the pane's.
    widths_.fitRadio(b.sizeHint().width(), box().layout()->contentsMargins().left(), lamp);
}

void WhiteBalanceVC::setConstraints(SubControls sub)
{
    const int width = int(std::ceil(widths_.width(sub)));
    setFixedWidth(width);
    const QMargins m = box().layout()->contentsMargins();
    for (Range* r : {&temperature_, &greenMagenta_})
        r->display.stepper->fitWidth(width - m.left() - m.right());
}

void WhiteBalanceVC::showChoices(const bridge::DeviceDetails& d, SubControls sub)
{
    // An unreadable automatic type (negative) keeps what the boxes showed
    // and the width the pane wanted.
    if (d.colour().wBAutoTypeCurrentIndex >= 0)
        for (std::size_t i : autoDrawOrder(d.colour().wBAutoTypeCurrentIndex))
            showRadio(*autoRadios_[i], kAutoChoices[i].value == d.colour().wBAutoTypeCurrentIndex, false);
    setConstraints(sub);
    const std::size_t lamps = d.colour().wBFluorescentArray ? d.colour().wBFluorescentArray->size() : 0;
    for (std::size_t i = 0; i < kFluorescentChoices; ++i) {
        NSButton_Hover& b = *lampRadios_[i];
        b.setVisible(i < lamps);
        if (i < lamps) {
            const std::string_view key = fluorescentTitleKey((*d.colour().wBFluorescentArray)[i]);
            b.setText(key.empty() ? std::string() : "   " + context().text(key), Palette::buttonTextNormalColor(), 13);
        }
    }
    // The pane has seven lamp radios: each entry past them is passed over with a line.
    for (std::size_t i = kFluorescentChoices; i < lamps; ++i)
        applog::print("Radio");
    // Unreadable: the lamp radios keep their states and the pane its width.
    if (d.colour().wBFluorescentTypeCurrentIndex < 0)
        return;
    // Hidden ones too: a list that shrank leaves the width it wanted.
    for (std::size_t i = 0; i < kFluorescentChoices; ++i)
        showRadio(*lampRadios_[i], std::int32_t(i) == d.colour().wBFluorescentTypeCurrentIndex, true);
    setConstraints(sub);
}

void WhiteBalanceVC::refreshControls()
{
    ListGridDialogVC::refreshControls();
    arrowButtonPressedSetting();
    titleLabel().setText(
        context().text(context().movieMode() ? "IDS_WHITEBALANCEVC_TITLE_VIDEO" : "IDS_WHITEBALANCEVC_TITLE"));
    const auto m = model();
    if (!m) {
        // Without a camera no mode is named.
        currentNameLabel().setText("");
        commentView_->hide();
        return;
    }
    // The mode shown selected: a click's until the camera's answer is read back.
    const std::string mode
        = selected() ? bridge::DeviceDetails::titleAt(m->colour().wBSettingsArray, selected()->value) : "";
    if (mode == "Color Temperature")
        showKelvinMarker(true);
    // Each cell names its mode (an unknown one as automatic).
    const bridge::TitleList names = m->colour().wBSettingsArray ? *m->colour().wBSettingsArray : bridge::TitleList {};
    for (std::size_t i = 0; i < grid().cellCount() && i < names.size(); ++i)
        grid().cellButton(i).setToolTip(QString::fromStdString(context().text(modeLook(names[i]).nameKey)));
    const SubControls sub = subControls(mode);
    autoView_->setVisible(sub == SubControls::automatic);
    fluorescentView_->setVisible(sub == SubControls::fluorescent);
    kelvinView_->setVisible(sub == SubControls::colourTemperature);
    showChoices(*m, sub);
    showRange(kColourTemperature);
    showRange(kGreenMagenta);
    const PresetComment c = presetComment(*m);
    commentView_->setVisible(c.shown);
    comment_->setText(c.text);
    adjustSize();
}

void WhiteBalanceVC::writeFineValue(const settingpane::DialogWrites& w, WhiteBalanceVC* pane,
    const std::shared_ptr<ReadBack>& back, const FineControl& c, std::int64_t value, bool withUndo)
{
    const std::int32_t s = c.setting;
    const double written = static_cast<std::int32_t>(value);
    const settingpane::FrameParameters& row = whiteBalanceRow(s);
    // The camera takes the value itself, so undo restores the value before
    // (not a step); no notification follows.
    settingpane::WriteChoice how {.mode = camera::WriteMode::apply, .row = &row, .postsUpdate = false};
    const bool behind = pane && pane->onWay_[s]++ > 0;
    how.readAfter = [back, s](camera::CameraWriter&, const std::vector<camera::ReadValue>& values)
        -> std::function<void(bridge::DeviceDetails&)> {
        const std::lock_guard lock(back->mutex);
        if (!values.empty() && values.front().range)
            back->value[s] = values.front().range->currValue;
        else
            back->value.erase(s);
        return {};
    };
    const auto m = w.model();
    // The arrows' entry is registered in the write's turn: behind another
    // write of the same control it holds what that one read back, as the
    // model would by then.
    if (withUndo)
        how.write = [back, s, before = m ? rangeField(s)(*m).currValue : 0.0, behind, camera = w.context().camera,
                        note = std::string(row.undoNotification), written](camera::CameraWriter& w) {
            double previous = before;
            {
                const std::lock_guard lock(back->mutex);
                if (const auto it = back->value.find(s); behind && it != back->value.end())
                    previous = it->second;
            }
            camera->registerUndo(s, previous, note);
            return camera::writeRangeValue(w, s, written);
        };
    else
        how.write = [s, written](camera::CameraWriter& w) { return camera::writeRangeValue(w, s, written); };
    // The fine tune's pause says so when its answer is back on the main
    // thread, also once the pane has gone.
    if (s == setting::WBTuneColorAdjust && !withUndo)
        how.handBack = [] { applog::print(" main called  -------->"); };
    // Runs only while the pane lives, and then it counted the write.
    how.afterRead = [pane, &c] {
        if (--pane->onWay_[c.setting] == 0)
            pane->onWay_.erase(c.setting);
        pane->showRange(c);
        pane->arrowButtonPressedSetting();
    };
    w(value, std::move(how));
}

std::unique_ptr<settingpane::SettingDialogVC> makeWhiteBalanceDialog(
    const settingpane::FrameParameters&, const std::string& nibName, settingpane::DialogContext context)
{
    return settingpane::makeSettingDialog<WhiteBalanceVC>(nibName, std::move(context));
}

} // namespace solvane::whitebalance
