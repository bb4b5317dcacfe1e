#include "app/panes/imagequality/view/ImageSettingVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"

#include "app/model/SettingNumbers.h"
#include "app/panes/settingpane/RadioRowList.h"
#include "app/panes/settingpane/RangeStepper.h"
#include "app/panes/shutteraperture/view/RangeDisplay.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/Controls.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace imagequality {

namespace s = solvane::bridge::setting;
using solvane::settingpane::PopUpRowView;

namespace {

constexpr double kDimmed = 0.4;
// The narrowest pop-up, in points.
constexpr double kPopUpPoints = 160;
constexpr const char* kSizeTitles[] = {"  L", "  M", "  S"};

double textWidth(const platform::ui::Label& l)
{
    return QFontMetrics(l.font()).horizontalAdvance(QString::fromStdString(l.text()));
}

// What a face needs beside its value: the style's arrow and frame, and the
// pixel the value is drawn in from either side of its room.
int faceRoom(const platform::ui::PopUpButton& up)
{
    QStyleOptionComboBox face;
    face.initFrom(&up);
    face.rect.setWidth(400);
    const QRect room = up.style()->subControlRect(QStyle::CC_ComboBox, &face, QStyle::SC_ComboBoxEditField, &up);
    return face.rect.width() - room.width() + 2;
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
    // A separator line across the columns it spans.
    auto line = [this]() {
        auto* v = new platform::ui::View(&box());
        v->setBackgroundColor(Palette::lineSperatorColor());
        v->setFixedHeight(std::max(1, px(1)));
        return v;
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(px(10));
    grid->setVerticalSpacing(px(8));
    const auto sections = popUpSections();
    std::array<QWidget*, 6> rows {};
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const PopUpSection& sec = sections[i];
        auto* framed = new solvane::settingpane::FramedPopUpRow(sc, kPopUpPoints, &box());
        rows[i] = framed;
        popUps_[i] = &framed->row();
        // The width rule sizes these two by their current value; the open
        // list is as wide as its longest item all the same.
        if (sec.tag == 101 || sec.tag == kBitDepthTag)
            popUps_[i]->popUp().setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The chosen item is written as it stands: the camera refuses one its
        // list no longer has.
        popUps_[i]->setAction([this, &sec](solvane::settingpane::CameraIndex c) {
            writeValue(c.value, {.row = writeRow(sec.setting)});
        });
    }
    int at = 0;
    // A pop-up stands under its heading across both columns: the dialog's
    // width is the width rule's, not the headings' and pop-ups' side by side.
    auto popUpLine = [&](std::size_t section, QWidget* beside = nullptr) {
        grid->addWidget(heading(sections[section].titleKey), at++, 0, 1, 2);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(px(10));
        pair->addWidget(rows[section]);
        if (beside)
            pair->addWidget(beside);
        pair->addStretch(1);
        grid->addLayout(pair, at++, 0, 1, 2);
    };
    auto separator = [&](platform::ui::View*& left, platform::ui::View*& right) {
        left = line();
        right = line();
        grid->addWidget(left, at, 0);
        grid->addWidget(right, at, 1);
        ++at;
    };
    auto sizeLine = [&](SizeKind kind, std::int32_t setting, const char* key) {
        SizeButtons& r = sizes_[static_cast<std::size_t>(kind)];
        r.setting = setting;
        grid->addWidget(heading(key), at, 0);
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
        grid->addLayout(buttons, at, 1);
        ++at;
    };
    // The file type and what the camera does with it; then the RAW image's
    // recording and size, the JPEG image's sizes, each group set apart by its line.
    popUpLine(0);
    popUpLine(3);
    popUpLine(4);
    popUpLine(5);
    separator(lines_.left, lines_.right);
    popUpLine(1, rows[2]);
    sizeLine(SizeKind::raw, s::RawImageSize, "IDS_IMAGESETTINGVC_IMAGESIZE_TITLE");
    separator(lines_.jpgLeft, lines_.jpgRight);
    sizeLine(SizeKind::jpeg, s::ImageSize, "IDS_IMAGESETTINGVC_IMAGESIZE_TITLE");
    sizeLine(SizeKind::slot2, s::Slot2JpegImageSize, "IDS_IMAGESETTINGVC_IMAGESIZE_SLOT2_TITLE");
    grid->setColumnStretch(1, 1);
    contentLayout().addLayout(grid);
    lines_.bottom = line();
    contentLayout().addWidget(lines_.bottom);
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
    const auto m = model();
    const auto localized = [this](std::string_view key) { return context().text(key); };
    const auto sections = popUpSections();
    for (SizeButtons& row : sizes_)
        for (NSButton_Hover* b : row.buttons)
            setRadioButtonImage(*b);
    // Without a camera the pop-ups are emptied; their values keep their texts.
    for (std::size_t i = 0; i < sections.size(); ++i)
        popUps_[i]->showContent(m ? sectionContent(sections[i], *m, localized) : solvane::settingpane::PopUpRowContent {});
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
        return sizeRow(
            m->image().rawImageSizeArray.get(), m->image().rawImageSizeCurrentIndex, allowed(s::RawImageSize));
    case SizeKind::jpeg:
        return sizeRow(m->image().imageSizeArray.get(), m->image().imageSizeCurrentIndex, allowed(s::ImageSize));
    case SizeKind::slot2:
        break;
    }
    return slot2Row(m->image().slot2JpegImageSizeModeArray.get(), m->image().slot2JpegImageSizeModeCurrentIndex,
        allowed(s::Slot2JpegImageSize));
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
        setRadioButtonImage(b);
    }
}

