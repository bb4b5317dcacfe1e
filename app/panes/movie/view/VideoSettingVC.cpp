#include "VideoSettingVC.h"

#include "Palette.h"
#include "ValueTitles.h"

#include "platform/ui/ColorQt.h"

#include <QHBoxLayout>

namespace solvane::settingpane {

namespace {

constexpr double kPopUpWidth = 230;

std::string sameTitle(const std::string& label)
{
    return label;
}

} // namespace

VideoSettingVC::VideoSettingVC(const std::string& nibName, DialogContext context, QWidget* parent)
    : SettingDialogVC(videoSettingDialog(), nibName, std::move(context), parent)
{
}

void VideoSettingVC::viewSetUp()
{
    const double points = isView150() ? 22 : 16;
    for (MovieRow r : kMovieRows) {
        Row& row = rows_[index(r)];
        row.title = new platform::ui::Label(&box());
        row.title->setPointSize(isView150() ? 17 : 12, false);
        row.background = new platform::ui::View(&box());
        row.background->setBackgroundColor(Palette::dropDownButtonBackgroundNormalColor());
        row.background->setBorderWidth(1.5);
        row.background->setBorderColor(Palette::buttonNormalColor());
        auto* inside = new QHBoxLayout(row.background);
        inside->setContentsMargins(px(6), px(4), px(6), px(4));
        row.popUp = new PopUpRowView(scale(), row.background);
        auto& popUp = row.popUp->popUp();
        popUp.setFixedWidth(px(kPopUpWidth));
        QFont f = popUp.font();
        f.setPointSizeF(points);
        popUp.setFont(f);
        QPalette p = popUp.palette();
        p.setColor(QPalette::Button, platform::ui::toQColor(Palette::Colorsblack_44()));
        popUp.setPalette(p);
        row.popUp->label().setPointSize(points, false);
        row.popUp->setAction([this, tag = movieRowTag(r)](CameraIndex i) { popUpAction(tag, i.value); });
        inside->addWidget(row.popUp);
        contentLayout().addWidget(row.title);
        contentLayout().addWidget(row.background);
    }
}

void VideoSettingVC::setupOperations()
{
    // Filled first, then titled, as the rows come from the model.
    refreshControls();
    setLocatization();
    for (MovieRow r : kMovieRows) {
        rowTitleLabel(r).setText(context().text(movieRowTitleKey(r)));
        rowTitleLabel(r).setTextColor(platform::ui::toQColor(Palette::textColor194()));
    }
}

void VideoSettingVC::refreshControls()
{
    fillRows();
    setUPControlsEnable();
    update();
}

void VideoSettingVC::fillRows()
{
    for (Row& row : rows_)
        row.popUp->popUp().removeAllItems();
    const auto m = model();
    if (!m)
        return;
    const auto localized = [this](std::string_view k) { return context().text(k); };
    const auto fill = [&m](Row& row, const FrameParameters& w, const std::function<std::string(const std::string&)>& titleOf) {
        const ModelRead& read = w.reads.front();
        const auto& list = (*m).*(read.list);
        row.popUp->showContent(popUpRow(list.get(), CameraIndex {(*m).*(read.value)}, titleOf));
    };
    // The tone mode's label empties at every fill; the others keep theirs
    // while their lists are empty.
    popUpLabel(MovieRow::toneMode).setText("");
    fill(rows_[index(MovieRow::fileType)], movieRowWrite(MovieRow::fileType), [&](const std::string& label) {
        return HalvoUIManagerTitles::setVideoSettingsFilleTypeTitle(label, localized);
    });
    fill(rows_[index(MovieRow::frameSize)], movieRowWrite(MovieRow::frameSize), [&](const std::string& label) {
        return HalvoUIManagerTitles::setMovieQualityTypeTitle(label, localized);
    });
    fill(rows_[index(MovieRow::imagingRange)], movieRowWrite(MovieRow::imagingRange), sameTitle);
    const auto type = currentFileType(*m);
    if (const FrameParameters* tone = type ? toneModeWriteFor(*type) : nullptr)
        fill(rows_[index(MovieRow::toneMode)], *tone, sameTitle);
}

void VideoSettingVC::setUPControlsEnable()
{
    const auto m = model();
    if (!m) {
        // Without a camera the pop-ups are off; the looks stay as they were.
        for (Row& row : rows_)
            row.popUp->popUp().setEnabled(false);
        return;
    }
    const auto canSet = [this](std::int32_t setting) { return context().canSet(context().mapCapValue(setting)); };
    for (MovieRow r : kMovieRows) {
        Row& row = rows_[index(r)];
        const MovieRowLook look = movieRowLook(movieRowSettable(*m, r, canSet));
        row.popUp->popUp().setEnabled(look.popUpEnabled);
        row.backgroundAlpha = look.backgroundAlpha;
        row.popUpAlpha = look.popUpAlpha;
        platform::ui::setOpacity(*row.background, look.backgroundAlpha);
        platform::ui::setOpacity(row.popUp->popUp(), look.popUpAlpha);
    }
}

void VideoSettingVC::popUpAction(std::int64_t tag, std::int32_t index)
{
    const auto m = model();
    const FrameParameters* w = m ? movieChoiceWrite(*m, tag, index) : nullptr;
    if (!w)
        return;
    WriteChoice how;
    how.row = w;
    writeValue(index, std::move(how));
}

void VideoSettingVC::cancelPopUpButtonTracking()
{
    for (const Row& row : rows_)
        row.popUp->popUp().hidePopup();
}

void VideoSettingVC::hideEvent(QHideEvent* e)
{
    cancelPopUpButtonTracking();
    SettingDialogVC::hideEvent(e);
}

std::unique_ptr<SettingDialogVC> makeVideoSettingDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<VideoSettingVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
