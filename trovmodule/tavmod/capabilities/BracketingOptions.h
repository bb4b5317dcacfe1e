#pragma once
// Auto-bracketing options as labelled lists whose values every model takes
// from the range-value configuration: the order of the bracketed frames
// (rules from the model layer on every model) and what the bracketing
// varies (built-in rules except on the configuration path). A camera
// report refreshes list and value from the camera.
#include "CHvLabelledList.h"
#include "CHvReadOnlyTavmod.h"

class CHvBracketingList : public CHvLabelledList {
public:
    // The argument is not used: list and value are read anew.
    bool SetValue(uint32_t) override;
    // The entry at the index: a refused write leaves the index, not the
    // refused value, to the watchers.
    uint32_t GetValue() override { return CHvCapEnumeration::GetValue(); }
    virtual bool SetupEnumData() = 0;

protected:
    using CHvLabelledList::CHvLabelledList;
};

class CHvCapBracketingOrder : public CHvBracketingList {
public:
    CHvCapBracketingOrder();
    bool initialize() override;
    bool SetupEnumData() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

class CHvCapBracketingVary : public CHvBracketingList {
public:
    CHvCapBracketingVary();
    bool initialize() override;
    bool SetupEnumData() override;
    // Only the older models are read at a get; the others keep the value
    // of the last list refresh.
    bool ReadValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool readsAtGet() const;
    bool initBuiltInPath(IHvCapabilityManager* manager);

    CHvReadOnlyTavmod m_mode;
};
