#pragma once
// The still look profile and the look profile of HLG output: camera codes
// (never indexes) from the model layer's list, the camera's list (HLG) or a
// built-in one. A get reports the last refresh.
#include "CHvCodeList.h"

class CHvCapLookProfileSelection : public CHvRowCodeList {
public:
    bool initialize() override;
    // Ignores its argument: reads the camera again and tells what changed.
    bool SetValue(uint32_t ignored) override;
    // The entry at the index: an emptied list names no profile.
    uint32_t GetValue() override { return CHvCapEnumeration::GetValue(); }

protected:
    using CHvRowCodeList::CHvRowCodeList;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

    // The camera's default selects the default entry (else `fallback`,
    // else the first); its current code the current entry (else the default).
    void selectByCamera(const DevCommand& command, uint32_t fallback);
};

// The model layer's list, else the built-in one; the camera's own list is
// never used. A failed read keeps the previous list.
class CHvCapLookProfile : public CHvCapLookProfileSelection {
public:
    CHvCapLookProfile();
    bool SetupEnumData() override;
};

// The camera's list where it gives one, else the model layer's, else
// Standard, Monochrome, Flat. A failed read leaves no list.
class CHvCapLookProfileHlg : public CHvCapLookProfileSelection {
public:
    CHvCapLookProfileHlg();
    bool SetupEnumData() override;
};
