#pragma once

#include "DeviceDetailsTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// The camera calls the write road makes, spelt as the bridge's AppController
// spells them so that it can implement them as they stand. Called on the
// road's queue, never on the main thread; every call may wait for the camera.
namespace solvane::settingpane {

class SettingWriter {
public:
    virtual ~SettingWriter() = default;
    virtual bool setBoolCapability(std::int32_t number, bool value) = 0;
    virtual bool setUnsignedIntCapability(std::int32_t number, std::uint32_t value) = 0;
    virtual bool setEnumCapability(std::int32_t number, std::int32_t index) = 0;
    // 1 or 0; -1 when the camera does not let it be read.
    virtual std::int32_t getBoolCapability(std::int32_t number) = 0;
    virtual std::int32_t getUnsignedIntCapability(std::int32_t number) = 0;
    // Fills `texts` with the allowed values' names and answers the current one's index.
    virtual std::int32_t getEnumCapability(std::int32_t number, std::vector<std::string>* texts) = 0;
    // A range setting by its step index. Writers without ranges refuse them.
    virtual bool setRangeCapability(std::int32_t, double) { return false; }
    virtual bridge::HvTROVRange getRangeCapability(std::int32_t) { return {}; }
};

// The undo and redo lists as the road uses them. UndoListsOf adapts the
// application's stacks (utilities::UndoRedoStacks) without this library
// linking them; they take their own lock.
class UndoLists {
public:
    virtual ~UndoLists() = default;
    virtual void clearRedoStack() = 0;
    virtual void registerUndoRedo(std::int32_t capID, std::int32_t value, const std::string& notificationName) = 0;
};

template <class Stacks> class UndoListsOf final : public UndoLists {
public:
    explicit UndoListsOf(Stacks& stacks)
        : stacks_(stacks)
    {
    }
    void clearRedoStack() override { stacks_.clearRedoStack(); }
    void registerUndoRedo(std::int32_t capID, std::int32_t value, const std::string& notificationName) override
    {
        stacks_.registerUndoRedo(capID, value, notificationName);
    }

private:
    Stacks& stacks_;
};

} // namespace solvane::settingpane
