#include "app/panes/lookrelease/view/LookProfileVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"

#include "app/panes/settingpane/OnOffPair.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ColorQt.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>

#include <cmath>

namespace solvane::settingpane {

namespace {

constexpr int kDropDownTag = 101;
constexpr long long kRevertTitleSize = 12;

} // namespace

LookProfileVC::LookProfileVC(
    const std::string& nibName, DialogContext context, std::shared_ptr<LookProfileHost> host, QWidget* parent)
    : SettingDialogVC(lookProfileDialog(), nibName, std::move(context), parent)
    , host_(std::move(host))
{
}

void LookProfileVC::viewSetUp()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(px(8));
    typeTitle_ = new platform::ui::Label(&box());
    typeTitle_->setObjectName("typeTitleLabel");
    typeTitle_->setPointSize(isView150() ? 17 : 12, false);
    typeTitle_->setTextColor(platform::ui::toQColor(Palette::textColor194()));
    row->addWidget(typeTitle_);
    dropDownView_ = new platform::ui::View(&box());
    dropDownView_->setObjectName("dropDownView");
    dropDownView_->setCornerRadius(4);
    dropDownView_->setBorderWidth(1.5);
    dropDownView_->setBorderColor(Palette::buttonNormalColor());
    dropDownView_->setBackgroundColor(Palette::dropDownButtonBackgroundNormalColor());
    auto* frame = new QGridLayout(dropDownView_);
    frame->setContentsMargins(px(2), px(2), px(2), px(2));
    dropDown_ = new platform::ui::PopUpButton(dropDownView_);
    dropDown_->setObjectName("dropDownPopUp");
    QFont f = dropDown_->font();
    f.setPointSizeF(isView150() ? 19 : 13);
    dropDown_->setFont(f);
    QPalette look = dropDown_->palette();
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        look.setColor(role, platform::ui::toQColor(Palette::Colorsblack_44()));
    // The label over it names the group; the pop-up's own title would double it.
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
        look.setColor(role, Qt::transparent);
    dropDown_->setPalette(look);
    dropDown_->setAction([this](platform::ui::PopUpButton&) { popUpAction(kDropDownTag); });
    dropDownLabel_ = new platform::ui::Label(dropDownView_);
    dropDownLabel_->setObjectName("dropDownPopUpLabel");
    dropDownLabel_->setPointSize(isView150() ? 19 : 13, false);
    dropDownLabel_->setTextColor(platform::ui::toQColor(Palette::buttonTextNormalColor()));
    dropDownLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dropDownLabel_->setContentsMargins(px(6), 0, 0, 0);
    frame->addWidget(dropDown_, 0, 0);
    frame->addWidget(dropDownLabel_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(dropDownView_, 1);
    contentLayout().addLayout(row);

    list_ = new RadioRowListView(scale());
    list_->setAction([this](CameraIndex i) { button_Action(i); });
    tableScroll_ = darkScrollView(box(), list_);
    tableScroll_->setObjectName("lookProfileTableScrollView");
    // Unlike the other choice tables, the wheel scrolls a group taller than this one.
    tableScroll_->disableScroll = false;
    contentLayout().addWidget(tableScroll_);

    revert_ = new NSButton_Hover(&box());
    revert_->setObjectName("revertChangeButton");
    revert_->setImagePosition(platform::ui::Button::ImagePosition::imageOverlaps);
    revert_->setImageScaling(platform::ui::Button::ImageScaling::axesIndependently);
    revert_->setFixedHeight(px(28));
    revert_->behaviour().ishoverImageChange = true;
    revert_->behaviour().isDeafultbuttonPressRequired = true;
    revert_->setImage(std::string(kButtonNormalImage));
    revert_->setAction([this](platform::ui::Button&) { revertToBefore(); });
    contentLayout().addWidget(revert_);

    // Part of the shared layout; this dialog has no capture.
    captureCamera_ = new NSButton_Hover(&box());
    captureCamera_->setObjectName("captureCameraButton");
    contentLayout().addWidget(captureCamera_);
    captureCamera_->hide();

    // The revert's target, once per opening, from the list active now.
    if (model())
        defaultValueIndex_ = activeIndex();
}

void LookProfileVC::setupOperations()
{
    setLocatization();
    typeTitle_->setText(context().text("IDS_LOOKPROFILEVC_TYPE"));
    revert_->setText(
        context().text("IDS_LOOKPROFILEVC_REVERT_BEFORE_CHANGES"), Palette::buttonTextNormalColor(), kRevertTitleSize);
    refreshControls();
    // The opening's refresh with its closing check, once the dialog is in its window.
    updateUI();
}

bool LookProfileVC::closesOnRefreshNow() const
{
    // In HLG mode only the HLG setting decides whether the dialog may stay.
    const FrameParameters& row = lookProfileRow(hlg());
    return closesOnRefresh(row, refreshFacts(row, context()));
}

const bridge::TitleList* LookProfileVC::activeList() const
{
    const auto m = model();
    if (!m)
        return nullptr;
    return hlg() ? m->colour().lookProfileHlgArray.get() : m->colour().lookProfileArray.get();
}

std::int32_t LookProfileVC::activeIndex() const
{
    const auto m = model();
    if (!m)
        return -1;
    return hlg() ? m->colour().lookProfileHlgCurrentIndex : m->colour().lookProfileCurrentIndex;
}

void LookProfileVC::refreshControls()
{
    const auto m = model();
    if (m)
        host_->setDefaultDropdown();
    group_ = m && !hlg() ? m->colour().lookProfileDropDownIndex : 0;
    const int height = tableScroll_->maximumHeight();
    showRows();
    setUpDeafultValues();
    setUIWidthLayoutConstraint();
    // Rows moving under the pointer leave the revert button looking pressed or hovered.
    if (tableScroll_->maximumHeight() != height) {
        revert_->setOn(false);
        revert_->behaviour().mouseExited();
    }
}

void LookProfileVC::setUpDeafultValues()
{
    const std::vector<std::string_view> keys = lookProfileGroupKeys(activeList(), hlg());
    std::vector<std::string> titles;
    for (std::string_view k : keys)
        titles.push_back(context().text(k));
    dropDown_->removeAllItems();
    dropDown_->addItems(titles);
    // A group the drop-down does not offer keeps its first item selected.
    if (group_ >= 0 && group_ < static_cast<std::int32_t>(titles.size())) {
        dropDown_->selectItem(group_);
        dropDownLabel_->setText(titles[static_cast<std::size_t>(group_)]);
    }
    revert_->setOn(false);
}

void LookProfileVC::showRows()
{
    const bridge::TitleList* list = activeList();
    const bool h = hlg();
    std::vector<RadioRow> rows;
    if (list) {
        const std::int32_t current = activeIndex();
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string& label = (*list)[i];
            rows.push_back({"    " + lookProfileRowTitle(label, group_, h, [this](std::string_view l) { return host_->titleOf(l); }),
                static_cast<std::int32_t>(i) == current, static_cast<std::int32_t>(i)});
        }
    }
    list_->showRows(rows, list != nullptr);
    // The table's heights are the same at both sizes; its rows scroll inside it.
    tableScroll_->setFixedHeight(int(lookProfileTableHeight(list, group_, h, isView150())));
    for (std::size_t i = 0; list && i < list->size(); ++i)
        list_->cell(i).setVisible(lookProfileRowShown((*list)[i], group_, h));
    // The document is as tall as the rows shown.
    list_->layout()->invalidate();
    list_->setFixedHeight(list_->layout()->sizeHint().height());
    // The table's height must reach the window: a table not shown yet does
    // not tell the layouts above it that its height changed.
    if (auto* layout = box().layout())
        layout->invalidate();
}

