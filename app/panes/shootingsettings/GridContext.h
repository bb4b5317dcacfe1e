#pragma once

#include "app/panes/shootingsettings/GridLayout.h"

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a build of the grid reads: the camera's model and the application's
// state of one moment. A build only reads it; whatever a build used to write
// (the bulb, self-timer and interval flags) is derived before the reload.
namespace solvane::shootingsettings {

inline constexpr std::uint32_t kOperationStart = 1;
inline constexpr std::uint32_t kOperationSet = 4;

// What a build asks of the application while it builds.
class GridAnswers {
public:
    virtual ~GridAnswers() = default;
    // The facade's check: may the operation be done on the setting (an
    // application setting number, mapped for the current mode) now.
    virtual bool allows(std::int32_t number, std::uint32_t operation) const = 0;
    // The language file's text (the key itself when it has none).
    virtual std::string localized(std::string_view key) const = 0;
};

struct GridContext {
    explicit GridContext(const GridAnswers& answers) : answers(answers) { }

    const GridAnswers& answers;
    // The connected camera, or null.
    const bridge::DeviceDetails* camera = nullptr;
    // The camera facade exists; without one nothing is settable and the
    // grid is in photo mode.
    bool hasController = false;
    bool movieMode = false;
    bool view150 = false;
    // A shooting of any kind runs; a live-view spot white-balance measurement runs.
    bool shootingGoing = false;
    bool spotWBGoing = false;
    // The HLG look profiles apply to the current side.
    bool hlgApplies = false;
    // The facade's flicker-reduction shutter text; absent without a facade.
    std::optional<std::string> flickerValue;

    LayoutFacts layout;
    PositionCodes codes;

    // The cell whose dialog is open, and the cell last clicked.
    int selectedItem = -1;
    int selectedSection = 0;
    int focusItem = -1;
    bool shootingButtonsClicked = false;
    bool modalWindowOpen = false;

    // Busy: no setting may be changed.
    bool busy() const { return shootingGoing || spotWBGoing; }
    std::string text(std::string_view key) const { return answers.localized(key); }
    bool allows(std::int32_t number, std::uint32_t operation) const
    {
        return hasController && answers.allows(number, operation);
    }
    bool allowsSet(std::int32_t number) const { return allows(number, kOperationSet); }
    // Whether the setting may be started now; no rule asks it.
    bool checkCapability_Operation1(std::int32_t number) const { return allows(number, kOperationStart); }
};

} // namespace solvane::shootingsettings
