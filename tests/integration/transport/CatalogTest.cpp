// The camera-link library on its own against the simulator's camera, over
// PTP-IP (discovery through the static list) and over the in-process USB bus:
// the content catalog, its events and the file requests, one table of cases
// run on both roads.

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "BGLDeviceBrowser.h"
#include "BGLPtpOperations.h"
#include "SimUsbCamera.h"
#include "TransportTestSupport.h"
#include "simulator/core/CameraCore.h"
#include "simulator/core/PtpCodes.h"
#include "simulator/ptpip/PtpIpResponder.h"

using namespace transporttest;
using namespace bellgate;

namespace {

// Each TEST_P body runs once per value. The fixture reads the value through usb() and builds only
// the camera that road needs, so either the responder or the bus camera stays null for the whole
// test.
enum class Road { network, usb };

// Gathers what the browser and the device report, for tests to poll from pumpUntil. Nothing is
// reset by itself: counts and lists grow over the whole test, across reopened sessions too, so a
// test that waits for a second event clears the field first, as open() does with ready.
struct Recorder : BGLDeviceBrowserDelegate, BGLDeviceDelegate {
    void deviceBrowserDidAddDevice(BGLDeviceBrowser&, const std::shared_ptr<BGLDevice>& d, bool) override
    {
        // The cast gives null for a device that is not a camera, and SetUp keeps waiting while
        // this is null.
        device = std::dynamic_pointer_cast<BGLCameraDevice>(d);
    }
    void deviceBrowserDidRemoveDevice(BGLDeviceBrowser&, const std::shared_ptr<BGLDevice>&, bool) override {}
    void deviceDidBecomeReady(BGLDevice&) override { ready = true; }
    // Sums items, not calls: one call with three items adds 3.
    void cameraDeviceDidAddItems(BGLDevice&, const BGLItems& items) override { added += items.size(); }
    void cameraDeviceDidRemoveItems(BGLDevice&, const BGLItems& items) override { removed += items.size(); }
    void cameraDeviceDidReceiveMetadataForItem(BGLDevice&, const std::shared_ptr<BGLCameraItem>& item) override
    {
        metadata.push_back(item);
    }
    void cameraDeviceDidReceiveThumbnailForItem(BGLDevice&, const std::shared_ptr<BGLCameraItem>& item) override
    {
        thumbnails.push_back(item);
    }
    // A success is stored too, as an empty optional, so the size counts the reports and
    // has_value() on an entry tells whether that one failed.
    void cameraDeviceDidCompleteDeleteFiles(BGLDevice&, const BGLErrorOpt& e) override { deleted.push_back(e); }

