/*
 * Turns pointer and key events into the look and the actions of one button, reached through a
 * ButtonSurface reference that must outlive this object. Boolean flags choose the style, and the
 * press handlers test them in order, the first match deciding. The press setters work in pairs:
 * true saves the current look and paints the pressed one, false puts the saved look back. A press
 * ends in one of two ways: mouseUp() completes it itself, or, when mouseDown() has set
 * platformPress_, hands it to platformRelease().
 */
#include "app/controls/HoverButtonLogic.h"
#include "app/shared/AppLog.h"

#include "app/shared/Palette.h"

#include <chrono>

namespace applog = solvane::applog;

using platform::ui::Color;
using namespace std::chrono_literals;

std::optional<mouseEventState> mouseEventStateFromRaw(long long raw)
{
    // The range is checked before the cast, so -1 or 3 gives no state instead of an enum value
    // without a name.
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return mouseEventState(raw);
}

Color HoverButtonLogic::opaque(Color c)
{
    c.alpha = 1.0;
    return c;
}

// The saved colours start with usable values, so a restore that comes before the first press still
// has something to paint.
HoverButtonLogic::HoverButtonLogic(ButtonSurface& button)
    : hoverBackgroundColor(Color::components(0.5, 0.5, 0.5)),
      originalBackgroundColor(Color::components(1, 1, 1)),
      normalColor(opaque(Palette::buttonNormalColor())),
      pressedColor(opaque(Palette::buttonNormalColor())),
      buttonPressedColor(opaque(Palette::buttonPressedColor())),
      normalTestColor(opaque(Palette::buttonNormalColor())),
      specicalShootingButtonPressedColor(Palette::Primary_100_specicalShoot_PressedBG()),
      optionsButtonPreviousColor(opaque(Palette::buttonNormalColor())),
      borderNormalColor(opaque(Palette::Primary_100())),
      b_(button)
{
}

HoverButtonLogic::~HoverButtonLogic()
{
    // Both timers' callbacks capture this object, so neither may fire after it is gone.
    steperTimer_.cancel();
    timer_.cancel();
}

void HoverButtonLogic::mouseEntered()
{
    applog::print("5772 mouseEntered ----------------" + std::to_string(b_.tag()));
    applog::print("5786 mouseEntered ----------------" + std::to_string(b_.tag()));
    // The tags are recorded and the action is re-armed before the enabled check, so this also
    // happens on a disabled button. Clearing isbuttonActionCalled is what lets a button limited to
    // one action per visit of the pointer act again.
    localSenderTag = b_.tag();
    applog::print("5772 mouseEntered localSenderTag ----------------" + std::to_string(localSenderTag));
    localSenderSectionTag = sectionTag;
    isbuttonActionCalled = false;
    ismouseEntered = true;
    if (!b_.isEnabled())
        return;
    const bool on = b_.isOn();
    if (!b_.isImageOnly() && !on && !isCheckBox_RadioButton)
        b_.setTitleColor(Palette::buttonTexthoverColor());
    if (ishover && b_.hasLayer())
        b_.setBorder(1, hoverBackgroundColor);
    // A button that is on keeps its image under the pointer, except the AF and mute kinds, which
    // show the hover image in both states.
    if (ishoverImageChange && (!on || ishoverImageAF || ishoverImageMute))
        b_.setImage(hoverBackgroundImage.empty() ? kHoverImage : hoverBackgroundImage);
    if (ishoverColorChange && !on)
        b_.setBackground(Palette::buttonhoverColor());
    if (ishoverBackOriginalColor)
        b_.setBackground(Palette::buttonhoverColor());
    if (isHoverForOptionTitleButton) {
        // Saved before the hover colour goes on, because mouseExited() paints this colour back.
        optionsButtonPreviousColor = b_.background().value_or(Palette::Colorsblack_33());
        b_.setBackground(Palette::buttonhoverColor());
    }
    if (isHoverForMainPhotVideoTitleButton) {
        b_.setTitleColor(on ? Palette::Primary_100() : Palette::buttonTextNormalColor());
        b_.setBackground(Palette::buttonhoverColor());
    }
    if (ishoverSpecicalShootingButton) {
        b_.setBackground(Palette::Primary_100_hoverBG());
        b_.setTitleColor(Palette::Primary_100());
    }
}

