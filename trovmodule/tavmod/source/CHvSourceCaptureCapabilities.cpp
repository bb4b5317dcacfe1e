#include "CHvSourceCaptureCapabilities.h"

#include <algorithm>

#include "HvClassCreators.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"
#include "HvTrovConstants.h"
#include "TrovModelConfig.h"

using hvvendor::SiblingKind;

namespace {

constexpr uint32_t kCapture = kHvTROVCapability_Capture;
constexpr uint32_t kAutoFocus = kHvTROVCapability_AutoFocus;
constexpr uint32_t kFlashMode = kHvTROVCapability_FlashMode;
constexpr uint32_t kColorSpace = kHvTROVCapability_ImageColorSpace;
constexpr uint32_t kShutterSpeed = kHvTROVCapability_ShutterSpeed;
constexpr uint32_t kShootingMode = kHvTROVCapability_ShootingMode;
constexpr uint32_t kSpecialShooting = kHvTROVCapability_SpecialShootingMode;
constexpr uint32_t kSaveMedia = kHvTROVCapability_SaveMedia;
constexpr uint32_t kRetractableLens = kHvTROVCapability_RetractableLensWarningStatus;
constexpr uint32_t kSpotWB = kHvTROVCapability_SpotWBMode;
constexpr uint32_t kMovieLogOutput = kHvTROVCapability_MovieLogOutput;
constexpr uint32_t kExternalFlashStatus = kHvTROVCapability_ExternalFlashStatus;
constexpr uint32_t kExternalNewTypeFlash = kHvTROVCapability_ExternalNewTypeFlashMode;
constexpr uint32_t kHDRMode = kHvTROVCapability_HDRMode;
constexpr uint32_t kLiveViewStatus = kHvTROVCapability_LiveViewStatus;
constexpr uint32_t kLiveViewSelector = kHvTROVCapability_LiveViewSelector;
constexpr uint32_t kPhotoShootingMode = kHvTROVCapability_LiveViewPhotoShootingMode;
constexpr uint32_t kMirrorUpStatus = kHvTROVCapability_MirrorUpStatus;
constexpr const char* kConfigFailure = "Error in  CHvReadOnlyCommonConfig::Initialize().";

// Model-configured capabilities: identity and rules from the entry; each
// observed capability's rule applied once without events.
template <class Cap>
bool initializeConfigured(Cap& cap, CHvParent& parent, CHvReadOnlyCommonConfig& config, HvVendorLinks& links,
                          IHvCapabilityManager* manager, uint32_t capabilityId, uint32_t visibility,
                          std::string& description, CHvError& error)
{
    uint32_t operations = 0;
    uint32_t resourceId = 0;
    if (!config.Initialize(parent, error, static_cast<IHvIDObserver*>(&cap), capabilityId, &operations, &resourceId,
                           &description)) {
        links.logFailure("Initialize", __LINE__, kConfigFailure);
        return false;
    }
    cap.setIdentity(capabilityId, visibility, operations, resourceId);
    cap.setDescription(description);
    return links.bindEventSink(manager, error);
}

template <class Cap>
bool applyObservedRules(Cap& cap, CHvReadOnlyCommonConfig& config)
{
    for (const TrovObserverRule& rule : config.entry().observerRules) {
        if (!cap.UpdateObserver(rule.observedCapId, 0)) {
            return false;
        }
    }
    return true;
}

} // namespace

IHvUnknown* createCHvCapCapture() { return hvNewInstance<CHvCapCapture, IHvCapability>(); }
IHvUnknown* createCHvCapSourceAutoFocus() { return hvNewInstance<CHvCapSourceAutoFocus, IHvCapability>(); }
IHvUnknown* createCHvCapFlashMode() { return hvNewInstance<CHvCapFlashMode, IHvCapability>(); }
IHvUnknown* createCHvCapImageColorSpace() { return hvNewInstance<CHvCapImageColorSpace, IHvCapability>(); }