    std::shared_ptr<BGLCameraDevice> device;
    bool ready = false;
    std::size_t added = 0, removed = 0;
    BGLItems metadata, thumbnails;
    std::vector<BGLErrorOpt> deleted;
};

// Flattens a catalog depth first, in listing order. Folders themselves are left out, so sizes
// compared in the tests are counts of files, whatever the folders around them.
BGLItems filesOf(const BGLItems& list)
{
    BGLItems files;
    for (const auto& item : list) {
        // A folder with no contents set takes the second branch, where it counts only if it calls
        // itself a file. One with an empty list just adds nothing.
        if (auto folder = std::dynamic_pointer_cast<BGLCameraFolder>(item); folder && folder->contents) {
            auto inner = filesOf(*folder->contents);
            files.insert(files.end(), inner.begin(), inner.end());
        } else if (item->isFile()) {
            files.push_back(item);
        }
    }
    return files;
}

// Picks by the ending of the name, not by a format stored in the item. kFormatJpeg looks for
// ".JPG" and every other code for ".HRW", in capitals only. The first match wins, items without a
// name are passed over, and null means none was found.
std::shared_ptr<BGLCameraItem> withFormat(const BGLItems& files, std::uint16_t format)
{
    for (const auto& f : files)
        if (f->name && f->name->ends_with(format == sim::code::kFormatJpeg ? ".JPG" : ".HRW"))
            return f;
    return nullptr;
}

// SetUp loads the simulated camera, puts it on the road under test and waits until the browser
// reports it, but opens no session. Each test does that through open(), choosing whether the
// catalog is built, then pumps the loop until the recorder shows the expected result.
class Catalog : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override
    {
        // Set anew for every test, so a longer delay chosen by one test does not carry over into
        // the next when both run in one process.
        bglSettings().usbRemovalDelay = 50ms;
        bglSettings().usbCloseSettle = 50ms;
        core = std::make_shared<sim::CameraCore>(sim::CameraModel::load(sourceDir() + "/simulator/models/Y20.json"));
        // With the static backend and an empty list, discovery has no network camera to offer, so
        // the bus camera is the one that can be found here.
        if (usb()) {
            ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
            ::setenv("SOLVANE_DNSSD_STATIC", "[]", 1);
            camera = makeSimUsbCamera(core);
            platform::usbcamera::attachInProcessCamera(camera);
        } else {
            // A failed ASSERT here ends SetUp. GoogleTest then skips the test body but still runs
            // TearDown, which is why TearDown checks each pointer before using it.
            responder = std::make_unique<sim::PtpIpResponder>(*core, sim::ResponderOptions{});
            std::string error;
            ASSERT_TRUE(responder->start(error)) << error;
            // Announcing and pairing must use the same identifier, so that the pairing belongs to
            // the camera that is found.
            announceCamera("C0FFEE");
            pairCamera({"C0FFEE"});
        }
        // The delegate is set before start(), so the report of the first camera cannot be missed.
        browser.setDelegate(&recorder);
        browser.setBrowsedDeviceTypeMask(usb() ? BGLDeviceBrowser::kBrowseUsb : BGLDeviceBrowser::kBrowseNetwork);
        browser.start();
        ASSERT_TRUE(pumpUntil([&] { return recorder.device != nullptr; }));
        device = recorder.device;
        device->setDelegate(&recorder);
    }

    // The device is shared and may outlive the fixture, while its delegate is a fixture member, so
    // it is detached first. The browser stops before the responder or the bus camera is taken away
    // from under it.
    void TearDown() override
    {
        if (device)
            device->setDelegate(nullptr);
        browser.stop();
        if (responder)
            responder->stop();
        if (camera)
            platform::usbcamera::detachInProcessCamera(camera);
    }

    bool usb() const { return GetParam() == Road::usb; }

    void open(bool withCatalog)
    {
        // An earlier opening leaves ready true. Without this reset the wait below would end at
        // once on the old report when a test opens a second session.
        recorder.ready = false;
        device->requestOpenSession(withCatalog);
        ASSERT_TRUE(pumpUntil([&] { return recorder.ready; }));
        ASSERT_TRUE(device->hasOpenSession());
    }

    // A network camera's item fetches only JFIF thumbnails itself; the device's
    // request serves any. A USB item asks its camera and hears of the arrival.
    std::optional<BGLImage> thumbnailOf(const std::shared_ptr<BGLCameraItem>& file)
    {
        // On the network road the callback writes to these locals by reference, so the function
        // pumps for the answer before it returns.
        std::optional<BGLImage> image;
        bool answered = false;
        if (usb()) {
            // This first call finds no image but starts the request. The same call after the
            // delegate's report returns the picture. The wait ends on any recorded thumbnail, so
            // on USB the helper suits the first thumbnail of a test.
            EXPECT_FALSE(file->thumbnailIfAvailable());
            answered = pumpUntil([&] { return !recorder.thumbnails.empty(); });
            EXPECT_EQ(recorder.thumbnails.at(0), file);
            return file->thumbnailIfAvailable();
        }
        device->getThumbnail(file->ptpObjectHandle, file, [&](std::optional<BGLImage> i, int, BGLErrorOpt e) {
            EXPECT_FALSE(e);
            image = i;
            answered = true;
        });
        EXPECT_TRUE(pumpUntil([&] { return answered; }));
        return image;
    }

