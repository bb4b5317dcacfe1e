#pragma once
// The parts that every value capability carries besides its interface
// tables: error record, parent link, observer list, event-procedure link,
// identity and description, and the helpers of the value protocol.
#include <cstdint>
#include <string>
#include <type_traits>

#include "CHvError.h"
#include "CHvIDObserverSubject.h"
#include "CHvParent.h"
#include "HvCapabilityBase.h"
#include "HvTrovConstants.h"

// Serialised-item logs of one class (null: none). Declared outside the class so
// that a default argument can use them inside it.
struct HvCapSerialLogs {
    const char* badVersion = nullptr;
    const char* badItem = nullptr;
};
// Log texts of one class; a null text logs nothing.
struct HvCapLogTexts {
    const char* noInterface = nullptr;
    const char* noResourceManager = nullptr;
    const char* resourceNotLoaded = nullptr;
    const char* wrongDataType = nullptr;
    const char* invalidValue = nullptr; // an index out of the list, a save of the wrong size
};

class CHvCapCommon {
public:
    CHvCapCommon(const CHvCapCommon&) = delete;
    CHvCapCommon& operator=(const CHvCapCommon&) = delete;

    uint32_t capabilityId() const { return m_ulCapabilityID; }
    uint32_t operations() const { return m_ulOperations; }
    uint32_t visibility() const { return m_ulVisibility; }
    CHvError& error() { return m_error; }
    CHvIDObserverSubject& observers() { return m_subject; }

    // Identity that a derived Initialize sets.
    void setIdentity(uint32_t capabilityId, uint32_t visibility, uint32_t operations, uint32_t resourceId)
    {
        m_ulCapabilityID = capabilityId;
        m_ulVisibility = visibility;
        m_ulOperations = operations;
        m_ulResourceID = resourceId;
    }
    void setDescription(const std::string& text) { m_szDescription = text; }

    // The index of a list set: the argument itself (data type 3) or the
    // enumeration record's ulIndex (16); false for any other data type.
    static bool indexArgument(uint32_t dataType, void* data, uint32_t* index)
    {
        if (dataType == hv::kDataUInt32Value) {
            *index = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));
            return true;
        }
        if (dataType == hv::kDataEnum && data != nullptr) {
            *index = static_cast<tagHvTROVEnum*>(data)->ulIndex;
            return true;
        }
        return false;
    }

    // The operation bit a command needs; 0 for a command without one.
    static uint32_t bitOf(uint32_t command)
    {
        switch (command) {
        case hv::kCmdStart:
            return hv::kOpStart;
        case hv::kCmdSet:
            return hv::kOpSet;
        case hv::kCmdGet:
            return hv::kOpGet;
        case hv::kCmdGetArray:
            return hv::kOpGetArray;
        case hv::kCmdGetDefault:
            return hv::kOpGetDefault;
        default:
            return 0;
        }
    }

    using SerialLogs = HvCapSerialLogs;
    using LogTexts = HvCapLogTexts;