void ImageSettingVC::sizePressed(SizeButtons& row, std::size_t i)
{
    // The tag is written as it is: the camera refuses one past its list.
    writeValue(row.shown.tags[i], {.row = writeRow(row.setting)});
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
    // Each face is its field with the room for the arrow.
    for (const auto& [tag, field] : {std::pair {std::int32_t {101}, w.rawField}, std::pair {kBitDepthTag, w.bitField}}) {
        PopUpRowView& row = popUp(tag);
        row.setLeastPopUpWidth(int(field + 0.5) + faceRoom(row.popUp()));
    }
    for (PopUpRowView* row : popUps_)
        row->setMinimumWidth(row->popUp().width());
    setFixedWidth(int(w.dialog + 0.5));
}

void ImageSettingVC::setPCTransfetCheckBox()
{
    TransferLook look = transferLook(app_, allowed(s::RawJpegTransferStatus));
    if (look.enabled && pendingRaw_)
        look.on = !*pendingRaw_;
    transfer_->setEnabled(look.enabled);
    platform::ui::setOpacity(*transfer_, look.enabled ? 1.0 : 0.5);
    transfer_->setText("   " + context().text("IDS_IMAGESETTINGVC_JPEGTRANSFERTOPC_TITLE"), Palette::textColor194(), 13);
    transfer_->setOn(look.on);
    transfer_->setImage(solvane::settingpane::sizedImage(look.on ? "check_on_en" : "check_off", isView150()));
}

void ImageSettingVC::rawJpegTransferButtonAction()
{
    const bool raw = pendingRaw_.value_or(app_.restoreSetting && app_.restoreSetting->isPhotoSettingRAWDataPCtransfer);
    // The camera's status is the check box: true sends only the JPEG image.
    const bool jpegOnly = raw;
    pendingRaw_ = !raw;
    ++transfersOnWay_;
    setPCTransfetCheckBox();
    // The record follows only a status the camera took, so the file never
    // says what the camera does not do; it does so with the read-back, also
    // when the dialog has gone by then.
    auto keep = [app = &app_, save = saveRestore_, jpegOnly](solvane::camera::CameraWriter&,
                    const std::vector<solvane::camera::ReadValue>&) {
        return std::function<void(solvane::bridge::DeviceDetails&)>([app, save, jpegOnly](solvane::bridge::DeviceDetails& m) {
            if (m.image().iSrawJpegTransferStatus != (jpegOnly ? 1 : 0) || !app->restoreSetting)
                return;
            app->restoreSetting->isPhotoSettingRAWDataPCtransfer = !jpegOnly;
            if (save)
                save();
        });
    };
    writeValue(jpegOnly ? 1 : 0,
        {.afterRead =
                [this] {
                    if (--transfersOnWay_ == 0)
                        pendingRaw_.reset();
                    refreshControls();
                },
            // Undo restores the box as it stood; the road's default, the camera's
            // transfer status, is its opposite.
            .undoValue = raw ? 1 : 0,
            .readAfter = std::move(keep),
            .row = &transferRow()});
}

void ImageSettingVC::expourseRadioButtonAction(NSButton_Hover& sender)
{
    sender.setOn(sender.isOn());
    setRadioButtonImage(sender);
}

void ImageSettingVC::setRadioButtonImage(NSButton_Hover& sender)
{
    sender.setImage(solvane::settingpane::radioImage(sender.isOn()));
    // The pointer never recolours a radio's title.
    sender.behaviour().isCheckBox_RadioButton = true;
}

std::unique_ptr<QWidget> makeImageSettingDialog(const std::string& nibName,
    solvane::settingpane::DialogContext context, solvane::utilities::AppState& app, std::function<void()> saveRestore)
{
    return solvane::settingpane::makeSettingDialog<ImageSettingVC>(
        nibName, std::move(context), app, std::move(saveRestore));
}

} // namespace imagequality
