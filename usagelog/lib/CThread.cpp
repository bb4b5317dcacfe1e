/*
 * Runs caller-supplied functions on detached threads and tracks which slots are taken. The slot
 * table sits behind a shared_ptr held by the CThread object and by each running thread, and its
 * mutex guards every access to a slot. A slot is claimed under the lock, the function runs outside
 * it, and the thread then takes the lock again to free the slot.
 */
#include "CThread.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

struct CThread::State {
    struct Slot {
        bool busy = false;
        // Grows by one at each claim and each termination, so a finishing thread can tell whether
        // the slot is still its own.
        std::uint64_t generation = 0;
        void (*function)(void*) = nullptr;
        void* data = nullptr;
        int value = 0;
    };
    mutable std::mutex mutex;
    std::array<Slot, kSlots> slots;
};

CThread::CThread() : state_(std::make_shared<State>()) {}

CThread::~CThread() = default;

void CThread::CreateThread(int slot, void (*function)(void*), void* data, int value)
{
    if (slot < 0 || slot >= kSlots || !function)
        return;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(state_->mutex);
        State::Slot& s = state_->slots[static_cast<std::size_t>(slot)];
        if (s.busy)
            return;
        s.busy = true;
        generation = ++s.generation;
        s.function = function;
        // Slot 0 keeps only its function and runs it without data.
        s.data = slot == 0 ? nullptr : data;
        s.value = slot == 0 ? 0 : value;
        data = s.data;
    }
    // The thread keeps the slot table alive, so releasing the thread object
    // while a function still runs is safe.
    std::thread([state = state_, slot, generation, function, data] {
        function(data);
        std::lock_guard lock(state->mutex);
        State::Slot& s = state->slots[static_cast<std::size_t>(slot)];
        // Example: a claim makes the generation 1, TerminateThread makes it 2 and a new claim 3.
        // The first thread then ends holding 1 and leaves the new thread's busy flag alone.
        if (s.generation == generation)
            s.busy = false;
    }).detach();
}

void CThread::TerminateThread(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    std::lock_guard lock(state_->mutex);
    State::Slot& s = state_->slots[static_cast<std::size_t>(slot)];
    s.busy = false;
    ++s.generation;
}

void CThread::SleepThread(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool CThread::busy(int slot) const
{
    if (slot < 0 || slot >= kSlots)
        return false;
    std::lock_guard lock(state_->mutex);
    return state_->slots[static_cast<std::size_t>(slot)].busy;
}
