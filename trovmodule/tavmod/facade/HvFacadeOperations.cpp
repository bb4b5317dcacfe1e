// The facade's camera operations: the forwarding rows of the table with
// their value rules, the composite reads and the operations with their own
// signatures.
#include <algorithm>
#include <cstring>

#include "CHvQK2DeviceControl.h"
#include "HvFacadeConversions.h"
#include "HvModuleLog.h"
#include "HvTrovConstants.h"

using namespace hvfacade;

namespace {

constexpr const char* kUnit = "trovmodule/tavmod/hvqk2devicecontrol";
// Site numbers of the table's rows: the source check and the value check of
// a row take its line in the table plus these bases, apart from the lines
// of the hand-written operations.
constexpr uint32_t kRowSourceSite = 0x4000;
constexpr uint32_t kRowValueSite = 0x6000;
// A third base for the cases where a row needs another site of its own: an item already marked as
// deleted, and the absent source of the screen-size write on two model types.
constexpr uint32_t kRowItemSite = 0x7000;

using Conversion = CHvQK2DeviceControl::Conversion;
using Mode = CHvQK2DeviceControl::Mode;

// Gives convertRange a way to loop over the four fields. The index must be 0 to 3, in the order
// value, default, minimum, maximum; it is not checked here.
int32_t* rangeFields(DevCommand* c, int index)
{
    int32_t* fields[] = {&c->lValue, &c->lDefault, &c->lMinimum, &c->lMaximum};
    return fields[index];
}

// Converts value, default, minimum and maximum; false when any was unknown,
// after all four are converted.
template <class F>
bool convertRange(DevCommand* c, F convert)
{
    bool known = true;
    for (int i = 0; i < 4; ++i) {
        // The call stands left of && so that it runs even after an earlier field was unknown. With
        // the operands swapped, the first unknown value would leave the later fields in the
        // camera's coding.
        known = convert(*rangeFields(c, i)) && known;
    }
    return known;
}

// The number of list entries that may be touched. A negative count becomes 0 and a count above
// kDevCommandMaxEnumValues becomes that maximum, so loops over alEnumValue stay inside the array.
int32_t enumCount(const DevCommand* c)
{
    return std::clamp(c->lEnumCount, 0, kDevCommandMaxEnumValues);
}

// Converts the list entries in place and nothing else; value and default are the caller's to
// convert, or they end up in another coding than the list.
template <class F>
void mapList(DevCommand* c, F convert)
{
    for (int32_t i = 0; i < enumCount(c); ++i) {
        c->alEnumValue[i] = convert(c->alEnumValue[i]);
    }
}

// Turns the used part of the list end for end: {1, 2, 3} becomes {3, 2, 1}. Entries past the count
// stay where they are, and a list of no or one entry does not change.
void reverseList(DevCommand* c)
{
    std::reverse(c->alEnumValue, c->alEnumValue + enumCount(c));
}

// For a list of exactly one entry the current value wins: value 3 with list {1} and default 1
// becomes 3 in all three places. Lists of other lengths are left alone.
void repairSingleValue(DevCommand* c)
{
    if (c->lEnumCount == 1 && (c->alEnumValue[0] != c->lValue || c->lDefault != c->lValue)) {
        c->alEnumValue[0] = c->lValue;
        c->lDefault = c->lValue;
    }
}

} // namespace

// Each row of the table becomes one member function that passes its own operation, mode and
// conversion to forwardRow. __LINE__ expands to the row's line in the table, so adding or moving
// rows shifts the reported sites. FacadeOp is built from the same table, which keeps its names in
// step with these functions.
#define HV_FACADE_OP(operation, device, mode, form, conversion)                                              \
    bool CHvQK2DeviceControl::operation(DevCommand* command)                                                 \
    {                                                                                                        \
        return forwardRow(FacadeOp::operation, Mode::mode, Conversion::conversion, __LINE__, command);       \
    }
#include "HvFacadeOperations.def"
#undef HV_FACADE_OP