// --- capture --------------------------------------------------------------------

// It names itself from the start: a capture that cannot bind what it needs
// stays listed as itself, offering nothing, rather than without an identity.
CHvCapCapture::CHvCapCapture() : m_links(18)
{
    setIdentity(kCapture, 1, 0, 1017);
}

bool CHvCapCapture::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, 0, true, {});
}

bool CHvCapCapture::Initialize()
{
    auto manager = HvComPtr<IHvCapabilityManager>::adopt(m_links.bind(m_parent, m_error));
    if (!manager) {
        return false;
    }
    if (configuredModel()) {
        m_ready = initializeConfigured(*this, m_parent, m_config, m_links, manager.get(), kCapture, 1, m_description,
                                       m_error);
        if (!m_ready) {
            m_ulOperations = 0;
            return false;
        }
        return applyObservedRules(*this, m_config);
    }
    if (!m_links.bindSiblings(manager.get(),
                              {{kExternalFlashStatus, SiblingKind::Integer, false, true},
                               {kHvTROVCapability_BatteryLevel, SiblingKind::Integer, false, true},
                               {kShutterSpeed, SiblingKind::Integer, true, true},
                               {kShootingMode, SiblingKind::Integer, true, true},
                               {kSpecialShooting, SiblingKind::Integer, true, false},
                               {kHvTROVCapability_LensInfo, SiblingKind::Integer, false, true},
                               {kSaveMedia, SiblingKind::Integer, false, true},
                               {kRetractableLens, SiblingKind::Boolean, true, true},
                               {kHvTROVCapability_CompressionLevel, SiblingKind::Integer, false, true},
                               {kHvTROVCapability_RawJpegTransferStatus, SiblingKind::Boolean, false, true},
                               {kSpotWB, SiblingKind::Integer, true, true},
                               {kMovieLogOutput, SiblingKind::Integer, true, false}},
                              this, m_error) ||
        !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    setIdentity(kCapture, 1, hv::kOpStart, 1017);
    setDescription("");
    m_ready = true;
    return UpdateObserver(kSpotWB, 0);
}

bool CHvCapCapture::UpdateObserver(uint32_t capabilityId, int32_t flag)
{
    if (!m_ready) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    if (configuredModel()) {
        if (m_config.entry().capId != kCapture) {
            return false;
        }
        m_config.UpdateObserver(capabilityId, flag, &m_ulOperations, &m_ulVisibility, 1);
    } else {
        static constexpr uint32_t kWatched[] = {kShutterSpeed, kShootingMode, kHvTROVCapability_MovieReleaseButton,
            kSpotWB, kRetractableLens, kMovieLogOutput, kSpecialShooting};
        if (std::find(std::begin(kWatched), std::end(kWatched), capabilityId) == std::end(kWatched)) {
            return true;
        }
        const uint32_t shooting = m_links.integer(kShootingMode).value_or(0);
        const auto special = m_links.integer(kSpecialShooting);
        const auto logOutput = m_links.integer(kMovieLogOutput);
        const bool unavailable = (shooting >= 241 && shooting <= 244) || (special && (*special == 1 || *special == 2)) ||
                                 m_links.integerIs(kShutterSpeed, 777) || m_links.boolean(kRetractableLens).value_or(false) ||
                                 m_links.integerIs(kSpotWB, 1) || (logOutput && *logOutput == 1);
        if (unavailable) {
            m_ulVisibility |= hvvendor::kVisibilityWithdrawn;
            m_ulOperations &= ~hv::kOpStart;
        } else {
            m_ulVisibility &= ~hvvendor::kVisibilityWithdrawn;
            m_ulOperations |= hv::kOpStart;
        }
    }
    if ((operations != m_ulOperations || visibility != m_ulVisibility) && flag != 0) {
        m_links.sendEvent(hvvendor::kEventOperationOnly, kCapture);
    }
    return true;
}

std::optional<int32_t> CHvCapCapture::observed(uint32_t capabilityId)
{
    if (!configuredModel()) {
        auto value = m_links.integer(capabilityId);
        return value ? std::optional<int32_t>(static_cast<int32_t>(*value)) : std::nullopt;
    }
    int32_t value = 0;
    return m_config.QueryObserverValue(capabilityId, &value) ? std::optional<int32_t>(value) : std::nullopt;
}

int32_t CHvCapCapture::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return fail(hv::kErrNotSupported, __LINE__);
    }
    IHvQK2DeviceControl* facade = m_links.facade();
    DevCommand warning{};
    warning.lSourceID = static_cast<int32_t>(m_links.sourceId());
    if (!facade->GetWarningStatus(&warning) && (warning.lValue & 0x4001) != 0x4001) {
        m_error.CopyError(facade);
        return hv::kOpFailed;
    }
    DevCommand shot{};
    shot.lSourceID = static_cast<int32_t>(m_links.sourceId());
    shot.ulItemID = m_links.nextItemId();
    shot.dwParam1 = static_cast<uint32_t>(observed(kSaveMedia).value_or(0));
    if (!facade->TakePicture(&shot)) {
        m_error.CopyError(facade);
        const int32_t kind = m_error.GetErrorKind();
        if (kind == 21 || kind == 23) {
            m_error.SetError(kind, hvvendor::location(18, __LINE__), 0);
            return hv::kOpFailed;
        }
        return kind == hv::kErrBusy ? hv::kOpDone : hv::kOpFailed;
    }
    const auto flash = observed(kExternalFlashStatus);
    if (!flash || *flash != 0) {
        return hv::kOpDone;
    }
    // A configured camera binds no siblings: the status is the capability its
    // configuration observes.
    HvComPtr<IHvTransInteger> observedStatus;
    IHvTransInteger* status = m_links.integerSibling(kExternalFlashStatus);
    if (status == nullptr && configuredModel()) {
        if (auto manager = hvQueryParent<IHvCapabilityManager>(m_parent, hv::kIID_CapabilityManager)) {
            observedStatus =
                hvQuery<IHvTransInteger>(manager->FindCapability(kExternalFlashStatus), hv::kIID_TransInteger);
            status = observedStatus.get();
        }
    }
    if (status == nullptr) {
        return hv::kOpDone;
    }
    if (!status->SetValue(1)) {
        m_error.CopyError(status);
        return m_error.GetErrorKind() == hv::kErrBusy ? hv::kOpDone : hv::kOpFailed;
    }
    m_links.sendEvent(hvvendor::kEventValueOnly, kExternalFlashStatus);
    return hv::kOpDone;
}

