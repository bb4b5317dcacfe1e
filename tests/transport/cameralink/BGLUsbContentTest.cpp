// A USB camera's content over the in-process bus, read with the typed
// operations: the catalog read after the session's opening, kept current from
// events, and the file requests, against a scripted camera that answers the
// standard operations from a small table.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "BGLUsbContent.h"
#include "ExifJpeg.h"
#include "TaskQueue.h"
#include "platform/usbcamera/InProcessCamera.h"
#include "platform/usbcamera/UsbCameraBrowser.h"
#include "ptp/ObjectInfo.h"
#include "ptp/PtpLists.h"
#include "simulator/core/PictureMaker.h"

using namespace platform::usbcamera;
using namespace std::chrono_literals;
using bellgate::BGLErrorOpt;

namespace {

// In PTP a storage ID holds the physical slot in its upper half and the logical store in its lower
// half. 0x00020000 therefore names slot 2 with no store in it, and 0x00020001 a store in that same
// slot.
constexpr std::uint32_t kCard = 0x00010001, kEmptySlot = 0x00020000, kSecond = 0x00020001;

struct Object {
    std::uint32_t handle, storage, parent;
    std::uint16_t format;
    std::string name;
};

// Plays the camera. It answers each request from the object table below and logs it, so a test can
// check both the resulting tree and what was asked for. The mutex guards the table, the log and
// the event queue, which requests and tests both touch.
class ContentCore final : public InProcessCamera {
public:
    std::string productName() const override { return "Content"; }

    InProcessReply handle(const InProcessRequest& r, const std::vector<std::uint8_t>*) override
    {
        std::lock_guard lock(mutex);
        requests.push_back(r);
        // A parameter the request left out reads as 0, so no case has to check the count first.
        const auto p = [&r](std::size_t i) { return i < r.parameters.size() ? r.parameters[i] : 0u; };
        InProcessReply reply;
        // The first parameter is an object handle only for some operations. For a handle list it
        // is a storage ID, and that case ignores this lookup.
        const auto object = std::find_if(objects.begin(), objects.end(), [&](const Object& o) { return o.handle == p(0); });
        switch (r.code) {
        // Opening and closing a session carry no data, so the reply goes out with its default
        // code.
        case 0x1002:
        case 0x1003:
            break;
        case 0x1004:
            return data(solvane::ptp::encodeUint32List(storages));
        case 0x1007: {
            std::vector<std::uint32_t> handles;
            for (const Object& o : objects)
                if (o.storage == p(0))
                    handles.push_back(o.handle);
            return data(solvane::ptp::encodeUint32List(handles));
        }
        case 0x1008: {
            // A scripted fault wins over everything else, even for a handle that is in the table.
            // Next come unknown and refused handles, which get the PTP code for an invalid object
            // handle, and the rest are described.
            if (auto f = faults.find(p(0)); f != faults.end())
                reply.fault = f->second;
            else if (object == objects.end() || refused.count(p(0)))
                reply.code = 0x2009;
            else
                return data(solvane::ptp::encodeObjectInfo(infoOf(*object)));
            break;
        }
        case 0x100A:
            return data(sim::PictureMaker::thumbnail(1));
        case 0x100B:
            // Deleting changes the table itself, so later handle lists lack the object. A
            // write-protected object stays and is answered with 0x200D, the code FileRequests
            // looks for.
            if (object == objects.end())
                reply.code = 0x2009;
            else if (writeProtected.count(p(0)))
                reply.code = 0x200D;
            else
                objects.erase(object);
            break;
        case 0x101B: {
            const auto head = exifJpegHead("Y 20", 6000, 4000);
            // Both the offset and the length are clamped to the head, so a read past the end
            // returns fewer bytes or none. With offset 2 and length 4 the reply holds bytes 2 to
            // 5.
            const std::size_t from = std::min<std::size_t>(p(1), head.size());
            const std::size_t n = std::min<std::size_t>(p(2), head.size() - from);
            return data({head.begin() + std::ptrdiff_t(from), head.begin() + std::ptrdiff_t(from + n)});
        }
        default:
            // PTP's code for an operation that is not supported, so a request outside this small
            // table fails openly instead of looking like an empty success.
            reply.code = 0x2005;
        }
        return reply;
    }