protected:
    CHvCapCommon(IHvUnknown* outer, uint32_t locationBase)
        : m_error(outer), m_parent(outer), m_subject(outer), m_locationBase(locationBase)
    {
    }
    ~CHvCapCommon();

    // Which optional parts a value class answers besides 0, 0x8001, 1, 2, 3.
    enum Answers : uint32_t {
        kAnswerObserver = 1,   // 9, IHvIDObserver
        kAnswerDevice = 2,     // 12, IHvDeviceValue
        kAnswerSerialize = 4,  // 0x1018, IHvSerialize
        kAnswerSubject = 8,    // 8, the observer list
        kAnswerValueClass = kAnswerObserver | kAnswerDevice | kAnswerSubject,
    };
    // The answers of a value class: its value interface under valueIid, the
    // optional parts named, then the common ones; a refusal logs the class's text.
    template <class Cap, class ValuePart>
    int32_t answerValue(Cap* self, uint32_t iid, void** out, uint32_t valueIid, ValuePart* valuePart,
                        uint32_t answers, const LogTexts& logs = {})
    {
        auto* capability = static_cast<IHvCapability*>(self);
        if (valuePart != nullptr && iid == valueIid) {
            return hvAnswer(valuePart, capability, out);
        }
        if constexpr (std::is_base_of_v<IHvIDObserver, Cap>) {
            if (iid == hv::kIID_IDObserver && (answers & kAnswerObserver) != 0) {
                return hvAnswer(static_cast<IHvIDObserver*>(self), capability, out);
            }
        }
        if constexpr (std::is_base_of_v<IHvDeviceValue, Cap>) {
            if (iid == hv::kIID_DeviceValue && (answers & kAnswerDevice) != 0) {
                return hvAnswer(static_cast<IHvDeviceValue*>(self), capability, out);
            }
        }
        if constexpr (std::is_base_of_v<IHvSerialize, Cap>) {
            if (iid == hv::kIID_Serialize && (answers & kAnswerSerialize) != 0) {
                return hvAnswer(static_cast<IHvSerialize*>(self), capability, out);
            }
        }
        int32_t result = answerCommon(iid, out, capability, static_cast<IHvInitialize*>(self),
                                      (answers & kAnswerSubject) != 0);
        return result == hv::kHvOk ? result : refuseInterface(out, logs);
    }

    // The identifiers every value class answers: 0, 0x8001, 1, 2, 3, 8.
    int32_t answerCommon(uint32_t iid, void** out, IHvCapability* capability, IHvInitialize* init,
                         bool hasObserverList = true);
    int32_t refuseInterface(void** out, const LogTexts& logs);

    // Sets kind and a location code of this unit, logs the text if any, answers 2.
    int32_t fail(int32_t kind, uint32_t line, const char* logText = nullptr, const char* function = "Operation");
    // The answer after a failed camera write or read: kind 112 counts as done.
    int32_t afterDeviceFailure() { return deviceFailureIsBusy() ? hv::kOpDone : hv::kOpFailed; }
    bool deviceFailureIsBusy() { return m_error.GetErrorKind() == hv::kErrBusy; }
    // Tells every observer (a change notice, or a plain one); on a refusal the
    // capability's error copies the list's.
    int32_t notifyObservers(bool changed = true);

    // Fills the information record; the description text wins when it holds
    // 1 to 255 characters and useDescription is set.
    bool fillInfo(tagHvTROVCapInfo* info, uint32_t type, bool useDescription, const LogTexts& logs,
                  uint32_t operationsShown);
    bool fillInfo(tagHvTROVCapInfo* info, uint32_t type, bool useDescription, const LogTexts& logs)
    {
        return fillInfo(info, type, useDescription, logs, m_ulOperations);
    }
    // Loads one resource string through a resource manager made for the call.
    bool loadResource(uint32_t resourceId, char* buffer, uint32_t size);

    void uninitializeObservers() { m_subject.DetachAll(); }

    // Selects a list entry found by value: nothing for no entry or the current
    // one; else it becomes current, is written to the camera when `write`
    // (a restore: no rollback) and the observers are told.
    bool selectFound(uint32_t& current, uint32_t found, size_t count, IHvDeviceValue* write)
    {
        if (found >= count || found == current) {
            return true;
        }
        current = found;
        if (write != nullptr && !write->WriteValue(nullptr)) {
            return false;
        }
        return notifyObservers() == hv::kOpDone;
    }

    // The one place a set tells the observers: a class's WriteValue does not, so
    // they hear of each set once.
    // Set: an equal value is done at once; otherwise store, write to the
    // camera, restore on failure (kind 112 still done), tell the observers.
    template <class V, class Equal>
    int32_t setProtocol(V& cached, const V& next, Equal equal, IHvDeviceValue& device, IHvUnknown** task)
    {
        if (equal(cached, next)) {
            return hv::kOpDone;
        }
        V previous = cached;
        cached = next;
        if (!device.WriteValue(task)) {
            cached = previous;
            return afterDeviceFailure();
        }
        return notifyObservers();
    }

    // Get: read the camera (kind 112 hands out the cached value), hand the
    // value out, tell the observers when it changed.
    template <class V, class Equal, class Out>
    int32_t getProtocol(V& cached, Equal equal, IHvDeviceValue& device, IHvUnknown** task, Out handOut)
    {
        V saved = cached;
        if (!device.ReadValue(task) && !deviceFailureIsBusy()) {
            return hv::kOpFailed;
        }
        handOut(cached);
        return equal(saved, cached) ? hv::kOpDone : notifyObservers();
    }

    // Reads an item for LoadData; false with kind 3 (and the class's log) when
    // the version, size or tag is wrong.
    bool readItem(const uint8_t* data, uint32_t size, uint32_t itemSize, uint16_t tag, void* item,
                  const SerialLogs& logs);
    // SaveData's size check; false with kind 3.
    bool checkSaveSize(uint32_t size, uint32_t itemSize, const SerialLogs& logs);

    CHvError m_error;
    CHvParent m_parent;
    CHvIDObserverSubject m_subject;
    IHvEventProc* m_pEventProc = nullptr; // counted when set
    uint32_t m_ulCapabilityID = 0;
    uint32_t m_ulVisibility = 0;
    uint32_t m_ulOperations = 0;
    uint32_t m_ulResourceID = 0;
    std::string m_szDescription;

private:
    uint32_t m_locationBase;
};
