#include "app/panes/chooser/DeviceSelectionVC.h"

#include "app/controls/NSButton_Hover.h"
#include "app/controls/borderStackView.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/runloop/RunLoop.h"
#include "platform/ui/ColorQt.h"
#include "platform/ui/Controls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solvane::chooser {
namespace {

// The layout at 100 %; the 150 % layout is the same scaled by 1.5.
constexpr double kMargin = 12;
constexpr double kSpacing = 8;
constexpr double kTitleWidth = 150;
constexpr double kTitleHeight = 22;
constexpr double kStackWidth = kTitleWidth + 100;
constexpr double kDeviceButtonHeight = 30;
constexpr double kCloseButtonSide = 20;
constexpr long long kDeviceTitleSize = 16;
// The title follows the font rule of the application's buttons: 5 points more at 150 %.
constexpr double kTitlePoints = 13;
constexpr double kTitlePoints150 = kTitlePoints + 5;
constexpr const char* kCloseImage = "chooser-close";

int px(double points, double scale) { return int(points * scale + 0.5); }

} // namespace

std::optional<TitleWidths> widenedForTitle(double naturalWidth, double frameWidth)
{
    if (naturalWidth <= frameWidth)
        return std::nullopt;
    return TitleWidths {naturalWidth, naturalWidth + 100};
}

