#include "DialogContext.h"

#include "StateChecks.h"

namespace solvane::settingpane {

RefreshFacts refreshFacts(const FrameParameters& p, const DialogContext& c)
{
    RefreshFacts f;
    f.hasModel = c.model() != nullptr;
    if (f.hasModel) {
        f.canSet = c.canSet(c.mapCapValue(p.setting)) || (p.alsoSets && c.canSet(c.mapCapValue(*p.alsoSets)));
        f.movieMode = c.movieMode();
    }
    return f;
}

DialogContext dialogContextOf(
    const utilities::AppState& app, std::function<bool()> movieMode, std::function<void(SettingWrite)> submit)
{
    DialogContext c;
    c.model = [&app] { return app.connectedDeviceDetails; };
    c.mapCapValue = [&app](std::int32_t n) { return app.services().mapCapValue(n); };
    c.canSet = [&app](std::int64_t cap) { return utilities::checkSetCapability(app, cap); };
    if (movieMode)
        c.movieMode = std::move(movieMode);
    c.submit = std::move(submit);
    c.localized = [&app](std::string_view key) {
        return app.services().localizedString(key);
    };
    return c;
}

WriteRoad& CameraWriteRoads::current()
{
    const auto model = host_.model ? host_.model() : nullptr;
    const bool same = road_ && (model ? forCamera_ && camera_.lock() == model : !forCamera_);
    if (!same) {
        forCamera_ = model != nullptr;
        camera_ = model;
        road_ = std::make_unique<WriteRoad>(host_, model ? "camera" : "no camera");
    }
    return *road_;
}

} // namespace solvane::settingpane