// The shared path of the table's operations: check the source, settle the three conversions that
// have their own device call, then either convert, send and turn back for a set, or fetch and
// convert for a get. A false answer from the device goes through copyDeviceError; a value without
// a partner is a range error at the row's value site.
bool CHvQK2DeviceControl::forwardRow(FacadeOp op, Mode mode, Conversion conversion, int line, DevCommand* command)
{
    uint32_t sourceSite = kRowSourceSite + static_cast<uint32_t>(line);
    // The screen-size write reports the absent source apart on two camera families.
    if (conversion == Conversion::ScreenSizeSite && (m_lModelType == 512 || m_lModelType == 1024)) {
        sourceSite = kRowItemSite + static_cast<uint32_t>(line);
    }
    // Comes before every use of the device below, so a command for a source that fails the check
    // does not reach the camera.
    if (!checkSource(command->lSourceID, sourceSite)) {
        return false;
    }
    const uint32_t valueSite = kRowValueSite + static_cast<uint32_t>(line);
    FacadeDevice& device = *sharedDevice();
    // The three cases here return by themselves and ignore the row's mode. The other conversions
    // fall out of the switch to the set and get paths below.
    switch (conversion) {
    case Conversion::DramDelete: {
        // dwParam1 names the item. Without an entry for it there is nothing to mark, so the
        // command is refused before the device is asked.
        CHvItemEntry* entry = findEntry(static_cast<int32_t>(command->dwParam1));
        if (entry == nullptr) {
            return fail(hv::kErrRange, valueSite);
        }
        // A set mark means that this delete already succeeded once; a second one answers 55 and
        // does not go to the device again.
        if (entry->mark != 0) {
            return fail(55, kRowItemSite + static_cast<uint32_t>(line));
        }
        if (!device.forward(op, command, 0)) {
            return copyDeviceError();
        }
        // The mark follows the device's success. Set earlier, it would make a delete that failed
        // look done, and a repeat would be refused with 55.
        entry->mark = 1;
        return true;
    }
    case Conversion::LockState: {
        // The device fills a local, so lValue keeps the caller's content when the read fails. The
        // live view size below works the same way.
        uint32_t state = 0;
        if (!device.lockState(command->lSourceID, &state)) {
            return copyDeviceError();
        }
        command->lValue = static_cast<int32_t>(state);
        return true;
    }
    case Conversion::LiveViewSize: {
        uint32_t size = 0;
        if (!device.liveViewSize(command->lSourceID, &size)) {
            return copyDeviceError();
        }
        command->lValue = static_cast<int32_t>(size);
        return true;
    }
    default:
        break;
    }

    if (mode == Mode::Set) {
        // The converters work in place and may have changed the value before they refuse it. The
        // caller gets back exactly what was given.
        const int32_t given = command->lValue;
        if (!convertBefore(conversion, command)) {
            command->lValue = given;
            return fail(hv::kErrRange, valueSite);
        }
        // The answer is kept rather than returned at once, because the value has to be turned back
        // on failure as well as on success.
        const bool ok = device.forward(op, command, 1);
        turnBackAfterSet(conversion, command);
        return ok ? true : copyDeviceError();
    }
    // A get sends the record as the caller filled it; the conversion afterwards sees what the
    // camera wrote into it.
    if (!device.forward(op, command, 0)) {
        return copyDeviceError();
    }
    // A list is never walked past the record's room, whatever count the camera gave.
    command->lEnumCount = enumCount(command);
    // On false the record is not rolled back: fields with a known value are already in the
    // module's coding, so the caller should not use the record after a range error.
    if (!convertAfterGet(conversion, command)) {
        if (conversion == Conversion::MovieIsoHiLimitValue) {
            hvlog::write("%d %d %s %s %d ConvertMovieISOAutoHiLimit failed pCommand->lValue = %d", hvlog::kLevelError,
                         hvlog::kCategoryFailure, kUnit, "GetMovieISOAutoHiLimit", line, command->lValue);
        }
        return fail(hv::kErrRange, valueSite);
    }
    return true;
}

