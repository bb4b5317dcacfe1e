#include "DialogContext.h"

namespace solvane::settingpane {

RefreshFacts refreshFacts(const FrameParameters& p, const DialogContext& c)
{
    RefreshFacts f;
    f.hasModel = c.model() != nullptr;
    if (f.hasModel) {
        f.canSet = c.canSet(c.mapCapValue(p.setting));
        f.movieMode = c.movieMode();
    }
    return f;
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