void LookProfileVC::write(std::int32_t index, bool revert)
{
    WriteChoice how;
    how.row = &lookProfileRow(hlg());
    const auto before = model();
    const std::int32_t old = before ? before->colour().lookProfileCurrentIndex.value() : -1;
    auto listBefore = before ? before->colour().lookProfileArray : nullptr;
    how.afterRead = [this, revert, old, listBefore = std::move(listBefore)] {
        // As the capability sync reads the profiles: a profile the camera
        // changed marks the choice, and the group is chosen for the index
        // just read while the list is still the one before the read.
        if (const auto m = model()) {
            if (m->colour().lookProfileCurrentIndex != old)
                host_->groupChosen();
            const auto read = m->colour().lookProfileArray;
            m->edit().colour().lookProfileArray = listBefore;
            host_->setDefaultDropdown();
            m->edit().colour().lookProfileArray = read;
            // The photo-side read that ends it leaves no change behind, so the
            // next refresh keeps the group.
            m->edit().colour().lookProfilePerviousIndex = m->colour().lookProfileCurrentIndex;
        }
        if (revert) {
            const auto m = model();
            group_ = m ? m->colour().lookProfileDropDownIndex : 0;
        }
        refreshControls();
    };
    writeValue(index, std::move(how));
}

void LookProfileVC::button_Action(CameraIndex row)
{
    // The row is written as it stands: the camera answers for one past its list.
    write(row.value, false);
}

void LookProfileVC::revertToBefore()
{
    if (const auto target = lookProfileRevertTarget(defaultValueIndex_))
        write(*target, true);
}

void LookProfileVC::popUpAction(int tag)
{
    if (tag != kDropDownTag)
        return;
    group_ = dropDown_->indexOfSelectedItem();
    host_->groupChosen();
    if (const auto m = model())
        m->edit().colour().lookProfileDropDownIndex = group_;
    dropDownLabel_->setText(dropDown_->titleOfSelectedItem());
    showRows();
    setUIWidthLayoutConstraint();
}

void LookProfileVC::setUIWidthLayoutConstraint()
{
    // What the title needs, not the width the label was last given.
    const QMargins m = dropDownLabel_->contentsMargins();
    const double text = std::ceil(QFontMetricsF(dropDownLabel_->font()).horizontalAdvance(
                            QString::fromStdString(dropDownLabel_->text())))
        + m.left() + m.right();
    if (auto* layout = box().layout())
        layout->activate();
    const double x = dropDownView_->mapTo(&box(), QPoint(0, 0)).x();
    stackWidth_ = lookProfileStackWidth(text, x, stackWidth_, isView150());
    dropDownLabel_->setFixedWidth(int(text + 0.5));
    box().setFixedWidth(int(stackWidth_ + 0.5));
}

void LookProfileVC::undoHandler(const platform::Notification&)
{
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

std::unique_ptr<SettingDialogVC> makeLookProfileDialog(
    const std::string& nibName, DialogContext context, std::shared_ptr<LookProfileHost> host)
{
    return makeSettingDialog<LookProfileVC>(nibName, std::move(context), std::move(host));
}

} // namespace solvane::settingpane
