#include "Utilities.h"

#include "platform/ui/Alert.h"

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

} // namespace solvane::utilities
