/*
 * Changes title-bar buttons, stacking level and size limits of the windows that AppState's
 * callbacks supply. Where a callback is unset or gives null, that window is skipped. Button
 * changes reach both the main and the live-view window, level and size only the main one. The old
 * size limits are not stored here: lockMainWindowSize hands them to the caller, who passes them
 * back to restoreMainWindowSize.
 */
#include "Utilities.h"

#include "Constants.h"

#include "platform/ui/Alert.h"

#include <QWidget>

#include <algorithm>

#include <initializer_list>

namespace solvane::utilities {

namespace {

using platform::ui::WindowButton;

// Each step reads the window anew: a live-view window may close between them.
void setButtons(AppState& app, std::initializer_list<WindowButton> buttons, bool enabled)
{
    for (WindowButton button : buttons)
        for (auto* windowOf : {&app.mainWindow, &app.liveViewWindow})
            if (*windowOf)
                if (QWidget* window = (*windowOf)())
                    platform::ui::setWindowButtonEnabled(*window, button, enabled);
}

void setMainWindowLevel(AppState& app, int frontLevel)
{
    // Without restore settings the window counts as not in front and gets the normal level.
    const bool inFront = app.restoreSetting && app.restoreSetting->isFrontScreen;
    if (QWidget* window = app.mainWindow ? app.mainWindow() : nullptr)
        platform::ui::setWindowLevel(*window, inFront ? frontLevel : platform::ui::kNormalWindowLevel);
}

} // namespace

void Utilities::hideWindow_Close_Max_ReziseButton(AppState& app)
{
    setButtons(app, {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom}, false);
}

void Utilities::showWindow_Close_Max_ReziseButton(AppState& app)
{
    setButtons(app, {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom}, true);
}

// Close keeps its current state, so this pair does not undo a Close disabled by
// hideWindow_Close_Max_ReziseButton.
void Utilities::hideWindow_Max_ReziseButton(AppState& app)
{
    setButtons(app, {WindowButton::Miniaturize, WindowButton::Zoom}, false);
}

void Utilities::showWindow_Max_ReziseButton(AppState& app)
{
    setButtons(app, {WindowButton::Miniaturize, WindowButton::Zoom}, true);
}

void Utilities::setMainWindowLevelFloating(AppState& app)
{
    setMainWindowLevel(app, platform::ui::kFloatingWindowLevel);
}

void Utilities::setMainWindowLevelPopUpMenu(AppState& app)
{
    setMainWindowLevel(app, platform::ui::kPopUpMenuWindowLevel);
}

// Locking twice without a restore between returns the locked limits, and the original ones are
// lost.
std::optional<Utilities::SizeLimits> Utilities::lockMainWindowSize(AppState& app)
{
    QWidget* window = app.mainWindow ? app.mainWindow() : nullptr;
    if (!window)
        return std::nullopt;
    // Read before the setters below overwrite them.
    const platform::ui::Size oldMin = platform::ui::contentMinSize(*window);
    const platform::ui::Size oldMax = platform::ui::contentMaxSize(*window);
    const platform::ui::Size now {double(window->width()), double(window->height())};
    const bool folded = app.restoreSetting && !app.restoreSetting->isShootingSetting;
    platform::ui::setContentMaxSize(*window, now);
    // Folded, minimum equals maximum and the size is fixed. Otherwise only the height can shrink;
    // std::min keeps the minimum from exceeding the maximum when the window is already shorter
    // than the constant.
    platform::ui::setContentMinSize(*window,
        folded ? now : platform::ui::Size {now.width, std::min(now.height, Constants::main_window_MinResizeHeight)});
    return SizeLimits {oldMin.width, oldMin.height, oldMax.width, oldMax.height};
}

void Utilities::restoreMainWindowSize(AppState& app, const SizeLimits& limits)
{
    if (QWidget* window = app.mainWindow ? app.mainWindow() : nullptr) {
        platform::ui::setContentMinSize(*window, {limits.minWidth, limits.minHeight});
        platform::ui::setContentMaxSize(*window, {limits.maxWidth, limits.maxHeight});
    }
}

} // namespace solvane::utilities
