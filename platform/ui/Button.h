#pragma once

#include "platform/uitypes/Color.h"
#include "platform/uitypes/Geometry.h"
#include "platform/ui/UiExport.h"

#include <QAbstractButton>
#include <QFont>
#include <QImage>
#include <QRectF>

#include <functional>
#include <optional>
#include <string>

namespace platform::ui {

// A push button with the appearance AppKit code sets piece by piece: a cell
// background colour, a title in a colour, weight and size of its own, an image
// by name with its position, a layer border, an on/off state and an integer tag.
//
// Qt's press-move-release events reach subclasses as AppKit's handlers:
// mouseEntered, mouseExited, mouseDown, mouseDragged (point in bottom-left
// form), mouseUp and keyDown. The defaults act as a plain button: the action
// is sent when a press is released inside.
class SLV_UI_API Button : public QAbstractButton {
public:
    enum class ImagePosition { noImage, imageOnly, imageLeft, imageRight, imageAbove, imageBelow, imageOverlaps };
    enum class FontWeight { regular, medium, semibold };
    // How the image meets the button's bounds: scaled down keeping its
    // proportions (never up), or stretched to fill them (a background face).
    enum class ImageScaling { proportionallyDown, axesIndependently };

    explicit Button(QWidget* parent = nullptr);

    // The action: what AppKit's target and action selector do.
    void setAction(std::function<void(Button&)> action) { action_ = std::move(action); }
    bool hasAction() const { return static_cast<bool>(action_); }
    void sendAction();

    std::optional<Color> backgroundColor() const { return background_; }
    void setBackgroundColor(std::optional<Color> c);
    Color titleColor() const { return titleColor_; }
    void setTitleColor(const Color& c);
    std::string title() const { return title_; }
    void setTitle(std::string title);
    void setTitleFont(double pointSize, FontWeight weight);
    double titleFontSize() const { return fontSize_; }
    FontWeight titleFontWeight() const { return fontWeight_; }
    void setAlignment(Qt::Alignment a);
    Qt::Alignment alignment() const { return alignment_; }
    std::string alternateTitle() const { return alternateTitle_; }
    void setAlternateTitle(std::string title, const Color& color, double pointSize, FontWeight weight);

    // Images by name (ImageStore); empty: none.
    std::string imageName() const { return image_; }
    void setImageName(std::string name);
    ImagePosition imagePosition() const { return imagePosition_; }
    void setImagePosition(ImagePosition p);
    ImageScaling imageScaling() const { return imageScaling_; }
    void setImageScaling(ImageScaling s);

    bool hasLayer() const { return true; }
    double borderWidth() const { return borderWidth_; }
    std::optional<Color> borderColor() const { return borderColor_; }
    void setBorder(double width, std::optional<Color> color);
    // The layer's corner radius, in points: rounds the background and the border.
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);

    bool isOn() const { return on_; }
    void setOn(bool on);
    long long tag() const { return tag_; }
    void setTag(long long tag) { tag_ = tag; }

    // The arrow keys move the focus among the buttons of one group (a grid of
    // choices, a list of radio rows) that share `group`, a widget holding them;
    // with `selects` the button the focus lands on is pressed too, as a radio
    // choice is. Null: the arrows pass to the parents.
    void setArrowGroup(const QWidget* group, bool selects = false);

    // Shifts of where the image and the title are drawn (a padded cell), in
    // points: left moves right, top moves down.
    struct ContentPaddings {
        double imageLeft = 0;
        double imageTop = 0;
        double textLeft = 0;
        double textTop = 0;
    };
    void setContentPaddings(const ContentPaddings& p);
    ContentPaddings contentPaddings() const { return paddings_; }

    QSize sizeHint() const override;
    // The room the title is drawn in, and its font.
    QRectF titleRect() const;
    QFont titleFont() const;

protected:
    virtual void mouseEntered() {}
    virtual void mouseExited() {}
    virtual void mouseDown();
    virtual void mouseDragged(Point) {}
    // `inside`: the pointer is over the button at the release.
    virtual void mouseUp(bool inside);
    // True when the key was handled.
    virtual bool keyDown(const std::string&) { return false; }

    void paintEvent(QPaintEvent*) override;
    // One drawing of the button with its bounds inset by the given points,
    // into the paint pass under way: a subclass may draw more than once per
    // pass, and nothing of the button changes, so no further pass follows.
    void drawInset(double horizontal, double vertical);
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;

private:
    // Where the background, the image and the title are drawn.
    struct Faces {
        QRectF box;
        QRectF image;
        QRectF title;
        QImage picture;
        bool stretched = false; // the picture fills the box by its edges
    };
    Faces faces() const { return faces(0, 0); }
    Faces faces(double insetX, double insetY) const;

    std::function<void(Button&)> action_;
    std::optional<Color> background_;
    Color titleColor_ = Color::components(0, 0, 0);
    std::string title_;
    std::string alternateTitle_;
    // The alternate title's own look, drawn while the button is on.
    struct TitleStyle {
        Color color = Color::components(0, 0, 0);
        double pointSize = 13;
        FontWeight weight = FontWeight::regular;
    } alternateStyle_;
    bool showsAlternateTitle() const;
    QFont shownTitleFont() const;
    QFont fontOf(double pointSize, FontWeight weight) const;
    double fontSize_ = 13;
    FontWeight fontWeight_ = FontWeight::regular;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    std::string image_;
    ImagePosition imagePosition_ = ImagePosition::noImage;
    ImageScaling imageScaling_ = ImageScaling::proportionallyDown;
    double borderWidth_ = 0;
    std::optional<Color> borderColor_;
    double cornerRadius_ = 3;
    bool on_ = false;
    long long tag_ = 0;
    ContentPaddings paddings_;
    const QWidget* arrowGroup_ = nullptr;
    bool arrowSelects_ = false;
};

} // namespace platform::ui
