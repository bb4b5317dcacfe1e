#pragma once
// A scripted camera device for the facade's tests: it records every call
// and answers from what the test set up.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "HvFacadeDevice.h"

struct FakeFacadeDevice;

// The one device the facade's maker hands out; the test owns the script.
struct FakeDeviceScript {
    struct Call {
        hvfacade::FacadeOp op;
        uint32_t mode;
        DevCommand command; // as the device saw it
    };
    std::map<int32_t, std::string> cameras{{0x101, "V 90"}};
    std::map<int32_t, uint32_t> modelTypes{{0x101, 8}};
    std::vector<std::pair<int32_t, std::string>> enumOrder; // used instead of cameras when not empty
    bool failEnum = false;
    bool failNext = false;
    std::optional<hvfacade::FacadeOp> failOn; // the next call of this operation fails
    int32_t errorKind = 0;
    uint32_t errorCode = 0;
    int32_t errorSubCode = 0;
    DevCommand answer{}; // copied into a get's record (value fields and tails)
    std::vector<Call> calls;
    std::map<hvfacade::DeviceRead, DevCommand> reads;
    std::vector<hvfacade::DeviceRead> readCalls;
    std::map<uint32_t, hvfacade::ItemFileInfo> files;
    std::deque<hvfacade::DeviceEvent> events;
    std::vector<uint8_t> itemBytes;
    int readsDone = 0;
    uint32_t sessionId = 7;
    int devicesMade = 0;
    int devicesAlive = 0;
    uint32_t lastInstance = 0;
    uint32_t lockState = 0;

    void setDeviceError(int32_t kind, uint32_t code, int32_t subCode)
    {
        errorKind = kind;
        errorCode = code;
        errorSubCode = subCode;
    }
};

FakeDeviceScript& fakeDevice();
void installFakeDevice();
