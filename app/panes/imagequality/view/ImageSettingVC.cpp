#include "ImageSettingVC.h"
#include "DeviceDetails.h"

#include "SettingNumbers.h"
#include "Palette.h"
#include "RadioRowList.h"
#include "RangeDisplay.h"
#include "RangeStepper.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/Controls.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>

namespace imagequality {

namespace s = solvane::bridge::setting;
using solvane::settingpane::PopUpRowView;

namespace {

constexpr double kDimmed = 0.4;
constexpr const char* kSizeTitles[] = {"  L", "  M", "  S"};

double textWidth(const platform::ui::Label& l)
{
    return QFontMetrics(l.font()).horizontalAdvance(QString::fromStdString(l.text()));
}

} // namespace

ImageSettingVC::ImageSettingVC(const std::string& nibName, solvane::settingpane::DialogContext context,
    solvane::utilities::AppState& app, std::function<void()> saveRestore, QWidget* parent)
    : SettingDialogVC(imageSettingDialog(), nibName, std::move(context), parent)
    , app_(app)
    , saveRestore_(std::move(saveRestore))
{
}

PopUpRowView& ImageSettingVC::popUp(std::int32_t tag) const
{
    const auto sections = popUpSections();
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].tag == tag)
            return *popUps_[i];
    return *popUps_[0];
}

NSButton_Hover& ImageSettingVC::sizeButton(SizeKind kind, std::size_t i) const
{
    return *sizes_[static_cast<std::size_t>(kind)].buttons.at(i);
}

void ImageSettingVC::viewSetUp()
{
    const double sc = scale();
    auto heading = [this, sc](std::string_view key) {
        platform::ui::Label* l = solvane::shutteraperture::dialogLabel(box(), sc, 13);
        l->setText(context().text(key));
        // Headings are never cut short.
        l->setMinimumWidth(int(textWidth(*l)) + 2);
        return l;
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(px(10));
    grid->setVerticalSpacing(px(8));
    const auto sections = popUpSections();
    int line = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const PopUpSection& sec = sections[i];
        auto* row = new PopUpRowView(sc, &box());
        popUps_[i] = row;
        row->setAction([this, &sec](solvane::settingpane::CameraIndex c) {
            const auto m = model();
            if (!m)
                return;
            if (const auto index = sectionWrite(sec, *m, c.value))
                writeValue(*index, {.row = writeRow(sec.setting)});
        });
        // The bit depth sits beside the RAW compression.
        if (sec.tag == kBitDepthTag) {
            grid->addWidget(row, line - 1, 2);
            continue;
        }
        grid->addWidget(heading(sec.titleKey), line, 0);
        grid->addWidget(row, line, 1);
        ++line;
    }
    const std::pair<SizeKind, std::pair<std::int32_t, const char*>> sizeRows[] = {
        {SizeKind::raw, {s::RawImageSize, "IDS_IMAGESETTINGVC_IMAGESIZE_TITLE"}},
        {SizeKind::jpeg, {s::ImageSize, "IDS_IMAGESETTINGVC_IMAGESIZE_TITLE"}},
        {SizeKind::slot2, {s::Slot2JpegImageSize, "IDS_IMAGESETTINGVC_IMAGESIZE_SLOT2_TITLE"}},
    };
    for (const auto& [kind, what] : sizeRows) {
        SizeButtons& r = sizes_[static_cast<std::size_t>(kind)];
        r.setting = what.first;
        grid->addWidget(heading(what.second), line, 0);
        auto* buttons = new QHBoxLayout;
        // Shown small, medium, large from the left.
        for (std::size_t i : {2u, 1u, 0u}) {
            auto* b = new NSButton_Hover(&box());
            b->behaviour().isCheckBox_RadioButton = true;
            b->setImagePosition(platform::ui::Button::ImagePosition::imageLeft);
            b->setText(kSizeTitles[i], Palette::buttonTextNormalColor(), 13);
            b->setAction([this, &r, i](platform::ui::Button&) { sizePressed(r, i); });
            r.buttons[i] = b;
            buttons->addWidget(b);
        }
        buttons->addStretch(1);
        grid->addLayout(buttons, line, 1, 1, 2);
        ++line;
    }
    contentLayout().addLayout(grid);
    transfer_ = new NSButton_Hover(&box());
    transfer_->behaviour().isCheckBox_RadioButton = true;
    transfer_->setImagePosition(platform::ui::Button::ImagePosition::imageLeft);
    transfer_->setAction([this](platform::ui::Button&) { rawJpegTransferButtonAction(); });
    contentLayout().addWidget(transfer_, 0, Qt::AlignLeft);
}

bool ImageSettingVC::closesOnRefreshNow() const
{
    // A still-image dialog: only movie mode closes it.
    return model() && context().movieMode();
}

void ImageSettingVC::hideEvent(QHideEvent* e)
{
    for (PopUpRowView* row : popUps_)
        row->popUp().hidePopup();
    SettingDialogVC::hideEvent(e);
}

void ImageSettingVC::refreshControls()
{
    setUpWindowUI();
    setUPControlsEnable();
    setUIWidthLayoutConstraint();
}

void ImageSettingVC::setUpWindowUI()
{
    if (const auto m = model()) {
        const auto localized = [this](std::string_view key) { return context().text(key); };
        const auto sections = popUpSections();
        for (std::size_t i = 0; i < sections.size(); ++i)
            popUps_[i]->showContent(sectionContent(sections[i], *m, localized));
    }
    for (SizeKind k : {SizeKind::raw, SizeKind::jpeg, SizeKind::slot2})
        if (model())
            showSizeRow(sizes_[static_cast<std::size_t>(k)], sizeLook(k));
    setPCTransfetCheckBox();
    setLocatization();
}