    // Pumps until the answer arrives, since the callback writes to locals. The error is
    // overwritten by each answer, also with an empty one on success, so callers can pass the same
    // variable again and again.
    std::optional<Bytes> read(const std::shared_ptr<BGLCameraItem>& file, std::int64_t offset, std::int64_t length,
                              BGLErrorOpt& error)
    {
        std::optional<Bytes> data;
        bool answered = false;
        device->requestReadDataFromFile(file, offset, length,
                                        [&](std::optional<Bytes> d, const std::shared_ptr<BGLCameraItem>& item,
                                            BGLErrorOpt e) {
                                            answered = true;
                                            EXPECT_EQ(item->name, file->name);
                                            data = std::move(d);
                                            error = std::move(e);
                                        });
        EXPECT_TRUE(pumpUntil([&] { return answered; }));
        return data;
    }

    // Members are destroyed in reverse order: the device and the browser go before the recorder
    // they report to, and the responder goes before the core it was built on. Keep that order when
    // adding members.
    std::shared_ptr<sim::CameraCore> core;
    std::unique_ptr<sim::PtpIpResponder> responder;
    std::shared_ptr<SimUsbCamera> camera;
    Recorder recorder;
    BGLDeviceBrowser browser;
    std::shared_ptr<BGLCameraDevice> device;
};

TEST_P(Catalog, BuildsOneRootPerStorageWithItsFiles)
{
    EXPECT_EQ(usb() ? device->isPTPUSBType() : device->isPTPIPType(), true);
    open(true);
    ASSERT_EQ(device->contents().size(), 1u);
    const auto root = std::dynamic_pointer_cast<BGLCameraFolder>(device->contents()[0]);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->isRoot());
    // The root is named after its storage ID, written as 0x and eight hex digits: ID 0x00010001
    // gives "0x00010001".
    EXPECT_EQ(root->name.value_or(""), "0x00010001");
    EXPECT_EQ(root->storageID, 0x00010001u);

    const auto files = filesOf(device->contents());
    ASSERT_EQ(files.size(), 3u); // a JPEG, its raw companion and a movie
    for (const auto& f : files) {
        EXPECT_EQ(f->storageID, 0x00010001u);
        // The link to the parent is weak, so it must be locked before use and gives null once the
        // folder is gone.
        const auto parent = f->parentFolder.lock();
        ASSERT_TRUE(parent);
        EXPECT_EQ(parent->name, root->name);
        EXPECT_FALSE(f->isRoot());
    }
    const auto jpeg = withFormat(files, sim::code::kFormatJpeg);
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(jpeg->isImageFile());
    // The size is checked here from the listing and once more after the metadata has arrived, so
    // metadata that spoils it is noticed too.
    EXPECT_EQ(jpeg->width, std::uint32_t(core->model().pictures.imageWidth));
    EXPECT_EQ(jpeg->height, std::uint32_t(core->model().pictures.imageHeight));
    EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const auto& f) { return f->isMovieFile(); }), 1);

    // A network camera's catalog reports every file's metadata; a USB camera
    // reads the picture files' own and reports them as they come.
    const std::size_t expected = usb() ? 1u : files.size();
    // With three files this waits for three reports on the network and for one on USB, that of the
    // JPEG. The comparison is exact, so surplus reports are not accepted as success.
    ASSERT_TRUE(pumpUntil([&] { return recorder.metadata.size() == expected; }));
    EXPECT_TRUE(std::find(recorder.metadata.begin(), recorder.metadata.end(), jpeg) != recorder.metadata.end());
    EXPECT_EQ(jpeg->width, std::uint32_t(core->model().pictures.imageWidth));
    EXPECT_EQ(device->capabilities().back(), BGLCameraDeviceCanAcceptPTPCommands);
}

