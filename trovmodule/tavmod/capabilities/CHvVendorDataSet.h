#pragma once
// Capabilities whose value is a block of camera data: the client's own
// record (data type 19) is the value. They hold no value list and no
// default; get hands the camera's answer back in the client's record, set
// writes the client's record to the camera.
#include <cstring>
#include <type_traits>

#include "CHvCapCommon.h"
#include "CHvConfiguredCapability.h"
#include "HvCapabilityBase.h"

// The value type of a data set: the capability, its initialisation, the
// generic value interface (128, or 129 for the refreshable form) and the
// observer entry it attaches with.
template <class Generic>
class CHvDataSetValue : public HvCapabilityBase<IHvInitialize, Generic, IHvIDObserver>, public CHvCapCommon {
public:
    static constexpr uint32_t kGenericIid =
        std::is_same_v<Generic, IHvTransGenericEx> ? hv::kIID_TransGenericEx : hv::kIID_TransGeneric;

    CHvDataSetValue() : CHvCapCommon(static_cast<IHvCapability*>(this), 0x2300) {}
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        auto* capability = static_cast<IHvCapability*>(this);
        if (iid == kGenericIid) {
            return hvAnswer(static_cast<Generic*>(this), capability, out);
        }
        if (IHvDeviceValue* device = deviceValueFace(); device != nullptr && iid == hv::kIID_DeviceValue) {
            return hvAnswer(device, capability, out);
        }
        return answerCommon(iid, out, capability, static_cast<IHvInitialize*>(this));
    }
    bool GetInfo(tagHvTROVCapInfo* info) override
    {
        return fillInfo(info, hvCapabilityTypeCode(HvBaseType::Generic), true, {});
    }
    void Uninitialize() override { uninitializeObservers(); }
    bool UpdateObserver(uint32_t, int32_t) override { return true; }

protected:
    // The device-value table of a class that offers one (none: id 12 refused).
    virtual IHvDeviceValue* deviceValueFace() { return nullptr; }
};

// A data set over the vendor frame with its stored record R. The class
// gives ReadValue (and WriteValue where it writes) and its identity row.
// The interface ids a data set answers beyond those every one answers.
namespace hvdataset {
inline constexpr uint32_t kAnswersDeviceValue = 1;   // 12
inline constexpr uint32_t kAnswersObserver = 2;      // 9
} // namespace hvdataset

// The codes a class fixes for the refusals of the shared steps; 0 leaves
// a step its own place.
struct HvDataSetCodes {
    uint32_t dataType = 0;
    uint32_t otherCommand = 0;
    uint32_t getRefused = 0;
    uint32_t setRefused = 0;
    uint32_t shortRoom = 0; // a value asked for into too small a record
    uint32_t noResources = 0; // GetInfo without a resource manager
};

