#pragma once

#include <cstdint>
#include <string>

// The undo and redo lists as a road uses them. UndoListsOf adapts the
// application's stacks (utilities::UndoRedoStacks) without this library
// linking them; they take their own lock.
namespace solvane::camera {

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

} // namespace solvane::camera
