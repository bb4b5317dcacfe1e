/*
 * Extends the list-grid dialog with captions, the current mode's name and a pop-up for subject
 * detection. viewSetUp creates the extra widgets, and refreshControls fills them from the model
 * after the base has refreshed its own part. Cell clicks and pop-up choices both leave through
 * writeValue with an afterRead that does nothing, so the display catches up through the update
 * notification. The widget pointers are null until viewSetUp has run, and the refresh and hide
 * paths use them unchecked.
 */
#include "app/panes/focus/view/AFAreaModeDynamicVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"

#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "app/shared/ValueTitles.h"

#include "platform/ui/ColorQt.h"

#include <QVBoxLayout>

#include <string>

namespace solvane::settingpane {

namespace {

constexpr long long kCaptionSize = 16;
// The targets' names are short ("Airplane"); the grid sets the width.
constexpr double kPopUpWidth = 140;

ListGridLook afAreaLook()
{
    ListGridLook look;
    look.face = [](std::string_view name, bool view150) {
        const AFAreaImages i = afAreaModeImages(name, view150);
        return ListCellFace {i.normal, i.selected, i.hover};
    };
    look.unreadableSelectsFirst = true;
    return look;
}

} // namespace

AFAreaModeDynamicVC::AFAreaModeDynamicVC(const std::string& nibName, DialogContext context, QWidget* parent)
    : ListGridDialogVC(afAreaModeDialog(), afAreaLook(), nibName, std::move(context), parent)
{
}

void AFAreaModeDynamicVC::viewSetUp()
{
    ListGridDialogVC::viewSetUp();
    // Title and pop-up are children of this one widget, so hiding it hides both. Qt's parent chain
    // deletes them; the member pointers own nothing.
    subjectView_ = new QWidget(&box());
    subjectView_->setObjectName("subjectDetectionView");
    auto* column = new QVBoxLayout(subjectView_);
    column->setContentsMargins(0, px(4), 0, 0);
    column->setSpacing(px(6));
    subjectTitle_ = new platform::ui::Label(subjectView_);
    subjectTitle_->setObjectName("subjectDetectionTitleLabel");
    subjectTitle_->setPointSize(isView150() ? 17 : 12, true);
    subjectTitle_->setText(context().text(subjectDetectionWrite().titleKey));
    subjectTitle_->setTextColor(platform::ui::toQColor(Palette::textColor194()));
    personPopUpView_ = new FramedPopUpRow(scale(), kPopUpWidth, subjectView_);
    // The label over the pop-up names the target; the pop-up draws no title of its own.
    personPopUpView_->row().nameValueOverPopUp();
    personPopUpView_->row().setAction([this](CameraIndex i) { popUpAction(i); });
    column->addWidget(subjectTitle_);
    column->addWidget(personPopUpView_);
    // Added after the base's set-up, so the section comes below what the base has already put into
    // the layout.
    contentLayout().addWidget(subjectView_);
}

void AFAreaModeDynamicVC::refreshControls()
{
    // The base goes first: showCaptions works on the grid's cells and picks its colours from their
    // on state.
    ListGridDialogVC::refreshControls();
    showCaptions();
    if (const auto m = model()) {
        // The label names the camera's current mode, not the clicked cell.
        const auto& list = m->focus().focusAreaModeArray;
        const std::int32_t index = m->focus().focusAreaModeCurrentIndex;
        std::string name;
        // A missing or empty list shows the fixed "no mode" text. An index outside the list, such
        // as -1 or 3 with three modes, leaves the name empty and so clears the label; without a
        // model the label is not touched.
        if (!list || list->empty())
            name = kNoAFAreaModeText;
        else if (index >= 0 && index < static_cast<std::int32_t>(list->size()))
            name = HalvoUIManagerTitles::setAFAreaModeDynamicTypeTile(
                (*list)[static_cast<std::size_t>(index)], [this](std::string_view k) { return context().text(k); });
        selectedModeTitleLabel().setText(name);
    }
    showSubjectDetection();
}

WriteChoice AFAreaModeDynamicVC::refreshedByNotification()
{
    // The hand-back only posts "UpdateUINotif"; the dialog's own observer refreshes it.
    WriteChoice how;
    how.afterRead = [] { };
    return how;
}

void AFAreaModeDynamicVC::writeCell(ListPosition cell)
{
    applog::print(std::to_string(cell.value));
    writeValue(cell.value, refreshedByNotification());
}

void AFAreaModeDynamicVC::showCaptions()
{
    const auto m = model();
    if (!m || !m->focus().focusAreaModeArray)
        return;
    const auto& list = *m->focus().focusAreaModeArray;
    // Both bounds are needed because the grid and the camera's list may differ in length: with
    // nine cells and seven modes only cells 0 to 6 are visited.
    for (std::size_t i = 0; i < grid().cellCount() && i < list.size(); ++i) {
        const CaptionLook look = afAreaModeCaptionLook(list[i]);
        if (look.caption.empty())
            continue;
        NSButton_Hover& b = grid().cellButton(i);
        b.setImagePosition(platform::ui::Button::ImagePosition::imageAbove);
        b.setContentPaddings({0, 0, 0, look.textPaddingTop});
        // The normal text's colour is fixed by the on state at this moment, so a cell that changes
        // state needs another pass through here.
        b.setText(look.caption, b.isOn() ? Palette::Colorsblack_19() : Palette::buttonTextNormalColor(), kCaptionSize);
        b.setAlernateText(look.caption, Palette::Colorsblack_19(), kCaptionSize);
    }
}

void AFAreaModeDynamicVC::showSubjectDetection()
{
    // Without a camera the section keeps its visibility; an empty list (or
    // none) empties the pop-up and leaves the label's text as it was.
    const auto m = model();
    if (m)
        subjectView_->setVisible(context().canSet(context().mapCapValue(subjectDetectionWrite().setting)));
    const auto titleOf = [this](const std::string& label) {
        return HalvoUIManagerTitles::setISubjectDetectionTypeTitle(
            label, [this](std::string_view k) { return context().text(k); });
    };
    // Without a camera a null list and index -1 go in, so the same call also empties the pop-up.
    personPopUpView_->row().showContent(popUpRow(m ? m->focus().aFSubjectDetectionModeArray.get() : nullptr,
        CameraIndex {m ? m->focus().aFSubjectDetectionModeCurrentIndex : -1}, titleOf));
}

void AFAreaModeDynamicVC::popUpAction(CameraIndex index)
{
    // The choice is written as it stands: the camera answers for one past its list.
    WriteChoice how = refreshedByNotification();
    // writeCell sets no row and so writes the dialog's own setting, the area mode. The row must be
    // named here, or the pop-up's index would go out as an area mode.
    how.row = &subjectDetectionWrite();
    writeValue(index.value, std::move(how));
}

void AFAreaModeDynamicVC::undoHandler(const platform::Notification&)
{
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

void AFAreaModeDynamicVC::cancelPopUpButtonTracking()
{
    personPopUp().hidePopup();
}

void AFAreaModeDynamicVC::hideEvent(QHideEvent* e)
{
    // An open list is a window of its own in Qt, so it is closed explicitly before the base
    // handles the hide.
    cancelPopUpButtonTracking();
    ListGridDialogVC::hideEvent(e);
}

// The frame argument goes unused: the constructor takes its row from afAreaModeDialog().
std::unique_ptr<SettingDialogVC> makeAFAreaModeDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<AFAreaModeDynamicVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