// A set's value into the camera's coding; false refuses the value.
bool CHvQK2DeviceControl::convertBefore(Conversion conversion, DevCommand* c)
{
    int32_t& v = c->lValue;
    const int32_t model = m_lModelType;
    switch (conversion) {
    case Conversion::WBMode: return convertWBMode(v, Direction::ToCamera, model);
    // Both sensitivity conversions ignore the converter's answer. A value without a partner is not
    // refused here but sent to the camera as the converter left it.
    case Conversion::Sensitivity: convertSensitivity(v, Direction::ToCamera, model); return true;
    case Conversion::MovieSensitivity: convertMovieSensitivity(v, Direction::ToCamera, model); return true;
    case Conversion::ExposureMode: return checkExposureMode(v, Direction::ToCamera, model);
    case Conversion::ShutterSpecial: v = convertSpecialShutterCode(v, Direction::ToCamera); return true;
    case Conversion::ShutterIndex: v = convertShutterSpeed(v, Direction::ToCamera); return true;
    case Conversion::FlashMode: return convertFlashMode(v, Direction::ToCamera, model);
    case Conversion::ExposureDelay: return convertRotatedFour(v, Direction::ToCamera);
    // The check takes the value as a copy, so it can refuse but not change it. That is why
    // turnBackAfterSet has no case for the shooting mode.
    case Conversion::ShootingMode: return checkShootingMode(v, model);
    case Conversion::FocalLength: v = convertFocalLength(v, Direction::ToCamera); return true;
    case Conversion::FNumber: v = convertFNumber(v, Direction::ToCamera); return true;
    case Conversion::NoiseReduction: v = convertNoiseReduction(v, Direction::ToCamera); return true;
    case Conversion::Vignette: return convertVignette(v, Direction::ToCamera);
    case Conversion::WBAutoTypeStrict: return convertWBAutoType(v, Direction::ToCamera, model);
    case Conversion::WBAutoTypeLenient: v = convertMovieWBAutoType(v, Direction::ToCamera); return true;
    // Both conversions send the same camera value. They differ after the set: turnBackAfterSet has
    // a case for MovieIsoHiLimit but none for MovieIsoHiLimitKeep, whose record keeps the camera's
    // coding.
    case Conversion::MovieIsoHiLimit:
    case Conversion::MovieIsoHiLimitKeep: return convertMovieISOAutoHiLimit(v, Direction::ToCamera, model);
    case Conversion::MovieWBMode: return convertMovieWBMode(v, Direction::ToCamera, model);
    case Conversion::MovieNoiseReduction: return convertMovieNoiseReduction(v, Direction::ToCamera, model);
    case Conversion::EffectMode: return convertEffectMode(v, Direction::ToCamera);
    // Conversions that matter only to a get or to the reported site, such as ReverseList,
    // SingleValue and ScreenSizeSite, send the value as given.
    default: return true;
    }
}

// After a set, whether the camera took it or not, the caller finds its own
// coding in the record again.
void CHvQK2DeviceControl::turnBackAfterSet(Conversion conversion, DevCommand* c)
{
    int32_t& v = c->lValue;
    const int32_t model = m_lModelType;
    switch (conversion) {
    // The answers of the converters are ignored from here on. The set has already been decided,
    // and a value without a partner must not change its result.
    case Conversion::WBMode: convertWBMode(v, Direction::ToModule, model); break;
    case Conversion::Sensitivity: convertSensitivity(v, Direction::ToModule, model); break;
    case Conversion::MovieSensitivity: convertMovieSensitivity(v, Direction::ToModule, model); break;
    case Conversion::ShutterSpecial:
        // Only -1, -2 and -3, which are 0xFFFFFFFF down to 0xFFFFFFFD when read as unsigned, are
        // turned back. Any other value, such as 100, stays as it is in the record.
        if (static_cast<uint32_t>(v) >= 0xFFFFFFFDu) {
            v = convertSpecialShutterCode(v, Direction::ToModule);
        }
        break;
    case Conversion::ShutterIndex: v = convertShutterSpeed(v, Direction::ToModule); break;
    case Conversion::FlashMode: convertFlashMode(v, Direction::ToModule, model); break;
    case Conversion::ExposureDelay: convertRotatedFour(v, Direction::ToModule); break;
    case Conversion::FocalLength: v = convertFocalLength(v, Direction::ToModule); break;
    case Conversion::FNumber: v = convertFNumber(v, Direction::ToModule); break;
    case Conversion::NoiseReduction: v = convertNoiseReduction(v, Direction::ToModule); break;
    case Conversion::Vignette: convertVignette(v, Direction::ToModule); break;
    // The strict type shares the lenient way back. Strictness matters before the set, where an
    // unknown value can still be refused; here there is nobody left to refuse it.
    case Conversion::WBAutoTypeStrict:
    case Conversion::WBAutoTypeLenient: v = convertMovieWBAutoType(v, Direction::ToModule); break;
    case Conversion::MovieIsoHiLimit: convertMovieISOAutoHiLimit(v, Direction::ToModule, model); break;
    case Conversion::MovieWBMode: convertMovieWBMode(v, Direction::ToModule, model); break;
    case Conversion::MovieNoiseReduction:
        // Configuration-driven cameras keep the value as it stands. The other models go back
        // through the plain noise reduction conversion, which returns a value and has no refusal
        // to handle.
        if (model != kModelFromConfig) {
            v = convertNoiseReduction(v, Direction::ToModule);
        }
        break;
    case Conversion::EffectMode: convertEffectMode(v, Direction::ToModule); break;
    default: break;
    }
}

