#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/camera/CameraLink.h"

#include "app/utilities/AppState.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What a setting dialog reads of the application, afresh at each use: the
// camera model, the bridge's cached capability checks, the connected camera's
// write road and the language file. The shell fills it once; openers pass it
// on to every dialog they make. Main thread only; nothing here waits for the
// camera.
namespace solvane::settingpane {

// What a setting dialog asks of the camera side of the application: the
// window's camera link (its road, model and capability checks) and what
// only a dialog asks beside it. Every member is required: the program's
// wiring implements them all, a test's fake says what each does instead.
class DialogCamera : public camera::CameraLink {
public:
    // Utilities.registerUndoRedo after clearing the redo list, for a value
    // that lives in the application only (no camera write). The value keeps
    // its own type: a range's value is a double.
    virtual void registerUndo(std::int32_t setting, std::any value, const std::string& notification) = 0;
    // HvLocalizedString.
    virtual std::string localized(std::string_view key) = 0;
};

struct DialogContext {
    explicit DialogContext(std::shared_ptr<DialogCamera> camera) : camera(std::move(camera)) { }

    // Shared by the dialogs made with this context; never null.
    std::shared_ptr<DialogCamera> camera;

    std::shared_ptr<bridge::DeviceDetails> model() const { return camera->model(); }
    std::int32_t mapCapValue(std::int32_t number) const { return camera->mapCapValue(number); }
    bool canSet(std::int64_t capability) const { return camera->canSet(capability); }
    bool movieMode() const { return camera->movieMode(); }
    bool submit(camera::RoadItem item) const { return camera->submit(std::move(item)); }
    void registerUndo(std::int32_t setting, std::any value, const std::string& notification) const
    {
        camera->registerUndo(setting, std::move(value), notification);
    }
    std::string localized(std::string_view key) const { return camera->localized(key); }
    std::string text(std::string_view key) const { return camera->localized(key); }
};

// The refresh's facts for a dialog, read through the context.
RefreshFacts refreshFacts(const FrameParameters& p, const DialogContext& c);

// The context of the application's dialogs: the model, the bridge's map and
// capability check, the language file and the undo lists as the application
// state holds them (read at each use), the bridge's movie mode (unset: photo mode), and
// the window's link for what goes down the road; `link` outlives the dialogs.
DialogContext dialogContextOf(
    utilities::AppState& app, std::function<bool()> movieMode, camera::CameraLink& link);

} // namespace solvane::settingpane
