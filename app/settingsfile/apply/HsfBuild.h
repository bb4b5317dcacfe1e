#pragma once

#include "app/model/DeviceDetailsTypes.h"
#include "app/settings/RestoreModal.h"
#include "app/settingsfile/codec/HsfCodec.h"

#include <optional>
#include <string>

// The bytes of a camera-settings file from the connected camera's model, as
// it is now; nothing is asked of the camera.
namespace solvane::settingsfile {

struct BuildInputs {
    // The facade's movie mode; none without a facade.
    std::optional<bool> movieMode;
    bool isBulbShoot = false;
    const settings::RestoreModal* restore = nullptr;
    // The facade's save folder, or the user's Pictures folder without one.
    std::string saveFolder;
};

// A number that does not fit in 16 bits, or a colour value that is not a
// number, refuses the save with its reason instead of writing a wrong value.
HsfWrite getDeviceDataTOWrite(const bridge::DeviceDetails& d, const BuildInputs& in);
// The same, before the bytes: the file as the reader gives it back.
std::optional<HsfFile> hsfOf(const bridge::DeviceDetails& d, const BuildInputs& in, std::string* error);

} // namespace solvane::settingsfile
