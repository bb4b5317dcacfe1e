#include "HvVendorLinks.h"

#include "CHvCapItemValues.h"
#include "HvClassRows.h"
#include "HvClassTable.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"
#include "HvSinkCodes.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"

#include <string>

using namespace hvvendor;

namespace {

// Subsystem 23 binds its siblings and event sink through the capability
// basics: their failures carry that unit's two codes.
constexpr uint32_t kBasicsSiblingMissing = 0x110515;
constexpr uint32_t kBasicsSiblingRefused = 0x11051B;
constexpr uint32_t kSubsystemThroughBasics = 23;
constexpr uint32_t kFirstSubsystemWatchingIfAble = 20;

} // namespace

namespace {

// Classes of the units that name a missing sibling which fail their start
// without a line.
const HvCapabilityIdentity* const kSilentAboutSiblings[] = {
    &kHvClassCHvCapWBTuneColorAdjust,
    &kHvClassCHvCapEnableCopyright,
    &kHvClassCHvCapArtistName,
    &kHvClassCHvCapCopyrightInfo,
    &kHvClassCHvCapManualSetLensNo,
    &kHvClassCHvCapSilentMode,
    &kHvClassCHvCapVignetteControl,
};

// Classes that name a missing event procedure in a line of their own (on
// the built-in path only, or also when it refuses its interface).
struct SinkLine {
    const HvCapabilityIdentity& identity;
    bool builtInOnly;
    bool alsoRefused;
};
constexpr const char* kSinkLineText = " Error in getting kHvTROVCapability_EventProc. ";
const SinkLine kSinkLines[] = {
    {kHvClassCHvCapMovieWBTuneAuto, true, false},
    {kHvClassCHvCapMovieWBTuneIncandescent, true, false},
    {kHvClassCHvCapMovieWBTuneNatural, true, false},
    {kHvClassCHvCapMovieWBTuneFluorescent, true, false},
    {kHvClassCHvCapMovieWBTuneSunny, true, false},
    {kHvClassCHvCapMovieWBTuneShade, true, false},
    {kHvClassCHvCapMovieWBTuneCloudy, true, false},
    {kHvClassCHvCapApplyLiveViewSetting, false, true},
};

// Units 20 and 21 start their configured rules from the entry's start
// list; so do these classes of unit 19, and some of 20 and 21 do not.
const HvCapabilityIdentity* const kStartFromStartList[] = {
    &kHvClassCHvCapEnableBracketing,
    &kHvClassCHvCapBracketingFactor,
    &kHvClassCHvCapBracketingCount,
    &kHvClassCHvCapBracketingType,
    &kHvClassCHvCapAEBracketingStep,
    &kHvClassCHvCapWBBracketingStep,
    &kHvClassCHvCapSHBBracketingType,
    &kHvClassCHvCapIsoControl,
    &kHvClassCHvCapLockCamera,
};
const HvCapabilityIdentity* const kStartFromEveryObserved[] = {
    &kHvClassCHvCapMovieRecMicrophone,
    &kHvClassCHvCapAutoModeExposureComp,
    &kHvClassCHvCapMovieExposureComp,
    &kHvClassCHvCapMovieISOControl,
    &kHvClassCHvCapMovieISOAutoHiLimit,
    &kHvClassCHvCapISOAutoShutterTimeAutoValue,
    &kHvClassCHvCapMovieRecMicrophoneValue,
    &kHvClassCHvCapMovieReleaseButton,
    &kHvClassCHvCapMovieRecordingZone,
};

bool listed(std::span<const HvCapabilityIdentity* const> rows, int32_t classId)
{
    for (const HvCapabilityIdentity* row : rows) {
        if (row->classId == classId) {
            return true;
        }
    }
    return false;
}

} // namespace