void HoverButtonLogic::mouseExited()
{
    ismouseEntered = false;
    if (!b_.isEnabled())
        return;
    const bool on = b_.isOn();
    if (!b_.isImageOnly() && !on && !isCheckBox_RadioButton)
        b_.setTitleColor(Palette::buttonTextNormalColor());
    if (ishover && b_.hasLayer())
        b_.setBorder(1, originalBackgroundColor);
    // An off button returns to its original image and an on button to its current one; an empty
    // name falls back to the matching default.
    if (ishoverImageChange) {
        if (!on)
            b_.setImage(originalBackgroundImage.empty() ? kNormalImage : originalBackgroundImage);
        else
            b_.setImage(currentBackgroundImage.empty() ? kCurrentImage : currentBackgroundImage);
    }
    if (ishoverColorChange)
        b_.setBackground(on ? Palette::Primary_100() : Palette::Colorsgrey_56());
    if (ishoverBackOriginalColor)
        b_.setBackground(Palette::buttonNormalColor());
    if (isHoverForOptionTitleButton)
        b_.setBackground(optionsButtonPreviousColor);
    if (isHoverForMainPhotVideoTitleButton) {
        b_.setTitleColor(on ? Palette::Primary_100() : Palette::buttonTextNormalColor());
        b_.setBackground(Palette::Colorsblack_33());
    }
    if (ishoverSpecicalShootingButton) {
        b_.setBackground(Palette::Primary_100_specicalShoot_NormalBG());
        b_.setTitleColor(Palette::Primary_100());
    }
}

void HoverButtonLogic::platformPress()
{
    // The platform button highlights and tracks until the release, which then
    // completes the press in platformRelease() instead of reaching mouseUp().
}

void HoverButtonLogic::platformRelease(bool inside)
{
    // The kind is copied and cleared first, so code run by the actions below finds no press in
    // progress.
    const PlatformPress kind = platformPress_;
    platformPress_ = PlatformPress::none;
    // Read once, ahead of the click: if the click's action disables the button, the closing
    // mouseUp action still goes out.
    const bool enabled = b_.isEnabled();
    if (inside && enabled)
        b_.sendAction(); // the platform's click, also between a press-and-release pair
    // A release inside sends two actions here, the click with the state still at mouseDown and
    // then one with mouseUp. A release outside sends just the second, so the receiver still learns
    // that the press ended.
    if (!(enabled && isMouseUPDownActionRequired))
        return;
    applog::print("Power zoom mouse up in Button...");
    mosueEventState = mouseEventState::mouseUp;
    if (kind == PlatformPress::pressRequiredUpDown)
        setIsButtonPressed(false);
    b_.sendAction();
}

void HoverButtonLogic::mouseDown()
{
    mouseDraggedOutside_ = false;
    // The release puts back the tag seen when the pointer entered; a press
    // with no enter before it (a window opened under a still pointer) keeps its own.
    if (!ismouseEntered) {
        localSenderTag = b_.tag();
        localSenderSectionTag = sectionTag;
    }
    const bool enabled = b_.isEnabled();
    // The order of these tests matters when several flags are set, since each branch returns. The
    // special shooting button is taken even while disabled; the other branches need an enabled
    // button.
    if ((enabled && isHoverForMainPhotVideoTitleButton) || ishoverSpecicalShootingButton) {
        setIsPressed(true);
        return;
    }
    if (enabled && isbuttonPressRequired) {
        // The action has already gone out since the pointer entered, so a further press is ignored
        // until it enters again. Buttons with continuous actions are exempt.
        if (isbuttonActionCalled && !iscontinuesActionRequired)
            return;
        setIsButtonPressed(true);
        if (!(enabled && isMouseUPDownActionRequired))
            return;
        applog::print("Power zoom mouse Down in Button...");
        mosueEventState = mouseEventState::mouseDown;
        b_.sendAction();
        // This hands the release to platformRelease(); mouseUp() then skips its own tag and action
        // handling.
        platformPress_ = PlatformPress::pressRequiredUpDown;
        platformPress();
        return;
    }
    if (enabled && isDeafultbuttonPressRequired) {
        setIsDefaultButtonPressed(true);
        return;
    }
    if (enabled && isbuttonPressImageRequired) {
        setIsButtonPressedImageChange(true);
        return;
    }
    if (enabled && isSpinButton) {
        steperTimer_.cancel();
        // The first call comes 100 ms after the press, so holding for 350 ms gives three. An
        // earlier timer is cancelled first, or two would repeat side by side.
        steperTimer_ = platform::RunLoop::current().addRepeatingTimer(100ms, [this] { b_.callAction(); });
        setIsButtonPressed(true);
        return;
    }
    if (enabled && isMouseUPDownActionRequired) {
        applog::print("Power zoom mouse Down in Button...");
        mosueEventState = mouseEventState::mouseDown;
        b_.sendAction();
    }
    platformPress_ = PlatformPress::plain;
    platformPress();
}

