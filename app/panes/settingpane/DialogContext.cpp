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

} // namespace solvane::settingpane
