#pragma once

#include "app/bridge/CapabilitySyncHooks.h"
#include "app/utilities/AppState.h"

// The capability sync's hooks that the utilities answer: the connection
// sound, the look-profile dropdown's group and the RAW+JPEG check, each over
// the application state given, which must outlive the sync.
namespace solvane::utilities {

class SyncHooks final : public bridge::CapabilitySyncHooks {
public:
    explicit SyncHooks(AppState& app) : app_(app) { }
    void playConnectionSound() override;
    void setLookProfileDefault(std::optional<bool> movieMode, const bridge::DeviceDetails& device) override;
    void checkCompressionLevel() override;
    std::int32_t exposureUserModeValue(const std::function<std::int32_t(std::int32_t)>& readUserMode) override;

private:
    AppState& app_;
};

} // namespace solvane::utilities
