#pragma once
// The links every vendor capability holds beside its value type: the
// device-control facade, the object control, the event sink, the model bit
// and the observed siblings; and the steps shared by all of them (binding,
// sibling values, events, one camera call with its failure handling).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "CHvError.h"
#include "CHvParent.h"
#include "HvInterfaces.h"
#include "HvPlaces.h"
#include "HvTrovConstants.h"
#include "IHvQK2DeviceControl.h"

namespace hvvendor {

inline constexpr int32_t kModelConfigured = 64;
inline constexpr uint32_t kEventCapChange = 4;
inline constexpr uint32_t kEventValueOnly = 6;
inline constexpr uint32_t kEventOperationOnly = 267;
inline constexpr uint32_t kVisibilityWithdrawn = 0x20;
inline constexpr uint32_t kEventProcCapability = 3;
inline constexpr uint32_t kExternalFlashStatus = 0x81BD;
// No usable record in the range-value configuration.
inline constexpr int32_t kErrConfigRecord = 6;

// Model bit 64 stands for every model the built-in rules do not name and
// alone takes the configuration path; every other bit takes the built-in one.
inline constexpr int32_t kConfiguredModel = 64;

// Whether an observed id is one a rule reacts to.
constexpr bool isOneOf(std::span<const uint32_t> ids, uint32_t id)
{
    for (uint32_t each : ids) {
        if (each == id) {
            return true;
        }
    }
    return false;
}

// Whether a shutter-speed code (numerator << 16 | denominator) is an
// exposure longer than 30 s; the special settings are not exposure times.
// A zero denominator is an endless exposure only where `zeroDenominatorIsLong`.
constexpr bool longerThan30Seconds(std::optional<uint32_t> code, bool zeroDenominatorIsLong = false)
{
    constexpr uint32_t kNotATime[] = {0, 555, 666, 777, 999, 0xFFFFFC19, 0xFFFFFFFF};
    if (!code || isOneOf(kNotATime, *code)) {
        return false;
    }
    if ((*code & 0xFFFF) == 0) {
        return zeroDenominatorIsLong;
    }
    return static_cast<double>(*code >> 16) / static_cast<double>(*code & 0xFFFF) > 30.0;
}

// Position of the first entry holding the value; the list's length when none.
inline uint32_t indexOf(const std::vector<uint32_t>& list, uint32_t value)
{
    for (uint32_t i = 0; i < list.size(); ++i) {
        if (list[i] == value) {
            return i;
        }
    }
    return static_cast<uint32_t>(list.size());
}

// The position of a value, else of the fallback: the list's length when
// neither is listed, an index that names no entry (the base answers all
// bits set for it and every write refuses it).
inline uint32_t positionOr(const std::vector<uint32_t>& list, uint32_t value, uint32_t fallback)
{
    const uint32_t index = indexOf(list, value);
    return index < list.size() ? index : indexOf(list, fallback);
}

// The same, where an unlisted value becomes the fallback.
inline uint32_t selectOrFallback(const std::vector<uint32_t>& list, uint32_t& value, uint32_t fallback)
{
    if (indexOf(list, value) >= list.size()) {
        value = fallback;
    }
    return indexOf(list, value);
}

// The position of a value, else of the fallback 0 (which then becomes the
// camera value through `raw`), else the first entry: an index never equals
// the list's length (an empty list has index 0).
inline uint32_t indexOrFallback(const std::vector<uint32_t>& list, uint32_t value, uint32_t* raw)
{
    uint32_t index = indexOf(list, value);
    if (index < list.size()) {
        return index;
    }
    if (raw != nullptr) {
        *raw = 0;
    }
    index = indexOf(list, 0);
    return index < list.size() ? index : 0;
}

// ObserverOnly: attached to, its value never read.
enum class SiblingKind : uint8_t { Integer, Boolean, BooleanEx, ObserverOnly };

struct SiblingSpec {
    uint32_t capabilityId;
    SiblingKind kind = SiblingKind::Integer;
    bool observe = true; // attach as observer
    bool required = false; // a missing one fails Initialize
    // A class's own line for a missing required one ("": none), in place
    // of the line that names its constant.
    const char* missingText = nullptr;
    // One without an observer list is held without being watched.
    bool watchIfAble = false;
};

// A mandatory integer sibling that a class names in its own words when the
// camera lacks it.
struct NamedSibling {
    uint32_t capabilityId;
    const char* missingText;
};

// The error location of a vendor unit: the unit number is the subsystem's
// number (18 = 0x12 ... 23 = 0x17) above the place number; 0x10 and 0x11
// belong to the capability base and basics units.
constexpr uint32_t location(uint32_t subsystem, uint32_t place)
{
    return (subsystem << 16) | (place & 0xFFFF);
}

// The capability basics' unit, which a few vendor roads name instead of their own.
inline constexpr uint32_t kBasicsUnit = 0x11;

// The model bit of the W 71, whose effect mode several classes treat apart.
inline constexpr int32_t kModelW71 = 256;

} // namespace hvvendor