// Shared by drag and release, which call it for buttons that never started the timer as well. The
// handle is also reset, so no cancelled timer is kept.
void HoverButtonLogic::stopSpin()
{
    steperTimer_.cancel();
    steperTimer_ = {};
}

void HoverButtonLogic::mouseDragged(platform::ui::Point point)
{
    if (platformPress_ != PlatformPress::none)
        return; // the platform's tracking has the drag
    // A drag ends the repeat even while the pointer is still inside the button.
    stopSpin();
    if (b_.containsPoint(point))
        return;
    // From here the release sends nothing, even if the pointer comes back first, because the next
    // mouseDown() is what clears this. The pressed look is therefore undone below and not in
    // mouseUp().
    mouseDraggedOutside_ = true;
    const bool enabled = b_.isEnabled();
    if ((enabled && isHoverForMainPhotVideoTitleButton) || ishoverSpecicalShootingButton) {
        b_.setBackground(normalColor);
    } else if (enabled && isbuttonPressRequired) {
        if (b_.hasImage() && !originalBackgroundImage.empty()) {
            b_.setImage(originalBackgroundImage);
            previosBackgroundImage.clear();
        }
        b_.setBackground(Palette::buttonNormalColor());
        if (!b_.isImageOnly())
            b_.setTitleColor(Palette::buttonTextNormalColor());
    } else if (enabled && isDeafultbuttonPressRequired) {
        b_.setImage(kNormalImage);
        if (!b_.isImageOnly())
            b_.setTitleColor(Palette::buttonTextNormalColor());
    } else if (enabled && isbuttonPressImageRequired) {
        if (!originalBackgroundImage.empty())
            b_.setImage(originalBackgroundImage);
    }
    // Called after the branches above, so where a hover flag sets the same property its exit
    // colour or image replaces theirs. It also clears ismouseEntered, so a press without a new
    // enter records its tag afresh.
    mouseExited();
    if (b_.isOn() && !isHoverForMainPhotVideoTitleButton && !b_.isImageOnly())
        b_.setTitleColor(Palette::Colorsblack_33());
}

void HoverButtonLogic::mouseUp(bool inside)
{
    if (platformPress_ != PlatformPress::none) {
        platformRelease(inside);
        return;
    }
    applog::print("5772 mouseUp self.tag before ----------------" + std::to_string(b_.tag()));
    applog::print("5772 mouseUp localSenderTag before ----------------" + std::to_string(localSenderTag));
    // The action runs with the tag seen on entry: if the tag was 3 then and became 7 during the
    // press, the receiver gets 3. This comes before the early returns, so a cancelled press
    // restores it too.
    b_.setTag(localSenderTag);
    sectionTag = localSenderSectionTag;
    applog::print("5772 mouseUp self.tag after ----------------" + std::to_string(b_.tag()));
    applog::print("5772 mouseUp localSenderTag after ----------------" + std::to_string(localSenderTag));
    stopSpin();
    if (mouseDraggedOutside_)
        return;
    // Shooting-setting buttons pass this check, so they post on each completed release.
    if (isbuttonActionCalled && !iscontinuesActionRequired && !isShootingSettingButton)
        return;
    const bool enabled = b_.isEnabled();
    if (isShootingSettingButton && enabled)
        b_.postShootingButtonAction();
    if ((enabled && isHoverForMainPhotVideoTitleButton) || ishoverSpecicalShootingButton) {
        // In these branches the look is put back before the action goes out. The other way round,
        // the restore would wipe out a colour or image set by the action.
        setIsPressed(false);
        b_.sendAction();
    } else if (enabled && isSpinButton) {
        setIsButtonPressed(false);
    } else if (enabled && isbuttonPressRequired) {
        setIsButtonPressed(false);
        if (enabled && isMouseUPDownActionRequired) {
            // finished by the press-and-release path
        } else if (isShootingSettingButton) {
            // postShootingButtonAction() above has already reported this release, so no ordinary
            // action follows.
            isbuttonActionCalled = true;
        } else if (!isbuttonActionCalled || iscontinuesActionRequired) {
            isbuttonActionCalled = true;
            // Replaces the colour saved on entry, so when the pointer leaves, the button takes
            // this one and not its look from before the click.
            if (isHoverForOptionTitleButton)
                optionsButtonPreviousColor = Palette::Colorsblack_33();
            b_.sendAction();
        }
    } else if (enabled && isDeafultbuttonPressRequired) {
        setIsDefaultButtonPressed(false);
        b_.sendAction();
    } else if (enabled && isbuttonPressImageRequired) {
        setIsButtonPressedImageChange(false);
        // Toggled before the action, so the receiver reads the new state: a button that was off is
        // already on.
        if (ishoverImageAF || ishoverImageMute)
            b_.setOn(!b_.isOn());
        b_.sendAction();
    }
    mouseDraggedOutside_ = false;
}