template <class R, class Generic = IHvTransGeneric>
class CHvVendorDataSet : public CHvConfiguredCapability<CHvDataSetValue<Generic>> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        auto* capability = static_cast<IHvCapability*>(this);
        if (iid == hv::kIID_IDObserver && (interfaceAnswers() & hvdataset::kAnswersObserver) != 0) {
            return hvAnswer(static_cast<IHvIDObserver*>(this), capability, out);
        }
        return CHvConfiguredCapability<CHvDataSetValue<Generic>>::QueryInterface(iid, out);
    }
    bool GetInfo(tagHvTROVCapInfo* info) override
    {
        if (CHvConfiguredCapability<CHvDataSetValue<Generic>>::GetInfo(info)) {
            return true;
        }
        // Only a missing resource manager is out of memory here.
        if (m_codes.noResources != 0 && this->m_error.GetErrorKind() == hv::kErrOutOfMemory) {
            this->failWith(hv::kErrOutOfMemory, m_codes.noResources, "GetInfo", nullptr);
        }
        return false;
    }
    // Takes the client's record as the stored one and tells the watchers.
    bool SetValue(const void* record) override
    {
        if (record != nullptr) {
            std::memcpy(&m_record, record, sizeof(R));
        }
        return this->notifySelf(true);
    }
    // The stored record without reading the camera; a null record asks for
    // the size, a short one is kind 4.
    bool GetValue(void* record, uint32_t* size) override
    {
        if (size == nullptr) {
            return this->failAtSlot(hv::kErrBufferSize, hvvendor::kSlotNoSizeRoom, hvvendor::here(), "GetStructure",
                       nullptr)
                == hv::kOpDone;
        }
        if (record == nullptr) {
            *size = sizeof(R);
            return true;
        }
        if (*size < sizeof(R)) {
            return this->failFixedOrAtSlot(hv::kErrBufferSize, m_codes.shortRoom, hvvendor::kSlotShortRoom,
                       hvvendor::here(), "GetStructure", nullptr)
                == hv::kOpDone;
        }
        std::memcpy(record, &m_record, sizeof(R));
        return true;
    }

    // Get: the client's record becomes the stored one, the camera fills it,
    // and it goes back into the client's record. Set: the client's record
    // goes to the camera; a refusal restores the stored record.
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**) override
    {
        // The data type is checked before the command, so a wrong type is refused
        // alike for every command.
        if (dataType != hv::kDataGeneric) {
            return this->failFixedOrAtSlot(
                hv::kErrDataType, m_codes.dataType, hvvendor::kSlotDataType, hvvendor::here(), "Operation", nullptr);
        }
        if (command != hv::kCmdGet && (command != hv::kCmdSet || !m_bWritable)) {
            return this->failFixedOrAtSlot(hv::kErrNotSupported, m_codes.otherCommand, hvvendor::kSlotOtherCommand,
                hvvendor::here(), "Operation", nullptr);
        }
        if ((this->m_ulOperations & CHvCapCommon::bitOf(command)) == 0) {
            const bool get = command == hv::kCmdGet;
            return this->failFixedOrAtSlot(hv::kErrNotSupported, get ? m_codes.getRefused : m_codes.setRefused,
                get ? hvvendor::kSlotGetRefused : hvvendor::kSlotSetRefused, hvvendor::here(), "Operation", nullptr);
        }
        // A null record is refused without a line: the classes write none here.
        if (data == nullptr) {
            return this->failAtSlot(hv::kErrDataType, hvvendor::kSlotNullRecord, hvvendor::here(), "Operation", nullptr);
        }
        if (command == hv::kCmdGet) {
            if (m_bGetTakesCallersRecord) {
                SetValue(data);
            }
            if (!ReadValue() && !this->deviceFailureIsBusy()) {
                return hv::kOpFailed;
            }
            std::memcpy(data, &m_record, sizeof(R));
            return hv::kOpDone;
        }
        const R previous = m_record;
        SetValue(data);
        if (WriteValue()) {
            return hv::kOpDone;
        }
        const int32_t result = this->afterDeviceFailure();
        SetValue(&previous);
        return result;
    }

protected:
    // `ruleMask`: the operation bits the configured rules control;
    // `writable`: whether set is a command of the class at all.
    CHvVendorDataSet(const HvCapabilityIdentity& row, uint32_t ruleMask, bool writable)
        : CHvConfiguredCapability<CHvDataSetValue<Generic>>(row, ruleMask), m_bWritable(writable)
    {
    }

    virtual bool ReadValue() = 0;
    virtual bool WriteValue() { return true; }

    // Whether a get first takes the caller's record as the held one; a class
    // whose get only copies the held record out says no.
    bool m_bGetTakesCallersRecord = true;

    // The configuration-driven start: identity and operations from the
    // model layer's entry, the event sink, the stored record cleared, then
    // the configured rules; with readFirst one read of the camera before
    // the rules, whose failure does not count.
    bool initializeConfigured(bool readFirst)
    {
        if (!this->bindConfigured()) {
            return false;
        }
        m_record = R{};
        if (readFirst) {
            ReadValue();
        }
        return this->applyConfiguredRules(true);
    }

    // Most data sets have a device-value table; a class says where it differs.
    virtual uint32_t interfaceAnswers() const { return hvdataset::kAnswersDeviceValue; }
    IHvDeviceValue* deviceValueFace() override
    {
        return (interfaceAnswers() & hvdataset::kAnswersDeviceValue) != 0 ? &m_deviceFace : nullptr;
    }

    R m_record{};
    const bool m_bWritable;
    HvDataSetCodes m_codes{};

private:
    // The device-value table: the class's own read and write.
    class DeviceFace final : public IHvDeviceValue {
    public:
        explicit DeviceFace(CHvVendorDataSet& owner) : m_owner(owner) {}
        int32_t QueryInterface(uint32_t iid, void** out) override { return m_owner.QueryInterface(iid, out); }
        uint32_t AddRef() override { return m_owner.AddRef(); }
        uint32_t Release() override { return m_owner.Release(); }
        bool ReadValue(IHvUnknown**) override { return m_owner.ReadValue(); }
        bool WriteValue(IHvUnknown**) override { return m_owner.WriteValue(); }

    private:
        CHvVendorDataSet& m_owner;
    };
    DeviceFace m_deviceFace{*this};
};
