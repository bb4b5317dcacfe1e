#pragma once

#include "app/bridge/CameraSyncState.h"
#include "app/model/DeviceDetailsTypes.h"
#include "app/model/SettingRow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The reads of single camera settings into the connected camera's model. The
// facade is reached through this narrow interface; each read stores what the
// facade answers, error values included, and skips its write when no camera
// is connected at that moment.
namespace solvane::bridge {

// The facade's answers the reads ask for.
class CapabilityFacade {
public:
    virtual ~CapabilityFacade() = default;
    virtual std::int32_t getEnum(std::int32_t number, std::vector<std::string>* titles) = 0;
    virtual std::int32_t getUnsigned(std::int32_t number) = 0;
    virtual std::int32_t getBool(std::int32_t number) = 0;
    virtual HvTROVRange getRange(std::int32_t number) = 0;
};

// The whole number a title begins with, after white space and a sign
// ("16" 16, " -2s" -2, "--" 0), every digit read and the result held to the
// 32-bit range; 0 for an index outside the list.
std::int32_t leadingNumber(const std::shared_ptr<TitleList>& list, std::int32_t index);

class CapabilityReads {
public:
    CapabilityReads(CameraSyncState& app, std::unique_ptr<CapabilityFacade> facade)
        : app_(app), facade_(std::move(facade))
    {
    }

    // Reads a setting whose table row reads it into the connected camera
    // (and the setting its row names to follow); false for any other number.
    bool readByNumber(std::int32_t number);
    // The one walk of what readByNumber reads of `number`: each field is
    // handed to `reader` (a reader of the setting table), then
    // `reader.numberRead(number)`; false for the numbers it does not read.
    // A pass that only asks the camera thus records what readByNumber replays.
    // Made in the .cpp for this class and AnswerRecorder, so that the files
    // holding a CapabilityReads do not read the setting table.
    template <class Reader> static bool visitReads(std::int32_t number, Reader&& reader);
    std::int32_t getExposureUserModeSDKData(std::int32_t capID);

    // Reader of the setting table's fields (readSettingFields).
    void enumeration(std::int32_t number, IndexField index, ListField list);
    void unsignedValue(std::int32_t number, IndexField field);
    void boolValue(std::int32_t number, IndexField field);
    void integerValue(std::int32_t number, IndexField field);
    void range(std::int32_t number, RangeField field);

private:
    void value(std::int32_t (CapabilityFacade::*call)(std::int32_t), std::int32_t number, IndexField field);
    // What follows from a number's fields once they are read: the pixel-shift
    // counts and seconds the shutter pane's series uses.
    void numberRead(std::int32_t number);
    // The pixel-shift series the camera reports begun, and its icon or the
    // dialogs it closes, posted on the main loop.
    void pixelShiftStatusRead(DeviceDetails& camera);

    CameraSyncState& app_;
    std::unique_ptr<CapabilityFacade> facade_;
};

} // namespace solvane::bridge
