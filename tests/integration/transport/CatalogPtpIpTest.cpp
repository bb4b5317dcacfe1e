// The camera-link library on its own against the simulator over PTP-IP:
// discovery through the static list, the content catalog and file requests.

#include <gtest/gtest.h>

#include "BGLDeviceBrowser.h"
#include "TransportTestSupport.h"
#include "simulator/core/CameraCore.h"
#include "simulator/ptpip/PtpIpResponder.h"

using namespace transporttest;
using namespace bellgate;

namespace {

// Listens to both the browser and the device and turns their callbacks into plain fields that the
// test can wait on. The delegates are raw pointers, so a Recorder has to outlive its use by both.
struct Recorder : BGLDeviceBrowserDelegate, BGLDeviceDelegate {
    void deviceBrowserDidAddDevice(BGLDeviceBrowser&, const std::shared_ptr<BGLDevice>& d, bool) override
    {
        // Any other kind of device gives null here, so a wait for a non-null device goes on.
        device = std::dynamic_pointer_cast<BGLCameraDevice>(d);
    }
    void deviceBrowserDidRemoveDevice(BGLDeviceBrowser&, const std::shared_ptr<BGLDevice>&, bool) override {}
    void deviceDidBecomeReady(BGLDevice&) override { ready = true; }
    void cameraDeviceDidAddItems(BGLDevice&, const BGLItems& items) override { added += items.size(); }
    void cameraDeviceDidRemoveItems(BGLDevice&, const BGLItems& items) override { removed += items.size(); }
    void cameraDeviceDidReceiveMetadataForItem(BGLDevice&, const std::shared_ptr<BGLCameraItem>&) override
    {
        ++metadata;
    }
    // Called once for each deleted file, not once per request; an empty entry means success.
    void cameraDeviceDidCompleteDeleteFiles(BGLDevice&, const BGLErrorOpt& e) override { deleted.push_back(e); }

    std::shared_ptr<BGLCameraDevice> device;
    bool ready = false;
    std::size_t added = 0, removed = 0, metadata = 0;
    std::vector<BGLErrorOpt> deleted;
};

// Flattens the catalog depth first, with a folder's files taking the folder's place in the order.
// The result holds shared pointers, so the items stay valid after they leave the catalog.
std::vector<std::shared_ptr<BGLCameraItem>> filesOf(const BGLItems& list)
{
    std::vector<std::shared_ptr<BGLCameraItem>> files;
    for (const auto& item : list) {
        // A folder whose contents are not set is not descended into; it goes on to the isFile()
        // test like any other item.
        if (auto folder = std::dynamic_pointer_cast<BGLCameraFolder>(item); folder && folder->contents) {
            auto inner = filesOf(*folder->contents);
            files.insert(files.end(), inner.begin(), inner.end());
        } else if (item->isFile()) {
            files.push_back(item);
        }
    }
    return files;
}

} // namespace