// A successful get's values into the module's coding; false when a value
// had no partner (the record then holds the stated fallbacks).
bool CHvQK2DeviceControl::convertAfterGet(Conversion conversion, DevCommand* c)
{
    const int32_t model = m_lModelType;
    switch (conversion) {
    case Conversion::WBMode:
        // The cases built on convertRange touch value, default, minimum and maximum. The entries
        // of alEnumValue stay in the camera's coding for them.
        return convertRange(c, [&](int32_t& v) { return convertWBMode(v, Direction::ToModule, model); });
    case Conversion::MovieWBMode:
        return convertRange(c, [&](int32_t& v) { return convertMovieWBMode(v, Direction::ToModule, model); });
    case Conversion::ExposureMode:
        return convertRange(c, [&](int32_t& v) { return checkExposureMode(v, Direction::ToModule, model); });
    case Conversion::ExposureDelay:
        return convertRange(c, [](int32_t& v) { return convertRotatedFour(v, Direction::ToModule); });
    case Conversion::ShootingMode:
        return convertRange(c, [&](int32_t& v) { return checkShootingMode(v, model); });
    case Conversion::Vignette:
        return convertRange(c, [](int32_t& v) { return convertVignette(v, Direction::ToModule); });
    case Conversion::WBAutoTypeStrict:
        return convertRange(c, [&](int32_t& v) { return convertWBAutoType(v, Direction::ToModule, model); });
    case Conversion::WBAutoTypeLenient:
        // The converter returns its result instead of an answer, so the lambda stores it and then
        // yields true through the comma. The cases below that end in ", true" use the same form
        // and therefore cannot fail.
        convertRange(c, [](int32_t& v) { return (v = convertMovieWBAutoType(v, Direction::ToModule)), true; });
        return true;
    case Conversion::MovieNoiseReduction:
        return convertRange(c, [&](int32_t& v) { return convertMovieNoiseReduction(v, Direction::ToModule, model); });
    case Conversion::NoiseReduction:
        return convertRange(c, [](int32_t& v) { return (v = convertNoiseReduction(v, Direction::ToModule)), true; });
    case Conversion::FocalLength:
        return convertRange(c, [](int32_t& v) { return (v = convertFocalLength(v, Direction::ToModule)), true; });
    case Conversion::FNumber:
        return convertRange(c, [](int32_t& v) { return (v = convertFNumber(v, Direction::ToModule)), true; });
    case Conversion::FocusMode:
        // checkFocusMode depends on the model type but returns a value for whatever it is given,
        // so an unexpected mode does not fail the get.
        return convertRange(c, [&](int32_t& v) { return (v = checkFocusMode(v, model)), true; });
    case Conversion::EffectMode:
        return convertRange(c, [](int32_t& v) { return convertEffectMode(v, Direction::ToModule); });
    case Conversion::MovieIsoHiLimit:
        return convertRange(c, [&](int32_t& v) { return convertMovieISOAutoHiLimit(v, Direction::ToModule, model); });
    case Conversion::MovieIsoHiLimitValue:
        // Only the current value is converted; default, minimum, maximum and list are left as the
        // camera gave them. A failure here is the one that forwardRow also writes to the log.
        return convertMovieISOAutoHiLimit(c->lValue, Direction::ToModule, model);
    case Conversion::Sensitivity:
    case Conversion::MovieSensitivity: {
        const bool movie = conversion == Conversion::MovieSensitivity;
        // Takes the value as a copy and drops the converter's answer, so one unknown sensitivity
        // in a long list does not spoil the whole get. Minimum and maximum are not converted.
        auto toModule = [&](int32_t v) {
            movie ? convertMovieSensitivity(v, Direction::ToModule, model)
                  : convertSensitivity(v, Direction::ToModule, model);
            return v;
        };
        c->lValue = toModule(c->lValue);
        c->lDefault = toModule(c->lDefault);
        mapList(c, toModule);
        return true;
    }
    case Conversion::ShutterSpecial:
    case Conversion::ShutterIndex: {
        // The two shutter codings differ only in the converter. Value, default and list must pass
        // through the same one, or the current value could no longer be found in the list.
        auto toModule = [&](int32_t v) {
            return conversion == Conversion::ShutterSpecial ? convertSpecialShutterCode(v, Direction::ToModule)
                                                            : convertShutterSpeed(v, Direction::ToModule);
        };
        c->lValue = toModule(c->lValue);
        c->lDefault = toModule(c->lDefault);
        mapList(c, toModule);
        // The list is handed out in the opposite order to the camera's. Value and default are
        // converted values, not positions in the list, so reversing does not affect them.
        reverseList(c);
        return true;
    }
    case Conversion::ReverseList:
        reverseList(c);
        return true;
    case Conversion::SingleValue:
        repairSingleValue(c);
        return true;
    case Conversion::FlashMode: {
        // For configuration-driven cameras the whole record passes through, list included.
        if (model == kModelFromConfig) {
            return true;
        }
        bool known = convertFlashMode(c->lValue, Direction::ToModule, model);
        // The conversion stands left of && so that the default is converted even when the value
        // was unknown. Such a failure is remembered in known and the list is still worked through,
        // unlike an unknown list entry, which ends the get at once.
        known = convertFlashMode(c->lDefault, Direction::ToModule, model) && known;
        for (int32_t i = 0; i < enumCount(c); ++i) {
            if (!convertFlashMode(c->alEnumValue[i], Direction::ToModule, model)) {
                return false; // later entries stay as the camera gave them
            }
        }
        return known;
    }
    // Conversions without a case, such as MovieIsoHiLimitKeep and ScreenSizeSite, leave the record
    // as the device filled it.
    default:
        return true;
    }
}

