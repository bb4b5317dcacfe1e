#pragma once
// What an acquisition command offers the capability that starts it: one
// step at a time, its done check and its abort, and the three procedure
// links (progress, data, event) through which it reaches the client.
#include <cstdint>

#include "HvInterfaces.h"

class IHvTaskControl : public IHvUnknown {
public:
    // One step; false with the command's error set when the step failed.
    virtual bool DoTask() = 0;
    virtual bool IsTaskDone() = 0;
    virtual void AbortTask() = 0;
};

class IHvProgressProcUser : public IHvUnknown {
public:
    virtual bool SetProgressProc(uint32_t context1, uint32_t context2, IHvProgressProc* procedure) = 0;
};

class IHvDataProcUser : public IHvUnknown {
public:
    virtual bool SetDataProc(IHvDataProc* procedure) = 0;
};

class IHvEventProcUser : public IHvUnknown {
public:
    virtual bool SetEventProc(IHvEventProc* procedure) = 0;
};