    std::optional<InProcessEvent> nextEvent() override
    {
        std::lock_guard lock(mutex);
        if (events.empty())
            return std::nullopt;
        // Events leave in the order they were raised. EventsKeepTheTreeCurrent relies on this when
        // it raises an event that must have no effect before one that has.
        auto e = events.front();
        events.pop_front();
        return e;
    }

    void raise(std::uint16_t code, std::uint32_t parameter)
    {
        std::lock_guard lock(mutex);
        events.push_back(InProcessEvent{code, 0, {parameter}});
    }
    std::size_t count(std::uint16_t code)
    {
        std::lock_guard lock(mutex);
        return std::size_t(std::count_if(requests.begin(), requests.end(), [code](const auto& r) { return r.code == code; }));
    }

    std::mutex mutex;
    std::vector<std::uint32_t> storages{kCard, kEmptySlot, kSecond};
    // DCIM holds 100HLV, which holds A.JPG and B.MOV. The other card entries are the awkward
    // cases: C.JPG names a parent, 99, that does not exist, LOOP1 and LOOP2 name each other, and
    // handle 8 is listed but refused when asked about. Only handle 20 lies on the second storage.
    std::vector<Object> objects{
        {1, kCard, 0, 0x3001, "DCIM"},     {2, kCard, 1, 0x3001, "100HLV"},     {3, kCard, 2, 0x3801, "A.JPG"},
        {4, kCard, 2, 0x300D, "B.MOV"},    {5, kCard, 99, 0x3801, "C.JPG"},     {6, kCard, 7, 0x3001, "LOOP1"},
        {7, kCard, 6, 0x3001, "LOOP2"},    {8, kCard, 0, 0x3801, "REFUSED.JPG"}, {20, kSecond, 0, 0x3000, "D.DAT"},
    };
    // Refused handles still appear in the handle list; only the request for their object info
    // fails.
    std::set<std::uint32_t> refused{8}, writeProtected;
    std::map<std::uint32_t, InProcessReply::Fault> faults;
    std::deque<InProcessEvent> events;
    std::vector<InProcessRequest> requests;

private:
    static InProcessReply data(std::vector<std::uint8_t> bytes)
    {
        InProcessReply reply;
        reply.hasData = true;
        reply.data = std::move(bytes);
        return reply;
    }
    static solvane::ptp::ObjectInfo infoOf(const Object& o)
    {
        solvane::ptp::ObjectInfo info;
        info.storageID = o.storage;
        info.objectFormat = o.format;
        // A folder is marked twice, by its format 0x3001 and by association type 1. Every other
        // object gets 0 here.
        info.associationType = o.format == 0x3001 ? 1 : 0;
        info.parentObject = o.parent;
        info.filename = o.name;
        info.captureDate = "20240305T070809";
        info.imagePixWidth = 6000;
        info.imagePixHeight = 4000;
        return info;
    }
};

// Keeps one list entry for each call, not one for each item, so tests can check how many batches
// arrived as well as what was in them.
struct Recorder final : UsbCameraBrowserDelegate, bellgate::BGLUsbContentDelegate {
    void usbCameraAdded(const std::shared_ptr<UsbCamera>& c, bool) override { camera = c; }
    void usbCameraRemoved(const std::shared_ptr<UsbCamera>&, bool) override {}
    void usbCamerasEnumerated() override {}

    void cameraDidAddItems(UsbCamera&, const UsbItems& items) override { added.push_back(items); }
    void cameraDidRemoveItems(UsbCamera&, const UsbItems& items) override { removed.push_back(items); }
    void cameraCatalogComplete(UsbCamera&, const BGLErrorOpt& e) override { complete.push_back(e); }
    void cameraDidReceiveThumbnail(UsbCamera&, const std::shared_ptr<UsbCameraItem>& i) override
    {
        thumbnails.push_back(i);
    }
    void cameraDidReceiveMetadata(UsbCamera&, const std::shared_ptr<UsbCameraItem>& i) override
    {
        metadata.push_back(i);
    }
    void cameraDidCompleteDeleteFiles(UsbCamera&, const BGLErrorOpt& e) override
    {
        deleted.push_back(e);
    }