void HvVendorLinks::setClassId(int32_t classId)
{
    m_classId = classId;
    uint32_t index = 0;
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.classId == classId) {
            m_classIndex = index;
            break;
        }
        index += e.subsystem == m_subsystem ? 1 : 0;
    }
    if (listed(kSilentAboutSiblings, classId)) {
        m_bNamesMissingSiblings = false;
    }
    m_bStartsFromStartList = listed(kStartFromStartList, classId)
        || ((m_subsystem == 20 || m_subsystem == 21) && !listed(kStartFromEveryObserved, classId));
}

HvVendorLinks::~HvVendorLinks()
{
    release();
}

void HvVendorLinks::release()
{
    // The last bound goes first.
    for (auto it = m_siblings.rbegin(); it != m_siblings.rend(); ++it) {
        Sibling& s = *it;
        if (s.integer != nullptr) {
            s.integer->Release();
        }
        if (s.boolean != nullptr) {
            s.boolean->Release();
        }
        if (s.booleanEx != nullptr) {
            s.booleanEx->Release();
        }
    }
    m_siblings.clear();
    m_siblingsTried = 0;
    if (m_bSinkIsOwnField) {
        releaseSink();
    }
    if (m_pObjectControl != nullptr) {
        m_pObjectControl->Release();
        m_pObjectControl = nullptr;
    }
    releaseSink();
}

void HvVendorLinks::releaseSink()
{
    if (m_pEventSink != nullptr) {
        m_pEventSink->Release();
        m_pEventSink = nullptr;
    }
}

uint32_t HvVendorLinks::ownPlace(uint32_t slot, uint32_t fallback) const
{
    return fixedOr(bindingPlace(m_classIndex, slot), fallback);
}

IHvCapabilityManager* HvVendorLinks::bind(CHvParent& parent, CHvError& error, int32_t objectControlKind)
{
    const auto fixed = hvParentCodes(m_classId);
    IHvQK2DeviceControl* facade = nullptr;
    if (parent.QueryParent(hv::kIID_DeviceControl, reinterpret_cast<void**>(&facade)) != hv::kHvOk
        || facade == nullptr) {
        error.SetError(hv::kErrUnexpected,
            fixed ? fixed->facade : location(m_subsystem, ownPlace(kSlotFacade, here())), 0);
        return nullptr;
    }
    // The facade lives as long as the source that holds this capability.
    parent.ReleaseParent();
    m_pFacade = facade;
    if (m_pObjectControl == nullptr
        && parent.QueryParent(hv::kIID_IDControl, reinterpret_cast<void**>(&m_pObjectControl)) != hv::kHvOk) {
        m_pObjectControl = nullptr;
        error.SetError(objectControlKind,
            fixed ? fixed->objectControl : location(m_subsystem, ownPlace(kSlotObjectControl, here())), 0);
        return nullptr;
    }
    IHvCapabilityManager* manager = nullptr;
    if (parent.QueryParent(hv::kIID_CapabilityManager, reinterpret_cast<void**>(&manager)) != hv::kHvOk
        || manager == nullptr) {
        error.SetError(hv::kErrUnexpected,
            fixed ? fixed->manager : location(m_subsystem, ownPlace(kSlotManager, here())), 0);
        return nullptr;
    }
    m_modelBit = manager->GetModelMask();
    return manager;
}

uint32_t HvVendorLinks::bindingCode(uint32_t place, bool refused) const
{
    if (m_subsystem == kSubsystemThroughBasics) {
        return refused ? kBasicsSiblingRefused : kBasicsSiblingMissing;
    }
    return location(m_subsystem, place);
}

void HvVendorLinks::logMissingSibling(uint32_t capabilityId, uint32_t place) const
{
    const std::string text = std::string(" Error in getting ") + TrovCapabilityConstantName(capabilityId) + ". ";
    logFailure("Initialize", place, text.c_str());
}

