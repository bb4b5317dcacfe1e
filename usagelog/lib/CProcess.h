#pragma once

// Programs started in four numbered slots, without waiting for them.
#include <sys/types.h>

#include <array>

class IProcess {
public:
    virtual ~IProcess() = default;
    virtual int StartProcess(int slot, int count, char** arguments) = 0;
    virtual int KillProcess(int slot) = 0;
};

class CProcess : public IProcess {
public:
    static constexpr int kSlots = 4;

    // Argument 0 is an absolute path to an executable or the plain name of
    // one of our helper programs; the others are passed on. 371 a slot out
    // of range or no argument; 373 no such program; 323 it cannot be started.
    int StartProcess(int slot, int count, char** arguments) override;
    // 371 a slot out of range, 372 an empty slot; else asks it to end.
    int KillProcess(int slot) override;

    // The process slots, one table for the whole program.
    static CProcess& shared();

private:
    std::array<pid_t, kSlots> pids_{};
};
