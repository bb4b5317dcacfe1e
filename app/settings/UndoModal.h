#pragma once

#include <any>
#include <optional>
#include <string>

// One camera-connection step that can be taken back; in memory only.
namespace solvane::settings {

enum class OperationAction : int { connection = 0, disconnection = 1, deviceSelection = 2 };

inline std::optional<OperationAction> operationActionFromRaw(int rawValue)
{
    if (rawValue < 0 || rawValue > 2)
        return std::nullopt;
    return static_cast<OperationAction>(rawValue);
}

struct UndoModal {
    std::optional<OperationAction> functionActionID = OperationAction::connection;
    std::any previousValue = std::string();
    std::any currentValue = std::string();
};

} // namespace solvane::settings