// --- composite reads and preset-indexed settings ----------------------------

bool CHvQK2DeviceControl::readProperty(DeviceRead property, DevCommand* command, uint32_t mode)
{
    return sharedDevice()->read(property, command, mode) ? true : copyDeviceError();
}

// Combines up to three properties into one status from 0 to 5. All reads go into the caller's
// record, so each result has to be tested before the next read overwrites lValue.
bool CHvQK2DeviceControl::GetExternalFlashStatus(DevCommand* c)
{
    if (!checkSource(c->lSourceID, __LINE__) || !readProperty(DeviceRead::ExternalFlashStatus_D120, c, 0)) {
        return false;
    }
    int32_t status = 0;
    if (c->lValue != 0) {
        if (!readProperty(DeviceRead::ExternalFlashStatus_D122, c, 0)) {
            return false;
        }
        const bool u = c->lValue != 0;
        if (!readProperty(DeviceRead::ExternalFlashStatus_D121, c, 0)) {
            return false;
        }
        const bool v = c->lValue != 0;
        // With both later values non-zero the status is 2, with D122 alone 1, with D121 alone 5
        // and with neither 4. A zero D120 skips both reads and gives 0.
        status = u ? (v ? 2 : 1) : (v ? 5 : 4);
    }
    // Written last because the reads above used the same fields; the range describes the combined
    // status and not a single property.
    c->lValue = status;
    c->lDefault = 0;
    c->lMinimum = 0;
    c->lMaximum = 5;
    return true;
}

bool CHvQK2DeviceControl::GetExternalFlashSort(DevCommand* c)
{
    if (!checkSource(c->lSourceID, __LINE__) || !readProperty(DeviceRead::ExternalFlashStatus_D120, c, 0)) {
        return false;
    }
    // A zero first property is answered with 3 and the second property is not read.
    if (c->lValue == 0) {
        c->lValue = 3;
        return true;
    }
    if (!readProperty(DeviceRead::ExternalFlashStatus_D122, c, 0)) {
        return false;
    }
    static constexpr int32_t kSort[] = {0, 4, 2}; // by the second value 0, 1, 2
    // Keeps the index inside the three entries of kSort. A value of 1 answers 4; a value of 3
    // fails instead of reading past the table.
    if (c->lValue < 0 || c->lValue > 2) {
        return false;
    }
    c->lValue = kSort[c->lValue];
    return true;
}