TEST_P(Catalog, ThumbnailsAndPartialReads)
{
    open(true);
    const auto jpeg = withFormat(filesOf(device->contents()), sim::code::kFormatJpeg);
    ASSERT_TRUE(jpeg);

    const auto thumbnail = thumbnailOf(jpeg);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->width, 160u);
    EXPECT_EQ(thumbnail->height, 120u);
    // Four bytes per pixel: 160 * 120 * 4 = 76,800.
    ASSERT_EQ(thumbnail->pixels->size(), 160u * 120u * 4u);
    EXPECT_EQ((*thumbnail->pixels)[0], 0xFF);
    // The first byte of pixel 100, at offset 400, is checked as well as that of pixel 0.
    EXPECT_EQ((*thumbnail->pixels)[4 * 100], 0xFF);
    if (!usb()) {
        // The request went to the device, yet the file passed along with it ends up holding the
        // picture.
        EXPECT_EQ(jpeg->thumbData, thumbnail->pixels);
    }
    EXPECT_EQ(jpeg->thumbWidth, 160u);

    BGLErrorOpt error;
    const auto head = read(jpeg, 0, 2, error);
    EXPECT_FALSE(error);
    // Every JPEG starts with the marker FF D8, so these two bytes show that the read began at the
    // start of the file.
    EXPECT_EQ(head, (Bytes{0xFF, 0xD8}));
    const auto part = read(jpeg, 16, 100, error);
    EXPECT_FALSE(error);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->size(), 100u);
    // Offsets and lengths travel in 32 bits: larger ones are refused before anything is sent.
    EXPECT_FALSE(read(jpeg, (std::int64_t(1) << 32) + 16, 100, error));
    // Cut down to 32 bits, the offset 2^32 + 16 would become 16, the very read that has just
    // succeeded. The error therefore shows that the full value was examined.
    EXPECT_TRUE(error);
    // A length of -1 would turn into 0xFFFFFFFF in 32 bits, a request for everything, so it has to
    // be refused as well.
    EXPECT_FALSE(read(jpeg, 0, -1, error));
    EXPECT_TRUE(error);
}

TEST_P(Catalog, DeletedFilesLeaveTheCatalog)
{
    open(true);
    const auto files = filesOf(device->contents());
    const auto jpeg = withFormat(files, sim::code::kFormatJpeg);
    // Any code but JPEG makes withFormat look for the raw file's ending, so this finds the JPEG's
    // companion.
    const auto raw = withFormat(files, sim::code::kFormatUndefined);
    ASSERT_TRUE(jpeg && raw);
    device->requestDeleteFiles({jpeg, raw});
    // One report per file over PTP-IP, one per request over USB.
    const std::size_t reports = usb() ? 1u : 2u;
    ASSERT_TRUE(pumpUntil([&] { return recorder.deleted.size() == reports; }));
    for (const auto& e : recorder.deleted)
        EXPECT_FALSE(e);
    // The reports and the removal from the catalog are separate events, so each has its own wait.
    // Of three files one is left, the movie.
    ASSERT_TRUE(pumpUntil([&] { return filesOf(device->contents()).size() == files.size() - 2; }));
    EXPECT_GE(recorder.removed, 2u);
    EXPECT_FALSE(BGLCameraDevice::lookupContent(device->contents(), jpeg->ptpObjectHandle));

    // Deleting it again: the camera refuses, the catalog is left as it is.
    recorder.deleted.clear();
    // The item has left the catalog, but the test still holds it, so its handle can be sent once
    // more.
    device->requestDeleteFiles({jpeg});
    ASSERT_TRUE(pumpUntil([&] { return !recorder.deleted.empty(); }));
    EXPECT_EQ(recorder.deleted[0].has_value(), usb()); // a network camera's refusal is not examined
    EXPECT_EQ(filesOf(device->contents()).size(), files.size() - 2);
}

