#pragma once

#include "app/model/DeviceDetailsTypes.h"
#include "app/model/ImportedSettings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The camera work of a settings file beside its writes on the road (and the
// read of the operations after a write that changes them, on the road too):
// the mode it applies in, the capability a setting reads back through, and
// the save folder.
namespace solvane::camera {

class SettingsFileCamera {
public:
    virtual bool movieMode() const = 0;
    virtual std::int32_t mapCapValue(std::int32_t number) const = 0;
    virtual std::optional<std::string> transferLocation() const = 0;
    virtual void setTransferLocation(const std::string& folder) = 0;
    // Keeps the settings of an older application's state and posts
    // "loadSHD2FileNotif"; the observer takes them from importedSettings().
    virtual void loadSHD2File(const std::uint8_t* data, std::size_t length) = 0;
    virtual const bridge::ImportedSettings& importedSettings() const = 0;

protected:
    ~SettingsFileCamera() = default;
};

} // namespace solvane::camera
