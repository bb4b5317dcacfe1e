/*
 * Answers questions about the application's state from the shell's delegate, reading its current
 * state on each call and keeping no copy of the restore settings.
 */
#include "app/shell/SharedDelegateState.h"

#include "app/utilities/StateChecks.h"

namespace solvane::shell {

bool SharedDelegateState::isView150() const
{
    return delegate_.isView150;
}

// Shared by the getter and the setter, so both agree on which field a flag means. The pointer
// leads into the delegate's settings and is used at once, never kept. Without settings it is null:
// reading then gives no value, and writing does nothing.
bool* SharedDelegateState::restoreField(RestoreFlag flag) const
{
    auto& restore = delegate_.state().restoreSetting;
    if (!restore)
        return nullptr;
    switch (flag) {
    case RestoreFlag::isFullySupportedSize: return &restore->isFullySupportedSize;
    case RestoreFlag::isBottomArrow: return &restore->isBottomArrow;
    case RestoreFlag::isConnectionPane: return &restore->isConnectionPane;
    case RestoreFlag::isShootingSetting: return &restore->isShootingSetting;
    }
    return nullptr;
}

std::optional<bool> SharedDelegateState::restoreFlag(RestoreFlag flag) const
{
    if (bool* field = restoreField(flag))
        return *field;
    return std::nullopt;
}

void SharedDelegateState::setRestoreFlag(RestoreFlag flag, bool value)
{
    if (bool* field = restoreField(flag))
        *field = value;
}

bool SharedDelegateState::shootingGoing() const
{
    return utilities::shootingGoing(delegate_.state());
}

} // namespace solvane::shell