bool HoverButtonLogic::keyDown(const std::string& characters)
{
    if (!(b_.isEnabled() && isSettingArrowButton && characters == " "))
        return false;
    // Each space restarts the wait, so presses at 0, 200 and 400 ms give one action at 1000 ms.
    // False means the key was not used here.
    timer_.cancel();
    timer_ = platform::RunLoop::current().addTimer(600ms, [this] { actionTo(); });
    return true;
}

void HoverButtonLogic::actionTo() { b_.sendAction(); }

// Calls must alternate: a second true in a row would save the pressed colour as the normal one,
// and the release would then keep it.
void HoverButtonLogic::setIsPressed(bool value)
{
    isPressed_ = value;
    if (value && ishoverSpecicalShootingButton) {
        borderNormalColor = b_.border().value_or(Palette::Primary_100());
        normalColor = b_.background().value_or(Palette::buttonNormalColor());
        b_.setBackground(specicalShootingButtonPressedColor);
        b_.setBorderColor(Palette::Primary_100_specicalShoot_Pressed_border());
    } else if (value) {
        const auto bg = b_.background();
        // The saved background is made opaque, so one with alpha 0.3 comes back at 1. The special
        // shooting button above keeps its alpha.
        normalColor = bg ? opaque(*bg) : Palette::buttonNormalColor();
        b_.setBackground(pressedColor);
    } else {
        b_.setBackground(normalColor);
        if (ishoverSpecicalShootingButton)
            b_.setBorderColor(borderNormalColor);
    }
}

// The saved background is the one at the moment of the press, often the hover colour, so a release
// under the pointer returns to hover and mouseExited() brings the resting colour.
void HoverButtonLogic::setIsButtonPressed(bool value)
{
    isButtonPressed_ = value;
    if (value) {
        const auto bg = b_.background();
        normalColor = bg ? opaque(*bg) : Palette::buttonNormalColor();
        if (b_.hasImage() && !originalBackgroundImage.empty()) {
            previosBackgroundImage = b_.image();
            b_.setImage(originalBackgroundImage);
        }
        b_.setBackground(isHoverForOptionTitleButton ? Palette::Colorsgrey_56() : buttonPressedColor);
        if (!b_.isImageOnly()) {
            normalTestColor = b_.titleColor();
            b_.setTitleColor(Palette::buttonTextNormalColor());
        }
    } else {
        if (b_.hasImage() && !previosBackgroundImage.empty()) {
            b_.setImage(previosBackgroundImage);
            // Cleared once used, so a later release without a saved image does not bring back an
            // old one.
            previosBackgroundImage.clear();
        }
        b_.setBackground(isHoverForOptionTitleButton ? Palette::Colorsgrey_56() : normalColor);
        if (!b_.isImageOnly())
            b_.setTitleColor(normalTestColor);
    }
}

void HoverButtonLogic::setIsButtonPressedImageChange(bool value)
{
    isButtonPressedImageChange_ = value;
    if (value) {
        if (b_.hasImage() && !b_.image().empty()) {
            previosBackgroundImage = b_.image();
            // The shown image is saved even when the chosen one is empty; the press then changes
            // nothing and the release sets the same image again.
            const std::string& chosen = isPressedImageChange ? pressedBackgroundImage : originalBackgroundImage;
            if (!chosen.empty())
                b_.setImage(chosen);
        }
    } else if (b_.hasImage() && !previosBackgroundImage.empty()) {
        b_.setImage(previosBackgroundImage);
        previosBackgroundImage.clear();
    }
}

void HoverButtonLogic::setIsDefaultButtonPressed(bool value)
{
    isDefaultButtonPressed_ = value;
    if (value) {
        const std::string shown = b_.image();
        // A button showing no image is recorded with the default one, so the release has an image
        // to set.
        defaultbuttonNormalImage = shown.empty() ? kNormalImage : shown;
        b_.setImage(defaultbuttonPressedImage);
        if (!b_.isImageOnly()) {
            normalTestColor = b_.titleColor();
            b_.setTitleColor(Palette::buttonTextNormalColor());
        }
    } else {
        b_.setImage(defaultbuttonNormalImage);
        if (!b_.isImageOnly())
            b_.setTitleColor(normalTestColor);
    }
}