    std::shared_ptr<UsbCamera> camera;
    std::vector<UsbItems> added, removed;
    std::vector<BGLErrorOpt> complete, deleted;
    UsbItems thumbnails, metadata;
};

// Connects the scripted camera, the browser and the content through one task queue. Nothing is
// read until a test calls open(), so a test can first change the core's script, as
// ABrokenLinkEndsTheCatalogWithAnError does.
class UsbCameraContent : public ::testing::Test {
protected:
    void SetUp() override { attachInProcessCamera(core); }
    void TearDown() override
    {
        // The content exists only if open() got as far as finding the camera. Its delegate is
        // cleared so that it makes no calls to the recorder during teardown.
        if (content)
            content->setDelegate(nullptr);
        detachInProcessCamera(core);
    }

    // Opens a session, reads the catalog and waits until it is complete.
    void open()
    {
        browser.start(&recorder, loop.executor());
        // The ASSERT macros return without a value, so open() has to stay a void function.
        ASSERT_TRUE(loop.runUntil([&] { return recorder.camera != nullptr; }));
        recorder.camera->setExecutor(loop.executor());
        content = std::make_shared<bellgate::BGLUsbContent>(recorder.camera);
        content->setDelegate(&recorder);
        // Events reach the content only through this handler, which is set before the session
        // opens. Without it the tree would stay as first read.
        recorder.camera->setEventHandler([this](const std::vector<std::uint8_t>& event) { content->cameraEvent(event); });
        // The catalog is read only once the session has opened without an error. If opening fails,
        // no completion comes and the wait below fails the test.
        recorder.camera->openSession([this](std::optional<LinkError> e) {
            if (!e)
                content->read();
        });
        ASSERT_TRUE(loop.runUntil([&] { return !recorder.complete.empty(); }));
    }

    // Searches everything ever reported as added, oldest batch first, not the current tree. A
    // removed item can thus still be found, and a name that was never reported gives null.
    std::shared_ptr<UsbCameraItem> named(const std::string& name) const
    {
        for (const auto& batch : recorder.added)
            for (const auto& item : batch)
                if (item->name == name)
                    return item;
        return nullptr;
    }

    std::shared_ptr<ContentCore> core = std::make_shared<ContentCore>();
    // Members are destroyed in reverse order, so the content and the browser go before the
    // recorder and the queue they were given.
    TaskQueue loop;
    Recorder recorder;
    UsbCameraBrowser browser;
    std::shared_ptr<bellgate::BGLUsbContent> content;
};

TEST_F(UsbCameraContent, ReadsEveryStorageIntoOneTree)
{
    open();
    ASSERT_EQ(recorder.complete.size(), 1u);
    EXPECT_FALSE(recorder.complete[0]);
    // Both storages and all their objects arrive in a single batch, not one for each storage or
    // folder.
    ASSERT_EQ(recorder.added.size(), 1u);
    const UsbItems& items = recorder.added[0];
    // Every item comes after its folder, so that a listener can place it at once.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (auto parent = items[i]->parentFolder()) {
            // A parent missing from the batch fails this too: find then returns the end, whose
            // distance is the item count and so never below i.
            EXPECT_LT(std::find(items.begin(), items.end(), parent) - items.begin(), std::ptrdiff_t(i)) << items[i]->name;
        }
    }

    const auto& roots = content->contents();
    ASSERT_EQ(roots.size(), 2u); // the empty slot is no storage
    // The root is named after its storage ID, written as eight hex digits.
    EXPECT_EQ(roots[0]->name, "0x00010001");
    EXPECT_EQ(roots[1]->name, "0x00020001");
    EXPECT_TRUE(roots[0]->isFolder());
    EXPECT_EQ(roots[0]->ptpObjectHandle, 0u);
    EXPECT_EQ(items.front(), roots[0]);
    // The table has nine objects; without REFUSED.JPG eight are left, and the two storage roots
    // make ten items.
    EXPECT_EQ(items.size(), 2u + 8u); // two storages, every object but the one the camera would not describe
    EXPECT_FALSE(named("REFUSED.JPG"));

    EXPECT_EQ(named("A.JPG")->parentFolder(), named("100HLV"));
    EXPECT_EQ(named("A.JPG")->uti, kUtiImage);
    EXPECT_EQ(named("B.MOV")->uti, kUtiMovie);
    EXPECT_EQ(named("D.DAT")->uti, kUtiData);
    EXPECT_EQ(named("DCIM")->uti, kUtiFolder);
    EXPECT_EQ(named("D.DAT")->parentFolder(), roots[1]);
    EXPECT_EQ(named("C.JPG")->parentFolder(), roots[0]); // its parent is unknown
    // Two folders naming each other as parent: one of them ends up at the top.
    const auto loop1 = named("LOOP1"), loop2 = named("LOOP2");
    // Either folder may be the one placed at the top; the test only demands that the loop is
    // broken.
    EXPECT_TRUE(loop1->parentFolder() == roots[0] || loop2->parentFolder() == roots[0]);
    EXPECT_TRUE(named("A.JPG")->creationDate);
    {
        std::lock_guard lock(core->mutex);
        for (const auto& r : core->requests) {
            // The core would answer a handle request for the empty slot with an empty list, which
            // leaves no trace in the tree. Only the request log shows that it was not sent.
            if (r.code == 0x1007) {
                EXPECT_NE(r.parameters.at(0), kEmptySlot);
            }
        }
    }
}

