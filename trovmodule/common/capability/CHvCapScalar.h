#pragma once
// The protocol of the single-value capabilities (boolean, integer, unsigned,
// float): set, get and get default with their data types and operation bits,
// rollback on a failed write, the kind-112 rule, observers and the 8-byte
// serialised item. Traits give the value type and data types of one class.
#include <cstdint>

#include "CHvCapValue.h"
#include "HvSerialItem.h"

template <class Traits, class... ValueInterfaces>
class CHvCapScalar : public CHvCapSerialValue<8, ValueInterfaces...> {
protected:
    // The common parts sit behind a dependent base.
    using CHvCapCommon::checkSaveSize;
    using CHvCapCommon::fail;
    using CHvCapCommon::fillInfo;
    using CHvCapCommon::getProtocol;
    using CHvCapCommon::m_ulOperations;
    using CHvCapCommon::notifyObservers;
    using CHvCapCommon::readItem;
    using CHvCapCommon::setProtocol;

public:
    using Value = typename Traits::Value;

    bool GetInfo(tagHvTROVCapInfo* info) override
    {
        return fillInfo(info, Traits::kCapabilityType, Traits::kHasDescription, Traits::logs());
    }

    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override
    {
        switch (command) {
        case hv::kCmdSet: {
            if ((m_ulOperations & hv::kOpSet) == 0) {
                return fail(hv::kErrNotSupported, __LINE__);
            }
            Value next{};
            if (dataType == Traits::kSetArgumentType && Traits::kSetArgumentType != 0) {
                next = Traits::fromArgument(data);
            } else if (dataType == Traits::kPointerType) {
                if (data == nullptr) {
                    return fail(hv::kErrRange, __LINE__);
                }
                next = Traits::fromPointer(data);
            } else {
                return fail(hv::kErrDataType, __LINE__, Traits::logs().wrongDataType);
            }
            return setProtocol(m_value, next, &Traits::equal, *this, task);
        }
        case hv::kCmdGet:
            if ((m_ulOperations & hv::kOpGet) == 0) {
                return fail(hv::kErrNotSupported, __LINE__);
            }
            if (dataType != Traits::kPointerType || data == nullptr) {
                return fail(hv::kErrDataType, __LINE__, Traits::logs().wrongDataType);
            }
            return getProtocol(m_value, &Traits::equal, *this, task, [data](Value v) { Traits::toPointer(data, v); });
        case hv::kCmdGetDefault:
            if ((m_ulOperations & hv::kOpGetDefault) == 0) {
                return fail(hv::kErrNotSupported, __LINE__);
            }
            if (dataType != Traits::kPointerType || data == nullptr) {
                return fail(hv::kErrDataType, __LINE__, Traits::logs().wrongDataType);
            }
            Traits::toPointer(data, m_defaultValue);
            return hv::kOpDone;
        default:
            return fail(hv::kErrNotSupported, __LINE__);
        }
    }

    bool LoadData(const uint8_t* item, uint32_t size) override
    {
        hvserial::Item read;
        if (!readItem(item, size, 8, Traits::kTag, &read, Traits::serialLogs())) {
            return false;
        }
        Value next = Traits::fromItem(read.value);
        if (Traits::equal(m_value, next)) {
            return true;
        }
        m_value = next;
        if (!this->WriteValue(nullptr)) {
            return false; // no rollback after a restore
        }
        return notifyObservers() == hv::kOpDone;
    }
    bool SaveData(uint8_t* item, uint32_t size) override
    {
        if (!checkSaveSize(size, 8, Traits::serialLogs())) {
            return false;
        }
        return hvserial::write32(item, size, Traits::kTag, Traits::toItem(m_value));
    }

    // Stores a value without writing the camera; observers hear of a change.
    bool storeValue(Value next)
    {
        if (Traits::equal(m_value, next)) {
            return true;
        }
        m_value = next;
        return notifyObservers() == hv::kOpDone;
    }

protected:
    CHvCapScalar() : CHvCapSerialValue<8, ValueInterfaces...>(Traits::kLocationBase) {}

    Value m_value{};
    Value m_defaultValue{};
};