class HvVendorLinks {
public:
    using FacadeOp = bool (IHvQK2DeviceControl::*)(DevCommand*);

    explicit HvVendorLinks(uint32_t subsystem)
        : m_subsystem(subsystem)
        , m_bNamesMissingSiblings(subsystem == 20 || subsystem == 21)
    {
    }
    // Units 18, 19, 22 and 23 bind their mandatory siblings without a line;
    // the few classes of theirs that name a missing one say so here.
    void nameMissingSiblings() { m_bNamesMissingSiblings = true; }
    // A start command holds its event sink among its own fields, bound after
    // the object control; a value class's belongs to its base part, which
    // outlives the class's own links.
    void holdSinkAsOwnField() { m_bSinkIsOwnField = true; }
    // The class whose own event-procedure places, where it has them, a
    // failed binding reports.
    // Also whether the class names a missing sibling at all.
    void setClassId(int32_t classId);
    HvVendorLinks(const HvVendorLinks&) = delete;
    HvVendorLinks& operator=(const HvVendorLinks&) = delete;
    ~HvVendorLinks();
    // Lets go of everything counted; siblings that observe each other would
    // otherwise keep each other alive after the source closes.
    void release();

    // Steps 1 to 3: the facade (held without a count), the object control,
    // the model bit; answers the capability manager, counted, for the rest
    // of Initialize (HvComPtr::adopt it). Null with kind 5 when one is
    // missing (a missing object control: `objectControlKind`).
    IHvCapabilityManager* bind(CHvParent& parent, CHvError& error, int32_t objectControlKind = hv::kErrUnexpected);
    // Looks the siblings up in order and keeps the value interface each
    // needs; a missing optional one is skipped, one that refuses the
    // interface fails with kind 5, a missing required one too, logged as
    // " Error in getting <its constant>. " unless the caller logs a text of
    // its own (`logMissing` false).
    bool bindSiblings(IHvCapabilityManager* manager, std::initializer_list<hvvendor::SiblingSpec> specs,
        IHvIDObserver* self, CHvError& error, bool logMissing = true)
    {
        return bindSiblings(
            manager, std::span<const hvvendor::SiblingSpec>(specs.begin(), specs.size()), self, error, logMissing);
    }
    bool bindSiblings(IHvCapabilityManager* manager, std::span<const hvvendor::SiblingSpec> specs, IHvIDObserver* self,
        CHvError& error, bool logMissing = true);
    // Binds and observes each in order; the first one missing is logged with
    // its own text and fails the binding (one that refuses fails unlogged).
    bool bindNamedSiblings(IHvCapabilityManager* manager, std::span<const hvvendor::NamedSibling> siblings,
        IHvIDObserver* self, CHvError& error);
    // Attaches an observer to a sibling's list, where the sibling exists
    // and offers one; its value is not held.
    void observe(IHvCapabilityManager* manager, uint32_t capabilityId, IHvIDObserver* self) const;
    // Detaches an observer from a sibling's list, where the sibling exists.
    void detach(IHvCapabilityManager* manager, uint32_t capabilityId, IHvIDObserver* self) const;
    // The event procedure capability's event interface; kind 5 without it.
    // A class that names a missing event capability in its log gives the text.
    bool bindEventSink(IHvCapabilityManager* manager, CHvError& error, const char* missingText = nullptr);

    // The place of one of the class's slots (a binding step or a shared refusal); a class the table
    // does not know raises at the helper's own statement.
    uint32_t ownPlace(uint32_t slot, uint32_t fallback) const;
    bool configured() const { return m_modelBit == hvvendor::kConfiguredModel; }
    // Whether the configured start runs the rules for the entry's start
    // list rather than for every id the entry observes.
    bool startsFromStartList() const { return m_bStartsFromStartList; }
    int32_t modelBit() const { return m_modelBit; }
    IHvQK2DeviceControl* facade() const { return m_pFacade; }
    uint32_t sourceId() const;
    uint32_t nextItemId() const;
    uint32_t spareId() const;
    uint32_t subsystem() const { return m_subsystem; }

