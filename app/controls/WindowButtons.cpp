/*
 * Changes the title-bar buttons, stacking level and resize limits of the application's windows,
 * reaching them through the pointers in AppWindows and skipping a null one. Button calls act on
 * the main and the live-view window, while level and size calls act on the main window alone.
 * Locking the size hands back the earlier limits, and the caller must keep them for the restoring
 * call, since nothing is stored here. A second lock before a restore would hand back the locked
 * limits as the earlier ones.
 */
#include "app/controls/AppWindows.h"

#include "app/shared/Constants.h"

#include "platform/ui/Alert.h"

#include <QWidget>

#include <algorithm>

#include <initializer_list>

namespace solvane::controls {

namespace {

using platform::ui::WindowButton;

// Each step reads the window anew: a live-view window may close between them.
void setButtons(AppWindows& windows, std::initializer_list<WindowButton> buttons, bool enabled)
{
    for (WindowButton button : buttons)
        for (QWidget* window : {windows.mainWindow.data(), windows.liveViewWindow.data()})
            if (window)
                platform::ui::setWindowButtonEnabled(*window, button, enabled);
}

void setMainWindowLevel(AppWindows& windows, int frontLevel)
{
    // Without a restore record the window counts as not in front, so both public level calls then
    // put it back to the normal level.
    const bool inFront = windows.app.restoreSetting && windows.app.restoreSetting->isFrontScreen;
    if (QWidget* window = windows.mainWindow.data())
        platform::ui::setWindowLevel(*window, inFront ? frontLevel : platform::ui::kNormalWindowLevel);
}

} // namespace

// Disables the buttons without recording their earlier state; the matching show call enables all
// three whatever they were before.
void WindowUtilities::hideWindow_Close_Max_ReziseButton(AppWindows& windows)
{
    setButtons(windows, {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom}, false);
}

void WindowUtilities::showWindow_Close_Max_ReziseButton(AppWindows& windows)
{
    setButtons(windows, {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom}, true);
}

void WindowUtilities::hideWindow_Max_ReziseButton(AppWindows& windows)
{
    setButtons(windows, {WindowButton::Miniaturize, WindowButton::Zoom}, false);
}

void WindowUtilities::showWindow_Max_ReziseButton(AppWindows& windows)
{
    setButtons(windows, {WindowButton::Miniaturize, WindowButton::Zoom}, true);
}

void WindowUtilities::setMainWindowLevelFloating(AppWindows& windows)
{
    setMainWindowLevel(windows, platform::ui::kFloatingWindowLevel);
}

void WindowUtilities::setMainWindowLevelPopUpMenu(AppWindows& windows)
{
    setMainWindowLevel(windows, platform::ui::kPopUpMenuWindowLevel);
}

std::optional<WindowUtilities::SizeLimits> WindowUtilities::lockMainWindowSize(AppWindows& windows)
{
    QWidget* window = windows.mainWindow.data();
    if (!window)
        return std::nullopt;
    // Both limits must be read before the writes below, or the caller would get the locked values
    // back.
    const platform::ui::Size oldMin = platform::ui::contentMinSize(*window);
    const platform::ui::Size oldMax = platform::ui::contentMaxSize(*window);
    const platform::ui::Size now {double(window->width()), double(window->height())};
    // A missing restore record counts as unfolded, which leaves the height able to shrink.
    const bool folded = windows.app.restoreSetting && !windows.app.restoreSetting->isShootingSetting;
    platform::ui::setContentMaxSize(*window, now);
    // Width is fixed either way. Unfolded, std::min keeps the minimum height from exceeding the
    // maximum when the window is already shorter than the constant.
    platform::ui::setContentMinSize(*window,
        folded ? now : platform::ui::Size {now.width, std::min(now.height, Constants::main_window_MinResizeHeight)});
    return SizeLimits {oldMin.width, oldMin.height, oldMax.width, oldMax.height};
}

void WindowUtilities::restoreMainWindowSize(AppWindows& windows, const SizeLimits& limits)
{
    if (QWidget* window = windows.mainWindow.data()) {
        platform::ui::setContentMinSize(*window, {limits.minWidth, limits.minHeight});
        platform::ui::setContentMaxSize(*window, {limits.maxWidth, limits.maxHeight});
    }
}

} // namespace solvane::controls