// --- autofocus ------------------------------------------------------------------

bool CHvCapSourceAutoFocus::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, 0, true, {});
}

bool CHvCapSourceAutoFocus::Initialize()
{
    auto manager = HvComPtr<IHvCapabilityManager>::adopt(m_links.bind(m_parent, m_error));
    return manager &&
           initializeConfigured(*this, m_parent, m_config, m_links, manager.get(), kAutoFocus, 1, m_description,
                                m_error) &&
           applyObservedRules(*this, m_config);
}

bool CHvCapSourceAutoFocus::UpdateObserver(uint32_t capabilityId, int32_t flag)
{
    if (m_config.entry().capId != kAutoFocus) {
        return false;
    }
    const uint32_t operations = m_ulOperations;
    m_config.UpdateObserver(capabilityId, flag, &m_ulOperations, &m_ulVisibility, 1);
    if (flag != 0 && m_config.enumerationMatched() && m_config.enumerationRefresh()) {
        m_links.sendEvent(hvvendor::kEventCapChange, kAutoFocus);
    }
    if (flag != 0 && operations != m_ulOperations) {
        m_links.sendEvent(hvvendor::kEventOperationOnly, kAutoFocus);
    }
    return true;
}

int32_t CHvCapSourceAutoFocus::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return fail(hv::kErrNotSupported, __LINE__);
    }
    DevCommand focus{};
    focus.lSourceID = static_cast<int32_t>(m_links.sourceId());
    if (m_links.facade()->AutoFocus(&focus)) {
        return hv::kOpDone;
    }
    m_error.CopyError(m_links.facade());
    return m_error.GetErrorKind() == hv::kErrBusy ? hv::kOpDone : hv::kOpFailed;
}