TEST_P(Catalog, CapturedPicturesJoinTheCatalog)
{
    open(true);
    const std::size_t before = filesOf(device->contents()).size();
    // A whole PTP command block, passed on as raw bytes. It opens with its own length, 20, in four
    // bytes with the low byte first, so that number must change with the size of the block.
    const Bytes capture{20, 0, 0, 0, 1, 0, 0x0E, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::optional<Bytes> response;
    // A missing response is stored as empty bytes. The wait then ends at once and the size check
    // below reports the failure, instead of the wait running out.
    device->requestSendPTPCommand(capture, std::nullopt,
                                  [&](const Bytes&, const std::optional<Bytes>&, const std::optional<Bytes>& r,
                                      const BGLErrorOpt&) { response = r.value_or(Bytes{}); });
    ASSERT_TRUE(pumpUntil([&] { return response.has_value(); }));
    ASSERT_GE(response->size(), 8u);
    // The response code lies at offsets 6 and 7, low byte first: 0x01 and 0x20 make 0x2001, the
    // PTP code for OK. The size check above makes both offsets valid.
    EXPECT_EQ((*response)[6] | (*response)[7] << 8, 0x2001);
    // The camera announces the JPEG and its raw companion.
    ASSERT_TRUE(pumpUntil([&] { return filesOf(device->contents()).size() == before + 2; }));
    // Like the first ones, they lie in the storage's folder.
    ASSERT_EQ(device->contents().size(), 1u);
    for (const auto& f : filesOf(device->contents())) {
        const auto parent = f->parentFolder.lock();
        ASSERT_TRUE(parent);
        EXPECT_EQ(parent->name.value_or(""), "0x00010001");
    }
}

// Each typed operation is written once: on both roads it answers the camera's
// own bytes (a whole picture through a partial read included), and a refusal
// carries the camera's response code.
TEST_P(Catalog, TypedOperationsAnswerTheCamerasBytesOnBothRoads)
{
    // The operations need an open session but no catalog, so none is built and the requests below
    // are the test's own.
    open(false);
    std::unique_ptr<BGLPtpTransport> transport;
    if (usb())
        transport = std::make_unique<BGLUsbPtpTransport>(device->usbDevice());
    else
        transport = std::make_unique<BGLPtpIpTransport>(*device->ptpIpService());
    // Puts the same question to the simulated camera directly, past the transport, to get the
    // bytes to compare with. They are copied because the reply ends with this call.
    auto cameraBytes = [&](std::uint16_t code, std::vector<std::uint32_t> parameters) {
        const sim::Reply r = core->handle(sim::Command{code, 1, std::move(parameters)}, nullptr);
        return Bytes(r.payload().begin(), r.payload().end());
    };
    // The done flag tells an answer that has arrived, even one with no data and no error, from one
    // still awaited.
    struct Outcome {
        bool done = false;
        std::optional<Bytes> data;
        std::optional<std::vector<std::uint32_t>> list;
        BGLErrorOpt error;
    };
    // The callback keeps a reference to the outcome, so the outcome must live until the answer is
    // in. Each use below pumps for it within the same scope.
    auto asData = [](Outcome& o) {
        return [&o](std::optional<Bytes> d, BGLErrorOpt e) { o = {true, std::move(d), std::nullopt, std::move(e)}; };
    };
    auto asList = [](Outcome& o) {
        return [&o](std::optional<std::vector<std::uint32_t>> l, BGLErrorOpt e) {
            o = {true, std::nullopt, std::move(l), std::move(e)};
        };
    };

    Outcome storages;
    bglptp::getStorageIDs(*transport, asList(storages));
    ASSERT_TRUE(pumpUntil([&] { return storages.done; }));
    ASSERT_FALSE(storages.error);
    ASSERT_TRUE(storages.list && !storages.list->empty());
    // A PTP array begins with its element count in 32 bits, low byte first, so byte 0 alone is the
    // count as long as there are fewer than 256 storages.
    EXPECT_EQ(storages.list->size(), cameraBytes(sim::code::kGetStorageIDs, {}).at(0));
    const std::uint32_t card = storages.list->front();

    Outcome handles;
    bglptp::getObjectHandles(*transport, card, asList(handles));
    ASSERT_TRUE(pumpUntil([&] { return handles.done; }));
    ASSERT_FALSE(handles.error);
    ASSERT_TRUE(handles.list && !handles.list->empty());
    const std::uint32_t first = handles.list->front();

    // Each row pairs a typed operation with the camera operation whose bytes it must match. The
    // last row reads from offset 0 with the largest 32-bit length and is compared with the
    // complete object.
    for (const auto& [name, code, run] :
         std::initializer_list<std::tuple<const char*, std::uint16_t, std::function<void(Outcome&)>>>{
             {"object info", sim::code::kGetObjectInfo,
              [&](Outcome& o) { bglptp::getObjectInfo(*transport, first, asData(o)); }},
             {"thumbnail", sim::code::kGetThumb, [&](Outcome& o) { bglptp::getThumb(*transport, first, asData(o)); }},
             {"whole object", sim::code::kGetObject,
              [&](Outcome& o) { bglptp::getPartialObject(*transport, first, 0, 0xFFFFFFFF, asData(o)); }}}) {
        SCOPED_TRACE(name);
        Outcome o;
        run(o);
        ASSERT_TRUE(pumpUntil([&] { return o.done; }));
        EXPECT_FALSE(o.error);
        ASSERT_TRUE(o.data);
        // Compared as a plain truth value, so a mismatch shows the row's name from the trace and
        // does not print a whole picture.
        EXPECT_TRUE(*o.data == cameraBytes(code, {first}));
    }

    Outcome refused;
    // No object has this handle, so the camera itself refuses, and its code must come through in
    // the error.
    bglptp::getObjectInfo(*transport, 0x7FFFFFFF, asData(refused));
    ASSERT_TRUE(pumpUntil([&] { return refused.done; }));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->responseCode, sim::code::kInvalidObjectHandle);
}