bool HvVendorLinks::bindSiblings(IHvCapabilityManager* manager, std::span<const SiblingSpec> specs, IHvIDObserver* self,
    CHvError& error, bool logMissing)
{
    // Subsystem 23 goes on past an optional sibling that refuses, and binds
    // without observing one that offers no observer list; the error stays
    // recorded.
    const bool throughBasics = m_subsystem == kSubsystemThroughBasics;
    // From unit 20 on, a sibling without an observer list is read but not watched.
    const bool watchIfAble = m_subsystem >= kFirstSubsystemWatchingIfAble;
    logMissing = logMissing && m_bNamesMissingSiblings;
    for (const SiblingSpec& wanted : specs) {
        if (find(wanted.capabilityId) != nullptr) {
            continue;
        }
        // Each sibling of the class fails at places of its own.
        const uint32_t index = m_siblingsTried++;
        IHvUnknown* capability = manager->FindCapability(wanted.capabilityId);
        if (capability == nullptr) {
            if (wanted.required) {
                if (wanted.missingText != nullptr) {
                    if (*wanted.missingText != '\0') {
                        logFailure("Initialize", here(), wanted.missingText);
                    }
                } else if (logMissing) {
                    logMissingSibling(wanted.capabilityId, here());
                }
                error.SetError(hv::kErrUnexpected,
                    bindingCode(ownPlace(siblingSlot(index, SiblingFailure::Missing), here()), false), 0);
                return false;
            }
            if (throughBasics) {
                error.SetError(hv::kErrUnexpected, bindingCode(here(), false), 0);
            }
            continue;
        }
        Sibling sibling {wanted.capabilityId};
        void* value = nullptr;
        const bool watchesIfAble = watchIfAble || wanted.watchIfAble;
        if (wanted.kind == SiblingKind::ObserverOnly) {
            // Its changes matter, not its value: nothing is held of it.
            if (!attach(capability, self, watchesIfAble ? nullptr : &error, index) && !watchesIfAble) {
                return false;
            }
            continue;
        }
        uint32_t iid = wanted.kind == SiblingKind::Integer ? hv::kIID_TransInteger
            : wanted.kind == SiblingKind::Boolean          ? hv::kIID_TransBoolean
                                                           : hv::kIID_TransBooleanEx;
        if (capability->QueryInterface(iid, &value) != hv::kHvOk || value == nullptr) {
            error.SetError(hv::kErrUnexpected,
                bindingCode(ownPlace(siblingSlot(index, SiblingFailure::Refused), here()), true), 0);
            if (throughBasics && !wanted.required) {
                continue;
            }
            if (throughBasics && logMissing) {
                logMissingSibling(wanted.capabilityId, here());
            }
            return false;
        }
        switch (wanted.kind) {
        case SiblingKind::Integer:
            sibling.integer = static_cast<IHvTransInteger*>(value);
            break;
        case SiblingKind::Boolean:
            sibling.boolean = static_cast<IHvTransBoolean*>(value);
            break;
        case SiblingKind::BooleanEx:
            sibling.booleanEx = static_cast<IHvTransBooleanEx*>(value);
            break;
        case SiblingKind::ObserverOnly:
            break;
        }
        m_siblings.push_back(sibling);
        if (wanted.observe && !attach(capability, self, watchesIfAble ? nullptr : &error, index) && !watchesIfAble) {
            return false;
        }
    }
    return true;
}

bool HvVendorLinks::attach(IHvUnknown* capability, IHvIDObserver* self, CHvError* error, uint32_t index) const
{
    void* subject = nullptr;
    if (capability->QueryInterface(hv::kIID_IDObserverSubject, &subject) != hv::kHvOk || subject == nullptr) {
        if (error != nullptr) {
            error->SetError(hv::kErrUnexpected,
                location(m_subsystem, ownPlace(siblingSlot(index, SiblingFailure::Unwatchable), here())), 0);
        }
        return false;
    }
    HvComPtr<IHvIDObserverSubject>::adopt(static_cast<IHvIDObserverSubject*>(subject))->Attach(self);
    return true;
}

void HvVendorLinks::observe(IHvCapabilityManager* manager, uint32_t capabilityId, IHvIDObserver* self) const
{
    if (IHvUnknown* capability = manager->FindCapability(capabilityId)) {
        attach(capability, self, nullptr, kSiblingSlots);
    }
}

