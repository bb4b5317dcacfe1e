#pragma once

// Worker threads in five numbered slots; each thread is detached and frees
// its slot when its function returns.
#include <memory>

class IThread {
public:
    virtual ~IThread() = default;
    virtual void CreateThread(int slot, void (*function)(void*), void* data, int value) = 0;
    virtual void TerminateThread(int slot) = 0;
    virtual void SleepThread(int milliseconds) = 0;
};

class CThread : public IThread {
public:
    static constexpr int kSlots = 5;

    CThread();
    ~CThread() override;
    // A slot outside 0-4, or one whose thread still runs, is left alone.
    void CreateThread(int slot, void (*function)(void*), void* data, int value) override;
    // Lets the slot's thread go (it runs on to its end).
    void TerminateThread(int slot) override;
    void SleepThread(int milliseconds) override;

    bool busy(int slot) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};
