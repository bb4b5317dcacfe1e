#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "BGLCameraDevice.h"
#include "BGLCameraItem.h"
#include "platform/usbcamera/InProcessCamera.h"
#include "platform/usbcamera/UsbCameraBrowser.h"
#include "ptp/ByteWriter.h"
#include "ptp/PtpLists.h"
#include "../../platform/usbcamera/TaskQueue.h"

using namespace bellgate;

namespace {

void text(solvane::ptp::ByteWriter& w, const std::u16string& units)
{
    w.write(std::uint8_t(units.size()));
    for (char16_t c : units)
        w.write(std::uint16_t(c));
}

Bytes objectInfo(std::uint16_t format, std::uint16_t protection, std::uint32_t parent, std::uint16_t association,
                 const std::u16string& name, const std::u16string& date, std::uint32_t storage = 0x00010001)
{
    solvane::ptp::ByteWriter w;
    w.write(storage).write(format).write(protection).write(std::uint32_t(1234));
    w.write(std::uint16_t(0x3808)).write(std::uint32_t(99)).write(std::uint32_t(160)).write(std::uint32_t(120));
    w.write(std::uint32_t(6000)).write(std::uint32_t(4000)).write(std::uint32_t(24)).write(parent);
    w.write(association).write(std::uint32_t(0)).write(std::uint32_t(7));
    text(w, name);
    text(w, date);
    text(w, u"");
    text(w, u"");
    return w.take();
}

} // namespace

TEST(BGLCameraItem, ObjectInfoGivesFolderOrFile)
{
    auto root = std::make_shared<BGLCameraFolder>();
    const BGLItems items{root};
    auto file = BGLCameraItem::initWithData(objectInfo(0x3801, 1, 0, 0, std::u16string(u"DSC_0001.JPG\0", 13),
                                                       std::u16string(u"20240305T070809.5\0", 18)),
                                            0x58000001, items);
    ASSERT_TRUE(file);
    auto asFile = std::dynamic_pointer_cast<BGLCameraFile>(file);
    ASSERT_TRUE(asFile);
    EXPECT_TRUE(asFile->locked);
    EXPECT_EQ(asFile->fileSize, 1234);
    EXPECT_EQ(file->name.value_or(""), "DSC_0001.JPG");
    EXPECT_EQ(file->UTI.value_or(""), "public.image");
    EXPECT_EQ(file->parentFolder.lock(), root);
    EXPECT_EQ(file->thumbWidth, 160u);
    std::tm t{};
    t.tm_year = 124, t.tm_mon = 2, t.tm_mday = 5, t.tm_hour = 7, t.tm_min = 8, t.tm_sec = 9, t.tm_isdst = -1;
    EXPECT_EQ(file->creationDate, std::mktime(&t));
    EXPECT_FALSE(file->modificationDate);
    EXPECT_FALSE(file->keywords);

    auto folder = BGLCameraItem::initWithData(objectInfo(0x3001, 2, 9, 1, u"", u""), 5, items);
    ASSERT_TRUE(std::dynamic_pointer_cast<BGLCameraFolder>(folder));
    EXPECT_TRUE(folder->isFolder());
    EXPECT_FALSE(folder->name);
    EXPECT_FALSE(folder->parentFolder.lock());
    auto other = BGLCameraItem::initWithData(objectInfo(0x3001, 0, 0, 2, u"X\0", u""), 6, items);
    EXPECT_TRUE(std::dynamic_pointer_cast<BGLCameraFolder>(other));
    EXPECT_FALSE(other->isFolder());

    // Cut short: no item from a torn fixed part; a torn string part leaves its fields out.
    Bytes torn = objectInfo(0x3801, 0, 0, 0, u"A.JPG", u"");
    EXPECT_FALSE(BGLCameraItem::initWithData(Bytes(torn.begin(), torn.begin() + 40), 1, items));
    auto partial = BGLCameraItem::initWithData(Bytes(torn.begin(), torn.begin() + 55), 1, items);
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->name);
}