TEST_P(Catalog, SessionWithoutCatalogKeepsNone)
{
    open(false);
    EXPECT_TRUE(device->contents().empty());
    EXPECT_EQ(recorder.added, 0u);
    EXPECT_TRUE(recorder.metadata.empty());
}

// An opened session leaves the device a user dictionary, empty at first and
// kept as it is once something is in it; a USB camera can do only what its
// layer carries, its PTP operations.
TEST_P(Catalog, AnOpenedSessionKeepsTheUserDictionaryAndTheCamerasCapabilities)
{
    EXPECT_FALSE(device->userData());
    open(false);
    const auto data = device->userData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->empty());
    (*data)["note"] = 7;
    device->requestCloseSession();
    ASSERT_TRUE(pumpUntil([&] { return !device->hasOpenSession(); }));
    open(false);
    // The dictionary seen after the second opening equals the first one and still has the note
    // written before the close.
    EXPECT_EQ(device->userData(), data);
    EXPECT_EQ(std::any_cast<int>(device->userData()->at("note")), 7);
    if (usb())
        EXPECT_EQ(device->capabilities(), std::vector<std::string>{BGLCameraDeviceCanAcceptPTPCommands});
    else
        EXPECT_EQ(device->capabilities(), device->getPtpIpCapabilities());
}

TEST_P(Catalog, ClosingTheSession)
{
    open(true);
    ASSERT_FALSE(device->contents().empty());
    device->requestCloseSession();
    ASSERT_TRUE(pumpUntil([&] { return !device->hasOpenSession(); }));
    // A network camera's catalog ends with its session; a USB one stays until the next opening.
    EXPECT_EQ(device->contents().empty(), !usb());
    open(true);
    // Exactly three: the files a USB camera kept from the last session are replaced, not joined by
    // a second set, which would make six.
    EXPECT_EQ(filesOf(device->contents()).size(), 3u);
}

