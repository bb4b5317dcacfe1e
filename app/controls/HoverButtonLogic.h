#pragma once

#include "platform/runloop/RunLoop.h"
#include "platform/uitypes/Color.h"
#include "platform/uitypes/Geometry.h"

#include <optional>
#include <string>

// What the hover button's behaviour reads and changes of the button it runs
// on. Images are names of the application's images; empty means none.
class ButtonSurface {
public:
    virtual ~ButtonSurface() = default;
    virtual bool isEnabled() const = 0;
    virtual bool isOn() const = 0;
    virtual void setOn(bool on) = 0;
    virtual bool hasImage() const = 0;  // the image position is not "no image"
    virtual bool isImageOnly() const = 0;
    virtual std::optional<platform::ui::Color> background() const = 0;
    virtual void setBackground(const platform::ui::Color& c) = 0;
    virtual platform::ui::Color titleColor() const = 0;
    virtual void setTitleColor(const platform::ui::Color& c) = 0;
    virtual std::string image() const = 0;
    virtual void setImage(const std::string& name) = 0;
    virtual bool hasLayer() const = 0;
    virtual std::optional<platform::ui::Color> border() const = 0;
    virtual void setBorder(double width, const platform::ui::Color& c) = 0;
    // The border's colour only; its width stays.
    virtual void setBorderColor(const platform::ui::Color& c) = 0;
    virtual long long tag() const = 0;
    virtual void setTag(long long tag) = 0;
    virtual bool containsPoint(platform::ui::Point p) const = 0;
    // Sends the button's action to its target (the responder chain without one).
    virtual void sendAction() = 0;
    // Calls the action on the target directly; nothing without a target.
    virtual void callAction() = 0;
    // Posts the shooting-button notification with the button as "sender".
    virtual void postShootingButtonAction() = 0;
};

enum class mouseEventState : int { mouseNone = 0, mouseDown = 1, mouseUp = 2 };
std::optional<mouseEventState> mouseEventStateFromRaw(long long raw);

// The hover button's pointer, mouse and key behaviour, apart from any widget:
// role flags chosen by the owner, the pressed looks and their change handlers,
// the once-per-hover rule, cancelling by dragging out, the spin repeat and the
// space key of setting-arrow buttons. Main thread only; its timers run on the
// current run loop.
//
// AppKit's press handling of a plain button blocks until the release; here the
// press returns at once and the release finishes it (platformRelease).
class HoverButtonLogic {
public:
    explicit HoverButtonLogic(ButtonSurface& button);
    ~HoverButtonLogic();
    HoverButtonLogic(const HoverButtonLogic&) = delete;
    HoverButtonLogic& operator=(const HoverButtonLogic&) = delete;

    // Role flags and stored properties.
    bool ishover = false;
    bool ishoverSpecicalShootingButton = false;
    bool ishoverImageChange = false;
    bool ishoverColorChange = false;
    bool ishoverImageAF = false;
    bool ishoverImageMute = false;
    bool ishoverBackOriginalColor = false;
    bool isMouseUPDownActionRequired = false;
    bool showToolTip = false;
    bool isPressedImageChange = false;
    platform::ui::Color hoverBackgroundColor;
    platform::ui::Color originalBackgroundColor;
    std::string hoverBackgroundImage;
    std::string originalBackgroundImage;
    std::string currentBackgroundImage;
    std::string pressedBackgroundImage;
    bool isHoverForOptionTitleButton = false;
    bool isHoverForMainPhotVideoTitleButton = false;
    long long localSenderTag = 0;
    bool isCheckBox_RadioButton = false;
    bool ismouseEntered = false;
    bool isSettingArrowButton = false;
    mouseEventState mosueEventState = mouseEventState::mouseNone;
    long long sectionTag = 0;
    platform::ui::Color normalColor;
    platform::ui::Color pressedColor;
    platform::ui::Color buttonPressedColor;
    std::string defaultbuttonPressedImage = "buttonbtn_bgsetting_btn-pressed";
    std::string defaultbuttonNormalImage = "buttonbtn_bgsetting_btn-normal";
    platform::ui::Color normalTestColor;
    bool isbuttonActionCalled = false;
    platform::ui::Color specicalShootingButtonPressedColor;
    platform::ui::Color optionsButtonPreviousColor;
    platform::ui::Color borderNormalColor;
    bool isSpinButton = false;
    bool isbuttonPressRequired = false;
    bool isDeafultbuttonPressRequired = false;
    bool isbuttonPressImageRequired = false;
    std::string previosBackgroundImage;
    bool iscontinuesActionRequired = false;
    bool isShootingSettingButton = false;
    long long localSenderSectionTag = 0;

    // The handlers.
    void mouseEntered();
    void mouseExited();
    void mouseDown();
    // `point` in the button's own coordinates.
    void mouseDragged(platform::ui::Point point);
    // `inside`: the pointer is over the button (read only by a platform press).
    void mouseUp(bool inside = true);
    // True when the key was consumed (the space key of a setting-arrow button).
    bool keyDown(const std::string& characters);
    // performClick: what the space key's timer runs.
    void actionTo();

    // The pressed looks; every assignment runs its change handler.
    bool isPressed() const { return isPressed_; }
    void setIsPressed(bool value);
    bool isButtonPressed() const { return isButtonPressed_; }
    void setIsButtonPressed(bool value);
    bool isButtonPressedImageChange() const { return isButtonPressedImageChange_; }
    void setIsButtonPressedImageChange(bool value);
    bool isDefaultButtonPressed() const { return isDefaultButtonPressed_; }
    void setIsDefaultButtonPressed(bool value);

    bool mouseDraggedOutside() const { return mouseDraggedOutside_; }
    bool isSpinRepeating() const { return steperTimer_.isActive(); }
    bool isArrowTimerPending() const { return timer_.isActive(); }

    // The images the behaviour falls back to.
    static constexpr const char* kHoverImage = "buttonbtn_bgsetting_btn-hover";
    static constexpr const char* kNormalImage = "buttonbtn_bgsetting_btn-normal";
    static constexpr const char* kCurrentImage = "buttonbtn_bgsetting_btn-current";

private:
    void stopSpin();
    void platformPress();
    void platformRelease(bool inside);
    static platform::ui::Color opaque(platform::ui::Color c);

    ButtonSurface& b_;
    bool isPressed_ = false;
    bool isButtonPressed_ = false;
    bool isButtonPressedImageChange_ = false;
    bool isDefaultButtonPressed_ = false;
    bool mouseDraggedOutside_ = false;
    // A press handed to the platform's own press handling, finished at the release.
    enum class PlatformPress { none, pressRequiredUpDown, plain };
    PlatformPress platformPress_ = PlatformPress::none;
    platform::Timer steperTimer_;
    platform::Timer timer_;
};