// --- enumeration capabilities -------------------------------------------------------

bool CHvSourceEnumCapability::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, 12, true, {});
}

bool CHvSourceEnumCapability::tellObservers(int32_t flag)
{
    if (!m_subject.NotifySubject(m_ulCapabilityID, flag != 0)) {
        m_error.CopyError(&m_subject);
        return false;
    }
    return true;
}

bool CHvSourceEnumCapability::refresh()
{
    const std::vector<uint32_t> oldList = m_values;
    const uint32_t oldValue = m_ulValue;
    if (!SetupEnumData()) {
        return false;
    }
    if (oldList == m_values && oldValue == m_ulValue) {
        return true;
    }
    m_links.sendEvent(oldList != m_values ? hvvendor::kEventCapChange : hvvendor::kEventValueOnly, m_ulCapabilityID);
    return tellObservers(1);
}

// --- flash mode -----------------------------------------------------------------

// Named from the start, as the capture is: a flash mode that cannot bind the
// siblings its rules need stays listed as itself, offering nothing.
CHvCapFlashMode::CHvCapFlashMode()
{
    setIdentity(kFlashMode, 0, 0, 1052);
}

bool CHvCapFlashMode::Initialize()
{
    auto manager = HvComPtr<IHvCapabilityManager>::adopt(m_links.bind(m_parent, m_error));
    if (!manager) {
        return false;
    }
    if (configuredModel()) {
        if (!initializeConfigured(*this, m_parent, m_config, m_links, manager.get(), kFlashMode, 0, m_description,
                                  m_error) ||
            !SetupEnumData()) {
            return false;
        }
        m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, 4);
        m_ready = true;
    } else {
        if (!m_links.bindSiblings(manager.get(),
                                  {{kExternalNewTypeFlash, SiblingKind::Integer, true, true},
                                   {kHDRMode, SiblingKind::Integer, true, true},
                                   {kLiveViewStatus, SiblingKind::Integer, true, true},
                                   {kLiveViewSelector, SiblingKind::Integer, true, true},
                                   {kPhotoShootingMode, SiblingKind::Integer, true, false},
                                   {kSpotWB, SiblingKind::Integer, true, true},
                                   {kShootingMode, SiblingKind::Integer, true, true},
                                   {kMirrorUpStatus, SiblingKind::Integer, true, false}},
                                  this, m_error) ||
            !m_links.bindEventSink(manager.get(), m_error)) {
            return false;
        }
        m_exposure.Initialize(m_parent, m_error, this);
        setIdentity(kFlashMode, 0, hv::kOpGet | hv::kOpSet | hv::kOpGetArray, 1052);
        setDescription("");
        if (!SetupEnumData()) {
            return false;
        }
        applySetRule();
        m_ready = true;
    }
    return tellObservers(0);
}