SizeRow ImageSettingVC::sizeLook(SizeKind kind) const
{
    const auto m = model();
    switch (kind) {
    case SizeKind::raw:
        return sizeRow(m->rawImageSizeArray.get(), m->rawImageSizeCurrentIndex, allowed(s::RawImageSize));
    case SizeKind::jpeg:
        return sizeRow(m->imageSizeArray.get(), m->imageSizeCurrentIndex, allowed(s::ImageSize));
    case SizeKind::slot2:
        break;
    }
    return slot2Row(
        m->slot2JpegImageSizeModeArray.get(), m->slot2JpegImageSizeModeCurrentIndex, allowed(s::Slot2JpegImageSize));
}

void ImageSettingVC::showSizeRow(SizeButtons& row, const SizeRow& look)
{
    row.shown = look;
    for (std::size_t i = 0; i < 3; ++i) {
        NSButton_Hover& b = *row.buttons[i];
        b.setEnabled(look.enabled[i]);
        platform::ui::setOpacity(b, look.enabled[i] ? 1.0 : kDimmed);
        if (look.on)
            b.setOn((*look.on)[i]);
        b.setImage(solvane::settingpane::radioImage(b.isOn()));
    }
}

void ImageSettingVC::sizePressed(SizeButtons& row, std::size_t i)
{
    const auto m = model();
    const std::int32_t tag = row.shown.tags[i];
    // The list the tag indexes; a button past its end writes nothing.
    const solvane::bridge::TitleList* list = !m ? nullptr
        : row.setting == s::RawImageSize         ? m->rawImageSizeArray.get()
        : row.setting == s::ImageSize            ? m->imageSizeArray.get()
                                                 : m->slot2JpegImageSizeModeArray.get();
    if (sizeWritable(list, tag))
        writeValue(tag, {.row = writeRow(row.setting)});
    else
        refreshControls();
}

bool ImageSettingVC::allowed(std::int32_t setting) const
{
    return context().canSet(context().mapCapValue(setting));
}

void ImageSettingVC::setUPControlsEnable()
{
    const auto sections = popUpSections();
    if (!model()) {
        for (std::size_t i = 0; i < sections.size(); ++i)
            if (sections[i].setting != s::CCDDataMode && sections[i].setting != s::ImageColorSpace)
                popUps_[i]->popUp().setEnabled(false);
        return;
    }
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const bool ok = allowed(sections[i].setting);
        PopUpRowView& row = *popUps_[i];
        row.popUp().setEnabled(ok);
        platform::ui::setOpacity(row, ok ? 1.0 : kDimmed);
        // A setting the camera does not take now shows its value without a pop-up.
        row.popUp().setVisible(ok);
        row.label().setVisible(!ok);
    }
}

void ImageSettingVC::setUIWidthLayoutConstraint()
{
    const DialogWidths w = dialogWidths(
        textWidth(popUp(101).label()), textWidth(popUp(kBitDepthTag).label()), isView150());
    // The fields' widths plus the pop-up's arrow.
    const double arrow = px(28);
    popUp(101).popUp().setFixedWidth(int(w.rawField + arrow + 0.5));
    popUp(kBitDepthTag).popUp().setFixedWidth(int(std::max(w.bitField, isView150() ? 119.0 : 78.0) + arrow + 0.5));
    for (PopUpRowView* row : popUps_)
        row->setMinimumWidth(row->popUp().width());
    box().setMinimumWidth(int(w.dialog + 0.5));
}

void ImageSettingVC::setPCTransfetCheckBox()
{
    const TransferLook look = transferLook(app_, allowed(s::RawJpegTransferStatus));
    transfer_->setEnabled(look.enabled);
    platform::ui::setOpacity(*transfer_, look.enabled ? 1.0 : 0.5);
    transfer_->setText("   " + context().text("IDS_IMAGESETTINGVC_JPEGTRANSFERTOPC_TITLE"), Palette::textColor194(), 13);
    transfer_->setOn(look.on);
    transfer_->setImage(solvane::settingpane::sizedImage(look.on ? "check_on_en" : "check_off", isView150()));
}

void ImageSettingVC::rawJpegTransferButtonAction()
{
    const bool raw = app_.restoreSetting && app_.restoreSetting->isPhotoSettingRAWDataPCtransfer;
    // The camera's status is the check box: true sends only the JPEG image.
    const bool jpegOnly = raw;
    // The record follows only a status the camera took, so the file never
    // says what the camera does not do.
    writeValue(jpegOnly ? 1 : 0,
        {.afterRead =
                [this, jpegOnly] {
                    const auto m = model();
                    if (m && m->iSrawJpegTransferStatus == (jpegOnly ? 1 : 0) && app_.restoreSetting) {
                        app_.restoreSetting->isPhotoSettingRAWDataPCtransfer = !jpegOnly;
                        if (saveRestore_)
                            saveRestore_();
                    }
                    refreshControls();
                },
            // Undo restores the box as it stood; the road's default, the camera's
            // transfer status, is its opposite.
            .undoValue = raw ? 1 : 0,
            .row = &transferRow()});
}

std::unique_ptr<QWidget> makeImageSettingDialog(const std::string& nibName,
    solvane::settingpane::DialogContext context, solvane::utilities::AppState& app, std::function<void()> saveRestore)
{
    return solvane::settingpane::makeSettingDialog<ImageSettingVC>(
        nibName, std::move(context), app, std::move(saveRestore));
}

} // namespace imagequality