bool CHvQK2DeviceControl::GetExternalFlashMode(DevCommand* c)
{
    if (!checkSource(c->lSourceID, __LINE__)) {
        return false;
    }
    // The first two properties are read into a record of their own, so the caller's record is not
    // overwritten by them before it is known which answer applies.
    DevCommand own{};
    own.lSourceID = c->lSourceID;
    if (!readProperty(DeviceRead::ExternalFlashStatus_D120, &own, 0)) {
        return false;
    }
    // The mode counts as fixed when D120 is anything but 1, or when D122 is 0. The second property
    // is read only if the first did not settle it.
    bool fixed = own.lValue != 1;
    if (!fixed) {
        if (!readProperty(DeviceRead::ExternalFlashStatus_D122, &own, 0)) {
            return false;
        }
        fixed = own.lValue == 0;
    }
    if (fixed) {
        // The fixed answer is a complete list of one entry, with value, default and entry all 8,
        // so that a caller that walks the list finds the current value in it.
        c->lValue = 8;
        c->lDefault = 8;
        c->lEnumCount = 1;
        c->alEnumValue[0] = 8;
        return true;
    }
    if (!readProperty(DeviceRead::ExternalNewTypeFlashMode, c, 0)) {
        return false;
    }
    // The count is bounded before the list is used, as forwardRow does for the table's gets.
    c->lEnumCount = enumCount(c);
    if (m_lModelType != kModelFromConfig) {
        // Modes above 8 are folded into 8: a value of 12 becomes 8 and a value of 3 stays. List
        // entries that are folded can then repeat.
        c->lValue = std::min(c->lValue, 8);
        c->lDefault = std::min(c->lDefault, 8);
        mapList(c, [](int32_t v) { return std::min(v, 8); });
    }
    return true;
}

bool CHvQK2DeviceControl::GetLensAttributes(DevCommand* c)
{
    if (!checkSource(c->lSourceID, __LINE__) || !readProperty(DeviceRead::LensInfo_D0E1, c, 0)) {
        return false;
    }
    // Stands when D0E1 is not 1; D102 is not read then.
    int32_t status = 0x30000;
    if (c->lValue == 1) {
        if (!readProperty(DeviceRead::LensInfo_D102, c, 0)) {
            return false;
        }
        // Bit 0x20 decides between the two results: 0x21 gives 0x20000 and 0x01 gives 0x10000.
        status = (c->lValue & 0x20) != 0 ? 0x20000 : 0x10000;
    }
    c->lValue = status;
    c->lDefault = 0x10000;
    c->lMinimum = 0x10000;
    c->lMaximum = 0x30000;
    return true;
}

bool CHvQK2DeviceControl::GetLensFocalRange(DevCommand* c)
{
    if (!checkSource(c->lSourceID, __LINE__)) {
        return false;
    }
    // One local record serves all three reads, and only lValue of each is carried over. The other
    // fields of the caller's record stay as they were.
    DevCommand own{};
    own.lSourceID = c->lSourceID;
    if (!readProperty(DeviceRead::FocalLength_D0E3, &own, 0)) {
        return false;
    }
    // Each field is stored as soon as its read succeeds. When a later read fails, the caller's
    // record holds the new minimum but not the rest, so it counts only with a true answer.
    c->lMinimum = own.lValue;
    if (!readProperty(DeviceRead::FocalLength_D0E4, &own, 0)) {
        return false;
    }
    c->lMaximum = own.lValue;
    if (!readProperty(DeviceRead::FocalLength_5008, &own, 0)) {
        return false;
    }
    c->lValue = own.lValue;
    hvlog::write("%d %d %s %s %d min = %d, max = %d, value = %d", hvlog::kLevelError, hvlog::kCategoryFailure, kUnit,
                 "GetLensFocalRange", __LINE__, c->lMinimum, c->lMaximum, c->lValue);
    return true;
}

bool CHvQK2DeviceControl::GetLensApertureRange(DevCommand* c)
{
    if (!checkSource(c->lSourceID, __LINE__)) {
        return false;
    }
    // No current aperture is read here, only the two ends of the range, so the value is set to 0
    // instead of keeping what the caller had in it.
    c->lValue = 0;
    DevCommand own{};
    own.lSourceID = c->lSourceID;
    if (!readProperty(DeviceRead::LensInfo_D0E5, &own, 0)) {
        return false;
    }
    c->lMinimum = own.lValue;
    if (!readProperty(DeviceRead::LensInfo_D0E6, &own, 0)) {
        return false;
    }
    c->lMaximum = own.lValue;
    return true;
}