bool CHvCapFlashMode::SetupEnumData()
{
    DevCommand command{};
    command.lSourceID = static_cast<int32_t>(m_links.sourceId());
    IHvQK2DeviceControl* facade = m_links.facade();
    if (!facade->GetFlashMode(&command)) {
        m_error.CopyError(facade);
        if (m_error.GetErrorKind() == 32) {
            m_ulIndex = FindValueIndex(6);
            m_ulDefaultIndex = m_ulIndex;
            return true;
        }
        return false;
    }
    if (command.lEnumCount <= 0) {
        return fail(hv::kErrRange, __LINE__, nullptr, "SetupEnumData") == hv::kOpDone;
    }
    const bool withoutSeven = m_ulExternalFlashMode == 7;
    m_ulValue = static_cast<uint32_t>(command.lValue);
    m_values.clear();
    for (int32_t i = 0; i < std::min(command.lEnumCount, kDevCommandMaxEnumValues); ++i) {
        const auto value = static_cast<uint32_t>(command.alEnumValue[i]);
        if (!(withoutSeven && value == 7)) {
            m_values.push_back(value);
        }
    }
    std::sort(m_values.begin(), m_values.end());
    if (withoutSeven && m_ulValue == 7) {
        m_ulValue = 6;
    }
    m_ulIndex = FindValueIndex(m_ulValue);
    if (m_ulIndex >= m_values.size()) {
        m_ulIndex = 0;
        m_ulValue = m_values.empty() ? 0 : m_values[0];
    }
    m_ulDefaultIndex = FindValueIndex(static_cast<uint32_t>(command.lDefault));
    if (m_ulDefaultIndex >= m_values.size()) {
        m_ulDefaultIndex = 0;
    }
    return true;
}

void CHvCapFlashMode::applySetRule()
{
    if (configuredModel()) {
        m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, 4);
        return;
    }
    const uint32_t shooting = m_links.integer(kShootingMode).value_or(0);
    const bool allowed = m_ulHDRMode == 0 && (m_ulLiveViewStatus == 0 || m_ulLiveViewSelector != 1) &&
                         !m_links.integerIs(kSpotWB, 1) && !m_links.integerIs(kPhotoShootingMode, 1) &&
                         shooting != 11 && !(shooting >= 241 && shooting <= 244) &&
                         !(m_values.size() == 1 && m_ulValue == 262) && !m_links.integerIs(kMirrorUpStatus, 1);
    m_ulOperations = allowed ? (m_ulOperations | hv::kOpSet) : (m_ulOperations & ~hv::kOpSet);
}

bool CHvCapFlashMode::WriteValue(IHvUnknown**)
{
    DevCommand command{};
    command.lSourceID = static_cast<int32_t>(m_links.sourceId());
    m_ulValue = valueAt(m_ulIndex);
    command.lValue = static_cast<int32_t>(m_ulValue);
    if (!m_links.facade()->SetFlashMode(&command)) {
        m_error.CopyError(m_links.facade());
        return false;
    }
    return true;
}

int32_t CHvCapFlashMode::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command != hv::kCmdSet) {
        return CHvCapEnumUnsignedLong::Operation(command, dataType, data, task);
    }
    if ((m_ulOperations & hv::kOpSet) == 0) {
        return fail(hv::kErrNotSupported, __LINE__);
    }
    uint32_t index = 0;
    if (!indexArgument(dataType, data, &index)) {
        return fail(hv::kErrDataType, __LINE__);
    }
    if (index >= m_values.size()) {
        return fail(hv::kErrRange, __LINE__);
    }
    if (index == m_ulIndex) {
        return hv::kOpDone;
    }
    const uint32_t oldIndex = m_ulIndex;
    m_ulIndex = index;
    if (WriteValue(task)) {
        return tellObservers(1) ? hv::kOpDone : hv::kOpFailed;
    }
    m_ulIndex = oldIndex;
    m_ulValue = valueAt(oldIndex);
    int32_t kind = 0;
    uint32_t code = 0;
    int32_t subCode = 0;
    m_error.GetError(&kind, &code, &subCode);
    if (kind == 11 && subCode == 0x44400) {
        m_links.sendEvent(hvvendor::kEventValueOnly, kFlashMode);
        return hv::kOpDone;
    }
    return afterDeviceFailure();
}

bool CHvCapFlashMode::SetValue(uint32_t value)
{
    if (value == 0xFFFFFFFFu || !m_ready) {
        return true;
    }
    // The set rule and the observers come first: whoever the event reaches
    // finds the flash mode as it now is.
    const std::vector<uint32_t> oldList = m_values;
    const uint32_t oldValue = m_ulValue;
    if (!SetupEnumData()) {
        return false;
    }
    applySetRule();
    if (oldValue != m_ulValue && !tellObservers(1)) {
        return false;
    }
    if (oldList != m_values) {
        m_links.sendEvent(hvvendor::kEventCapChange, kFlashMode);
    } else if (oldValue != m_ulValue) {
        m_links.sendEvent(hvvendor::kEventValueOnly, kFlashMode);
    }
    return true;
}

