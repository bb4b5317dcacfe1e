#pragma once

#include "app/controls/HoverButtonLogic.h"

#include "platform/ui/Button.h"

#include <QRect>

#include <functional>
#include <string>

// The application's button: platform::ui::Button with the hover behaviour of
// HoverButtonLogic, the appearance operations and title styling.
class NSButton_Hover : public platform::ui::Button, public ButtonSurface {
public:
    explicit NSButton_Hover(QWidget* parent = nullptr);
    // What loading from a layout does besides construction: the title restyled
    // in Colorsblack_19 at 13 points (18 at 150 %).
    void awakeFromLayout();

    HoverButtonLogic& behaviour() { return logic_; }
    const HoverButtonLogic& behaviour() const { return logic_; }

    void setImages(const std::string& imageOriginal, const std::string& imageHover, const std::string& imageCurrent);
    void setHoverColors(const platform::ui::Color& originalBgColor, const platform::ui::Color& hoverBgColor);
    void setText(const std::string& str, const platform::ui::Color& color, long long size);
    void setAlernateText(const std::string& str, const platform::ui::Color& color, long long size);
    const std::string& attributedStr() const { return attributedStr_; }

    // The title colour: the colour of the whole title.
    platform::ui::Color titleTextColor() const { return titleColor(); }
    void setTitleTextColor(const platform::ui::Color& c) { setTitleColor(c); }

    // Bounds inset of the drawing.
    double verticalImagePadding = 0;
    double horizontalImagePadding = 0;
    double verticalTitlePadding = 0;
    double horizontalTitlePadding = 0;

    // Where the shooting-button notification goes; by default the default centre.
    std::function<void(NSButton_Hover&)> onShootingButtonAction;

protected:
    void mouseEntered() override { logic_.mouseEntered(); }
    void mouseExited() override { logic_.mouseExited(); }
    void mouseDown() override { logic_.mouseDown(); }
    void mouseDragged(platform::ui::Point p) override { logic_.mouseDragged(p); }
    void mouseUp(bool inside) override { logic_.mouseUp(inside); }
    bool keyDown(const std::string& characters) override { return logic_.keyDown(characters); }
    void paintEvent(QPaintEvent* e) override;
    // The pointer is tracked over trackingRect_, which follows the bounds
    // unless showToolTip is set.
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

public:
    // ButtonSurface: the button's own state, as the behaviour reads it.
    bool isEnabled() const override { return QWidget::isEnabled(); }
    bool isOn() const override { return Button::isOn(); }
    void setOn(bool on) override { Button::setOn(on); }
    bool hasImage() const override { return imagePosition() != ImagePosition::noImage; }
    bool isImageOnly() const override { return imagePosition() == ImagePosition::imageOnly; }
    std::optional<platform::ui::Color> background() const override { return backgroundColor(); }
    void setBackground(const platform::ui::Color& c) override { setBackgroundColor(c); }
    platform::ui::Color titleColor() const override { return Button::titleColor(); }
    void setTitleColor(const platform::ui::Color& c) override { Button::setTitleColor(c); }
    std::string image() const override { return imageName(); }
    void setImage(const std::string& name) override { setImageName(name); }
    bool hasLayer() const override { return Button::hasLayer(); }
    std::optional<platform::ui::Color> border() const override { return borderColor(); }
    void setBorder(double width, const platform::ui::Color& c) override { Button::setBorder(width, c); }
    void setBorderColor(const platform::ui::Color& c) override { Button::setBorder(borderWidth(), c); }
    long long tag() const override { return Button::tag(); }
    void setTag(long long t) override { Button::setTag(t); }
    bool containsPoint(platform::ui::Point p) const override;
    void sendAction() override { Button::sendAction(); }
    void callAction() override;
    void postShootingButtonAction() override;

private:
    HoverButtonLogic logic_;
    // The bounds as they were when showToolTip was last clear.
    QRect trackingRect_;
    QRect trackedRect() const;
    std::string attributedStr_;
};
