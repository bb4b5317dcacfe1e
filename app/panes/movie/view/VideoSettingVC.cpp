/*
 * Builds the four movie rows as widgets and keeps them in step with the camera model. viewSetUp
 * creates the widgets that the row accessors dereference, so it has to run before anything else
 * here. A refresh then refills the pop-ups and applies the enable rules from MovieSettings. In the
 * other direction, a pop-up choice travels by its tag to popUpAction, which looks up the write and
 * hands it to writeValue.
 */
#include "app/panes/movie/view/VideoSettingVC.h"

#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "app/shared/ValueTitles.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ColorQt.h"

namespace solvane::settingpane {

namespace {

// Wide enough for the longest file type, "ProRes Raw HQ 12-bit (MOV)".
constexpr double kPopUpWidth = 230;

// For the rows whose camera labels are shown untranslated: image area and tone mode.
std::string sameTitle(const std::string& label)
{
    return label;
}

} // namespace

// The frame row is the file type's write, and the other rows' writes are chosen per choice in
// popUpAction.
VideoSettingVC::VideoSettingVC(const std::string& nibName, DialogContext context, QWidget* parent)
    : SettingDialogVC(videoSettingDialog(), nibName, std::move(context), parent)
{
}

void VideoSettingVC::viewSetUp()
{
    for (MovieRow r : kMovieRows) {
        Row& row = rows_[index(r)];
        row.title = new platform::ui::Label(&box());
        row.title->setPointSize(isView150() ? 17 : 12, false);
        row.background = new FramedPopUpRow(scale(), kPopUpWidth, &box());
        // The label over the pop-up names the value; the pop-up draws no title of its own.
        row.background->row().nameValueOverPopUp();
        // The tag is computed once and captured by value, so the action does not refer to the loop
        // variable.
        row.background->row().setAction([this, tag = movieRowTag(r)](CameraIndex i) { popUpAction(tag, i.value); });
        contentLayout().addWidget(row.title);
        contentLayout().addWidget(row.background);
    }
}

void VideoSettingVC::setupOperations()
{
    // As the dialog loads: the rows are filled before anything is titled.
    refreshControls();
    setLocatization();
    for (MovieRow r : kMovieRows) {
        rowTitleLabel(r).setText(context().text(movieRowTitleKey(r)));
        rowTitleLabel(r).setTextColor(platform::ui::toQColor(Palette::textColor194()));
    }
}

// Filling comes first, so the enable rules and opacities are applied to the new contents.
void VideoSettingVC::refreshControls()
{
    fillRows();
    setUPControlsEnable();
    update();
}

// The pop-ups are emptied before the model is looked at, so without a camera no choices of an
// earlier one remain.
void VideoSettingVC::fillRows()
{
    for (MovieRow r : kMovieRows)
        popUpButton(r).removeAllItems();
    const auto m = model();
    if (!m)
        return;
    const auto localized = [this](std::string_view k) { return context().text(k); };
    // Uses the write's first read for both the list and the current index, so a row shows the same
    // setting whose write it carries.
    const auto fill = [&m](Row& row, const FrameParameters& w, const std::function<std::string(const std::string&)>& titleOf) {
        const camera::ModelRead& read = w.reads.front();
        const auto& list = read.list(*m);
        row.background->row().showContent(popUpRow(list.get(), CameraIndex {read.value(*m)}, titleOf));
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
    // The model's file type picks which tone-mode list is shown. With none to show, the pop-up
    // stays empty from the clearing above and its label stays blank.
    const auto type = currentFileType(*m);
    if (const FrameParameters* tone = type ? toneModeWriteFor(*type) : nullptr)
        fill(rows_[index(MovieRow::toneMode)], *tone, sameTitle);
}

void VideoSettingVC::setUPControlsEnable()
{
    const auto m = model();
    if (!m) {
        // Without a camera the pop-ups are off; the looks stay as they were.
        for (MovieRow r : kMovieRows)
            popUpButton(r).setEnabled(false);
        return;
    }
    // The rules speak in setting numbers; mapCapValue turns one into the capability value that the
    // context's canSet expects.
    const auto canSet = [this](std::int32_t setting) { return context().canSet(context().mapCapValue(setting)); };
    for (MovieRow r : kMovieRows) {
        Row& row = rows_[index(r)];
        const MovieRowLook look = movieRowLook(movieRowSettable(*m, r, canSet));
        popUpButton(r).setEnabled(look.popUpEnabled);
        // The alphas are kept beside the widgets because backgroundAlpha() and popUpAlpha() report
        // these copies, so both have to change together.
        row.backgroundAlpha = look.backgroundAlpha;
        row.popUpAlpha = look.popUpAlpha;
        platform::ui::setOpacity(*row.background, look.backgroundAlpha);
        platform::ui::setOpacity(popUpButton(r), look.popUpAlpha);
    }
}

void VideoSettingVC::popUpAction(std::int64_t tag, std::int32_t index)
{
    // The model is held just for this call. The write found lies in a static table, so w stays
    // valid after the model is released.
    const FrameParameters* w = movieChoiceWrite(model().get(), tag);
    if (!w)
        return;
    WriteChoice how;
    // Names the row's own write; the dialog's frame row is the file type's, which would be wrong
    // for the other three.
    how.row = w;
    writeValue(index, std::move(how));
}

void VideoSettingVC::cancelPopUpButtonTracking()
{
    for (MovieRow r : kMovieRows)
        popUpButton(r).hidePopup();
}

// An open pop-up list is closed along with the dialog, before the base class handles the hiding.
void VideoSettingVC::hideEvent(QHideEvent* e)
{
    cancelPopUpButtonTracking();
    SettingDialogVC::hideEvent(e);
}

void VideoSettingVC::undoHandler(const platform::Notification&)
{
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

// The frame argument is ignored because the constructor takes videoSettingDialog() itself.
std::unique_ptr<SettingDialogVC> makeVideoSettingDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<VideoSettingVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
