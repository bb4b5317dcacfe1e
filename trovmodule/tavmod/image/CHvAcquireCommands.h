#pragma once
// The task commands that transfer an image (class 0x4005, in blocks) or a
// thumbnail (0x4006, in one read) from the camera to the client's data
// procedure, or, when the source names a folder, into a file there.
#include <cstdint>
#include <string>
#include <vector>

#include "CHvError.h"
#include "CHvIDControl.h"
#include "CHvParent.h"
#include "HvComPtr.h"
#include "HvRefCounted.h"
#include "HvTaskInterfaces.h"
#include "IHvQK2DeviceControl.h"

// The error kind of a read the camera could not finish (it went away or
// cut the transfer short).
inline constexpr int32_t kErrTransferCut = 117;

// A file name from the camera reduced to a safe base name: no folder part,
// no control characters, never "." or ".."; at most 64 bytes.
std::string hvSafeFileName(const char* cameraName, size_t size);

// What both commands share: identifiers, parent link, error and the three
// procedure links.
class CHvAcquireCommandBase : public HvRefCounted<IHvInitialize, IHvTaskControl, IHvProgressProcUser, IHvDataProcUser> {
public:
    uint32_t AddRef() override { return HvRefCounted::AddRef(); }
    uint32_t Release() override { return HvRefCounted::Release(); }
    int32_t QueryInterface(uint32_t iid, void** out) override;
    void Uninitialize() override {}
    bool IsTaskDone() override { return m_bDone; }
    bool SetProgressProc(uint32_t context1, uint32_t context2, IHvProgressProc* procedure) override;
    bool SetDataProc(IHvDataProc* procedure) override;

protected:
    CHvAcquireCommandBase() = default;
    bool fail(int32_t kind, int line, int32_t subCode = 0);
    bool copyFacadeError();
    // Borrows the facade of the data object above the starting capability.
    bool takeFacade();
    // Takes the facade, clears the transfer and reads the item's information.
    bool begin(ItemInfoRequest* request);
    void progress(uint32_t done, uint32_t total);
    IHvUnknown* outer() { return static_cast<IHvInitialize*>(this); }

    CHvError m_error{outer()};
    CHvParent m_parent{outer()};
    CHvIDControl m_ids{outer(), &m_error};
    HvComPtr<IHvProgressProc> m_progress;
    uint32_t m_ulContext1 = 0;
    uint32_t m_ulContext2 = 0;
    HvComPtr<IHvDataProc> m_data;
    IHvQK2DeviceControl* m_pFacade = nullptr; // borrowed
    uint32_t m_ulRequested = 0;
    uint32_t m_ulReceived = 0;
    bool m_bDone = false;
};

class CHvCommandImageAcquire : public CHvAcquireCommandBase, public IHvEventProcUser {
public:
    ~CHvCommandImageAcquire() override;
    uint32_t AddRef() override { return CHvAcquireCommandBase::AddRef(); }
    uint32_t Release() override { return CHvAcquireCommandBase::Release(); }
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool Initialize() override;
    bool DoTask() override;
    void AbortTask() override;
    bool SetEventProc(IHvEventProc* procedure) override;

private:
    struct Block {
        uint32_t offset = 0;
        std::vector<uint8_t> data;
    };
    // Reads the next block; false with the error set.
    bool readBlock(Block* block);
    bool complete(const Block& block);
    bool deliverToFile(const Block& block);
    bool finishFile();
    void dropFile();
    ItemInfoRequest itemRequest();
    void setSourceFlag(bool busy);

    HvComPtr<IHvEventProc> m_events;
    HvComPtr<IHvTransBoolean> m_sourceFlag;
    uint32_t m_ulFileDataType = 0;
    uint32_t m_ulSize = 0;
    uint32_t m_ulSizeAtStart = 0;
    // The item information's further size word: the record's total for an
    // object that is not an image.
    uint32_t m_ulSecondarySize = 0;
    uint32_t m_ulBlockSize = 0;
    std::string m_folder;   // empty: blocks go to the client's data procedure
    std::string m_fileName; // the item's, made safe; the final name once saved
    std::string m_tempPath; // the file being written, until it is complete
    int m_fd = -1;
};

class CHvCommandThumbnailAcquire : public CHvAcquireCommandBase {
public:
    bool Initialize() override;
    bool DoTask() override;
    void AbortTask() override { m_bDone = false; }

private:
    uint32_t m_ulThumbnailSize = 0;
};

// A folder on a file system without hard links (vfat, exFAT) refuses the
// step that names a finished file; tests stand such a folder in with this.
void hvSetFolderRefusesHardLinks(bool refuses);
