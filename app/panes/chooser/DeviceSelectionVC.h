#pragma once

#include "app/controls/NSButton_Hover.h"
#include "app/controls/borderStackView.h"
#include "app/panes/chooser/DeviceSelection.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Controls.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The camera chooser: a box with its title, five camera buttons and a close
// button. The buttons follow the device list while the chooser shows; a press
// goes to DeviceSelection, which connects, switches or disconnects.
namespace solvane::chooser {

// What the chooser tells the pane that opened it: that it changed the
// connection (optional).
class DeviceSelectionProtocol {
public:
    virtual ~DeviceSelectionProtocol() = default;
    virtual void deviceselectionUpdate() { }
};

// The two layouts, one per display size.
inline constexpr const char* kDeviceSelectionLayout = "DeviceSelectionVC";
inline constexpr const char* kDeviceSelectionLayout150 = "DeviceSelectionVC150";
inline const char* deviceSelectionLayout(bool view150) { return view150 ? kDeviceSelectionLayout150 : kDeviceSelectionLayout; }

// A title wider than its frame widens the frame to its natural width and the
// button stack to that width plus 100; a title that fits changes nothing.
struct TitleWidths {
    double title = 0;
    double stack = 0;
};
std::optional<TitleWidths> widenedForTitle(double naturalWidth, double frameWidth);

class DeviceSelectionVC : public QWidget, private DeviceSelectionView {
public:
    // `nibName` picks the layout (kDeviceSelectionLayout or …150); the view
    // loads at once, so the chooser follows the device list from here on.
    // `camera`: the chooser's link to the cameras' roads; it outlives the window.
    DeviceSelectionVC(const std::string& nibName, DeviceSelectionHost& host, camera::CameraLink& camera,
        QWidget* parent = nullptr);
    ~DeviceSelectionVC() override;

    DeviceSelectionProtocol* deviceSelectionDelegate = nullptr;
    bool isDeviceSelected() const { return selection_ && selection_->isDeviceSelected(); }

    void setLocatization();
    void devInfoChangedAction() { setDevicelist(); }
    void setDevicelist();
    void closeWindow(platform::ui::Button& sender);
    void deviceSelectionButoon(platform::ui::Button& sender);
    void popUpAction();

    borderStackView& box() const { return *box_; }
    NSButton_Hover& deviceButton(int n) const { return *deviceButtons_.at(std::size_t(n - 1)); }
    NSButton_Hover& closeButton() const { return *closeButton_; }
    platform::ui::Label& titleLabel() const { return *titleLabel_; }
    QWidget& buttonStack() const { return *stack_; }
    // The button stack's width as its constraint holds it, in points.
    double stackViewWidthConstraints() const { return stackWidth_; }
    double scale() const { return scale_; }
    // The flow behind the buttons; null without a camera facade at creation.
    DeviceSelection* selection() { return selection_.get(); }

protected:
    void viewDidLoad();
    void viewWillAppear();
    void viewWillDisappear();
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void setStackWidth(double points);
    void closeHoldingWindow();
    // The flow's view: told on to the delegate, when there is one.
    void deviceselectionUpdate() override;
    void closeWindow() override { closeHoldingWindow(); }

    DeviceSelectionHost& host_;
    camera::CameraLink& camera_;
    double scale_ = 1;
    borderStackView* box_ = nullptr;
    std::array<NSButton_Hover*, kDeviceButtons> deviceButtons_ {};
    NSButton_Hover* closeButton_ = nullptr;
    platform::ui::Label* titleLabel_ = nullptr;
    QWidget* stack_ = nullptr;
    double stackWidth_ = 0;
    std::unique_ptr<DeviceSelection> selection_;
    // Reports that reach the chooser from another thread run on the main loop while it lives.
    panes::PaneLife life_;
};

} // namespace solvane::chooser
