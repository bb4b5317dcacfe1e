#pragma once
// The base of the control service and its two worker threads: binds the
// gateway, turns one gateway command and one record into exactly one call of
// a module entry point under the entry lock, and keeps the save folders.
#include <cstdint>
#include <mutex>
#include <string>

#include "CSCommandRecord.h"
#include "CHVTROVInterface.h"
#include "ComponentRegistry.h"

// Gateway commands.
enum GatewayCommand : uint32_t {
    kGwCmdGet = 0,
    kGwCmdSet = 1,
    kGwCmdNone = 2,
    kGwCmdLoggingLevel = 3,
    kGwCmdAsync = 4,
    kGwCmdOpen = 5,
    kGwCmdClose = 6,
    kGwCmdEnumCapabilities = 7,
    kGwCmdEnumDevices = 8,
    kGwCmdStart = 9,
    kGwCmdNothing = 10,
    kGwCmdRegisterConfig = 11,
    kGwCmdRegisterLog = 12,
    kGwCmdRegisterTrovConfig = 13,
};

class CHVCommandControl {
public:
    virtual ~CHVCommandControl();

    virtual bool lockEntry();
    virtual bool unlockEntry();
    // wait false: try without waiting and answer whether it was taken.
    virtual bool lockCommandMutex(bool wait);
    virtual bool unlockCommandMutex();

    // 0, or 1 when the gateway does not exist.
    int32_t InitializeAllReferences();
    void dropGateway();
    CHVTROVInterface* gateway() const { return m_gateway.get(); }

    // 0; -93 without a record; -127 for a gateway command of 10 or more.
    int32_t checkCommand(const void* record, uint32_t gatewayCommand);
    // Runs one gateway command; the record's type depends on the command.
    int32_t executeCommand(uint32_t gatewayCommand, void* record, void* extra1 = nullptr, void* extra2 = nullptr,
                           void* extra3 = nullptr);
    // Runs a capability command record (gateway commands 0, 1 and 9).
    int32_t runRecord(CSCommandRecord& record) { return executeCommand(kGwCmdStart, &record); }
    // One event check of the open source; -114 without one.
    int32_t eventCheck();

    void setImageFolder(const std::string& folder);
    std::string imageFolder();
    void setMovieFolder(const std::string& folder);
    std::string movieFolder();

private:
    ComponentRef<CHVTROVInterface> m_gateway;
    std::mutex m_folderMutex;
    std::string m_imageFolder;
    std::string m_movieFolder;
};
