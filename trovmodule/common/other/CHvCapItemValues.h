#pragma once
// The item's capabilities: file name, data types, date and time and stored
// size, each read from the facade's item cache on first use and then kept.
#include "CHvCapDateTimeBasic.h"
#include "CHvCapStandardValues.h"
#include "IHvQK2DeviceControl.h"

// Builds the item-cache request from an object's identifiers.
ItemInfoRequest hvItemRequest(IHvIDControl& ids, bool withDataId);

class CHvCapFileName : public CHvCapString {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }

protected:
    // Reads the item's file name (codes of the facade and identifier faults).
    bool readFileName(std::string* name, uint32_t facadeCode, uint32_t idsCode);
};

// The file name with the text after the first "." replaced by "DAT".
class CHvCapThumbnailFileName : public CHvCapFileName {
public:
    bool ReadValue(IHvUnknown** task) override;
};

class CHvCapItemDataTypes : public CHvCapDataTypes {
public:
    bool Initialize() override { return true; }
    bool ReadValue(IHvUnknown** task) override;
};

class CHvCapDateTime : public CHvCapDateTimeBasic {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }

private:
    IHvQK2DeviceControl* m_pFacade = nullptr; // uncounted
};

class CHvCapItemStoredBytes : public CHvCapUnsignedInteger {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    bool UpdateObserver(uint32_t, int32_t) override { return true; }

private:
    IHvQK2DeviceControl* m_pFacade = nullptr; // uncounted
};

// The facade of a capability's owner, held uncounted (the query's count on
// the owner goes back at once).
IHvQK2DeviceControl* hvFacadeOf(CHvParent& parent);