void HvVendorLinks::detach(IHvCapabilityManager* manager, uint32_t capabilityId, IHvIDObserver* self) const
{
    IHvUnknown* capability = manager->FindCapability(capabilityId);
    void* subject = nullptr;
    if (capability != nullptr && capability->QueryInterface(hv::kIID_IDObserverSubject, &subject) == hv::kHvOk) {
        HvComPtr<IHvIDObserverSubject>::adopt(static_cast<IHvIDObserverSubject*>(subject))->Detach(self);
    }
}

bool HvVendorLinks::bindNamedSiblings(
    IHvCapabilityManager* manager, std::span<const NamedSibling> siblings, IHvIDObserver* self, CHvError& error)
{
    for (const NamedSibling& sibling : siblings) {
        if (!bindSiblings(manager, {{sibling.capabilityId, SiblingKind::Integer, true, true, sibling.missingText}},
                self, error)) {
            return false;
        }
    }
    return true;
}

bool HvVendorLinks::bindEventSink(IHvCapabilityManager* manager, CHvError& error, const char* missingText)
{
    IHvUnknown* capability = manager->FindCapability(kEventProcCapability);
    if (capability == nullptr && missingText != nullptr) {
        logFailure("Initialize", here(), missingText);
    }
    void* sink = nullptr;
    if (capability == nullptr || capability->QueryInterface(hv::kIID_EventProc, &sink) != hv::kHvOk
        || sink == nullptr) {
        for (const SinkLine& own : kSinkLines) {
            if (missingText == nullptr && own.identity.classId == m_classId && (!own.builtInOnly || !configured())
                && (capability == nullptr || own.alsoRefused)) {
                logFailure("Initialize", here(), kSinkLineText);
            }
        }
        const auto own = hvSinkCodes(m_classId, configured());
        if (capability == nullptr) {
            error.SetError(
                hv::kErrUnexpected, own ? own->missing : bindingCode(ownPlace(kSlotSinkMissing, here()), false), 0);
        } else {
            error.SetError(
                hv::kErrUnexpected, own ? own->refused : bindingCode(ownPlace(kSlotSinkRefused, here()), true), 0);
        }
        return false;
    }
    if (m_pEventSink != nullptr) {
        m_pEventSink->Release();
    }
    m_pEventSink = static_cast<IHvEventProc*>(sink);
    return true;
}

uint32_t HvVendorLinks::sourceId() const
{
    return m_pObjectControl != nullptr ? m_pObjectControl->GetSourceID() : 0;
}

ItemInfoRequest HvVendorLinks::itemRequest() const
{
    return m_pObjectControl != nullptr ? hvItemRequest(*m_pObjectControl, true) : ItemInfoRequest {};
}

uint32_t HvVendorLinks::nextItemId() const
{
    return m_pObjectControl != nullptr ? m_pObjectControl->GetItemID() : 0;
}

uint32_t HvVendorLinks::spareId() const
{
    return m_pObjectControl != nullptr ? m_pObjectControl->GetSpareID() : 0;
}

const HvVendorLinks::Sibling* HvVendorLinks::find(uint32_t capabilityId) const
{
    for (const Sibling& s : m_siblings) {
        if (s.capabilityId == capabilityId) {
            return &s;
        }
    }
    return nullptr;
}

std::optional<uint32_t> HvVendorLinks::integer(uint32_t capabilityId) const
{
    const Sibling* s = find(capabilityId);
    if (s == nullptr || s->integer == nullptr) {
        return std::nullopt;
    }
    return s->integer->GetValue();
}

std::optional<bool> HvVendorLinks::boolean(uint32_t capabilityId) const
{
    const Sibling* s = find(capabilityId);
    if (s != nullptr && s->boolean != nullptr) {
        return s->boolean->GetValue();
    }
    if (s != nullptr && s->booleanEx != nullptr) {
        return s->booleanEx->GetValue();
    }
    return std::nullopt;
}

std::optional<bool> HvVendorLinks::deviceFlag(uint32_t capabilityId) const
{
    const Sibling* s = find(capabilityId);
    if (s == nullptr || s->booleanEx == nullptr) {
        return std::nullopt;
    }
    return s->booleanEx->GetDeviceFlag();
}

