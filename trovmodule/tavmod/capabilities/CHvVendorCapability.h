#pragma once
// The frame every vendor capability is written in: a value type of the
// object model (Base) with the vendor links, the capability's own identity
// from its class row, and the model-layer configuration for the
// configuration path. A class states only its camera access and its rules.
#include <optional>
#include <string>
#include <type_traits>

#include "CHvCapProcess.h"
#include "CHvReadOnlyCommonConfig.h"
#include "HvClassRows.h"
#include "HvComPtr.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "HvVendorLinks.h"

template <class Base> class CHvVendorCapability : public Base {
public:
    const HvCapabilityIdentity& identity() const { return m_row; }

    bool Initialize() final
    {
        m_state = State::Initializing;
        const bool ok = initialize();
        m_state = ok ? State::Ready : State::Failed;
        // A start that failed offers no operations, also where the class had
        // taken its identity first: nothing of a capability that did not
        // start reaches the camera until a sibling's rule grants it again.
        if (!ok) {
            this->m_ulOperations = 0;
        }
        return ok;
    }
    void Uninitialize() override
    {
        Base::Uninitialize();
        m_links.release();
    }
    // A capability that failed to initialise stays registered with its
    // source and attached to some siblings: it still follows their changes
    // (its operations, its events) but always takes them, so that its own
    // refusal never fails a sibling's get or set. One whose configuration
    // entry never loaded is attached to none and refuses, as on the
    // configuration path before its start.
    bool UpdateObserver(uint32_t capabilityId, int32_t eventCall) final
    {
        if (m_state == State::Failed) {
            if (m_bConfigurationTried && m_config.entry().capId != m_row.capabilityId) {
                return false;
            }
            updateObserver(capabilityId, eventCall);
            return true;
        }
        return updateObserver(capabilityId, eventCall);
    }

protected:
    virtual bool initialize() = 0;
    virtual bool updateObserver(uint32_t, int32_t) { return true; }

    explicit CHvVendorCapability(const HvCapabilityIdentity& row)
        : m_row(row)
        , m_links(row.subsystem)
    {
        // Here, not in Initialize: GetInfo answers before the capability is initialised.
        applyIdentity();
        m_links.setClassId(row.classId);
        if constexpr (std::is_base_of_v<CHvCapProcess, Base>) {
            m_links.holdSinkAsOwnField();
        }
    }

    uint32_t ownId() const { return m_row.capabilityId; }
    uint32_t loc(uint32_t place) const { return hvvendor::location(m_row.subsystem, place); }

    // The built-in identity of the class row; GetInfo then loads the
    // description by resource id.
    void applyIdentity()
    {
        this->setIdentity(m_row.capabilityId, m_row.visibility, m_row.operations, m_row.resourceId);
        this->m_szDescription.clear();
    }

    // Binding steps 1 to 3; the manager is released when the holder goes.
    HvComPtr<IHvCapabilityManager> bindParent(int32_t objectControlKind = hv::kErrUnexpected)
    {
        return HvComPtr<IHvCapabilityManager>::adopt(m_links.bind(this->m_parent, this->m_error, objectControlKind));
    }

    // The configuration path's identity: id and visibility, then operations,
    // description id and text from the model-layer entry.
    bool initConfiguration(const char* failureText = "Error in  CHvReadOnlyCommonConfig::Initialize().")
    {
        this->m_ulCapabilityID = m_row.capabilityId;
        this->m_ulVisibility = m_row.visibility;
        m_bConfigurationTried = true;
        std::string text;
        if (!m_config.Initialize(this->m_parent, this->m_error, this, m_row.capabilityId, &this->m_ulOperations,
                &this->m_ulResourceID, &text)) {
            // A class that fixes no line of its own writes it at its own place.
            m_links.logFailure("Initialize",
                hvvendor::fixedOr(m_ulConfigFailureLine,
                    m_links.ownPlace(hvvendor::kSlotConfigFailureLine, hvvendor::here())),
                failureText);
            // The configuration part keeps the cause in its own error (none
            // for a missing entry); only unit 22 takes one it recorded over.
            int32_t kind = 0;
            uint32_t code = 0;
            int32_t sub = 0;
            m_config.error().GetError(&kind, &code, &sub);
            if (m_row.subsystem == 22 && kind != 0) {
                this->m_error.SetError(kind, code, sub);
            }
            return false;
        }
        this->m_szDescription = text;
        return true;
    }

    // The binding every Initialize starts with: steps 1 to 3 and, on the
    // configuration path, the entry and the event sink. Null on failure.
    HvComPtr<IHvCapabilityManager> bindForInitialize()
    {
        auto manager = bindParent();
        if (manager && m_links.configured() && !initConfigured(manager.get())) {
            return {};
        }
        return manager;
    }

    // The bindings of a status read at each get: steps 1 to 3 and the event
    // sink, nothing observed.
    bool bindStatus()
    {
        auto manager = bindParent();
        return manager && m_links.bindEventSink(manager.get(), this->m_error);
    }

    // The built-in path's bindings: the siblings in order, then the event sink.
    bool bindSiblingsAndSink(IHvCapabilityManager* manager, std::initializer_list<hvvendor::SiblingSpec> specs)
    {
        return m_links.bindSiblings(manager, specs, this, this->m_error)
            && m_links.bindEventSink(manager, this->m_error);
    }

    // On W 71 the effect mode does not decide some rules: the mixin's
    // attachment to it is undone.
    void detachFromEffectModeOnW71(IHvCapabilityManager* manager)
    {
        if (m_links.modelBit() == hvvendor::kModelW71) {
            m_links.detach(manager, 0x8319, this);
        }
    }

    // Binds a class's own interval setting where the camera has one, else
    // the general exposure-step interval.
    bool bindOwnInterval(IHvCapabilityManager* manager, uint32_t ownInterval)
    {
        if (!m_links.bindSiblings(manager, {{ownInterval}}, this, this->m_error)) {
            return false;
        }
        return m_links.hasSibling(ownInterval)
            || m_links.bindSiblings(manager, {{kHvTROVCapability_EVInterval}}, this, this->m_error);
    }

    // Configuration path, first steps: the entry, then the event sink.
    bool initConfigured(IHvCapabilityManager* manager)
    {
        return initConfiguration() && m_links.bindEventSink(manager, this->m_error);
    }

    // The first rules of the configuration path: UpdateObserver (id, false)
    // for every id of the entry's start list, or every observed id where the
    // class starts from those. With stopAtRefusal the first refusal ends the
    // run and is the answer; otherwise every id runs.
    bool applyConfiguredRules(bool stopAtRefusal)
    {
        bool result = true;
        const std::vector<uint32_t> ids
            = m_links.startsFromStartList() ? m_config.entry().updateCapIds : configuredObservedIds();
        for (uint32_t id : ids) {
            result = this->UpdateObserver(id, false);
            if (!result && stopAtRefusal) {
                return false;
            }
        }
        return stopAtRefusal ? result : true;
    }

    // Reports a change of the operation bits or visibility since `before`
    // to the client when the change is to be reported.
    void reportOperations(uint32_t operationsBefore, uint32_t visibilityBefore, bool eventCall,
        uint32_t event = hvvendor::kEventOperationOnly)
    {
        if (eventCall && (operationsBefore != this->m_ulOperations || visibilityBefore != this->m_ulVisibility)) {
            sendEvent(event);
        }
    }

    // The observed ids of the configuration entry, in file order.
    std::vector<uint32_t> configuredObservedIds() const
    {
        std::vector<uint32_t> ids;
        for (const TrovObserverRule& rule : m_config.entry().observerRules) {
            ids.push_back(rule.observedCapId);
        }
        for (const TrovCombineRule& rule : m_config.entry().combineRules) {
            ids.insert(ids.end(), rule.capIds.begin(), rule.capIds.end());
        }
        return ids;
    }

    // The flash status a release marks on the configuration path: bound
    // (read, not watched) where the entry observes it.
    bool bindObservedFlashStatus(IHvCapabilityManager* manager)
    {
        return !hvvendor::isOneOf(configuredObservedIds(), hvvendor::kExternalFlashStatus)
            || m_links.bindSiblings(manager, {{hvvendor::kExternalFlashStatus, hvvendor::SiblingKind::Integer, false}},
                this, this->m_error);
    }

    // The configured rules for a change of `changedId`: false when the
    // entry is not this capability's. Whether a rule applied is kept in
    // m_bConfiguredRuleApplied.
    bool configuredUpdate(uint32_t changedId, bool eventCall, uint32_t operationBit)
    {
        if (m_config.entry().capId != m_row.capabilityId) {
            return false;
        }
        m_bConfiguredRuleApplied = m_config.UpdateObserver(
            changedId, eventCall ? 1 : 0, &this->m_ulOperations, &this->m_ulVisibility, operationBit);
        return true;
    }

    // The configured rules of a capability without a list to rebuild: a
    // change of the operations is event 267. False when the entry is not
    // this capability's.
    bool configuredOperationsUpdate(uint32_t changedId, int32_t eventCall)
    {
        const uint32_t operations = this->m_ulOperations;
        if (!configuredUpdate(changedId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        reportOperations(operations, this->m_ulVisibility, eventCall != 0);
        return true;
    }

    // The configured rules for a capability whose list is built once: a
    // rule that would change the list is only reported (event 4), then a
    // change of the operations (event 267). False when the entry is not
    // this capability's.
    bool configuredReportUpdate(uint32_t changedId, int32_t eventCall, uint32_t operationBit = hv::kOpSet)
    {
        const uint32_t operations = this->m_ulOperations;
        if (!configuredUpdate(changedId, eventCall != 0, operationBit)) {
            return false;
        }
        if (eventCall != 0) {
            if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
                sendEvent(hvvendor::kEventCapChange);
            }
            if (operations != this->m_ulOperations) {
                sendEvent(hvvendor::kEventOperationOnly);
            }
        }
        return true;
    }

    // The configuration path's update of a list: the rules, the rebuild
    // they ask for (event 4; a rebuild that answers false sends none) and a
    // change of the operations, or of the visibility where it counts (event
    // 267). False when the entry is not this capability's.
    template <class Rebuild>
    bool configuredListUpdate(uint32_t changedId, int32_t eventCall, Rebuild rebuild, bool visibilityCounts = false)
    {
        const uint32_t operations = this->m_ulOperations;
        const uint32_t visibility = this->m_ulVisibility;
        if (!configuredUpdate(changedId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        if (m_config.listChangeAsked()) {
            bool rebuilt = true;
            if constexpr (std::is_void_v<decltype(rebuild())>) {
                rebuild();
            } else {
                rebuilt = rebuild();
            }
            if (eventCall != 0 && rebuilt) {
                sendEvent(hvvendor::kEventCapChange);
            }
        }
        const bool changed = operations != this->m_ulOperations
            || (visibilityCounts && visibility != this->m_ulVisibility);
        if (eventCall != 0 && changed) {
            sendEvent(hvvendor::kEventOperationOnly);
        }
        return true;
    }

    // The configured rules of a value the camera may move with a rule: a
    // change of the operations is event 267, a rule that changes the list
    // reads the value again (a failed read keeps it) and tells the own
    // observers with `notifyFlag`. False when the entry is not this
    // capability's.
    bool configuredRereadUpdate(uint32_t changedId, int32_t eventCall, bool notifyFlag)
    {
        const uint32_t operations = this->m_ulOperations;
        if (!configuredUpdate(changedId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        reportOperations(operations, this->m_ulVisibility, eventCall != 0);
        if (!m_config.enumerationMatched() || !m_config.enumerationRefresh()) {
            return true;
        }
        this->ReadValue(nullptr);
        return notifySelf(notifyFlag);
    }

    // The configured rules of a list that tells its changes even when the
    // caller asks for no events: a rule that changes the list rebuilds it
    // (event 4 when the rebuild succeeds), else a change of the operations
    // is event 267. False when the entry is not this capability's.
    template <class Rebuild> bool configuredRebuildAlways(uint32_t changedId, int32_t eventCall, Rebuild rebuild)
    {
        const uint32_t operations = this->m_ulOperations;
        if (!configuredUpdate(changedId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        if (m_config.enumerationMatched() && m_config.enumerationRefresh() && rebuild()) {
            sendEvent(hvvendor::kEventCapChange);
        } else if (operations != this->m_ulOperations) {
            sendEvent(hvvendor::kEventOperationOnly);
        }
        return true;
    }

    // Event 4 when the list or the operations changed, else event 6 when
    // only the value did.
    void reportListChange(bool listChanged, bool valueChanged) const
    {
        if (listChanged) {
            sendEvent(hvvendor::kEventCapChange);
        } else if (valueChanged) {
            sendEvent(hvvendor::kEventValueOnly);
        }
    }

    // A value that changed: the own observers hear of it, the client too
    // (event 6) when the change is to be reported.
    bool reportValueChange(int32_t eventCall)
    {
        if (!notifySelf(eventCall != 0)) {
            return false;
        }
        if (eventCall != 0) {
            sendEvent(hvvendor::kEventValueOnly);
        }
        return true;
    }

    // Selects a listed camera value of a list that keeps it beside the index
    // and tells the own observers; an unlisted or already selected value
    // changes nothing.
    bool selectListedValue(const std::vector<uint32_t>& list, uint32_t& kept, uint32_t cameraValue)
    {
        const uint32_t index = hvvendor::indexOf(list, cameraValue);
        if (index >= list.size() || index == this->m_ulIndex) {
            return true;
        }
        this->m_ulIndex = index;
        kept = cameraValue;
        return notifySelf(true);
    }

    // A flag the camera reported: kept and told to the own observers when it
    // changed, never written back.
    bool takeReportedFlag(bool& kept, bool reported)
    {
        if (kept == reported) {
            return true;
        }
        kept = reported;
        return notifySelf(true);
    }

    // A list read again from the camera: the own observers hear of a new
    // value, the client of a changed list or operations (event 4), else of
    // the value alone (event 6).
    template <class Snapshot, class Rebuild>
    bool rereadAndReport(const uint32_t& value, Snapshot snapshot, Rebuild rebuild)
    {
        const auto listBefore = snapshot();
        const uint32_t valueBefore = value;
        const uint32_t operations = this->m_ulOperations;
        const uint32_t visibility = this->m_ulVisibility;
        if (!rebuild()) {
            return false;
        }
        if (value != valueBefore && !notifySelf(true)) {
            return false;
        }
        reportListChange(
            listBefore != snapshot() || operations != this->m_ulOperations || visibility != this->m_ulVisibility,
            value != valueBefore);
        return true;
    }

    // Tells the own observers; a refusal copies the subject's error.
    bool notifySelf(bool eventCall)
    {
        if (this->m_subject.NotifySubject(m_row.capabilityId, eventCall)) {
            return true;
        }
        int32_t kind = 0;
        uint32_t code = 0;
        int32_t sub = 0;
        this->m_subject.error().GetError(&kind, &code, &sub);
        this->m_error.SetError(kind, code, sub);
        return false;
    }

    // The set bit by a rule of the built-in path, for a change of one of
    // `triggers` (others: true at once); on the configuration path by the
    // configured rules. A change of the operations is event 267.
    template <class Held>
    bool setBitRule(uint32_t changedId, int32_t eventCall, std::span<const uint32_t> triggers, Held held)
    {
        if (!m_links.configured()) {
            return builtInSetBitRule(changedId, eventCall, triggers, held);
        }
        return configuredOperationsUpdate(changedId, eventCall);
    }
    // The same rule for a class with the built-in path only.
    template <class Held>
    bool builtInSetBitRule(uint32_t changedId, int32_t eventCall, std::span<const uint32_t> triggers, Held held)
    {
        if (!hvvendor::isOneOf(triggers, changedId)) {
            return true;
        }
        const uint32_t operations = this->m_ulOperations;
        this->m_ulOperations = held() ? (operations & ~hv::kOpSet) : (operations | hv::kOpSet);
        reportOperations(operations, this->m_ulVisibility, eventCall != 0);
        return true;
    }
    // Whether the camera records a movie to the card or measures a spot
    // white balance, or also holds its mirror up (a sibling it lacks never
    // counts).
    bool recordingOrSpot() const
    {
        return m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1)
            || m_links.integerIs(kHvTROVCapability_SpotWBMode, 1);
    }
    bool recordingSpotOrMirror() const
    {
        return recordingOrSpot() || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
    }

    // Takes the set away while a movie records to the card; the client
    // hears of a change with event 4.
    void recordingRule(int32_t eventCall)
    {
        const uint32_t operations = this->m_ulOperations;
        if (m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1)) {
            this->m_ulOperations &= ~hv::kOpSet;
        } else {
            this->m_ulOperations |= hv::kOpSet;
        }
        reportOperations(operations, this->m_ulVisibility, eventCall != 0, hvvendor::kEventCapChange);
    }

    // A sibling's value: on the configuration path from the observers of
    // the configuration entry, otherwise from the bound siblings; empty when
    // the camera lacks it.
    std::optional<uint32_t> siblingInteger(uint32_t capabilityId)
    {
        return m_links.configured() ? configuredInteger(capabilityId) : m_links.integer(capabilityId);
    }
    // A value the configuration entry observes, on every model: for the
    // classes that take their rules from the model layer everywhere.
    std::optional<uint32_t> configuredInteger(uint32_t capabilityId)
    {
        int32_t value = 0;
        return m_config.QueryObserverValue(capabilityId, &value) ? std::optional<uint32_t>(value) : std::nullopt;
    }
    std::optional<bool> siblingBoolean(uint32_t capabilityId)
    {
        if (m_links.configured()) {
            bool value = false;
            return m_config.QueryObserverFlag(capabilityId, &value) ? std::optional<bool>(value) : std::nullopt;
        }
        return m_links.boolean(capabilityId);
    }

    void sendEvent(uint32_t event) const { m_links.sendEvent(event, m_row.capabilityId); }

    // Switches one operation bit and visibility bit 0x20 together: allowed
    // sets the bit and clears 0x20. True when either changed.
    bool allowOperation(uint32_t bit, bool allowed)
    {
        const uint32_t operations = this->m_ulOperations;
        const uint32_t visibility = this->m_ulVisibility;
        if (allowed) {
            this->m_ulOperations |= bit;
            this->m_ulVisibility &= ~hvvendor::kVisibilityWithdrawn;
        } else {
            this->m_ulOperations &= ~bit;
            this->m_ulVisibility |= hvvendor::kVisibilityWithdrawn;
        }
        return operations != this->m_ulOperations || visibility != this->m_ulVisibility;
    }

    // The set argument of an unsigned value: the pointed-to word (data type
    // 6) or the argument itself (3); false for any other data type.
    static bool unsignedArgument(uint32_t dataType, void* data, uint32_t* value)
    {
        if (dataType == hv::kDataUInt32Ptr && data != nullptr) {
            *value = *static_cast<const uint32_t*>(data);
            return true;
        }
        if (dataType == hv::kDataUInt32Value) {
            *value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));
            return true;
        }
        return false;
    }

    // Takes `next` and writes it to the camera; a failed write restores the
    // previous value and answers failed, or done for kind 112. Empty after
    // a successful write.
    template <class V> std::optional<int32_t> storeAndWrite(V& value, V next, IHvUnknown** task)
    {
        const V previous = value;
        value = next;
        if (this->WriteValue(task)) {
            return std::nullopt;
        }
        value = previous;
        return this->m_error.GetErrorKind() == hv::kErrBusy ? hv::kOpDone : hv::kOpFailed;
    }

    // An Operation whose set only sends a command to the camera (the other
    // commands are the value type's): refused without the set bit;
    // `request` takes the argument (false: refused, its error recorded),
    // then the write runs; kind 112 counts as done.
    template <class Request>
    int32_t commandOnSet(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task, Request request)
    {
        if (command != hv::kCmdSet) {
            return Base::Operation(command, dataType, data, task);
        }
        if ((this->m_ulOperations & hv::kOpSet) == 0) {
            return failAtSlot(hv::kErrNotSupported, hvvendor::kSlotSetRefused, hvvendor::here(), "Operation", nullptr);
        }
        if (!request(dataType, data)) {
            return hv::kOpFailed;
        }
        if (this->WriteValue(task)) {
            return hv::kOpDone;
        }
        return this->m_error.GetErrorKind() == hv::kErrBusy ? hv::kOpDone : hv::kOpFailed;
    }

    // One camera property as a plain unsigned value: read into `value`, or
    // write it; a failure copies the facade's error (and logs the text).
    bool readUnsigned(HvVendorLinks::FacadeOp op, uint32_t& value, uint32_t place, const char* failureText = nullptr)
    {
        DevCommand command{};
        if (!m_links.call(op, command, this->m_error, "ReadValue", place, failureText)) {
            return false;
        }
        value = static_cast<uint32_t>(command.lValue);
        return true;
    }
    // The refusals of a get that is the class's own: kind 1 without the get
    // bit, kind 2 for another data type, in this unit and without a line.
    std::optional<int32_t> refuseOwnGet(uint32_t command, uint32_t dataType, const void* data, uint32_t wantedType)
    {
        if (command != hv::kCmdGet) {
            return std::nullopt;
        }
        if ((this->m_ulOperations & hv::kOpGet) == 0) {
            return failAtSlot(hv::kErrNotSupported, hvvendor::kSlotGetRefused, hvvendor::here(), "Operation", nullptr);
        }
        if (dataType != wantedType || data == nullptr) {
            return failAtSlot(hv::kErrDataType, hvvendor::kSlotDataType, hvvendor::here(), "Operation", nullptr);
        }
        return std::nullopt;
    }

    bool writeUnsigned(HvVendorLinks::FacadeOp op, uint32_t value, uint32_t place, const char* failureText = nullptr,
        const char* method = "WriteValue")
    {
        DevCommand command{};
        command.lValue = static_cast<int32_t>(value);
        return m_links.call(op, command, this->m_error, method, place, failureText);
    }

    // A range whose camera value is a whole number kept beside it: the write
    // sends the value with its fraction dropped; a reported value is taken
    // and told to the watchers unless it is the kept one.
    bool writeWholeValue(HvVendorLinks::FacadeOp op, int32_t& kept, uint32_t place, const char* failureText = nullptr)
    {
        kept = static_cast<int32_t>(this->m_lfValue);
        DevCommand command{};
        command.lValue = kept;
        return m_links.call(op, command, this->m_error, "WriteValue", place, failureText);
    }
    bool takeWholeValue(int32_t& kept, int32_t reported)
    {
        if (reported == kept) {
            return true;
        }
        kept = reported;
        this->m_lfValue = reported;
        return notifySelf(true);
    }

    // `place` may be a whole fixed code of the class's unit: its low half is the place.
    int32_t failWith(int32_t kind, uint32_t place, const char* method, const char* text)
    {
        return failAtSlot(kind, hvvendor::kClassSlots, place, method, text);
    }
    // A refusal of a statement the classes of a unit share: the code is the
    // class's own slot; its line keeps the statement's place.
    int32_t failAtSlot(int32_t kind, uint32_t slot, uint32_t place, const char* method, const char* text)
    {
        if (text != nullptr) {
            m_links.logFailure(method, place & 0xFFFF, text);
        }
        this->m_error.SetError(kind, loc(m_links.ownPlace(slot, place)), 0);
        return hv::kOpFailed;
    }
    // A class's fixed code for the step where it gives one, else its slot.
    int32_t failFixedOrAtSlot(int32_t kind, uint32_t fixed, uint32_t slot, uint32_t place, const char* method,
        const char* text)
    {
        return fixed != 0 ? failWith(kind, fixed, method, text) : failAtSlot(kind, slot, place, method, text);
    }

    const HvCapabilityIdentity& m_row;
    // The line a class gives its failed configuration start, where it fixes one.
    uint32_t m_ulConfigFailureLine = 0;
    enum class State : uint8_t { Created, Initializing, Ready, Failed } m_state = State::Created;
    HvVendorLinks m_links;
    CHvReadOnlyCommonConfig m_config;
    bool m_bConfiguredRuleApplied = false;
    bool m_bConfigurationTried = false;
};