// Reports a warning by failing: false with the warning's kind as the error, true when none of the
// listed bits is set. lValue keeps the raw bits in both cases.
bool CHvQK2DeviceControl::GetWarningStatus(DevCommand* c)
{
    if (!checkSource(c->lSourceID, __LINE__) || !readProperty(DeviceRead::LensInfo_D102, c, 0)) {
        return false;
    }
    hvlog::write("%d %d %s %s %d GetWarningStatus pCommand->lValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
                 kUnit, "GetWarningStatus", __LINE__, c->lValue);
    struct Warning {
        int32_t bit;
        int32_t kind;
    };
    // The order is the priority, because the first match ends the loop. For 0x22 both 0x20 and 0x2
    // are set, and the answer is 67 rather than 66. Bits outside this list are ignored.
    static constexpr Warning kWarnings[] = {{0x1, 11}, {0x20, 67}, {0x40, 68}, {0x2, 66}, {0x4000, 166}};
    for (const Warning& warning : kWarnings) {
        if ((c->lValue & warning.bit) != 0) {
            return fail(warning.kind, __LINE__);
        }
    }
    return true;
}

// Shared by the text settings for reading (mode 0) and writing (mode 1). The caller passes its own
// line as the site, so a failed source check points to the operation that was called.
bool CHvQK2DeviceControl::plainText(DeviceRead property, DevCommand* c, uint32_t mode, uint32_t site)
{
    if (!checkSource(c->lSourceID, site)) {
        return false;
    }
    // Bounds the caller's length before the device sees it, so that a write cannot send more than
    // the field holds.
    c->lTextLength = std::clamp(c->lTextLength, 0, kDevCommandMaxText);
    if (!readProperty(property, c, mode)) {
        return false;
    }
    // The camera's text stays inside its field and terminated.
    c->lTextLength = std::clamp(c->lTextLength, 0, kDevCommandMaxText);
    // The index can reach kDevCommandMaxText, so achText needs room for one character more than
    // that. This also runs after a write and then cuts the caller's text at the bounded length.
    c->achText[c->lTextLength] = '\0';
    return true;
}

bool CHvQK2DeviceControl::GetUserComment(DevCommand* c) { return plainText(DeviceRead::UserComment, c, 0, __LINE__); }
bool CHvQK2DeviceControl::SetUserComment(DevCommand* c) { return plainText(DeviceRead::UserComment, c, 1, __LINE__); }
bool CHvQK2DeviceControl::GetArtistName(DevCommand* c) { return plainText(DeviceRead::ArtistName, c, 0, __LINE__); }
bool CHvQK2DeviceControl::SetArtistName(DevCommand* c) { return plainText(DeviceRead::ArtistName, c, 1, __LINE__); }
bool CHvQK2DeviceControl::GetCopyrightInfo(DevCommand* c)
{
    return plainText(DeviceRead::CopyrightInfo, c, 0, __LINE__);
}
bool CHvQK2DeviceControl::SetCopyrightInfo(DevCommand* c)
{
    return plainText(DeviceRead::CopyrightInfo, c, 1, __LINE__);
}

// Maps a preset number from 1 to 6 to one of six neighbouring properties and reads or writes it.
// The rows for one kind of preset must stay together and in order in the table of device reads.
bool CHvQK2DeviceControl::presetIndexed(DevCommand* c, uint32_t presetNumber, DeviceRead first, uint32_t mode,
                                        uint32_t site)
{
    if (!checkSource(c->lSourceID, site)) {
        return false;
    }
    // A number outside the range counts as done: the device is not asked and the record stays
    // untouched. A caller therefore cannot tell from the answer whether such a preset exists.
    if (presetNumber < 1 || presetNumber > 6) {
        return true;
    }
    // Preset 1 is the first property itself and preset 3 lies two after it.
    const auto property = static_cast<DeviceRead>(static_cast<uint16_t>(first) + presetNumber - 1);
    // The gains are numbers and are always read, whatever mode was given. The names are text and
    // need the length rules of plainText, which repeats the source check with the same site.
    return first == DeviceRead::WBGainRed_D026 || first == DeviceRead::MovieWBGainRed_D223
               ? readProperty(property, c, 0)
               : plainText(property, c, mode, site);
}

