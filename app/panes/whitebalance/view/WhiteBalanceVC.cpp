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
{
}

NSButton_Hover* WhiteBalanceVC::addRadio(QLayout& layout, QWidget& parent)
{
    auto* b = new NSButton_Hover(&parent);
    b->behaviour().isCheckBox_RadioButton = true;
    b->setImagePosition(platform::ui::Button::ImagePosition::imageLeft);
    b->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Never narrower than its title and radio image.
    b->setSizePolicy(QSizePolicy::Minimum, b->sizePolicy().verticalPolicy());
    layout.addWidget(b);
    return b;
}

bridge::RangeMember WhiteBalanceVC::rangeField(std::int32_t s)
{
    return s == setting::WBTuneColorTempEx ? bridge::fields::wBColorTemp : bridge::fields::wBColorAdjust;
}

void WhiteBalanceVC::addRange(Range& r, QWidget& parent, QVBoxLayout& layout, std::int32_t s, bool backToFront)
{
    r.view = &parent;
    r.title = shutteraperture::dialogLabel(parent, scale(), 13);
    layout.addWidget(r.title, 0, Qt::AlignLeft);
    r.display = shutteraperture::addRangeDisplay(parent, layout, scale(), timers_);
    settingpane::RangeStepperView& stepper = *r.display.stepper;
    stepper.slider().isWhiteBalanceTickMark = true;
    // The bars go crosswise: the temperature slider takes the colour bar, the fine tune the temperature bar.
    if (s == setting::WBTuneColorTempEx) {
        stepper.setKeysStepOnce();
        stepper.slider().barColor = isView150() ? Palette::Color_Slider_150() : Palette::Color_Slider();
    } else {
        stepper.slider().barColor = isView150() ? Palette::ColorTemp_Slider_150() : Palette::ColorTemp_Slider();
    }
    stepper.setArrowAction([this, s](CameraIndex i) {
        const auto m = model();
        if (m)
            writeStep(s, i, static_cast<std::int32_t>((rangeField(s)(*m)).currValue));
    });
    stepper.setSliderMoved([this, &r, s, backToFront](CameraIndex i) {
        const auto m = model();
        if (!m)
            return;
        bridge::HvTROVRange& record = rangeField(s)(m->edit());
        // A value past the range's top (or not a number): the slider does nothing.
        if (!(record.currValue <= record.rangeUpper))
            return;
        const double next = stepValue(record, i.value);
        if (record.currValue != next)
            registerStepUndo(static_cast<std::int32_t>(record.currValue), &whiteBalanceRow(s));
        record.currValue = next;
        showRange(r, record,
            s == setting::WBTuneColorTempEx ? colourTemperatureTexts(record) : greenMagentaTexts(record), backToFront);
    });
    stepper.setSliderCommit([this, s](CameraIndex i) {
        // A move the slider did not take (a value past the top) has nothing to write.
        const auto m = model();
        if (m && rangeField(s)(*m).currValue <= rangeField(s)(*m).rangeUpper)
            writeStep(s, i, std::nullopt, camera::WriteMode::apply);
    });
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
    addRange(temperature_, *kelvinView_, *kelvinLayout, setting::WBTuneColorTempEx, false);
    contentLayout().addWidget(kelvinView_);
    // The fine tune is shown in every mode; the camera's range decides whether
    // it can be used. Magenta on the left, green on the right.
    QVBoxLayout* colorLayout = nullptr;
    QWidget* colorView = column(box(), colorLayout, px(6));
    addRange(greenMagenta_, *colorView, *colorLayout, setting::WBTuneColorAdjust, true);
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

void WhiteBalanceVC::showRange(Range& r, const bridge::HvTROVRange& record, const RangeTexts& t, bool backToFront)
{
    r.display.value->setText(t.value);
    r.display.minimum->setText(t.minimum);
    r.display.maximum->setText(t.maximum);
    // Without the setting the arrows are disabled with the looks they had.
    if (record.ulSteps < 1)
        r.display.stepper->showEmptyKeepingArrowLooks(0);
    else
        r.display.stepper->showList(rangeList(record, backToFront), currentStep(record));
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
    // An unreadable automatic type (negative) keeps what the boxes showed.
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
    for (Range* r : {&temperature_, &greenMagenta_})
        r->display.stepper->arrowButtonPressedSetting(isView150());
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
    showRange(temperature_, m->colour().wBColorTemp, colourTemperatureTexts(m->colour().wBColorTemp), false);
    showRange(greenMagenta_, m->colour().wBColorAdjust, greenMagentaTexts(m->colour().wBColorAdjust), true);
    const PresetComment c = presetComment(*m);
    commentView_->setVisible(c.shown);
    comment_->setText(c.text);
    adjustSize();
}

void WhiteBalanceVC::writeStep(std::int32_t s, CameraIndex step, std::optional<std::int32_t> undoValue, camera::WriteMode mode)
{
    const auto m = model();
    if (!m)
        return;
    const double value = stepValue(rangeField(s)(*m), step.value);
    const settingpane::FrameParameters& row = whiteBalanceRow(s);
    // The camera takes the value itself, so undo restores the value before
    // (not a step); no notification follows.
    settingpane::WriteChoice how {.mode = camera::WriteMode::apply, .row = &row, .postsUpdate = false};
    const bool behind = onWay_[s]++ > 0;
    auto back = readBack_;
    how.readAfter = [back, s](camera::CameraWriter&, const std::vector<camera::ReadValue>& values)
        -> std::function<void(bridge::DeviceDetails&)> {
        const std::lock_guard lock(back->mutex);
        if (!values.empty() && values.front().range)
            back->value[s] = values.front().range->currValue;
        else
            back->value.erase(s);
        return {};
    };
    // The arrows' entry is registered in the write's turn: behind another
    // write of the same control it holds what that one read back, so two
    // quick clicks leave a step each.
    if (mode == camera::WriteMode::userChange && undoValue)
        how.write = [back, s, before = *undoValue, behind, camera = context().camera,
                        note = std::string(row.undoNotification), value](camera::CameraWriter& c) {
            double previous = before;
            {
                const std::lock_guard lock(back->mutex);
                if (const auto it = back->value.find(s); behind && it != back->value.end())
                    previous = it->second;
            }
            camera->registerUndo(s, static_cast<std::int32_t>(previous), note);
            return c.setRangeCapability(s, value);
        };
    // The fine tune's pause says so when its answer is back on the main thread.
    const bool says = s == setting::WBTuneColorAdjust && mode == camera::WriteMode::apply;
    how.afterRead = [this, s, says] {
        if (--onWay_[s] == 0)
            onWay_.erase(s);
        if (says)
            applog::print(" main called  -------->");
        refreshControls();
    };
    writeValue(std::lround(value), std::move(how));
}

std::unique_ptr<settingpane::SettingDialogVC> makeWhiteBalanceDialog(
    const settingpane::FrameParameters&, const std::string& nibName, settingpane::DialogContext context)
{
    return settingpane::makeSettingDialog<WhiteBalanceVC>(nibName, std::move(context));
}

} // namespace solvane::whitebalance