bool CHvCapFlashMode::UpdateObserver(uint32_t capabilityId, int32_t flag)
{
    if (!m_ready) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    const uint32_t oldValue = m_ulValue;
    bool reread = false;
    if (configuredModel()) {
        if (m_config.entry().capId != kFlashMode) {
            return false;
        }
        m_config.UpdateObserver(capabilityId, flag, &m_ulOperations, &m_ulVisibility, 4);
        if (m_config.enumerationMatched() && !SetupEnumData()) {
            return false;
        }
        if (oldValue != m_ulValue) {
            if (!tellObservers(flag)) {
                return false;
            }
            if (flag != 0) {
                m_links.sendEvent(hvvendor::kEventValueOnly, kFlashMode);
            }
        }
        if (flag != 0 && (operations != m_ulOperations || visibility != m_ulVisibility)) {
            m_links.sendEvent(hvvendor::kEventOperationOnly, kFlashMode);
        }
        return true;
    }
    // A noted value and whether its change by the rule's pivot reads the list again.
    auto note = [&](uint32_t& noted, uint32_t pivot, bool anyChange) {
        const uint32_t now = m_links.integer(capabilityId).value_or(noted);
        reread = anyChange ? now != noted : (now == pivot) != (noted == pivot);
        noted = now;
    };
    switch (capabilityId) {
    case kHvTROVCapability_ExposureMode:
    case kHvTROVCapability_UserMode1:
    case kHvTROVCapability_UserMode2:
    case kHvTROVCapability_UserMode3:
        m_ulExposureMode = m_exposure.GetExposureMode();
        reread = true;
        break;
    case kShootingMode: note(m_ulShootingMode, 11, false); break;
    case kExternalNewTypeFlash: note(m_ulExternalFlashMode, 7, false); break;
    case kLiveViewStatus: note(m_ulLiveViewStatus, 0, false); break;
    case kHDRMode: note(m_ulHDRMode, 0, false); break;
    case kLiveViewSelector: note(m_ulLiveViewSelector, 1, false); break;
    case kPhotoShootingMode: note(m_ulPhotoShootingMode, 1, false); break;
    case kSpotWB: note(m_ulSpotWBMode, 1, false); break;
    case kMirrorUpStatus: note(m_ulMirrorUp, 0, true); break;
    case kHvTROVCapability_EffectMode: {
        if (m_links.modelBit() == 128) {
            return true;
        }
        const auto effect = static_cast<uint32_t>(m_exposure.GetEffectValue());
        reread = effect != m_ulEffect;
        m_ulEffect = effect;
        break;
    }
    case kHvTROVCapability_SceneMode:
        return true;
    default:
        break;
    }
    if (reread && !SetupEnumData()) {
        return false;
    }
    if (oldValue != m_ulValue && !tellObservers(1)) {
        return false;
    }
    applySetRule();
    if (flag != 0) {
        if (reread) {
            m_links.sendEvent(hvvendor::kEventCapChange, kFlashMode);
        } else if (operations != m_ulOperations) {
            m_links.sendEvent(hvvendor::kEventOperationOnly, kFlashMode);
        }
    }
    return true;
}

// --- colour space ------------------------------------------------------------------

bool CHvCapImageColorSpace::Initialize()
{
    auto manager = HvComPtr<IHvCapabilityManager>::adopt(m_links.bind(m_parent, m_error));
    if (!manager || !initializeConfigured(*this, m_parent, m_config, m_links, manager.get(), kColorSpace, 4,
                                          m_description, m_error)) {
        return false;
    }
    m_ulValue = 0;
    return SetupEnumData() && applyObservedRules(*this, m_config) && tellObservers(0);
}

