// The control service with its peripheral components: the shared client
// list, the device-information event, new items from the camera, and the
// module log file.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <utility>

#include "CHVControlService.h"
#include "CHVStateMachine.h"
#include "CHVLogFileReadWrite.h"
#include "CHVSharedMemoryAccess.h"
#include "CHVTROVInterface.h"
#include "CHvCapProcedures.h"
#include "CSLPeripheralComponents.h"
#include "ImageSaver.h"
#include "HvClassCreators.h"
#include "CSLConstants.h"
#include "CSLog.h"
#include "ComponentRegistry.h"
#include "FakeCapabilities.h"
#include "SdkTestSupport.h"

namespace csltest {
namespace {

class SdkService : public SdkTest {
protected:
    // An item on the camera (changed under the module's entry lock).
    static void addItem(uint32_t itemId, const char* fileName, uint32_t dataSize)
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::FakeItem item;
        item.fileName = fileName;
        item.dataSize = dataSize;
        fakemodule::world().items[{kCameraId, itemId}] = item;
    }
    // Connects, opens item 7 and takes a use of it, as a transfer does.
    void connectWithHeldItem(const char* fileName, tagHvTROVObject** item)
    {
        ASSERT_EQ(initialize(), 0);
        ASSERT_EQ(connect(), 0);
        addItem(7, fileName, 0);
        ASSERT_EQ(controlService()->openItemObject(7), 0);
        ASSERT_EQ(controlService()->gateway()->getItemObject(item, 7), kGwOk);
    }
    static const ClientListEntry* ownEntry(const std::vector<ClientListEntry>& entries)
    {
        for (const ClientListEntry& entry : entries) {
            if (entry.processId == getpid()) {
                return &entry;
            }
        }
        return nullptr;
    }
    static std::vector<ClientListEntry> clientList()
    {
        ComponentRef<CHVSharedMemoryAccess> list(csl::kCidSharedMemoryAccess);
        return list ? list->Entries() : std::vector<ClientListEntry>{};
    }
};

// The gateway's commands outside the module's entry points: what each answers
// and which of them says so in the log.
TEST_F(SdkService, GatewayCommandsWithoutAnEntryPointAnswerByTheirNumber)
{
    ASSERT_EQ(initialize(), 0);
    CHVControlService* service = controlService();
    CSCommandRecord record;
    EXPECT_EQ(service->checkCommand(nullptr, 0), kHvTROVResult_InvalidArgument);
    EXPECT_EQ(service->checkCommand(&record, 10), kHvTROVResult_NotSupported);
    EXPECT_EQ(service->checkCommand(&record, 9), 0);
    const auto linesOf = [] {
        std::lock_guard lock(client().logMutex);
        return std::count_if(client().logLines.begin(), client().logLines.end(),
                             [](const std::string& line) { return line.find("executeCommand") != std::string::npos; });
    };
    struct Case {
        uint32_t command;
        int32_t expected;
        long logged;
    };
    for (const Case& c : {Case{2, kHvTROVResult_InvalidArgument, 0}, Case{10, 0, 0}, Case{14, 0, 1}}) {
        const long before = linesOf();
        EXPECT_EQ(service->executeCommand(c.command, &record), c.expected) << c.command;
        EXPECT_EQ(linesOf() - before, c.logged) << c.command;
    }
}

TEST_F(SdkService, TheClientListFollowsTheConnectionAndTheClientHearsOfIt)
{
    ASSERT_EQ(initialize(), 0);
    std::vector<ClientListEntry> entries = clientList();
    ASSERT_NE(ownEntry(entries), nullptr);
    EXPECT_EQ(ownEntry(entries)->deviceId, 0);

    ASSERT_EQ(connect(), 0);
    entries = clientList();
    ASSERT_NE(ownEntry(entries), nullptr);
    EXPECT_EQ(ownEntry(entries)->deviceId, static_cast<int32_t>(kCameraId));
    // The command thread finds the signal and tells the client: factor 1.
    ASSERT_TRUE(waitFor([](ClientLog& log) {
        for (const auto& [event, datum] : log.events) {
            if (event == kHvTROVEvent_DeviceInfoChanged && datum == 1) {
                return true;
            }
        }
        return false;
    }));

    ASSERT_EQ(DisconnectDevice(), 0);
    entries = clientList();
    ASSERT_NE(ownEntry(entries), nullptr);
    EXPECT_EQ(ownEntry(entries)->deviceId, 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) {
        for (const auto& [event, datum] : log.events) {
            if (event == kHvTROVEvent_DeviceInfoChanged && datum == 2) {
                return true;
            }
        }
        return false;
    }));
    ASSERT_EQ(FreeSDK(), 0);
    // The list outlives the process's SDK use; the entry does not.
    setComponentCreator(csl::kCidSharedMemoryAccess, nullptr);
    CHVSharedMemoryAccess reader;
    EXPECT_EQ(ownEntry(reader.Entries()), nullptr);
}