// A bus camera's close holds the caller until the camera has settled, and so
// does a reopening, which closes first; without a session nothing waits. A
// network close answers through its connection and does not wait.
TEST_P(Catalog, UsbCloseWaitsForTheCameraToSettle)
{
    // Far above the 50 ms from SetUp, so the wait stands out clearly from the time the calls take
    // anyway.
    bglSettings().usbCloseSettle = 600ms;
    // Measures the call alone, without pumping, so it shows how long the caller itself is held.
    const auto timed = [](const std::function<void()>& call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        return std::chrono::steady_clock::now() - start;
    };
    open(false);
    // Reset by hand because the request is timed directly and does not go through open().
    recorder.ready = false;
    const auto reopening = timed([&] { device->requestOpenSession(false); });
    ASSERT_TRUE(pumpUntil([&] { return recorder.ready && device->hasOpenSession(); }));
    const auto closing = timed([&] { device->requestCloseSession(); });
    ASSERT_TRUE(pumpUntil([&] { return !device->hasOpenSession(); }));
    // The session is already closed here, so there is nothing to settle and the call must return
    // early on both roads.
    const auto closed = timed([&] { device->requestCloseSession(); });
    if (usb()) {
        EXPECT_GE(reopening, 600ms);
        EXPECT_GE(closing, 600ms);
    } else {
        EXPECT_LT(closing, 600ms);
    }
    EXPECT_LT(closed, 600ms);
    open(false);
}

// A card of ten thousand pictures is listed whole, on both roads, within
// the waits every request has: the listing is many short questions, none of
// which waits for the whole.
TEST_P(Catalog, CardOfTenThousandPicturesIsListedWhole)
{
    // The card is filled before the session opens, so the pictures are part of the first listing
    // and need no events.
    core->fillCard(10000);
    recorder.ready = false;
    // Not done through open(), whose wait is the default one. This listing gets up to 120 seconds.
    device->requestOpenSession(true);
    ASSERT_TRUE(pumpUntil([&] { return recorder.ready; }, 120s));
    EXPECT_EQ(filesOf(device->contents()).size(), 10003u); // the three pictures of the model's card besides
}

// The lambda's text becomes the last part of each test's name, where GoogleTest allows only
// letters, digits and underscores and wants every name to be different.
INSTANTIATE_TEST_SUITE_P(BothRoads, Catalog, ::testing::Values(Road::network, Road::usb),
                         [](const auto& info) { return info.param == Road::usb ? "Usb" : "PtpIp"; });

// What only the USB road does.
class CatalogUsb : public Catalog {};

TEST_P(CatalogUsb, RemovedFilesLeaveAfterTheDelay)
{
    // Long enough to look at the catalog between the camera's report and the removal of the item.
    bglSettings().usbRemovalDelay = 300ms;
    open(true);
    const auto jpeg = withFormat(filesOf(device->contents()), sim::code::kFormatJpeg);
    ASSERT_TRUE(jpeg);
    device->requestDeleteFiles({jpeg});
    ASSERT_TRUE(pumpUntil([&] { return !recorder.deleted.empty(); }));
    // The delete is already reported as done, but until the delay has passed the item can still be
    // looked up and no removal has been announced.
    EXPECT_TRUE(BGLCameraDevice::lookupContent(device->contents(), jpeg->ptpObjectHandle));
    EXPECT_EQ(recorder.removed, 0u);
    ASSERT_TRUE(pumpUntil([&] { return recorder.removed == 1; }));
    EXPECT_FALSE(BGLCameraDevice::lookupContent(device->contents(), jpeg->ptpObjectHandle));
}

TEST_P(CatalogUsb, ReadAnswersAreDroppedWithoutTheCatalog)
{
    open(true);
    const auto jpeg = withFormat(filesOf(device->contents()), sim::code::kFormatJpeg);
    ASSERT_TRUE(jpeg);
    open(false); // closes the session first, then opens it without the catalog
    bool answered = false;
    // The item comes from the earlier session and is kept alive by the test. With no catalog in
    // the new session the callback must stay silent, and the test gives it 300 ms to prove
    // otherwise.
    device->requestReadDataFromFile(jpeg, 0, 2, [&](auto, const auto&, auto) { answered = true; });
    EXPECT_FALSE(pumpUntil([&] { return answered; }, 300ms));
}

// The separate class lets these tests be instantiated for one road only. Without a naming function
// GoogleTest numbers them, so their names end in /0.
INSTANTIATE_TEST_SUITE_P(UsbOnly, CatalogUsb, ::testing::Values(Road::usb));

} // namespace
