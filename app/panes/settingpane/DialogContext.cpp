#include "app/panes/settingpane/DialogContext.h"

#include "app/utilities/StateChecks.h"

namespace solvane::settingpane {

RefreshFacts refreshFacts(const FrameParameters& p, const DialogContext& c)
{
    RefreshFacts f;
    f.hasModel = c.model() != nullptr;
    if (f.hasModel) {
        // A row that also sets another setting asks of both every time: an
        // unlisted capability has the facade say so.
        const bool own = c.canSet(c.mapCapValue(p.setting));
        const bool also = p.alsoSets && c.canSet(c.mapCapValue(*p.alsoSets));
        f.canSet = own || also;
        f.movieMode = c.movieMode();
    }
    return f;
}

namespace {

// The one camera of the dialogs (the grid's and the panes'): the application
// state's model, the bridge's map and cached capability list, the given movie
// mode, the given link's road, the application's undo list and the language
// file.
class AppStateCamera final : public DialogCamera {
public:
    AppStateCamera(utilities::AppState& app, std::function<bool()> movieMode, camera::CameraLink& link)
        : app_(app)
        , movieMode_(std::move(movieMode))
        , link_(link)
    {
    }
    std::shared_ptr<bridge::DeviceDetails> model() override { return app_.connectedDeviceDetails; }
    std::int32_t mapCapValue(std::int32_t number) override { return app_.services().mapCapValue(number); }
    bool canSet(std::int64_t capability) override { return utilities::checkSetCapability(app_, capability); }
    bool movieMode() override { return movieMode_ && movieMode_(); }
    bool submit(camera::RoadItem item) override { return link_.submit(std::move(item)); }
    void registerUndo(std::int32_t setting, std::any value, const std::string& notification) override
    {
        app_.undoRedo.clearRedoStack();
        app_.undoRedo.registerUndoRedo(setting, std::move(value), notification);
    }
    std::string localized(std::string_view key) override { return app_.services().localizedString(key); }

private:
    utilities::AppState& app_;
    std::function<bool()> movieMode_;
    camera::CameraLink& link_;
};

} // namespace

DialogContext dialogContextOf(utilities::AppState& app, std::function<bool()> movieMode, camera::CameraLink& link)
{
    return DialogContext(std::make_shared<AppStateCamera>(app, std::move(movieMode), link));
}

} // namespace solvane::settingpane