TEST_F(SdkService, NewItemsAreOpenedFetchedAndClosed)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    addItem(5, "DSC0001.TXT", 0);
    addItem(6, "DSC0002.JPG", 100);
    // An item without image data is opened and closed; nothing is pushed.
    queueModuleEvent(0, 5);
    queueModuleEvent(kHvTROVEvent_ImageSavedInCard, 1); // a marker after it
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_ImageSavedInCard); }));
    EXPECT_FALSE(hasEventNow(0));
    EXPECT_FALSE(hasEventNow(kHvTROVEvent_ImageSaved));
    EXPECT_TRUE(controlService()->gateway()->itemIds().empty());

    // An image is acquired through its data object, which goes again. The
    // image object's class belongs to the facade's subsystem: a thumbnail
    // object stands in for it.
    fakemodule::registerClass(0x1400, &createCHvObjectThumbnail);
    queueModuleEvent(0, 6);
    bool acquired = waitFor([this](ClientLog&) { return startsOf(0x14) == 1; });
    if (!acquired) {
        std::lock_guard lock(client().logMutex);
        for (const std::string& line : client().logLines) {
            if (line.find("Error") != std::string::npos || line.find("rror") != std::string::npos) {
                ADD_FAILURE() << line;
            }
        }
    }
    ASSERT_TRUE(acquired);
    ASSERT_TRUE(waitFor([](ClientLog&) { return controlService()->gateway()->itemIds().empty(); }));
    EXPECT_EQ(controlService()->currentImageOriginalName(), "Image");
    // The item has no raw-JPEG status to read; the image counts as a single one.
    EXPECT_TRUE(logContains("kHvTROVCapability_RawJpegImageStatus failed lerror = "));
    EXPECT_TRUE(logContains("RawJpegImageStatus ulStatus = 0"));
    EXPECT_FALSE(hasEventNow(kHvTROVEvent_AcquireFailed_ImageNotSaved));
}

TEST_F(SdkService, AnItemStillInUseIsNotClosed)
{
    tagHvTROVObject* item = nullptr;
    ASSERT_NO_FATAL_FAILURE(connectWithHeldItem("MOV0001.MOV", &item));
    CHVControlService* service = controlService();
    CHVTROVInterface* gateway = service->gateway();

    EXPECT_EQ(service->closeItemObject(7), kHvTROVResult_InvalidState);
    EXPECT_EQ(gateway->itemIds(), std::vector<uint32_t>{7});
    EXPECT_TRUE(fakemodule::world().releasedItems.empty()) << "the module object stays open";
    // While it is held, a disconnection cannot close it either.
    EXPECT_EQ(DisconnectDevice(), kHvTROVResult_Failed);
    EXPECT_TRUE(logContains("Unexpected Error in closing object. "));
    EXPECT_TRUE(gateway->hasSource());

    ASSERT_EQ(gateway->releaseItemObject(7), kGwOk);
    EXPECT_EQ(service->closeItemObject(7), 0);
    EXPECT_TRUE(gateway->itemIds().empty());
    EXPECT_EQ(service->closeItemObject(7), 0) << "an item no longer open is nothing to close";
}

// A camera lost while a transfer still holds one of its items: the
// disconnection cannot close that item, and the lost camera's source stays
// until the transfer lets go; then it goes, and a camera can be connected
// again (without that, every later connection was refused with -119).
TEST_F(SdkService, ACameraLostDuringATransferCanBeConnectedAgainAfterIt)
{
    tagHvTROVObject* item = nullptr;
    ASSERT_NO_FATAL_FAILURE(connectWithHeldItem("MOV0001.MOV", &item));
    CHVControlService* service = controlService();
    CHVTROVInterface* gateway = service->gateway();
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().failNext["CheckEvent"] = {8, 0};
    }
    ASSERT_TRUE(waitFor([](ClientLog&) { return logContains("kHvTROVResult_CameraNotFound"); }));
    ASSERT_TRUE(
        waitFor([service](ClientLog&) { return service->stateMachine()->GetState() == csl::kStateModuleOpen; }));
    EXPECT_TRUE(gateway->hasSource()) << "the item is still read";
    ASSERT_EQ(gateway->releaseItemObject(7), kGwOk);
    EXPECT_TRUE(waitFor([gateway](ClientLog&) { return !gateway->hasSource(); }));
    EXPECT_TRUE(gateway->itemIds().empty());
    EXPECT_EQ(connect(), 0);
    EXPECT_TRUE(gateway->hasSource());
}