    bool hasSibling(uint32_t capabilityId) const { return find(capabilityId) != nullptr; }
    // The sibling's value; empty when the camera lacks it.
    std::optional<uint32_t> integer(uint32_t capabilityId) const;
    std::optional<bool> boolean(uint32_t capabilityId) const;
    // The camera's own flag of an extended boolean sibling.
    std::optional<bool> deviceFlag(uint32_t capabilityId) const;
    bool integerIs(uint32_t capabilityId, uint32_t value) const { return integer(capabilityId) == value; }
    IHvTransInteger* integerSibling(uint32_t capabilityId) const;

    // Sends one capability event with the capability's id; no sink, no event.
    void sendEvent(uint32_t event, uint32_t capabilityId) const;

    // One camera call with a record that carries the device identifier: on
    // failure the facade's error is copied and the text logged.
    bool call(FacadeOp op, DevCommand& command, CHvError& error, const char* method, uint32_t place,
        const char* failureText) const;
    // The same for an operation with a record of its own (item information,
    // block reads); the caller fills the identifiers.
    template <class Record>
    bool callWith(bool (IHvQK2DeviceControl::*op)(Record*), Record& record, CHvError& error, const char* method,
        uint32_t place, const char* failureText) const
    {
        if (m_pFacade == nullptr) {
            error.SetError(hv::kErrUnexpected,
                hvvendor::location(m_subsystem, ownPlace(hvvendor::kSlotRecordCallWithoutFacade, hvvendor::here())), 0);
            return false;
        }
        return (m_pFacade->*op)(&record) || facadeFailed(error, method, place, failureText);
    }
    // The camera's warning word ahead of a start: a read that fails stops the
    // start unless the word holds every bit of `goOn`. Only a read that stops
    // it leaves its error in `error`; one that lets the start go on is no
    // error of the start.
    bool warningLetsGo(int32_t goOn, CHvError& error, const char* method, uint32_t place) const;
    // The item-information request of the owning object: its five identifiers.
    ItemInfoRequest itemRequest() const;
    // After a release the external flash status, when 0, becomes 1 and the
    // client hears of it; the start's answer (kind 112 of the flash counts
    // as done).
    int32_t afterRelease(CHvError& error) const;

    // Logs a failure line of this unit.
    void logFailure(const char* method, uint32_t place, const char* text) const;
    // The configured rules' trace of a class that names its operation bits
    // before them and after them (a null name writes nothing).
    void traceRulesStart(const char* className, uint32_t place, uint32_t operations) const;
    void traceRulesEnd(const char* className, uint32_t place, uint32_t operations, bool eventCall) const;
    const char* unitName() const;

private:
    void releaseSink();
    // A refusal is recorded in `error` where one is given, at the place of
    // the class's `index`-th sibling.
    bool attach(IHvUnknown* capability, IHvIDObserver* self, CHvError* error, uint32_t index) const;
    // The code of a failed sibling or event-sink binding (missing or refused).
    uint32_t bindingCode(uint32_t place, bool refused) const;
    void logMissingSibling(uint32_t capabilityId, uint32_t place) const;
    // Logs the text (when given) and copies the facade's error; false.
    bool facadeFailed(CHvError& error, const char* method, uint32_t place, const char* failureText) const;

    struct Sibling {
        uint32_t capabilityId;
        IHvTransInteger* integer = nullptr;
        IHvTransBoolean* boolean = nullptr;
        IHvTransBooleanEx* booleanEx = nullptr;
    };
    const Sibling* find(uint32_t capabilityId) const;


    int32_t m_classId = 0;
    uint32_t m_classIndex = hvvendor::kClassesPerUnit; // among the classes of its unit, by class id
    uint32_t m_subsystem;
    bool m_bNamesMissingSiblings;
    bool m_bSinkIsOwnField = false;
    bool m_bStartsFromStartList = false;
    uint32_t m_siblingsTried = 0; // the siblings bindSiblings has looked for, in order
    int32_t m_modelBit = 0;
    IHvQK2DeviceControl* m_pFacade = nullptr; // held without a count
    IHvIDControl* m_pObjectControl = nullptr; // counted
    IHvEventProc* m_pEventSink = nullptr; // counted
    std::vector<Sibling> m_siblings; // counted
};
