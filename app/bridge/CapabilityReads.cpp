/*
 * Reads settings from the camera through the facade and stores them in the connected camera's
 * model. visitReads turns a setting number into calls on a reader, which names the fields to fill.
 * With CapabilityReads as the reader the values are stored; with AnswerRecorder the same walk just
 * asks the questions, so both follow the same table. Once a setting's fields are in, numberRead
 * works out what depends on them, such as shot counts and the state of a pixel shift series.
 */
#include "app/bridge/CapabilityReads.h"
#include "app/model/AppSettings.h"
#include "app/bridge/CameraAnswers.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/shared/NumberCasts.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

namespace solvane::bridge {

// Answers whether the number itself has a read here. A number that is not in the table, is not
// read into the connected camera or has no fields gives false, and the reader's numberRead is not
// called.
template <class Reader> bool CapabilityReads::visitReads(std::int32_t number, Reader&& reader)
{
    // This setting is handled ahead of the table, so its row, if there is one, is not consulted.
    if (number == setting::PixelShiftShootingInterval) {
        reader.range(number, fields::pixelShiftShootingInterval);
        reader.numberRead(number);
        return true;
    }
    const SettingRow* row = findSetting(number);
    if (!row || row->read != SettingRead::Connected || !readSettingFields(number, reader))
        return false;
    // Has to follow the field reads, since numberRead works from the values they have just stored.
    reader.numberRead(number);
    // A row can name a further setting to read along with it. Whether that one could be read does
    // not change the answer. Nothing here stops a circle, so the table's `then` links have to end
    // in none.
    if (row->then != setting::none)
        visitReads(row->then, reader);
    return true;
}

// The template's body is in this source file, so other files can link just the readers
// instantiated here; a new reader type needs its own line.
template bool CapabilityReads::visitReads<CapabilityReads&>(std::int32_t, CapabilityReads&);
template bool CapabilityReads::visitReads<AnswerRecorder>(std::int32_t, AnswerRecorder&&);

bool CapabilityReads::readByNumber(std::int32_t number)
{
    return visitReads(number, *this);
}

void CapabilityReads::enumeration(std::int32_t number, IndexField index, ListField list)
{
    if (!app_.connectedDeviceDetails)
        return;
    // A new list each time: a holder of the old one keeps what it had.
    auto titles = std::make_shared<TitleList>();
    const std::int32_t current = facade_->getEnum(number, titles.get());
    // The pointer is fetched again after the facade call, so a camera disconnected meanwhile is
    // skipped, and the local copy keeps the model alive during the store.
    if (auto camera = app_.connectedDeviceDetails)
        index(*camera) = current;
    if (auto camera = app_.connectedDeviceDetails)
        list(*camera) = titles;
}

void CapabilityReads::value(
    std::int32_t (CapabilityFacade::*call)(std::int32_t), std::int32_t number, IndexField field)
{
    if (!app_.connectedDeviceDetails)
        return;
    // As in enumeration, the camera is looked up before the call and again after it. An unreadable
    // value is stored as it was answered.
    const std::int32_t value = ((*facade_).*call)(number);
    if (auto camera = app_.connectedDeviceDetails)
        field(*camera) = value;
}

void CapabilityReads::unsignedValue(std::int32_t number, IndexField field)
{
    value(&CapabilityFacade::getUnsigned, number, field);
}

void CapabilityReads::boolValue(std::int32_t number, IndexField field)
{
    value(&CapabilityFacade::getBool, number, field);
}

// No setting read into the connected camera is an integer; the facade has no
// such call, so one would be skipped.
void CapabilityReads::integerValue(std::int32_t, IndexField)
{
}

void CapabilityReads::range(std::int32_t number, RangeField field)
{
    if (!app_.connectedDeviceDetails)
        return;
    const HvTROVRange value = facade_->getRange(number);
    if (auto camera = app_.connectedDeviceDetails)
        field(*camera) = value;
}

std::int32_t CapabilityReads::getExposureUserModeSDKData(std::int32_t capID)
{
    // With no camera there is nothing to ask; -1 reads as "no user mode".
    if (!app_.connectedDeviceDetails)
        return -1;
    return facade_->getUnsigned(capID);
}

// Reads the whole number at the start of a title, after blanks and an optional sign: " 12 s" gives
// 12, "-5" gives -5. A title that starts with other text gives 0, as do a missing list and an
// index outside it.
std::int32_t leadingNumber(const std::shared_ptr<bridge::TitleList>& list, std::int32_t index)
{
    if (!list || index < 0 || index >= static_cast<std::int32_t>(list->size()))
        return 0;
    const std::string& t = (*list)[static_cast<std::size_t>(index)];
    std::size_t i = 0;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i])))
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    // One more than the largest 32-bit value, so that -2147483648 can still be reached. Capping at
    // each digit keeps n * 10 far inside 64 bits however long the title is: "9999999999" stops at
    // 2147483648, and the final clamp makes it 2147483647.
    constexpr std::int64_t kBound = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t n = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        n = std::min(n * 10 + (t[i] - '0'), kBound);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(negative ? -n : n,
        std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void CapabilityReads::numberRead(std::int32_t number)
{
    auto camera = app_.connectedDeviceDetails;
    if (!camera)
        return;
    if (number == bridge::setting::FocusPointLock) {
        // An index outside the list reads as no title, so not locked.
        const bool locked = DeviceDetails::titleAt(camera->focus().focusPointLockArray,
                                camera->focus().focusPointLockCurrentIndex) == "Enable";
        camera->edit().focus().iSfocusPointLock = locked ? 1 : 0;
    }
    // The photo look profile read beside the current one: the current one is
    // what a later change is told from.
    if (number == bridge::setting::SameAsPhotoLookProfile)
        camera->edit().colour().lookProfilePerviousIndex = camera->colour().lookProfileCurrentIndex;
    if (number == bridge::setting::PixelShiftShootingStatus)
        pixelShiftStatusRead(*camera);
    // The shutter pane's series reads the counts and seconds, not the lists and ranges.
    if (number == bridge::setting::PixelShiftShootingInterval)
        camera->edit().pixelShift().pixelShootinSecCounter
            = clampedCast<std::int32_t>(camera->pixelShift().pixelShiftShootingInterval.value().currValue);
    // The list holds texts, so the count is taken from the chosen title: "16" becomes 16.
    if (number == bridge::setting::PixelShiftShootingNumberOfShots)
        camera->edit().pixelShift().numberOfPixelShiftShoots
            = leadingNumber(camera->pixelShift().pixelShiftShootingNumberOfShotsArray,
                camera->pixelShift().pixelShiftShootingNumberOfShotsCurrentIndex);
    if (number == bridge::setting::PixelShiftShootingDelay)
        camera->edit().pixelShift().pixelShiftShootsDelayTimeSec
            = leadingNumber(camera->pixelShift().pixelShiftShootingDelayArray,
                camera->pixelShift().pixelShiftShootingDelayCurrentIndex);
}

void CapabilityReads::pixelShiftStatusRead(DeviceDetails& camera)
{
    // A series the camera has begun: its shots are the files to wait for.
    if (camera.pixelShift().pixelShiftShootingStatusCurrentIndex == 1) {
        // Uses the count numberRead took from the number-of-shots setting, so that setting has to
        // be read before the status for the total to match the series.
        app_.totalImageShouldTransfer = camera.pixelShift().numberOfPixelShiftShoots;
        camera.edit().pixelShift().isPixelShiftShootingStart = 1;
    }
    // Other status indexes leave the flag as it was, so a series marked as started earlier still
    // counts as started here.
    const bool started = camera.pixelShift().isPixelShiftShootingStart == 1;
    // Posted, not called directly, so observers run after this read has returned. The flag is
    // captured by value, and the task does not need the camera model to be alive.
    platform::RunLoop::main().post([started] {
        auto& center = platform::NotificationCenter::defaultCenter();
        if (started) {
            center.post(std::string(Constants::iconIntervalNotif));
            center.post(std::string(Constants::closePopUpNotify));
        } else {
            center.post(std::string(Constants::iconConnectionNotif));
        }
    });
}

} // namespace solvane::bridge