// A disconnection whose item cannot be closed tells so once, with its own
// line; the item closer's lines belong to the closes of single items.
TEST_F(SdkService, AnItemADisconnectionCannotCloseIsToldOnce)
{
    tagHvTROVObject* item = nullptr;
    ASSERT_NO_FATAL_FAILURE(connectWithHeldItem("DSC0007.JPG", &item));
    CHVTROVInterface* gateway = controlService()->gateway();
    ASSERT_EQ(gateway->releaseItemObject(7), kGwOk);
    // The module no longer knows the item's object: its close fails.
    void* object = std::exchange(item->pObject, nullptr);
    {
        std::lock_guard lock(client().logMutex);
        client().logLines.clear();
    }
    EXPECT_EQ(DisconnectDevice(), kHvTROVResult_Failed);
    EXPECT_TRUE(logContains("Unexpected Error in closing object. "));
    EXPECT_FALSE(logContains("Unable to close item object "));
    EXPECT_FALSE(logContains("Unable to free item object "));
    EXPECT_TRUE(gateway->hasSource());
    item->pObject = object;
    EXPECT_EQ(DisconnectDevice(), 0);
    EXPECT_FALSE(gateway->hasSource());
}

// An item's event procedure that refuses to be set or reset, as told.
class RefusingEventProc : public CHvCapEventProc {
public:
    static inline bool refuseSet = false;
    static inline bool refuseReset = false;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override
    {
        const auto* callback = static_cast<const tagHvTROVCallback*>(data);
        const bool reset = callback == nullptr || callback->pfnProc == nullptr;
        if (command == hv::kCmdSet && (reset ? refuseReset : refuseSet)) {
            return CHvCapEventProc::Operation(command, 0xFFFF, data, task); // refused as a wrong data type
        }
        return CHvCapEventProc::Operation(command, dataType, data, task);
    }
    static IHvUnknown* create() { return static_cast<IHvCapability*>(new RefusingEventProc); }
};

// An item opens whatever its event procedure says (the open's result
// stands, and no procedure holds the service); a close that cannot reset
// the procedure answers -117 and leaves the item open.
TEST_F(SdkService, AnItemsEventProcedureDecidesNeitherTheOpenNorTheCloseBehindIt)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    addItem(7, "DSC0007.JPG", 0);
    fakemodule::registerClass(0x5003, &RefusingEventProc::create);
    RefusingEventProc::refuseSet = true;
    CHVControlService* service = controlService();
    CHVTROVInterface* gateway = service->gateway();
    const int32_t holds = service->GetRefCount();
    EXPECT_EQ(service->openItemObject(7), 0);
    EXPECT_EQ(gateway->itemIds(), std::vector<uint32_t>{7});
    EXPECT_EQ(service->GetRefCount(), holds) << "no procedure holds the service";
    EXPECT_EQ(service->closeItemObject(7), 0);
    EXPECT_TRUE(gateway->itemIds().empty());

    RefusingEventProc::refuseSet = false;
    RefusingEventProc::refuseReset = true;
    ASSERT_EQ(service->openItemObject(7), 0);
    EXPECT_EQ(service->GetRefCount(), holds + 1) << "the item's procedure holds the service";
    EXPECT_EQ(service->closeItemObject(7), kHvTROVResult_Unexpected);
    EXPECT_TRUE(logContains("Unable to set event proc"));
    EXPECT_EQ(gateway->itemIds(), std::vector<uint32_t>{7}) << "the item stays open";
    EXPECT_EQ(service->GetRefCount(), holds + 1);
    RefusingEventProc::refuseReset = false;
    EXPECT_EQ(service->closeItemObject(7), 0);
    EXPECT_TRUE(gateway->itemIds().empty());
    EXPECT_EQ(service->GetRefCount(), holds);
}

// A disconnection that gives up waiting for the source's last user has
// closed the source; once that user lets go, the next disconnection (the
// retry of a quitting application) frees it instead of failing for good.
TEST_F(SdkService, ASourceHeldPastTheFreeWaitIsFreedByTheNextDisconnection)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    CHVTROVInterface* gateway = controlService()->gateway();
    tagHvTROVObject* source = nullptr;
    ASSERT_EQ(gateway->getSourceObject(&source, false), kGwOk); // a late user

    EXPECT_EQ(DisconnectDevice(), kHvTROVResult_Failed);
    EXPECT_TRUE(logContains("Unexpected Error in free source object. "));
    EXPECT_TRUE(gateway->hasSource());

    ASSERT_EQ(gateway->releaseSourceObject(), kGwOk);
    EXPECT_EQ(DisconnectDevice(), 0);
    EXPECT_FALSE(gateway->hasSource());
    EXPECT_FALSE(logContains("Unexpected Error in closing source object. "));
    EXPECT_EQ(FreeSDK(), 0);
}

