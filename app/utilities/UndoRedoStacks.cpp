/*
 * Both histories are deques with the newest entry at the back, so registering pushes there, replay
 * takes from there, and the oldest entries fall off the front. Public methods take the mutex and
 * then use the static helpers, which do no locking. Registering an undo leaves the redo list
 * alone; clearing it is a separate call.
 */
#include "app/utilities/UndoRedoStacks.h"

namespace solvane::utilities {

// The caller holds mutex_. With 16 entries the oldest goes and the record brings the list back to
// 16; with 18, one goes and 17 remain.
void UndoRedoStacks::append(std::deque<UndoEntry>& list, ChangeRecord record)
{
    if (list.size() >= kMaxRecords)
        list.pop_front();
    // Counted again: a list that connection steps took past the limit stays
    // full after one is dropped, and the record is not added.
    if (list.size() < kMaxRecords)
        list.emplace_back(std::move(record));
}

void UndoRedoStacks::registerUndoRedo(std::int32_t capID, std::any value, std::string notificationName)
{
    std::lock_guard lock(mutex_);
    append(undoArray_, ChangeRecord{capID, std::move(value), std::move(notificationName)});
}

void UndoRedoStacks::registerRedo(std::int32_t capID, std::any value, std::string notificationName)
{
    std::lock_guard lock(mutex_);
    append(redoArray_, ChangeRecord{capID, std::move(value), std::move(notificationName)});
}

void UndoRedoStacks::clearRedoStack()
{
    std::lock_guard lock(mutex_);
    redoArray_.clear();
}

void UndoRedoStacks::appendConnectionStep(settings::UndoModal step)
{
    std::lock_guard lock(mutex_);
    undoArray_.emplace_back(std::move(step));
}

void UndoRedoStacks::clearAll()
{
    std::lock_guard lock(mutex_);
    undoArray_.clear();
    redoArray_.clear();
}

std::optional<UndoEntry> UndoRedoStacks::take(std::deque<UndoEntry>& list)
{
    if (list.empty())
        return std::nullopt;
    // Moved out first, since pop_back destroys the element.
    UndoEntry e = std::move(list.back());
    list.pop_back();
    return e;
}

std::optional<UndoEntry> UndoRedoStacks::takeUndo()
{
    std::lock_guard lock(mutex_);
    return take(undoArray_);
}

std::optional<UndoEntry> UndoRedoStacks::takeRedo()
{
    std::lock_guard lock(mutex_);
    return take(redoArray_);
}

// A snapshot: another thread may empty the list before takeUndo, which then gives nullopt.
std::size_t UndoRedoStacks::undoCount() const
{
    std::lock_guard lock(mutex_);
    return undoArray_.size();
}

std::size_t UndoRedoStacks::redoCount() const
{
    std::lock_guard lock(mutex_);
    return redoArray_.size();
}

} // namespace solvane::utilities