bool CHvQK2DeviceControl::SetWBPresetName(DevCommand* c, uint32_t preset)
{
    return presetIndexed(c, preset, DeviceRead::WBPresetName_D021, 1, __LINE__);
}
bool CHvQK2DeviceControl::GetWBPresetName(DevCommand* c, uint32_t preset)
{
    return presetIndexed(c, preset, DeviceRead::WBPresetName_D021, 0, __LINE__);
}
bool CHvQK2DeviceControl::GetWBGains(DevCommand* c, uint32_t preset)
{
    return presetIndexed(c, preset, DeviceRead::WBGainRed_D026, 0, __LINE__);
}
bool CHvQK2DeviceControl::SetMovieWBPresetName(DevCommand* c, uint32_t preset)
{
    return presetIndexed(c, preset, DeviceRead::MovieWBPresetName_D21D, 1, __LINE__);
}
bool CHvQK2DeviceControl::GetMovieWBPresetName(DevCommand* c, uint32_t preset)
{
    return presetIndexed(c, preset, DeviceRead::MovieWBPresetName_D21D, 0, __LINE__);
}
bool CHvQK2DeviceControl::GetMovieWBGains(DevCommand* c, uint32_t preset)
{
    return presetIndexed(c, preset, DeviceRead::MovieWBGainRed_D223, 0, __LINE__);
}

// The error kind of the device is handed on as it is, unlike in SetPresetWBData, which replaces
// one of them.
bool CHvQK2DeviceControl::SetMovieWBPresetData(int32_t sourceId, const HvPresetWBData* data)
{
    if (!checkSource(sourceId, __LINE__)) {
        return false;
    }
    return sharedDevice()->presetWBData(sourceId, data, 0x10000) ? true : copyDeviceError();
}

bool CHvQK2DeviceControl::SetPresetWBData(int32_t sourceId, const HvPresetWBData* data)
{
    if (!checkSource(sourceId, __LINE__)) {
        return false;
    }
    if (sharedDevice()->presetWBData(sourceId, data, 0)) {
        return true;
    }
    // Called for what it stores, not for its answer: the test below looks at the kind it has just
    // copied.
    copyDeviceError();
    // The device's refusal of the data is reported as "not supported".
    if (m_error.GetErrorKind() == 114) {
        // Only the kind changes. Code and sub-code are passed back in, so the place where the
        // device refused can still be found.
        m_error.SetError(hv::kErrNotSupported, m_error.code(), m_error.subCode());
    }
    return false;
}

bool CHvQK2DeviceControl::GetTimeCodeOrigin(int32_t sourceId, HvTimeCodeOrigin* record)
{
    if (!checkSource(sourceId, __LINE__)) {
        return false;
    }
    // Reading and writing share one device call; the last argument, 0 here and 1 in
    // SetTimeCodeOrigin, decides the direction.
    return sharedDevice()->timeCodeOrigin(sourceId, record, 0) ? true : copyDeviceError();
}

bool CHvQK2DeviceControl::SetTimeCodeOrigin(int32_t sourceId, HvTimeCodeOrigin* record)
{
    if (!checkSource(sourceId, __LINE__)) {
        return false;
    }
    return sharedDevice()->timeCodeOrigin(sourceId, record, 1) ? true : copyDeviceError();
}

bool CHvQK2DeviceControl::SetSkinToneBalanceDataSet(DevCommand* c)
{
    if (!checkSource(c->lSourceID, __LINE__)) {
        return false;
    }
    // With mode 1 this call is a write, although it goes through read. It does not use
    // readProperty because the failure is logged before the error is taken over.
    if (!sharedDevice()->read(DeviceRead::SetSkinToneBalanceDataSet, c, 1)) {
        hvlog::write("%d %d %s %s %d %s", hvlog::kLevelError, hvlog::kCategoryFailure, kUnit,
                     "SetSkinToneBalanceDataSet", __LINE__, " Error in DeviceSetSkinToneBalanceDataSet(). ");
        return copyDeviceError();
    }
    return true;
}

bool CHvQK2DeviceControl::GetDateTime(int32_t sourceId, HvDeviceDateTime* dateTime)
{
    if (!checkSource(sourceId, __LINE__)) {
        return false;
    }
    // The device fills a local record first, so the caller's date and time change only when the
    // whole read succeeded.
    HvDeviceDateTime request{};
    if (!sharedDevice()->getDateTime(sourceId, &request)) {
        return copyDeviceError();
    }
    *dateTime = request;
    return true;
}

bool CHvQK2DeviceControl::SetDateTime(int32_t sourceId, const HvDeviceDateTime* dateTime)
{
    if (!checkSource(sourceId, __LINE__)) {
        return false;
    }
    return sharedDevice()->setDateTime(sourceId, dateTime) ? true : copyDeviceError();
}