TEST_F(SdkService, ImageDataReachTheSaveFolderAndTheClientHearsOfIt)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    std::filesystem::path folder = freshFolder("images");
    ASSERT_EQ(SetImageVideoSavePath(folder.c_str(), folder.c_str()), 0);
    controlService()->setCurrentImageOriginalName("DSC0007");

    // Two chunks of one image, as the image object's data procedure hands them on.
    csl::DataAccumulator accumulator(7);
    tagHvTROVFileDataInfo first{kHvTROVDataKind_Image | kHvTROVDataKind_File, 0, 5, 0, 3};
    tagHvTROVFileDataInfo second{kHvTROVDataKind_Image | kHvTROVDataKind_File, 0, 5, 3, 2};
    char data[] = "abcde";
    EXPECT_EQ(csl::CSImageDataProc(&accumulator, &first, data, 0, 0, 0), 0);
    EXPECT_EQ(csl::CSImageDataProc(&accumulator, &second, data + 3, 0, 0, 0), 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_ImageSaved); }));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].filename().string().find("DSC0007"), std::string::npos) << files[0];
    std::ifstream in(files[0], std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "abcde");
    std::filesystem::remove_all(folder);
}

// Image data that is not a file goes to the working folder, not the save folder.
TEST_F(SdkService, AnImageArrivesThroughItsImageObjectIntoTheWorkingFolder)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    const std::filesystem::path saveFolder = freshFolder("acquired");
    ASSERT_EQ(SetImageVideoSavePath(saveFolder.c_str(), saveFolder.c_str()), 0);
    const std::filesystem::path folder = freshFolder("working");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::vector<uint8_t> bytes(40);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 3);
    }
    addItem(8, "DSC0008.JPG", static_cast<uint32_t>(bytes.size()));
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().images[8] = {bytes, 8, 2}; // five rows in three bands
    }
    fakemodule::registerClass(0x1400, &fakemodule::createImageObject);
    queueModuleEvent(0, 8);
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_ImageSaved); }));
    ASSERT_TRUE(waitFor([](ClientLog&) { return controlService()->gateway()->itemIds().empty(); }));
    {
        std::lock_guard lock(client().mutex);
        EXPECT_EQ(client().savedImages, std::vector<std::string>{"SImage.001.raw"});
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"SImage.001.raw"});
    std::ifstream in(folder / "SImage.001.raw", std::ios::binary);
    std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, bytes);
    EXPECT_TRUE(std::filesystem::is_empty(saveFolder));
    EXPECT_FALSE(hasEventNow(kHvTROVEvent_AcquireFailed_ImageNotSaved));
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(saveFolder);
}

// A capture made at the camera lets go of the item it names, as one made
// through the SDK does: its procedures are reset and their hold on the
// service is given back.
TEST_F(SdkService, ACaptureMadeAtTheCameraLetsGoOfItsItem)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    addItem(8, "DSC0008.JPG", 40);
    CHVControlService* service = controlService();
    {
        // Kept in use, the item stays open past its transfer.
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        ASSERT_NE(service->useItem(8), nullptr);
    }
    // Events are handled in order: the one behind the new item tells that
    // its transfer is over.
    queueModuleEvent(0, 8);
    queueModuleEvent(kHvTROVEvent_ImageSavedInCard, 42);
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_ImageSavedInCard); }));
    ASSERT_EQ(service->gateway()->itemIds(), std::vector<uint32_t>{8});
    service->gateway()->releaseItemObject(8);
    const int32_t held = service->GetRefCount();
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 8);
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_CaptureComplete); }));
    EXPECT_TRUE(waitFor([service, held](ClientLog&) { return service->GetRefCount() == held - 1; }));
}

TEST_F(SdkService, LinesGoToTheModuleLogFileAtItsLevel)
{
    csl::installPeripheralComponents(); // the product's destination: the daily log file
    std::filesystem::create_directories(CHVLogFileReadWrite::LogFolder());
    ASSERT_EQ(initialize(), 0);
    EXPECT_EQ(ConnectDevice(0, nullptr), kHvTROVResult_InvalidDeviceId);
    std::filesystem::path file;
    CHVLogFileReadWrite::withInstance([&file](CHVLogFileReadWrite& log) { file = log.logFilePath(); }, false);
    ASSERT_FALSE(file.empty());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Invalid device Id"), std::string::npos);
    // A failure line names the exported function, not the handler that does its work.
    std::string line;
    for (std::istringstream lines(text.str()); std::getline(lines, line);)
        if (line.find("Invalid device Id") != std::string::npos)
            break;
    EXPECT_NE(line.find(" ConnectDevice(),"), std::string::npos) << line;
}

} // namespace
} // namespace csltest
