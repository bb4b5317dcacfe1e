#pragma once

#include "app/settings/UndoModal.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

// The undo and redo lists of setting changes. Panes add to them from their
// background queue and the menu replays from the main thread, so every
// operation, the menu's take-and-remove included, holds one lock.
namespace solvane::utilities {

struct ChangeRecord {
    std::int32_t Cap = 0;
    std::any Value;
    std::string notificationName;
};

// The undo list also carries connection steps (UndoModal); the replay tells them apart.
using UndoEntry = std::variant<ChangeRecord, settings::UndoModal>;

class UndoRedoStacks {
public:
    // One entry per write: a typed or scrolled burst gives one per step, while a
    // debounced control writes, and so registers, once per burst.
    static constexpr std::size_t kMaxRecords = 16;

    void registerUndoRedo(std::int32_t capID, std::any value, std::string notificationName);
    void registerRedo(std::int32_t capID, std::any value, std::string notificationName);
    void clearRedoStack();
    // A connection step, appended without the limit of the setting changes.
    void appendConnectionStep(settings::UndoModal step);
    // Both lists emptied: the camera went away.
    void clearAll();

    // The newest entry, removed (the menu's take-and-remove).
    std::optional<UndoEntry> takeUndo();
    std::optional<UndoEntry> takeRedo();
    std::size_t undoCount() const;
    std::size_t redoCount() const;

private:
    static void append(std::deque<UndoEntry>& list, ChangeRecord record);
    static std::optional<UndoEntry> take(std::deque<UndoEntry>& list);

    mutable std::mutex mutex_;
    std::deque<UndoEntry> undoArray_;
    std::deque<UndoEntry> redoArray_;
};

} // namespace solvane::utilities
