#include <chrono>
#include <thread>

#include "DcConfig.h"
#include "DcInternal.h"
#include "DcLog.h"
#include "HvDevCtrlEntry.h"

#include "platform/bundle/Bundle.h"
#include "platform/runloop/RunLoop.h"

namespace {

constexpr const char* kUnit = "Dc_Selector";
constexpr const char* kEntryUnit = "DcEntry";

using Handler = DcResult (*)(void*);

constexpr Handler kHandlers[] = {
#define DC_COMMAND(id, name, handler) &handler,
#include "DcCommands.def"
#undef DC_COMMAND
};

// The table's rows must stand in number order: a row's place is its number.
constexpr bool commandsInOrder()
{
    uint32_t expected = 0;
#define DC_COMMAND(id, name, handler) \
    if (id != expected++)             \
        return false;
#include "DcCommands.def"
#undef DC_COMMAND
    return expected == DC_CMD_COUNT;
}
static_assert(commandsInOrder(), "DcCommands.def rows must be in number order");
static_assert(std::size(kHandlers) == 31);

std::string configPath()
{
    const auto folder = platform::bundle::resourcesFolder();
    if (!folder)
        return {};
    return (*folder / "DC_PTP_Config.config").string();
}

} // namespace

DcControllerState& dcState()
{
    static DcControllerState state;
    return state;
}

extern "C" HVTROV_API uint32_t HvDevCtrlEntry(uint32_t command, void* record)
{
    if (command >= DC_CMD_COUNT)
        return dcResult(DC_ERR_INVALID_PARAM, DcEntryUnit, 0x0100);
    DcResult result;
    try {
        result = kHandlers[command](record);
    } catch (const std::bad_alloc&) {
        dclog::error(kEntryUnit, "HvDevCtrlEntry", __LINE__, "DC_ERR_NO_MEMORY");
        result = dcResult(DC_ERR_NO_MEMORY, DcEntryUnit, __LINE__);
    } catch (...) {
        dclog::error(kEntryUnit, "HvDevCtrlEntry", __LINE__, "DC_ERR_UNEXPECTED");
        result = dcResult(DC_ERR_UNEXPECTED, DcEntryUnit, __LINE__);
    }
    // A busy camera is retried inside; outside it is an invalid status.
    if (dcClass(result) == DC_ERR_BUSY)
        result = 0x0B000000u;
    return result;
}

DcResult CmdOpenDc(void*)
{
    DcControllerState& state = dcState();
    if (state.open) {
        dclog::error(kUnit, "CmdOpenDc", __LINE__, "DC_ERR_INVALID_STATUS");
        return 0x0BF50068u;
    }
    if (!LoadConfigFile(configPath().c_str())) {
        dclog::text(dclog::kInfo, dclog::kCatConfig, kUnit, "CmdOpenDc", __LINE__, ", DCPTP config file not found.");
        return 0x1D000000u;
    }
    if (!DRV_Initialize()) {
        dclog::error(kUnit, "CmdOpenDc", __LINE__, "DC_ERR_NO_INTERFACE");
        return 0x04F500CCu;
    }
    dclog::text(dclog::kInfo, dclog::kCatSession, kUnit, "CmdOpenDc", __LINE__, "Driver Initialize Successful.");
    replaceSession(state.NormalSession);
    replaceSession(state.PreOpenSession);
    state.open = true;
    const DcResult shared = CreateSharedMemoryMutex();
    if (!dcSucceeded(shared)) {
        // Undone whole: the device object closes only what it has opened, so
        // a half-open controller would refuse every later open.
        CmdCloseDc(nullptr);
        return shared;
    }
    dclog::text(dclog::kInfo, dclog::kCatSession, kUnit, "CmdOpenDc", __LINE__,
                "Shared Memory Mutex creation successful.");
    return 0;
}

DcResult CmdCloseDc(void*)
{
    DcControllerState& state = dcState();
    PreReadStop();
    replaceSession(state.NormalSession);
    replaceSession(state.PreOpenSession);
    DRV_CloseDriver();
    state.open = false;
    // The normal session is gone with the driver: its camera is given back
    // while the list is still attached, or no later close could reach it.
    ReleaseConnectedDevice();
    CloseSharedDeviceList();
    return 0;
}

DcResult SendSyncCmd(DcSession* session, DcPtpCommand& command)
{
    if (session == nullptr)
        return dcResult(DC_ERR_INVALID_PARAM, DcEntryUnit, __LINE__);
    DcControllerState& state = dcState();
    // On the main thread the lock is tried in short slices so that the
    // transport's notifications, which arrive on the main run loop, still run.
    std::unique_lock lock(state.CommandLock, std::defer_lock);
    if (platform::RunLoop::isMainThread()) {
        while (!lock.try_lock())
            platform::RunLoop::main().runOnce(std::chrono::microseconds(100), false);
    } else {
        lock.lock();
    }
    DcResult result = DS_SendCmd(*session, command);
    if (result == 0xFE000000u) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        result = DS_SendCmd(*session, command);
        if (result == 0xFE000000u) {
            dclog::error(kUnit, "SendSyncCmd", __LINE__, "DC_ERR_NO_DEVICE");
            result = 0x05000000u;
        }
    }
    return result;
}

DcPtpCommand makeCommand(PtpOp op, void* data, uint32_t size)
{
    DcPtpCommand command;
    command.usOpCode = PtpOpCode(op);
    command.pData = data;
    command.ulDataSize = size;
    return command;
}

DcResult CmdSetInstance(void*) { return 0; }

DcResult CmdSetCallbacks(void* record)
{
    auto* callbacks = static_cast<DcCallbacks*>(record);
    if (callbacks == nullptr || callbacks->pfnNotify == nullptr || callbacks->pfnLog == nullptr)
        return 0x02000000u;
    dclog::setProc(callbacks->pfnLog);
    return 0;
}

DcResult CmdDriverReset(void* record)
{
    const auto* reset = static_cast<const DcDriverReset*>(record);
    if (reset != nullptr)
        GetDcError(DRV_Reset(reset->ulDeviceID));
    return 0;
}