TEST_F(UsbCameraContent, EventsKeepTheTreeCurrent)
{
    open();
    {
        // The table changes before any event is raised, because the content asks the camera to
        // describe what an event names. F.JPG lies on a storage that is not announced until the
        // last step, so it stays out of the tree until then.
        std::lock_guard lock(core->mutex);
        core->objects.push_back({30, kCard, 2, 0x3801, "E.JPG"});
        core->objects.push_back({40, 0x00030001, 0, 0x3801, "F.JPG"});
        core->storages.push_back(0x00030001);
    }
    // Object added: handle 30 has parent 2, so it must land in 100HLV. The first batch came from
    // open(), so this is the second.
    core->raise(0x4002, 30);
    ASSERT_TRUE(loop.runUntil([&] { return recorder.added.size() == 2; }));
    ASSERT_EQ(recorder.added[1].size(), 1u);
    EXPECT_EQ(recorder.added[1][0]->parentFolder(), named("100HLV"));

    core->raise(0x4003, 999); // unknown: nobody hears of it
    // Once this removal has been reported, the event for 999 before it has been handled too. A
    // list size of exactly 1 proves that one was silent.
    core->raise(0x4003, 2);
    ASSERT_TRUE(loop.runUntil([&] { return recorder.removed.size() == 1; }));
    // Removing a folder reports the folder alone, although A.JPG, B.MOV and E.JPG were inside it.
    ASSERT_EQ(recorder.removed[0].size(), 1u);
    EXPECT_EQ(recorder.removed[0][0]->name, "100HLV");
    EXPECT_EQ(recorder.removed[0][0]->parentFolder(), named("DCIM")); // it still says where it was
    EXPECT_TRUE(std::none_of(named("DCIM")->contents().begin(), named("DCIM")->contents().end(),
                             [](const auto& c) { return c->name == "100HLV"; }));

    core->raise(0x4005, kSecond);
    ASSERT_TRUE(loop.runUntil([&] { return recorder.removed.size() == 2; }));
    // A removed storage, unlike a removed folder, is reported together with the object it held,
    // root first.
    ASSERT_EQ(recorder.removed[1].size(), 2u);
    EXPECT_EQ(recorder.removed[1][0]->name, "0x00020001");
    EXPECT_EQ(recorder.removed[1][1]->name, "D.DAT");

    // Store added: the new root and the file waiting on it come in one batch, again with the
    // parent first.
    core->raise(0x4004, 0x00030001);
    ASSERT_TRUE(loop.runUntil([&] { return recorder.added.size() == 3; }));
    ASSERT_EQ(recorder.added[2].size(), 2u);
    EXPECT_EQ(recorder.added[2][0]->name, "0x00030001");
    EXPECT_EQ(recorder.added[2][1]->name, "F.JPG");
    const auto& roots = content->contents();
    // The card and the new storage are left, since the second storage went with its removal event.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->name, "0x00030001");
}

