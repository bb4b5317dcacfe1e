// The camera as the layer left it (shooting mode, lock), the connected
// camera's details and the texts and parameters kept between calls.
#include "CHVControlService.h"

#include <algorithm>
#include <cstring>

#include "CSLConstants.h"
#include "CSLPeripherals.h"
#include "CSLog.h"
#include "SdkInternal.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileService;

// Names are compared whole and with case, so each spelling needs an entry of its own: "Y 40"
// doesn't cover "Y40" or "y 40".
const char* const kFullySupported[] = {
    "Y 40", "Y40", "y 40", "y40", "Y 20_2", "Y20_2", "y 20_2", "y20_2", "Y 10_2", "Y10_2", "y 10_2", "y10_2",
    "Y 20", "Y20", "y 20", "y20", "Y 10",   "Y10",   "y 10",   "y10",   "Y 30",   "Y30",   "y 30",   "y30",
    "W 80", "W80", "w 80", "w80", "W 71",   "W71",   "w 71",   "w71",   "M7301",  "M7302", "M7303",  "M7304",
    "DC",
};

} // namespace

// --- camera preparation ----------------------------------------------------

void CHVControlService::setSavedShootingMode(const EnumValue& mode)
{
    std::lock_guard lock(m_shootingModeMutex);
    // Starts from an empty record and leaves `pData` unset, because the values live in a separate
    // vector whose storage may move. resetShootingModeLockCamera points its own copy at its own
    // data.
    m_savedShootingMode = tagHvTROVEnum{};
    m_savedShootingMode.ulType = mode.elementType;
    m_savedShootingMode.ulCount = static_cast<uint32_t>(mode.values.size());
    m_savedShootingMode.ulIndex = mode.index;
    m_savedShootingMode.wElementBytes = sizeof(uint32_t);
    // Four bytes for each value, so three values take 12 bytes.
    m_savedShootingModeData.resize(mode.values.size() * sizeof(uint32_t));
    // An empty vector may return a null pointer, which memcpy must not be given even for a length
    // of 0.
    if (!mode.values.empty()) {
        std::memcpy(m_savedShootingModeData.data(), mode.values.data(), m_savedShootingModeData.size());
    }
}

// Puts back the shooting mode, then the lock, each only if the session says it was changed. A flag
// is cleared only when its call succeeds, and a failed mode doesn't keep the lock from being
// tried.
int32_t CHVControlService::resetShootingModeLockCamera()
{
    int32_t modeResult = 0;
    if (session().shootingModeChanged()) {
        tagHvTROVEnum record{};
        std::vector<uint8_t> data;
        {
            // Copies record and data together under the mutex, so they match and the SDK call
            // below runs without holding it.
            std::lock_guard lock(m_shootingModeMutex);
            record = m_savedShootingMode;
            data = m_savedShootingModeData;
        }
        record.pData = data.empty() ? nullptr : data.data();
        modeResult = sdk::setCapability(*this, kHvTROVCapability_ShootingMode, &record, kHvTROVDataType_Enum);
        if (modeResult == 0) {
            session().setShootingModeChanged(false);
        } else {
            CSL_FAIL_V(kFile, "Unable to change shooting mode. %d", modeResult);
        }
    }
    int32_t lockResult = 0;
    if (session().cameraLocked()) {
        lockResult = sdk::setCapability(*this, kHvTROVCapability_LockCamera, nullptr, kHvTROVDataType_Boolean);
        if (lockResult == 0) {
            session().setCameraLocked(false);
        } else {
            CSL_FAIL(kFile, "Unable to change Lock camera.");
        }
    }
    {
        std::lock_guard lock(m_shootingModeMutex);
        m_savedShootingMode = tagHvTROVEnum{};
        m_savedShootingModeData.clear();
    }
    // The mode's error wins if both fail: with 5 from the mode and 7 from the lock, the caller
    // sees 5.
    return modeResult != 0 ? modeResult : lockResult;
}

// Drops the result on purpose of its void signature; the method it calls has logged each failure.
void CHVControlService::restoreCameraPreparation()
{
    resetShootingModeLockCamera();
}

void CHVControlService::clearCameraPreparationFlags()
{
    session().clearCameraPreparation();
}

// Either a listed name or support level 1 is enough, so a camera missing from the list can still
// count as supported.
bool CHVControlService::IsDeviceFullySupported()
{
    // The model layer knows the camera's name also when the range-value file does not.
    std::string name = peripherals().connectedCameraName();
    bool supported = std::any_of(std::begin(kFullySupported), std::end(kFullySupported),
                                 [&name](const char* text) { return name == text; }) ||
                     peripherals().supportLevel() == 1;
    cslog::writer("%d %d %s %s %d strCameraModel = %s %s", csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__,
                  __LINE__, name.c_str(), supported ? "LV Support" : "Non Support");
    return supported;
}

void CHVControlService::setConnectedCameraDetails(uint32_t deviceId, const char* name, const char* version)
{
    // The old details are cleared first, so each early exit leaves empty strings and not those of
    // an earlier camera.
    std::lock_guard lock(m_deviceMutex);
    m_cameraName.clear();
    m_cameraVersion.clear();
    // Details that arrive for a device other than the connected one are turned away here.
    if (deviceId != session().connectedDeviceId() || name == nullptr || version == nullptr) {
        CSL_FAIL(kFile, "Error in setting connected device name");
        return;
    }
    // strnlen reads at most 63 bytes, so a text without a terminator in that range is cut there:
    // an 80-character name keeps its first 63.
    std::string boundedName(name, strnlen(name, 63));
    std::string boundedVersion(version, strnlen(version, 63));
    // Passed on before the configuration is checked, so peripherals() gets the name of an unlisted
    // camera too, while the members here stay empty for it.
    peripherals().setConnectedCameraName(boundedName, boundedVersion);
    if (peripherals().isDeviceInConfig(boundedName, boundedVersion)) {
        m_cameraName = boundedName;
        m_cameraVersion = boundedVersion;
    } else {
        CSL_FAIL(kFile, "Error in setting connected device name");
    }
}

// --- shared state ----------------------------------------------------------

void CHVControlService::saveShootingParam(const tagHvTROVShootingParam& param)
{
    std::lock_guard lock(m_paramMutex);
    m_shootingParam = param;
}

// Returns a copy made under the mutex, so a later saveShootingParam can't change what the caller
// holds.
tagHvTROVShootingParam CHVControlService::shootingParam()
{
    std::lock_guard lock(m_paramMutex);
    return m_shootingParam;
}

void CHVControlService::setMovieText(const char* text)
{
    std::lock_guard lock(m_textMutex);
    // Null is stored as an empty text, since a std::string can't be assigned from a null pointer.
    m_movieText = text != nullptr ? text : "";
}

void CHVControlService::setCurrentImageOriginalName(const std::string& name)
{
    std::lock_guard lock(m_textMutex);
    m_currentImageName = name;
    cslog::writer("%d %d %s %s %d Current image Name = %s", csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile,
                  "setCurrentImageOriginalName", __LINE__, name.c_str());
}

// Returns by value: a reference would outlive the lock and could be read while the name is being
// replaced.
std::string CHVControlService::currentImageOriginalName()
{
    std::lock_guard lock(m_textMutex);
    return m_currentImageName;
}

void CHVControlService::setCurrentImageRawJpegStatus(uint32_t status)
{
    m_rawJpegStatus = status;
    cslog::writer("%d %d %s %s %d RawJpegImageStatus ulStatus = %d", csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile,
                  "setCurrentImageRawJpegStatus", __LINE__, status);
}