IHvTransInteger* HvVendorLinks::integerSibling(uint32_t capabilityId) const
{
    const Sibling* s = find(capabilityId);
    return s != nullptr ? s->integer : nullptr;
}

void HvVendorLinks::sendEvent(uint32_t event, uint32_t capabilityId) const
{
    if (m_pEventSink != nullptr) {
        m_pEventSink->FireEvent(event, capabilityId);
    }
}

bool HvVendorLinks::call(FacadeOp op, DevCommand& command, CHvError& error, const char* method, uint32_t place,
    const char* failureText) const
{
    // A capability whose Initialize failed early stays reachable by the
    // client without its facade or camera operations.
    if (m_pFacade == nullptr || op == nullptr) {
        error.SetError(hv::kErrUnexpected, location(m_subsystem, ownPlace(kSlotCallWithoutFacade, here())), 0);
        return false;
    }
    command.lSourceID = static_cast<int32_t>(sourceId());
    return (m_pFacade->*op)(&command) || facadeFailed(error, method, place, failureText);
}

bool HvVendorLinks::facadeFailed(CHvError& error, const char* method, uint32_t place, const char* failureText) const
{
    if (failureText != nullptr) {
        logFailure(method, place, failureText);
    }
    error.CopyError(m_pFacade);
    return false;
}

bool HvVendorLinks::warningLetsGo(int32_t goOn, CHvError& error, const char* method, uint32_t place) const
{
    DevCommand warning {};
    CHvError warned;
    if (call(&IHvQK2DeviceControl::GetWarningStatus, warning, warned, method, place, nullptr)
        || (warning.lValue & goOn) == goOn) {
        return true;
    }
    error.CopyError(&warned);
    return false;
}

int32_t HvVendorLinks::afterRelease(CHvError& error) const
{
    const Sibling* flash = find(kExternalFlashStatus);
    if (flash == nullptr || flash->integer == nullptr || flash->integer->GetValue() != 0) {
        return hv::kOpDone;
    }
    if (!flash->integer->SetValue(1)) {
        error.CopyError(flash->integer);
        return error.GetErrorKind() == hv::kErrBusy ? hv::kOpDone : hv::kOpFailed;
    }
    sendEvent(kEventValueOnly, kExternalFlashStatus);
    return hv::kOpDone;
}

const char* HvVendorLinks::unitName() const
{
    // Units 20, 21 and 23 name themselves by their source path, 22 by its
    // file name, 18 and 19 by the unit.
    static constexpr const char* kUnits[] = {"hvqk2capvendor", "hvqk2capvendor2", "trovmodule/tavmod/hvqk2capvendor3",
        "trovmodule/tavmod/hvqk2capvendor4", "hvqk2capvendor5", "trovmodule/tavmod/hvqk2capvendor6"};
    return m_subsystem >= 18 && m_subsystem <= 23 ? kUnits[m_subsystem - 18] : "hvqk2capvendor";
}

void HvVendorLinks::logFailure(const char* method, uint32_t place, const char* text) const
{
    hvlog::failure(unitName(), method, static_cast<int>(place), text);
}

void HvVendorLinks::traceRulesStart(const char* className, uint32_t place, uint32_t operations) const
{
    if (className != nullptr) {
        hvlog::write("%d %d %s %s %d %s::UpdateObserver m_ulOperation = %d Start", hvlog::kLevelError,
            hvlog::kCategoryFailure, unitName(), "UpdateObserver", static_cast<int>(place), className, operations);
    }
}

void HvVendorLinks::traceRulesEnd(const char* className, uint32_t place, uint32_t operations, bool eventCall) const
{
    if (className != nullptr) {
        hvlog::write("%d %d %s %s %d %s::UpdateObserver m_ulOperation = %d End bEventCall = %s", hvlog::kLevelError,
            hvlog::kCategoryFailure, unitName(), "UpdateObserver", static_cast<int>(place), className, operations,
            eventCall ? "true" : "false");
    }
}