TEST_F(UsbCameraContent, FileRequests)
{
    open();
    const auto a = named("A.JPG"), b = named("B.MOV");

    // Thumbnails and metadata are asked for once and arrive on the owner's side.
    EXPECT_FALSE(a->thumbnailIfAvailable());
    // The second call comes while the first request is still open. The count of one 0x100A request
    // below shows that it did not ask again.
    EXPECT_FALSE(a->thumbnailIfAvailable());
    ASSERT_TRUE(loop.runUntil([&] { return !recorder.thumbnails.empty(); }));
    EXPECT_EQ(recorder.thumbnails[0], a);
    const auto thumbnail = a->thumbnailIfAvailable();
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->width, 160u);
    // Four bytes for each pixel: 160 x 120 x 4 = 76800.
    EXPECT_EQ(thumbnail->pixels->size(), 160u * 120u * 4u);
    EXPECT_EQ(core->count(0x100A), 1u);

    EXPECT_FALSE(b->metadataIfAvailable()); // no picture: nothing to read
    EXPECT_FALSE(a->metadataIfAvailable());
    ASSERT_TRUE(loop.runUntil([&] { return !recorder.metadata.empty(); }));
    const auto metadata = a->metadataIfAvailable();
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->model, "Y 20");
    EXPECT_EQ(metadata->pixelWidth, 6000u);
    // This is checked before requestReadData, which reads through the same operation and would
    // raise the count. One request also means that none was sent for B.MOV.
    EXPECT_EQ(core->count(0x101B), 1u);

    std::optional<std::vector<std::uint8_t>> part;
    content->requestReadData(a, 2, 4, [&](auto data, const auto& file, auto error) {
        EXPECT_EQ(file, a);
        EXPECT_FALSE(error);
        part = std::move(data);
    });
    ASSERT_TRUE(loop.runUntil([&] { return part.has_value(); }));
    const auto head = exifJpegHead("Y 20", 6000, 4000);
    // Offset 2 and length 4 cover bytes 2 to 5, so the end iterator is 2 + 4 = 6.
    EXPECT_EQ(*part, std::vector<std::uint8_t>(head.begin() + 2, head.begin() + 6));

    // A refused deletion is reported; the other file goes.
    core->writeProtected.insert(4);
    content->requestDeleteFiles({a, b});
    ASSERT_TRUE(loop.runUntil([&] { return !recorder.deleted.empty(); }));
    ASSERT_TRUE(recorder.deleted[0]);
    // The refusal of handle 4 reaches the delegate as the camera's own response code, after the
    // whole request has been worked through.
    EXPECT_EQ(recorder.deleted[0]->responseCode, 0x200D);
    ASSERT_EQ(recorder.removed.size(), 1u);
    // Only the file that was really deleted is reported as removed and leaves its folder; the
    // refused one stays listed.
    EXPECT_EQ(recorder.removed[0], UsbItems{a});
    const auto& folder = named("100HLV")->contents();
    EXPECT_EQ(folder, UsbItems{b});
}

TEST_F(UsbCameraContent, ABrokenLinkEndsTheCatalogWithAnError)
{
    // The link breaks while B.MOV, handle 4, is being described. A.JPG, handle 3, comes before it
    // in the handle list and has been read by then.
    core->faults[4] = InProcessReply::Fault::disconnect;
    open();
    // The completion comes once even when the read fails, which is what lets open() stop waiting
    // here.
    ASSERT_EQ(recorder.complete.size(), 1u);
    ASSERT_TRUE(recorder.complete[0]);
    EXPECT_EQ(recorder.complete[0]->userInfo, bellgate::bglUsbLinkError(int(LinkError::disconnected))->userInfo);
    // What was read before the break is reported.
    EXPECT_TRUE(named("A.JPG"));
    EXPECT_FALSE(named("B.MOV"));
}

} // namespace