DeviceSelectionVC::DeviceSelectionVC(
    const std::string& nibName, DeviceSelectionHost& host, camera::CameraLink& camera, QWidget* parent)
    : QWidget(parent)
    , host_(host)
    , camera_(camera)
    , scale_(nibName == kDeviceSelectionLayout150 ? 1.5 : 1.0)
{
    setObjectName(QString::fromStdString(nibName));
    box_ = new borderStackView(this);
    box_->awakeFromLayout();
    auto* column = new QVBoxLayout(box_);
    const int margin = px(kMargin, scale_);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(px(kSpacing, scale_));

    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    titleLabel_ = new platform::ui::Label(box_);
    titleLabel_->setTextColor(platform::ui::toQColor(Palette::buttonTextNormalColor()));
    titleLabel_->setPointSize(scale_ > 1 ? kTitlePoints150 : kTitlePoints, true);
    titleLabel_->setFixedSize(px(kTitleWidth, scale_), px(kTitleHeight, scale_));
    closeButton_ = new NSButton_Hover(box_);
    closeButton_->setObjectName("closeButton");
    closeButton_->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
    closeButton_->setImageName(kCloseImage);
    closeButton_->setFixedSize(px(kCloseButtonSide, scale_), px(kCloseButtonSide, scale_));
    closeButton_->setFocusPolicy(Qt::NoFocus);
    closeButton_->setAction([this](platform::ui::Button& b) { closeWindow(b); });
    header->addWidget(titleLabel_);
    header->addStretch();
    header->addWidget(closeButton_, 0, Qt::AlignTop);
    column->addLayout(header);

    stack_ = new QWidget(box_);
    auto* buttons = new QVBoxLayout(stack_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(px(kSpacing * 0.75, scale_));
    for (std::size_t p = 0; p < deviceButtons_.size(); ++p) {
        auto* b = new NSButton_Hover(stack_);
        b->setObjectName(QString("deviceButton%1").arg(p + 1));
        // The tag is the position in the device list of the camera the button shows.
        b->setTag(static_cast<long long>(p));
        b->setImagePosition(platform::ui::Button::ImagePosition::imageOverlaps);
        b->setImageScaling(platform::ui::Button::ImageScaling::axesIndependently);
        b->setFixedHeight(px(kDeviceButtonHeight, scale_));
        b->setAction([this](platform::ui::Button& sender) { deviceSelectionButoon(sender); });
        buttons->addWidget(b);
        deviceButtons_[p] = b;
    }
    setStackWidth(kStackWidth * scale_);
    column->addWidget(stack_);
    viewDidLoad();
}

DeviceSelectionVC::~DeviceSelectionVC()
{
    // Queued steps end before the buttons they report to.
    selection_.reset();
}

void DeviceSelectionVC::viewDidLoad()
{
    box_->setBackgroundColor(Palette::Colorsblack_33());
    closeButton_->behaviour().ishover = true;
    closeButton_->setHoverColors(platform::ui::Color::components(0, 0, 0, 0), platform::ui::Color::components(0.5, 0.5, 0.5));
    life_.observe(std::string(Constants::updateDeviceListUINotif), [this, toMain = life_.handOff()](const platform::Notification&) {
        if (platform::RunLoop::isMainThread())
            devInfoChangedAction();
        else
            toMain([this] { devInfoChangedAction(); });
    });
    if (auto* controller = host_.connectionCamera())
        selection_ = std::make_unique<DeviceSelection>(*controller, camera_, host_, static_cast<DeviceSelectionView&>(*this));
    setDevicelist();
    setLocatization();
}

void DeviceSelectionVC::viewWillAppear()
{
    // Qt settles layouts later; the rows shown now decide the box's size.
    for (QWidget* w : {stack_, static_cast<QWidget*>(box_)}) {
        w->layout()->invalidate();
        w->layout()->activate();
    }
    box_->adjustSize();
    setFixedSize(box_->size());
}

void DeviceSelectionVC::viewWillDisappear()
{
    life_.stopObserving();
}

void DeviceSelectionVC::showEvent(QShowEvent* e)
{
    viewWillAppear();
    QWidget::showEvent(e);
}

void DeviceSelectionVC::hideEvent(QHideEvent* e)
{
    viewWillDisappear();
    QWidget::hideEvent(e);
}

void DeviceSelectionVC::setStackWidth(double points)
{
    stackWidth_ = points;
    stack_->setFixedWidth(px(points, 1));
}

void DeviceSelectionVC::setLocatization()
{
    const std::string key = "IDS_DEVICESELECTION_TITLE";
    titleLabel_->setText(host_.localized(key));
    if (const auto widths = widenedForTitle(titleLabel_->sizeHint().width(), titleLabel_->width())) {
        titleLabel_->setFixedWidth(px(widths->title, 1));
        setStackWidth(widths->stack);
    }
    viewWillAppear();
}

void DeviceSelectionVC::setDevicelist()
{
    const camera::ConnectionCamera* controller = host_.connectionCamera();
    if (!controller)
        return;
    const auto connected = host_.app().connectedDeviceDetails;
    const auto states = deviceButtonStates(controller->devices(), connected);
    for (std::size_t p = 0; p < states.size(); ++p) {
        NSButton_Hover& b = *deviceButtons_[p];
        const DeviceButtonState& s = states[p];
        b.setHidden(!s.visible);
        if (!s.visible)
            continue;
        b.setText(s.title, s.on ? Palette::Colorsblack_19() : Palette::buttonTextNormalColor(), kDeviceTitleSize);
        b.setOn(s.on);
        b.behaviour().ishoverImageChange = true;
        b.behaviour().isDeafultbuttonPressRequired = true;
        b.setImage(s.image);
    }
    if (isVisible())
        viewWillAppear();
}

void DeviceSelectionVC::deviceSelectionButoon(platform::ui::Button& sender)
{
    sender.setOn(false);
    if (selection_)
        selection_->deviceSelectionButoon(static_cast<int>(sender.tag()));
}

void DeviceSelectionVC::closeWindow(platform::ui::Button&) { closeHoldingWindow(); }

void DeviceSelectionVC::popUpAction() { closeHoldingWindow(); }

void DeviceSelectionVC::deviceselectionUpdate()
{
    if (deviceSelectionDelegate)
        deviceSelectionDelegate->deviceselectionUpdate();
}

void DeviceSelectionVC::closeHoldingWindow()
{
    // A chooser in no window has nothing to close.
    QWidget* holder = window();
    if (holder != this || isVisible())
        holder->close();
}

} // namespace solvane::chooser
