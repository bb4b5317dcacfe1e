// A USB camera's items as the camera-link library's items, and their place in
// the shared catalog, without a camera: the items come from the USB layer's
// catalog made from object descriptions.

#include <gtest/gtest.h>

#include "BGLCameraDevice.h"
#include "platform/usbcamera/UsbCamera.h"
#include "platform/usbcamera/UsbCameraCatalog.h"

using namespace bellgate;
namespace usb = platform::usbcamera;

namespace {

usb::ObjectRecord record(std::uint32_t handle, std::uint32_t parent, std::uint16_t format, std::string name)
{
    usb::ObjectRecord r;
    r.handle = handle;
    r.info.storageID = 0x00010001;
    r.info.objectFormat = format;
    r.info.parentObject = parent;
    r.info.filename = std::move(name);
    r.info.protectionStatus = 1;
    r.info.objectCompressedSize = 1234;
    r.info.imagePixWidth = 600;
    r.info.imagePixHeight = 400;
    r.info.captureDate = "20240305T070809";
    return r;
}

class UsbContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        items = catalog.addStorage(0x00010001,
                                   {record(1, 0, 0x3001, "DCIM"), record(2, 1, 0x3001, "100HLV"),
                                    record(3, 2, 0x3801, "A.JPG"), record(4, 2, 0x3000, "A.hvr"),
                                    record(5, 2, 0x3000, "A.LST")},
                                   {});
        // A session keeping the catalog; with no camera behind it, it opens nothing.
        device->requestOpenSession(true);
    }
    std::shared_ptr<usb::UsbCameraItem> named(const std::string& name) const
    {
        for (const auto& item : items)
            if (item->name == name)
                return item;
        return nullptr;
    }

    usb::UsbCameraCatalog catalog;
    usb::UsbItems items;
    std::shared_ptr<BGLCameraDevice> device = std::make_shared<BGLCameraDevice>();
    usb::UsbCamera camera{"none", nullptr};
};

TEST_F(UsbContent, ItemsCarryTheCameraItemsFields)
{
    const auto jpeg = device->ToBGLCameraItem(named("A.JPG"));
    ASSERT_TRUE(std::dynamic_pointer_cast<BGLCameraFile>(jpeg));
    EXPECT_EQ(jpeg->name, "A.JPG");
    EXPECT_EQ(jpeg->UTI, "public.image");
    EXPECT_EQ(jpeg->ptpObjectHandle, 3u);
    EXPECT_EQ(jpeg->ptpParentHandle, 2u);
    EXPECT_EQ(jpeg->storageID, 0x00010001u);
    EXPECT_EQ(jpeg->usbCameraItem, named("A.JPG"));
    EXPECT_EQ(std::dynamic_pointer_cast<BGLCameraFile>(jpeg)->fileSize, 1234);
    EXPECT_TRUE(std::dynamic_pointer_cast<BGLCameraFile>(jpeg)->locked);
    EXPECT_EQ(jpeg->width, 600u); // no metadata without a camera to read it from
    EXPECT_EQ(jpeg->height, 400u);
    EXPECT_EQ(jpeg->creationDate, BGLCameraItem::stringToDate("20240305T070809"));
    EXPECT_EQ(jpeg->keywords, "");
    EXPECT_EQ(jpeg->model, "");
    EXPECT_EQ(jpeg->format, 0u);
    // The parent is a copy that carries only the folder's name, type and dates.
    const auto parent = jpeg->parentFolder.lock();
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->name, "100HLV");
    EXPECT_TRUE(parent->isFolder());
    EXPECT_EQ(parent->ptpObjectHandle, 0u);

    EXPECT_EQ(device->ToBGLCameraItem(named("A.hvr"))->UTI, "public.image"); // the maker's raw pictures
    EXPECT_TRUE(device->ToBGLCameraItem(named("A.LST"))->isDataFile());
    EXPECT_TRUE(std::dynamic_pointer_cast<BGLCameraFolder>(device->ToBGLCameraItem(named("DCIM"))));
    EXPECT_TRUE(device->ToBGLCameraItem(items.front())->isRoot());
    EXPECT_FALSE(device->ToBGLCameraItem(nullptr));
}

TEST_F(UsbContent, StorageIdFromTheTopFolderName)
{
    EXPECT_EQ(BGLCameraDevice::getStorageID(named("A.JPG")), 0x00010001u);
    EXPECT_EQ(BGLCameraDevice::getStorageID(nullptr), 0u);
    auto loose = std::make_shared<usb::UsbCameraItem>();
    for (const auto& [name, id] : std::vector<std::pair<std::string, std::uint32_t>>{
             {"0x0002000A", 0x0002000A}, {"1f", 0x1F}, {"card", 0xCA}, {"zz", 0}, {"", 0}, {"0x", 0}}) {
        loose->name = name;
        EXPECT_EQ(BGLCameraDevice::getStorageID(loose), id) << name;
    }
}

TEST_F(UsbContent, AFileBringsItsMissingFoldersAlong)
{
    device->cameraDidAddItems(camera, {items.front()});
    ASSERT_EQ(device->contents().size(), 1u);
    // Only the file is reported: its folder and the folder's folder are placed first.
    device->cameraDidAddItems(camera, {named("A.JPG")});
    const auto root = std::dynamic_pointer_cast<BGLCameraFolder>(device->contents()[0]);
    ASSERT_TRUE(root && root->contents && root->contents->size() == 1u);
    const auto dcim = std::dynamic_pointer_cast<BGLCameraFolder>((*root->contents)[0]);
    ASSERT_TRUE(dcim && dcim->contents && dcim->contents->size() == 1u);
    EXPECT_EQ(dcim->name, "DCIM");
    const auto folder = std::dynamic_pointer_cast<BGLCameraFolder>((*dcim->contents)[0]);
    ASSERT_TRUE(folder && folder->contents && folder->contents->size() == 1u);
    EXPECT_EQ((*folder->contents)[0]->name, "A.JPG");
    // Reported again, nothing is added twice.
    device->cameraDidAddItems(camera, {named("DCIM"), named("100HLV"), named("A.JPG")});
    EXPECT_EQ(folder->contents->size(), 1u);
    EXPECT_EQ(dcim->contents->size(), 1u);
}

} // namespace