TEST(BGLCameraItem, TypesTextsAndDates)
{
    struct Case {
        std::uint16_t format, association;
        const char* ext;
        std::optional<std::string> uti;
    };
    const std::vector<Case> cases = {
        {0x3000, 0, "hvr", "public.image"}, {0x3000, 0, "LST", "public.data"}, {0x3000, 0, "hqp", "public.data"},
        {0x3000, 0, "xyz", "public.unknown"}, {0x3001, 1, "", "public.folder"}, {0x3001, 3, "", "public.unknown"},
        {0x3006, 0, "MRK", "public.data"}, {0x3006, 0, "txt", std::nullopt}, {0x3008, 0, "", "public.audio"},
        {0xB982, 0, "", "public.movie"}, {0xB111, 0, "", "public.image"}, {0x3802, 0, "", "public.unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BGLCameraItem::formatToUTIString(c.format, c.association, c.ext), c.uti) << c.format << c.ext;

    EXPECT_FALSE(BGLCameraItem::trimNullString(std::nullopt));
    EXPECT_EQ(BGLCameraItem::trimNullString(std::u16string(u"AB\0C", 4)), "AB");
    EXPECT_EQ(BGLCameraItem::trimNullString(u"ABC"), ""); // no terminator at all
    EXPECT_FALSE(BGLCameraItem::stringToDate("2024030"));
    EXPECT_FALSE(BGLCameraItem::stringToDate("2024-03-05T0708"));
    EXPECT_TRUE(BGLCameraItem::stringToDate("20240305T070809"));
}

TEST(BGLCameraDevice, CatalogLookupsAndRemoval)
{
    auto device = std::make_shared<BGLCameraDevice>();
    auto root = std::make_shared<BGLCameraFolder>();
    root->storageID = 0x10001;
    root->UTI = "public.folder";
    auto folder = std::make_shared<BGLCameraFolder>();
    folder->storageID = 0x10001;
    folder->ptpObjectHandle = 10;
    folder->UTI = "public.folder";
    folder->parentFolder = root;
    auto file = std::make_shared<BGLCameraFile>();
    file->storageID = 0x10001;
    file->ptpObjectHandle = 11;
    file->ptpParentHandle = 10;
    file->parentFolder = folder;
    root->contents = BGLItems{folder};
    folder->contents = BGLItems{file};
    device->didAddItems({root});

    EXPECT_EQ(BGLCameraDevice::getContent(device->contents(), 10), folder);
    EXPECT_EQ(BGLCameraDevice::lookupContent(device->contents(), 10), nullptr); // folders are only searched into
    EXPECT_EQ(BGLCameraDevice::lookupContent(device->contents(), 11), file);
    EXPECT_EQ(device->getParentContent(device->contents(), *file), folder);
    EXPECT_EQ(BGLCameraDevice::getChildContents({}, *root), (BGLItems{folder, file}));

    device->didRemoveItems({file});
    EXPECT_TRUE(folder->contents->empty());
    device->didRemoveItems({folder}); // the root loses its last child and goes
    EXPECT_TRUE(device->contents().empty());
}

TEST(BGLCameraDevice, RepeatedHandlesNeverMakeAFolderItsOwnDescendant)
{
    // A camera that answers the same handles twice: folder 1 in folder 2, folder 2 in folder 1.
    auto device = std::make_shared<BGLCameraDevice>();
    auto root = std::make_shared<BGLCameraFolder>();
    root->storageID = 0x10001;
    root->UTI = "public.folder";
    BGLItems items{root};
    const struct {
        std::uint32_t handle, parent;
        std::u16string name;
    } answers[] = {{1, 2, u"A"}, {2, 1, u"B"}, {1, 2, u"C"}, {1, 1, u"D"}};
    for (const auto& a : answers) {
        auto item = BGLCameraItem::initWithData(objectInfo(0x3001, 0, a.parent, 1, a.name + u'\0', u""), a.handle, items);
        ASSERT_TRUE(item);
        items.push_back(item);
    }
    device->didBecomeReadyWithCompleteContentCatalog(items);
    for (const auto& item : items) {
        const BGLItems below = BGLCameraDevice::getChildContents({}, *item);
        EXPECT_LE(below.size(), items.size());
        EXPECT_EQ(std::count(below.begin(), below.end(), item), 0) << item->name.value_or("root");
    }
    device->didRemoveStorage(0x10001); // walks the whole tree
}

namespace {

// What the device tells its delegate, in order, one word per notice.
struct Notices : BGLDeviceDelegate {
    static std::string names(const BGLItems& items)
    {
        std::string out;
        for (const auto& item : items)
            out += (out.empty() ? "" : ",") + item->name.value_or("?");
        return out;
    }
    void cameraDeviceDidAddItems(BGLDevice&, const BGLItems& items) override { said.push_back("add " + names(items)); }
    void cameraDeviceDidRemoveItems(BGLDevice&, const BGLItems& items) override
    {
        said.push_back("remove " + names(items));
    }
    void deviceDidBecomeReadyWithCompleteContentCatalog(BGLDevice&) override { said.push_back("ready"); }
    void cameraDeviceDidReceiveMetadataForItem(BGLDevice&, const std::shared_ptr<BGLCameraItem>& item) override
    {
        said.push_back("metadata " + item->name.value_or("?"));
    }
    void didRemoveDevice(BGLDevice&) override { said.push_back("gone"); }
    void cameraDeviceDidBecomeReadyWithError(BGLDevice&, const BGLErrorOpt& e) override
    {
        said.push_back(e ? "failed" : "nothing new");
    }
    std::vector<std::string> said;
};

template <class Kind>
std::shared_ptr<Kind> catalogItem(std::string name, std::uint32_t storage, std::uint32_t handle, std::uint32_t parent,
                                  const std::shared_ptr<BGLCameraFolder>& parentFolder)
{
    auto item = std::make_shared<Kind>();
    item->name = std::move(name);
    item->UTI = std::is_same_v<Kind, BGLCameraFolder> ? "public.folder" : "public.image";
    item->storageID = storage;
    item->ptpObjectHandle = handle;
    item->ptpParentHandle = parent;
    item->parentFolder = parentFolder;
    return item;
}

// A device that keeps a catalog (no camera behind it) and reports to `notices`.
std::shared_ptr<BGLCameraDevice> catalogDevice(Notices& notices, bool keepCatalog = true)
{
    auto device = std::make_shared<BGLCameraDevice>();
    if (keepCatalog)
        device->requestOpenSession(true);
    device->setDelegate(&notices);
    return device;
}

constexpr std::uint32_t kCard = 0x00010001, kOtherCard = 0x00020001;

// A catalog-keeping device given a card's listing: the root folder, a
// folder (handle 10) holding A.JPG (11), and B.JPG (12) at the top of the
// card, followed by a test's own items.
class CatalogTree : public ::testing::Test {
protected:
    BGLItems assemble(const BGLItems& more)
    {
        BGLItems listing{root, folder, inFolder, atTop};
        listing.insert(listing.end(), more.begin(), more.end());
        device->didBecomeReadyWithCompleteContentCatalog(listing);
        return listing;
    }

    Notices notices;
    std::shared_ptr<BGLCameraDevice> device = catalogDevice(notices);
    std::shared_ptr<BGLCameraFolder> root = catalogItem<BGLCameraFolder>("0x00010001", kCard, 0, 0, nullptr);
    std::shared_ptr<BGLCameraFolder> folder = catalogItem<BGLCameraFolder>("DCIM", kCard, 10, 0, root);
    std::shared_ptr<BGLCameraFile> inFolder = catalogItem<BGLCameraFile>("A.JPG", kCard, 11, 10, folder);
    std::shared_ptr<BGLCameraFile> atTop = catalogItem<BGLCameraFile>("B.JPG", kCard, 12, 0, root);
};

} // namespace

// A listing's items are linked by parent handle within their storage; each
// folder is reported alone, then the files together, the readiness, and each
// file's metadata. Only the roots join the top of the catalog.
TEST_F(CatalogTree, AssemblyLinksByHandleAndStorageAndReportsInOrder)
{
    const BGLItems listing = assemble({catalogItem<BGLCameraFile>("C.JPG", kOtherCard, 13, 0, root)});

    EXPECT_EQ(notices.said, (std::vector<std::string>{"add 0x00010001", "add DCIM", "add A.JPG,B.JPG,C.JPG", "ready",
                                                      "metadata A.JPG", "metadata B.JPG", "metadata C.JPG"}));
    EXPECT_EQ(device->contents(), (BGLItems{root}));
    EXPECT_EQ(root->contents, (BGLItems{folder, atTop})) << "another storage's object is not linked";
    EXPECT_EQ(folder->contents, (BGLItems{inFolder}));
    EXPECT_EQ(BGLCameraDevice::lookupContent(device->contents(), *inFolder), inFolder);
    auto namesake = catalogItem<BGLCameraFile>("A.JPG", kOtherCard, 11, 10, folder);
    EXPECT_EQ(BGLCameraDevice::lookupContent(device->contents(), *namesake), nullptr) << "only its own storage counts";

    // The same listing again links nothing twice, but its root is appended again.
    device->didBecomeReadyWithCompleteContentCatalog(listing);
    EXPECT_EQ(device->contents(), (BGLItems{root, root}));
    EXPECT_EQ(root->contents, (BGLItems{folder, atTop}));
}

// An object event removes the item with its subtree from its parent; a root
// goes once its last child has gone, one that never had children stays, and
// an unknown handle tells nobody anything.
TEST_F(CatalogTree, RemovalsKeepRootsUntilTheyLoseTheirLastChild)
{
    auto emptyCard = catalogItem<BGLCameraFolder>("0x00020001", kOtherCard, 0, 0, nullptr);
    assemble({emptyCard});
    notices.said.clear();

    device->didRemoveObject(10);
    EXPECT_EQ(root->contents, (BGLItems{atTop}));
    EXPECT_FALSE(BGLCameraDevice::getContent(device->contents(), 11));
    device->didRemoveObject(99);
    device->didRemoveObject(12);
    EXPECT_EQ(device->contents(), (BGLItems{emptyCard}));
    // Not in the catalog: nothing changes, the delegate still hears of it.
    device->didRemoveItems({inFolder});
    EXPECT_EQ(device->contents(), (BGLItems{emptyCard}));
    EXPECT_EQ(notices.said, (std::vector<std::string>{"remove DCIM", "remove B.JPG", "remove A.JPG"}));
}

// Without a session that keeps the catalog the camera's object and storage
// events change nothing; the device's removal is still reported.
TEST(BGLCameraCatalog, EventsWithoutTheCatalogDoNothing)
{
    Notices notices;
    auto device = catalogDevice(notices, false);
    auto card = catalogItem<BGLCameraFolder>("0x00010001", kCard, 0, 0, nullptr);
    auto file = catalogItem<BGLCameraFile>("A.JPG", kCard, 11, 0, card);
    card->contents = BGLItems{file};
    device->didAddItems({card});
    notices.said.clear();

    device->didRemoveObject(11);
    device->didRemoveStorage(kCard);
    device->didAddObject(12);
    device->didAddStorage(kOtherCard);
    device->didRemoveDevice();
    EXPECT_EQ(device->contents(), (BGLItems{card}));
    EXPECT_EQ(card->contents, (BGLItems{file}));
    EXPECT_EQ(notices.said, (std::vector<std::string>{"gone"}));
}

// A storage's root folder is named by its ID: "0x" and eight upper-case digits.
TEST(BGLCameraCatalog, RootFolderNames)
{
    for (const auto& [id, name] : std::vector<std::pair<std::uint32_t, std::string>>{
             {0x00000001, "0x00000001"}, {0xABCDEF01, "0xABCDEF01"}, {0x0002000a, "0x0002000A"}})
        EXPECT_EQ(platform::usbcamera::storageFolderName(id), name);
}

namespace {

namespace usb = platform::usbcamera;

// A camera that answers the listing operations from its table of storages
// and objects, and can be told to refuse a storage's handles.
class ListingCamera final : public usb::InProcessCamera {
public:
    struct Object {
        std::uint32_t handle, storage, parent;
        bool folder;
        std::u16string name;
    };
    std::string productName() const override { return "Listing"; }
    usb::InProcessReply handle(const usb::InProcessRequest& r, const std::vector<std::uint8_t>*) override
    {
        std::lock_guard lock(mutex);
        const std::uint32_t first = r.parameters.empty() ? 0 : r.parameters[0];
        usb::InProcessReply reply;
        reply.hasData = r.code == 0x1004 || r.code == 0x1007 || r.code == 0x1008;
        if (r.code == 0x1004) {
            reply.data = solvane::ptp::encodeUint32List(storages);
        } else if (r.code == 0x1007) {
            listed.push_back(first);
            std::vector<std::uint32_t> handles;
            for (const Object& o : objects)
                if (o.storage == first)
                    handles.push_back(o.handle);
            reply.data = solvane::ptp::encodeUint32List(handles);
            if (refused.count(first) != 0) {
                reply.code = 0x2008; // invalid storage
                reply.hasData = false;
            }
        } else if (r.code == 0x1008) {
            described.push_back(first);
            const auto o = std::find_if(objects.begin(), objects.end(), [&](const Object& x) { return x.handle == first; });
            if (o == objects.end()) {
                reply.code = 0x2009; // invalid object handle
                reply.hasData = false;
            } else {
                reply.data = objectInfo(o->folder ? 0x3001 : 0x3801, 0, o->parent, o->folder ? 1 : 0, o->name + u'\0',
                                        u"", o->storage);
            }
        }
        return reply;
    }

    std::mutex mutex;
    std::vector<std::uint32_t> storages;
    std::vector<Object> objects;
    std::set<std::uint32_t> refused;
    std::vector<std::uint32_t> listed, described;
};

struct CameraArrival final : usb::UsbCameraBrowserDelegate {
    void usbCameraAdded(const std::shared_ptr<usb::UsbCamera>& c, bool) override { camera = c; }
    void usbCameraRemoved(const std::shared_ptr<usb::UsbCamera>&, bool) override {}
    void usbCamerasEnumerated() override {}
    std::shared_ptr<usb::UsbCamera> camera;
};

// A catalog-keeping device whose listing operations reach the camera above.
class CatalogListing : public ::testing::Test {
protected:
    void SetUp() override
    {
        camera->storages = {0x00010002};
        camera->objects = {{1, 0x00010001, 0, true, u"DCIM"},
                           {2, 0x00010001, 1, false, u"A.JPG"},
                           {3, 0x00010001, 0, false, u"B.JPG"},
                           {4, 0x00010002, 0, false, u"HIDDEN.JPG"},
                           {5, 0x00020001, 0, false, u"C.JPG"},
                           {6, 0x00030001, 0, false, u"D.JPG"}};
        usb::attachInProcessCamera(camera);
        browser.start(&arrival, loop.executor());
        ASSERT_TRUE(loop.runUntil([&] { return arrival.camera != nullptr; }));
        arrival.camera->setExecutor(loop.executor());
        bool opened = false;
        arrival.camera->openSession([&](std::optional<usb::LinkError>) { opened = true; });
        ASSERT_TRUE(loop.runUntil([&] { return opened; }));
        // Keeping the catalog is asked for before the camera is attached, so
        // that the device's own USB catalog stays out of the way.
        device->requestOpenSession(true);
        device->setUsbDevice(arrival.camera);
        device->setDelegate(&notices);
    }
    void TearDown() override
    {
        device->setDelegate(nullptr);
        usb::detachInProcessCamera(camera);
    }

    // Runs a build to its end; its items, as the session opening then assembles them.
    std::optional<BGLItems> build()
    {
        bool done = false;
        std::optional<BGLItems> items;
        device->generateCameraObjects([&](std::optional<BGLItems> answer, int, BGLErrorOpt e) {
            items = std::move(answer);
            error = e;
            done = true;
        });
        EXPECT_TRUE(loop.runUntil([&] { return done; }));
        return items;
    }
    std::vector<std::string> topNames() const
    {
        std::vector<std::string> names;
        for (const auto& item : device->contents())
            names.push_back(item->name.value_or("?"));
        return names;
    }

    std::shared_ptr<ListingCamera> camera = std::make_shared<ListingCamera>();
    TaskQueue loop;
    CameraArrival arrival;
    usb::UsbCameraBrowser browser;
    Notices notices;
    std::shared_ptr<BGLCameraDevice> device = std::make_shared<BGLCameraDevice>();
    BGLErrorOpt error;
};

} // namespace

// Only storages whose lowest four bits are 1 are listed, each as its root
// folder followed by its objects; the objects of another storage stay out.
TEST_F(CatalogListing, BuildListsStoragesEndingInOne)
{
    EXPECT_FALSE(build()) << "no storage ends in 1 yet";
    EXPECT_FALSE(error);
    camera->storages = {0x00010001, 0x00050001, 0x00010002, 0x00020001}; // 0x00050001 holds nothing
    const auto items = build();
    ASSERT_TRUE(items) << (error ? error->userInfo["description"] : "");
    EXPECT_FALSE(error);
    EXPECT_EQ(camera->listed, (std::vector<std::uint32_t>{0x00010001, 0x00050001, 0x00020001}));
    std::vector<std::string> names;
    for (const auto& item : *items)
        names.push_back(item->name.value_or("?"));
    EXPECT_EQ(names, (std::vector<std::string>{"0x00010001", "DCIM", "A.JPG", "B.JPG", "0x00050001", "0x00020001",
                                               "C.JPG"}));
    const auto root = std::dynamic_pointer_cast<BGLCameraFolder>((*items)[0]);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->device.lock(), device);
    EXPECT_EQ(root->UTI.value_or(""), "public.folder");
    EXPECT_EQ(root->storageID, 0x00010001u);
    EXPECT_TRUE(root->isRoot());
    EXPECT_EQ((*items)[1]->device.lock(), device);
    EXPECT_TRUE(device->makeItemCompletion());

    device->didBecomeReadyWithCompleteContentCatalog(*items);
    EXPECT_EQ(topNames(), (std::vector<std::string>{"0x00010001", "0x00050001", "0x00020001"}));
    EXPECT_EQ(root->contents->size(), 2u) << "the folder and the file at the top of the card";
}

// The first storage whose handles are refused is passed over and the build
// starts again from the next one; a second refusal ends it.
// A new object is described once no listing runs; one at the top of a
// storage lies in that storage's folder, as in a build. Handle 0 and
// storage 0 name nothing: they are never asked for.
TEST_F(CatalogListing, ObjectEventsAndHandlesThatNameNothing)
{
    camera->storages = {0x00010001, 0x00020001};
    camera->objects.push_back({0, 0x00020001, 0, false, u"ZERO.JPG"});
    const auto items = build();
    ASSERT_TRUE(items);
    EXPECT_EQ(std::count(camera->described.begin(), camera->described.end(), 0u), 0);
    device->didBecomeReadyWithCompleteContentCatalog(*items);
    const auto root = std::dynamic_pointer_cast<BGLCameraFolder>(device->contents().front());
    ASSERT_TRUE(root);

    // Announced while a storage is being listed, the object waits for that
    // listing's assembly.
    camera->objects.push_back({7, 0x00010001, 0, false, u"E.JPG"});
    notices.said.clear();
    device->didAddStorage(0x00020001);
    device->didAddObject(7);
    ASSERT_TRUE(loop.runUntil([&] { return notices.said.size() == 7 && device->makeItemCompletion(); }));
    EXPECT_EQ(notices.said, (std::vector<std::string>{"add 0x00020001", "add C.JPG", "ready", "metadata C.JPG",
                                                      "add E.JPG", "ready", "metadata E.JPG"}));
    EXPECT_EQ(root->contents->back()->name.value_or(""), "E.JPG");
    EXPECT_EQ(root->contents->back()->parentFolder.lock(), root);
    EXPECT_EQ(topNames(), (std::vector<std::string>{"0x00010001", "0x00020001", "0x00020001"}));

    notices.said.clear();
    device->didAddObject(99); // the camera knows no such object
    ASSERT_TRUE(loop.runUntil([&] { return !notices.said.empty(); }));
    device->didAddObject(0);
    device->didAddStorage(0);
    EXPECT_EQ(notices.said, (std::vector<std::string>{"nothing new", "nothing new", "failed"}));
    EXPECT_EQ(std::count(camera->described.begin(), camera->described.end(), 0u), 0);
    EXPECT_EQ(std::count(camera->listed.begin(), camera->listed.end(), 0u), 0);
    EXPECT_TRUE(device->makeItemCompletion());
}

TEST_F(CatalogListing, ARefusedStorageIsPassedOverOnce)
{
    camera->storages = {0x00010001, 0x00020001, 0x00030001};
    camera->refused = {0x00010001};
    auto items = build();
    ASSERT_TRUE(items);
    EXPECT_EQ(items->front()->name.value_or(""), "0x00020001") << "what the refused storage gave is dropped";
    EXPECT_EQ(items->size(), 4u);

    camera->refused = {0x00010001, 0x00030001};
    items = build();
    EXPECT_FALSE(items);
    EXPECT_TRUE(error);
}

// Storage events that come while a build runs wait for its assembly: a
// removal and an addition of the same storage leave only the later one, and
// queued additions are listed one after another, each after the assembly of
// the one before.
TEST_F(CatalogListing, StorageEventsWaitForTheBuild)
{
    camera->storages = {0x00010001, 0x00010002, 0x00020001};
    device->didAddStorage(0x00030001);
    device->didRemoveStorage(0x00030001); // withdraws the addition
    device->didRemoveStorage(0x00020001);
    device->didAddStorage(0x00020001); // withdraws the removal
    device->didAddStorage(0x00040001);
    device->didRemoveStorage(0x00010001);
    const auto items = build();
    ASSERT_TRUE(items);
    camera->listed.clear();
    device->didBecomeReadyWithCompleteContentCatalog(*items);
    // The removals come first: 0x00030001 finds nothing, 0x00010001 goes
    // with everything below it. Then 0x00020001 is being listed again.
    EXPECT_EQ(topNames(), (std::vector<std::string>{"0x00020001"}));
    EXPECT_EQ(std::count(notices.said.begin(), notices.said.end(), "remove 0x00010001,DCIM,A.JPG,B.JPG"), 1);
    EXPECT_EQ(device->makeItemCompletion(), false);
    ASSERT_TRUE(loop.runUntil([&] { return camera->listed.size() == 2 && device->makeItemCompletion(); }));
    EXPECT_EQ(camera->listed, (std::vector<std::uint32_t>{0x00020001, 0x00040001}));
    // Listed again, the storage has a second root folder.
    EXPECT_EQ(topNames(), (std::vector<std::string>{"0x00020001", "0x00020001", "0x00040001"}));

    // Without a build running, a removal takes the storage's roots with
    // everything below them; a root that never had children stays.
    notices.said.clear();
    device->didRemoveStorage(0x00020001);
    device->didRemoveStorage(0x00040001);
    EXPECT_EQ(topNames(), (std::vector<std::string>{"0x00040001"}));
    EXPECT_EQ(notices.said,
              (std::vector<std::string>{"remove 0x00020001,C.JPG,0x00020001,C.JPG", "remove 0x00040001"}));
    // The device going away removes each root's storage, then says so.
    device->didRemoveDevice();
    EXPECT_EQ(notices.said.back(), "gone");
    EXPECT_EQ(std::count(notices.said.begin(), notices.said.end(), "remove 0x00040001"), 2);
}

// A resized image has the new size, keeps the pixel layout (alpha first) and
// blends neighbouring pixels rather than dropping them.
TEST(BGLCameraDevice, ResizedImagesTakeTheNewSizeAndBlendTheirPixels)
{
    // 2 x 1: a black pixel and a white one.
    bellgate::BGLImage image;
    image.width = 2;
    image.height = 1;
    image.pixels = std::make_shared<const std::vector<std::uint8_t>>(
        std::vector<std::uint8_t>{0xFF, 0, 0, 0, 0xFF, 255, 255, 255});
    const bellgate::BGLImage wide = bellgate::BGLCameraDevice::resizedImageWithSize(image, 4, 2);
    ASSERT_EQ(wide.width, 4u);
    ASSERT_EQ(wide.height, 2u);
    ASSERT_TRUE(wide.pixels);
    ASSERT_EQ(wide.pixels->size(), 4u * 2u * 4u);
    const auto& p = *wide.pixels;
    for (std::size_t i = 0; i < p.size(); i += 4)
        EXPECT_EQ(p[i], 0xFF);
    EXPECT_EQ(p[1], 0);                          // the left edge stays black
    EXPECT_EQ(p[13], 255);                       // the right edge stays white
    EXPECT_GT(p[5], 0);                          // between them, a blend
    EXPECT_LT(p[5], 255);
    EXPECT_LT(p[5], p[9]);
    EXPECT_EQ(std::vector<std::uint8_t>(p.begin(), p.begin() + 16),
              std::vector<std::uint8_t>(p.begin() + 16, p.end())); // rows alike
    const bellgate::BGLImage none = bellgate::BGLCameraDevice::resizedImageWithSize(image, 0, 3);
    EXPECT_EQ(none.width * none.height, 0u);
}