bool CHvCapImageColorSpace::SetupEnumData()
{
    DevCommand command{};
    command.lSourceID = static_cast<int32_t>(m_links.sourceId());
    IHvQK2DeviceControl* facade = m_links.facade();
    if (!facade->GetImageColorSpace(&command)) {
        m_links.logFailure("SetupEnumData", __LINE__, " Error in Reading ColorSpace.");
        m_error.CopyError(facade);
        return false;
    }
    hvlog::write("%d %d %s %s %d ColorSpace lEnumCount = %d", hvlog::kLevelInfo, hvlog::kCategoryInfo,
                 m_links.unitName(), "SetupEnumData", __LINE__, command.lEnumCount);
    m_values.clear();
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    for (int32_t i = 0; i < count; ++i) {
        m_values.push_back(static_cast<uint32_t>(command.alEnumValue[i]));
    }
    if (count == 0) {
        auto configured = QueryModelConfigValues(m_links.modelBit(), kColorSpace);
        // A configured list (kind 6) is a list of 32-bit values.
        const auto* list = configured && configured->kind == 6
                               ? static_cast<const std::vector<int32_t>*>(configured->values)
                               : nullptr;
        if (list != nullptr && !list->empty()) {
            m_values.assign(list->begin(), list->end());
        } else {
            m_links.logFailure("SetupEnumData", __LINE__,
                               " Error getting values from config file.kHvTROVCapability_ImageColorSpace  ");
            m_values = {0, 1};
        }
    }
    m_ulValue = static_cast<uint32_t>(command.lValue);
    m_ulIndex = FindValueIndex(m_ulValue);
    if (m_ulIndex >= m_values.size()) {
        m_ulValue = 0;
        m_ulIndex = FindValueIndex(0);
    }
    m_ulDefaultIndex = FindValueIndex(static_cast<uint32_t>(command.lDefault));
    if (m_ulDefaultIndex >= m_values.size()) {
        m_ulDefaultIndex = FindValueIndex(0);
    }
    hvlog::write("%d %d %s %s %d GetColorSpace m_ulValue = %d", hvlog::kLevelInfo, hvlog::kCategoryInfo,
                 m_links.unitName(), "SetupEnumData", __LINE__, m_ulValue);
    return true;
}

bool CHvCapImageColorSpace::WriteValue(IHvUnknown**)
{
    DevCommand command{};
    command.lSourceID = static_cast<int32_t>(m_links.sourceId());
    m_ulValue = valueAt(m_ulIndex);
    command.lValue = static_cast<int32_t>(m_ulValue);
    hvlog::write("%d %d %s %s %d CHvCapImageColorSpace writevalue m_ulValue = %d", hvlog::kLevelError,
                 hvlog::kCategoryFailure, m_links.unitName(), "WriteValue", __LINE__, m_ulValue);
    if (!m_links.facade()->SetImageColorSpace(&command)) {
        m_links.logFailure("WriteValue", __LINE__, "Error in SetColorSpace");
        m_error.CopyError(m_links.facade());
        return false;
    }
    return true;
}

bool CHvCapImageColorSpace::SetValue(uint32_t)
{
    return refresh();
}

bool CHvCapImageColorSpace::UpdateObserver(uint32_t capabilityId, int32_t flag)
{
    if (m_config.entry().capId != kColorSpace) {
        return false;
    }
    const uint32_t operations = m_ulOperations;
    m_config.UpdateObserver(capabilityId, flag, &m_ulOperations, &m_ulVisibility, 4);
    if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
        SetupEnumData();
        if (flag != 0) {
            m_links.sendEvent(hvvendor::kEventCapChange, kColorSpace);
        }
    }
    if (flag != 0 && operations != m_ulOperations) {
        m_links.sendEvent(hvvendor::kEventOperationOnly, kColorSpace);
    }
    return true;
}