TEST(CatalogPtpIp, BuildsTheCatalogAndServesFileRequests)
{
    sim::CameraCore core(sim::CameraModel::load(sourceDir() + "/simulator/models/Y20.json"));
    sim::PtpIpResponder responder(core, sim::ResponderOptions{});
    std::string error;
    ASSERT_TRUE(responder.start(error)) << error;
    announceCamera("C0FFEE");
    pairCamera({"C0FFEE"});

    // Declared before the browser, so it is destroyed after it and the delegate pointer does not
    // outlive its target.
    Recorder recorder;
    BGLDeviceBrowser browser;
    browser.setDelegate(&recorder);
    browser.setBrowsedDeviceTypeMask(BGLDeviceBrowser::kBrowseNetwork);
    browser.start();
    ASSERT_TRUE(pumpUntil([&] { return recorder.device != nullptr; }));
    auto device = recorder.device;
    EXPECT_EQ(device->guid(), "C0FFEE");
    EXPECT_TRUE(device->isPTPIPType());
    // Adding the character gives a string of 5: the four of "Y 20" and a null. A comparison with
    // the plain literal would stop at 4 and fail.
    EXPECT_EQ(device->name(), std::string("Y 20") + '\0'); // the camera's count includes the terminator

    device->setDelegate(&recorder);
    device->requestOpenSession(true);
    ASSERT_TRUE(pumpUntil([&] { return recorder.ready; }));
    EXPECT_TRUE(device->hasOpenSession());
    // The only top-level entry is a folder that stands for the storage and is named after its id
    // in hexadecimal.
    ASSERT_EQ(device->contents().size(), 1u);
    const auto root = std::dynamic_pointer_cast<BGLCameraFolder>(device->contents()[0]);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name.value_or(""), "0x00010001");
    auto files = filesOf(device->contents());
    ASSERT_GE(files.size(), 2u);
    // One metadata callback per file has come by the time the device reports ready, so readiness
    // also means a filled catalog.
    EXPECT_EQ(recorder.metadata, files.size());
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const auto& f) { return f->isImageFile(); }));
    const auto capabilities = device->capabilities();
    EXPECT_EQ(capabilities.back(), BGLCameraDeviceCanAcceptPTPCommands);

    // A thumbnail decodes into alpha-first pixels.
    auto jpeg = *std::find_if(files.begin(), files.end(), [](const auto& f) { return f->format == 0x3801; });
    std::optional<BGLImage> thumbnail;
    bool answered = false;
    device->getThumbnail(jpeg->ptpObjectHandle, jpeg, [&](std::optional<BGLImage> image, int, BGLErrorOpt e) {
        answered = true;
        EXPECT_FALSE(e);
        thumbnail = image;
    });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    ASSERT_TRUE(thumbnail);
    // Four bytes per pixel with no padding between rows: 160 by 120 pixels would take 76800 bytes.
    EXPECT_EQ(thumbnail->pixels->size(), std::size_t(thumbnail->width) * thumbnail->height * 4);
    // The first byte is the alpha of the first pixel, fully opaque.
    EXPECT_EQ((*thumbnail->pixels)[0], 0xFF);
    EXPECT_EQ(jpeg->thumbData, thumbnail->pixels);

    // Partial reads: 32-bit offsets only.
    std::optional<Bytes> part;
    answered = false;
    device->requestReadDataFromFile(jpeg, 16, 100, [&](std::optional<Bytes> data, const auto&, BGLErrorOpt e) {
        answered = true;
        EXPECT_FALSE(e);
        part = data;
    });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->size(), 100u);
    BGLErrorOpt refused;
    // The offset is 4294967312, and its low 32 bits are 16, the offset that just worked. If it
    // were cut to 32 bits, the call would succeed with bytes from the wrong place.
    device->requestReadDataFromFile(jpeg, (std::int64_t(1) << 32) + 16, 100,
                                    [&](std::optional<Bytes>, const auto&, BGLErrorOpt e) { refused = e; });
    // There is no pumping in between: the refusal must arrive before the call returns.
    EXPECT_TRUE(refused);

    // Deleting two files: one DeleteObject each, one after the other, both leave the catalog.
    const std::size_t before = filesOf(device->contents()).size();
    device->requestDeleteFiles({files[0], files[1]});
    // Waits for both completions, since the count of files is final only after the second.
    ASSERT_TRUE(pumpUntil([&] { return recorder.deleted.size() == 2; }));
    EXPECT_FALSE(recorder.deleted[0]);
    EXPECT_FALSE(recorder.deleted[1]);
    EXPECT_EQ(filesOf(device->contents()).size(), before - 2);

    device->requestCloseSession();
    // Closing takes effect later, so the test waits for the state to change. The catalog belongs
    // to the session and is empty afterwards.
    ASSERT_TRUE(pumpUntil([&] { return !device->hasOpenSession(); }));
    EXPECT_TRUE(device->contents().empty());
    // The test still holds the device, so its delegate is detached before the browser and the
    // responder stop.
    device->setDelegate(nullptr);
    browser.stop();
    responder.stop();
}
