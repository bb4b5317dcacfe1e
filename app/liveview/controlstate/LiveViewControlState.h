#pragma once

#include "app/liveview/component/LiveViewScreenComponent.h"
#include "app/liveview/component/LiveViewScreenParts.h"
#include "app/liveview/controlstate/LiveViewControlRules.h"

#include <cstdint>
#include <memory>

class QObject;

class NSButton_Hover;

// The live-view screen's control state: at every refresh each control takes
// the answer of its rule (LiveViewControlRules), and the screen's release and
// movie buttons hand their press to the shutter pane's road.
namespace solvane::liveview {

class LiveViewScreenBase;
class LiveViewScreenContext;

class LiveViewControlState : public LiveViewScreenComponent, public ControlStatePart {
public:
    LiveViewControlState(LiveViewScreenBase& screen, LiveViewScreenContext& context);
    // Each control carries its outlet name: the rows find them by it.
    void setTootTipForControls() override;
    ~LiveViewControlState() override;

    void refresh() override;
    // The power zoom's capability is left out: each of its controls asks it.
    controlstate::ControlStateFacts facts() const;
    NSButton_Hover& shootButton() const { return *shoot_; }
    NSButton_Hover& movieButton() const { return *movie_; }

private:
    void placeButtons();
    // The connected camera's capability list holds the setting with the
    // operation; each question writes the bridge's line when it does not.
    bool cameraAllows(std::int32_t setting, std::uint32_t operation) const;
    LiveViewScreenBase& screen_;
    LiveViewScreenContext& context_;
    NSButton_Hover* shoot_;
    NSButton_Hover* movie_;
    // Places the two buttons again whenever the lower bar is laid out.
    std::unique_ptr<QObject> placer_;
};

} // namespace solvane::liveview
