/*
 * Stands in for the camera device: tests write answers and failures into one global script and
 * read back from it what the facade asked for. installFakeDevice resets that script and registers
 * makeFake, through which the facade gets its devices. The fake holds no state of its own, so a
 * script stays valid however often a device is made or destroyed. Calls through forward and read
 * are logged before they can fail, which lets tests see refused ones too.
 */
#include "FakeFacadeDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace hvfacade;

namespace {

FakeDeviceScript g_script;

class FakeDevice : public FacadeDevice {
public:
    FakeDevice()
    {
        ++g_script.devicesMade;
        ++g_script.devicesAlive;
    }
    ~FakeDevice() override { --g_script.devicesAlive; }

    // Answers one planned failure and clears the plan, so the call after it succeeds again. Asking
    // uses the plan up, so a method must ask just once.
    bool failed()
    {
        if (!g_script.failNext) {
            return false;
        }
        g_script.failNext = false;
        return true;
    }

    bool clearError() override { return true; }
    bool openController(int16_t) override { return !failed(); }
    void closeController() override {}
    bool enumSources(EnumProc proc, void* context) override
    {
        if (g_script.failEnum) {
            g_script.setDeviceError(3, 0xEE0001, 0);
            return false;
        }
        // An explicit order may hold duplicate ids, which a map of cameras cannot; without one the
        // cameras are listed in the map's order. The copy keeps the loop independent of changes to
        // the script.
        auto order = g_script.enumOrder;
        if (order.empty()) {
            order.assign(g_script.cameras.begin(), g_script.cameras.end());
        }
        for (const auto& [id, name] : order) {
            // A nonzero return from the callback ends the enumeration and becomes the error kind,
            // so the facade's own reason reaches the test.
            if (uint32_t stop = proc(static_cast<uint32_t>(id), name.c_str(), context); stop != 0) {
                g_script.setDeviceError(static_cast<int32_t>(stop), 0xEE0002, 0);
                return false;
            }
        }
        return true;
    }
    // An id the script does not know reads as an empty name and does not fail.
    bool enumInfo(int32_t sourceId, std::string* model, std::string* firmware) override
    {
        *model = g_script.cameras[sourceId];
        *firmware = "1.00";
        return true;
    }
    bool getSourceInfo(TrovSourceInfo* info) override
    {
        std::snprintf(info->name, sizeof info->name, "%s", g_script.cameras[static_cast<int32_t>(info->sourceId)].c_str());
        std::snprintf(info->version, sizeof info->version, "1.00");
        return true;
    }
    bool sourceOpen(int32_t sourceId, uint32_t* modelType) override
    {
        if (failed()) {
            return false;
        }
        *modelType = g_script.modelTypes[sourceId];
        return true;
    }
    bool sourceClose(int32_t) override { return !failed(); }
    bool isSessionOpen(int32_t) override { return true; }
    uint32_t dcDeviceId(int32_t) override { return g_script.sessionId; }
    void lastError(int32_t* kind, uint32_t* code, int32_t* subCode) override
    {
        *kind = g_script.errorKind;
        *code = g_script.errorCode;
        *subCode = g_script.errorSubCode;
    }
    bool setInstance(uint32_t value) override
    {
        g_script.lastInstance = value;
        return true;
    }
    bool setCallbacks(HvTROVLogProc, HvTROVLogProc) override { return true; }
    bool fileInfo(int32_t, uint32_t itemId, ItemFileInfo* info) override
    {
        auto it = g_script.files.find(itemId);
        if (it == g_script.files.end()) {
            g_script.setDeviceError(3, 0xEE0003, 0);
            return false;
        }
        *info = it->second;
        return true;
    }
    bool recordingInfo(int32_t, uint32_t, ItemFileInfo* info) override
    {
        info->recording1 = 1;
        info->recording2 = 2;
        info->recording3 = 3;
        return true;
    }
    bool readData(HvReadRequest* request) override
    {
        // Counted before the failure check, so failed reads are included.
        ++g_script.readsDone;
        if (failed()) {
            return false;
        }
        const auto offset = static_cast<size_t>(request->lOffset);
        // Guards the unsigned subtraction: an offset at or past the end leaves 0 instead of
        // wrapping to a huge number. With 10 bytes, offset 4 and 64 asked for, 6 are left and 6
        // are copied.
        const size_t left = offset < g_script.itemBytes.size() ? g_script.itemBytes.size() - offset : 0;
        const size_t count = std::min(left, static_cast<size_t>(request->lByteCount));
        // With nothing to copy the pointers are not used, as an empty vector's data may be null.
        if (count != 0) {
            std::memcpy(request->pBuffer, g_script.itemBytes.data() + offset, count);
        }
        request->lByteCount = static_cast<int32_t>(count);
        return true;
    }
    // The result is turned round from what one might expect: true means no event was waiting,
    // false that one was delivered and removed. pollEvents likewise returns true for an empty
    // queue.
    bool nextEvent(int32_t, DeviceEvent* event) override
    {
        if (g_script.events.empty()) {
            return true;
        }
        *event = g_script.events.front();
        g_script.events.pop_front();
        return false;
    }
    bool pollEvents(int32_t) override { return g_script.events.empty(); }
    // Clears the event first, so an empty queue leaves a blank one and not old contents.
    void popEvent(DeviceEvent* event) override
    {
        *event = {};
        if (!g_script.events.empty()) {
            *event = g_script.events.front();
            g_script.events.pop_front();
        }
    }
    // The date is written before the failure is decided, so a failing call fills it too.
    bool getDateTime(int32_t, HvDeviceDateTime* dateTime) override
    {
        *dateTime = {2026, 12, 17, 23, 30, 1};
        return !failed();
    }
    bool setDateTime(int32_t, const HvDeviceDateTime*) override { return !failed(); }
    bool lockState(int32_t, uint32_t* state) override
    {
        *state = g_script.lockState;
        return !failed();
    }
    bool presetWBData(int32_t, const HvPresetWBData*, uint32_t) override { return !failed(); }
    bool liveViewSize(int32_t, uint32_t* size) override
    {
        *size = 123456;
        return !failed();
    }
    bool timeCodeOrigin(int32_t, HvTimeCodeOrigin*, uint32_t) override { return !failed(); }
    bool forward(FacadeOp op, DevCommand* command, uint32_t mode) override
    {
        // Stores a copy, because the facade may convert the record back after this returns.
        g_script.calls.push_back({op, mode, *command});
        // A failure tied to one operation is checked first and returns early, so a pending
        // failNext stays for a later call.
        if (g_script.failOn == op) {
            g_script.failOn.reset();
            return false;
        }
        if (failed()) {
            return false;
        }
        // A read fills just the number fields and the list; in other modes the caller's record is
        // not touched.
        if (mode == 0) {
            const int32_t source = command->lSourceID;
            const DevCommand& a = g_script.answer;
            command->lValue = a.lValue;
            command->lDefault = a.lDefault;
            command->lMinimum = a.lMinimum;
            command->lMaximum = a.lMaximum;
            command->lEnumCount = a.lEnumCount;
            std::memcpy(command->alEnumValue, a.alEnumValue, sizeof a.alEnumValue);
            command->lSourceID = source;
        }
        return true;
    }
    // Unlike forward, this replaces the whole record, so the source id is saved and put back. A
    // property without a scripted answer leaves the record alone and still succeeds.
    bool read(DeviceRead property, DevCommand* command, uint32_t) override
    {
        g_script.readCalls.push_back(property);
        if (failed()) {
            return false;
        }
        auto it = g_script.reads.find(property);
        if (it != g_script.reads.end()) {
            const int32_t source = command->lSourceID;
            *command = it->second;
            command->lSourceID = source;
        }
        return true;
    }
};

std::unique_ptr<FacadeDevice> makeFake()
{
    return std::make_unique<FakeDevice>();
}

} // namespace

FakeDeviceScript& fakeDevice() { return g_script; }

void installFakeDevice()
{
    // A fresh script also zeroes the device counters, so earlier devices should be destroyed
    // before this runs.
    g_script = FakeDeviceScript{};
    setFacadeDeviceMaker(&makeFake);
}
