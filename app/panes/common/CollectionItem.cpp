/*
 * Gives a settings button its square size and common look, and finds a header's title field among
 * its children.
 */
#include "app/panes/common/CollectionItem.h"

#include "app/shared/Palette.h"

#include "platform/ui/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace solvane::panes {

CollectionItem::CollectionItem(bool view150, QWidget* parent)
    : QWidget(parent)
    , settingButton_(new NSButton_Hover(this))
    , side_(sideFor(view150))
{
    setObjectName("CollectionItem");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    settingButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(settingButton_);
    settingButton_->behaviour().ishoverColorChange = true;
    settingButton_->behaviour().isbuttonPressRequired = true;
    // The qualified name calls the base button's setBorder, past any override in NSButton_Hover.
    settingButton_->platform::ui::Button::setBorder(0, std::nullopt);
    settingButton_->setBackgroundColor(Palette::buttonNormalColor());
    // The layout has no margins, so the button fills this square: 98 by 98 at 150 %, else 66 by
    // 66.
    setFixedSize(int(side_), int(side_));
}

QWidget* ShootingSettingPaneHeaderView::titleTextField()
{
    // A null title_ alone can't tell "not looked yet" from "none found"; after a failed look, a
    // label added later is not noticed.
    if (!looked_) {
        looked_ = true;
        // Direct children only: a label nested in another child is not found.
        for (QObject* child : children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w))) {
                title_ = w;
                break;
            }
        }
    }
    return title_;
}

} // namespace solvane::panes
