#pragma once

#include "platform/ui/View.h"

#include <functional>

// The spot white-balance surface: laid over the live picture while spot
// white balance is on, it takes the user's clicks for the measuring spot.
namespace solvane::liveview {

class SpotWbView : public platform::ui::View {
public:
    explicit SpotWbView(QWidget* parent);
    // A click: the kept point (each coordinate rounded up, the view's own
    // bottom-left points) and the window point that is posted as
    // "spotWBPointNotif".
    std::function<void(platform::ui::Point kept)> onClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

} // namespace solvane::liveview
