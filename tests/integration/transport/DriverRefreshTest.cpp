// Which cameras the driver lists: refreshes against in-process cameras whose
// DeviceInfo and vendor codes each test chooses.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "TransportTestSupport.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/usbcamera/InProcessCamera.h"
#include "ptp/ByteWriter.h"

using namespace transporttest;
using platform::usbcamera::InProcessReply;
using platform::usbcamera::InProcessRequest;

namespace {

class ChosenCamera final : public platform::usbcamera::InProcessCamera {
public:
    ChosenCamera(std::string maker, std::vector<std::uint16_t> operations, std::vector<std::uint32_t> vendorCodes,
                 std::size_t cut = 0)
        : maker_(std::move(maker)), operations_(std::move(operations)), vendorCodes_(std::move(vendorCodes)),
          cut_(cut)
    {
    }
    std::string productName() const override { return "chosen"; }
    InProcessReply handle(const InProcessRequest& request, const std::vector<std::uint8_t>*) override
    {
        std::unique_lock lock(mutex);
        // A held operation gets no answer until the test lets it go.
        released.wait(lock, [&] { return request.code != heldCode; });
        codes.push_back(request.code);
        lastParameters = request.parameters;
        InProcessReply reply;
        if (request.code == 0x1001) {
            solvane::ptp::ByteWriter w;
            w.write(std::uint16_t(100)).write(std::uint32_t(0)).write(std::uint16_t(100));
            w.writeString(std::string_view("")).write(std::uint16_t(0));
            w.writeArray(operations_);
            for (int i = 0; i < 4; ++i)
                w.writeArray(operations_.empty() ? std::vector<std::uint16_t>{} : std::vector<std::uint16_t>{0x3801});
            w.writeString(std::string_view(maker_)).writeString(std::string_view("M 1"));
            w.writeString(std::string_view("1.0")).writeString(std::string_view("7"));
            reply.hasData = true;
            reply.data = w.take();
            reply.data.resize(reply.data.size() - std::min(cut_, reply.data.size()));
        } else if (request.code == 0x9001) {
            reply.parameters = {1, 2, 3, 4, 5, 6}; // more than a response block holds
        } else if (request.code == 0x9439) {
            solvane::ptp::ByteWriter w;
            w.writeArray(vendorCodes_);
            reply.hasData = true;
            reply.data = w.take();
        }
        return reply;
    }
    std::vector<std::uint16_t> sent()
    {
        std::lock_guard lock(mutex);
        return codes;
    }
    std::vector<std::uint32_t> parameters()
    {
        std::lock_guard lock(mutex);
        return lastParameters;
    }
    void hold(std::uint16_t code)
    {
        std::lock_guard lock(mutex);
        heldCode = code;
        released.notify_all();
    }
    void setVendorCodes(std::vector<std::uint32_t> list)
    {
        std::lock_guard lock(mutex);
        vendorCodes_ = std::move(list);
    }

private:
    std::mutex mutex;
    std::vector<std::uint16_t> codes;
    std::vector<std::uint32_t> lastParameters;
    std::condition_variable released;
    std::uint16_t heldCode = 0;
    std::string maker_;
    std::vector<std::uint16_t> operations_;
    std::vector<std::uint32_t> vendorCodes_;
    std::size_t cut_;
};

struct Case {
    const char* name;
    std::string maker;
    std::vector<std::uint16_t> operations;
    std::vector<std::uint32_t> vendorCodes;
    std::uint64_t listed;
    std::uint8_t listValid;
    bool closed;
    int alarms; // "PTPCRASH" posts of one refresh: one per empty code list
    std::size_t cut = 0; // bytes the DeviceInfo answer lacks at its end
};

// Attaches the camera alone, opens the driver and a session on it; 0 when that fails.
std::uint64_t openTheOnlyCamera(const std::shared_ptr<ChosenCamera>& camera, Driver& driver)
{
    ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
    ::setenv("SOLVANE_DNSSD_STATIC", "[]", 1);
    platform::usbcamera::attachInProcessCamera(camera);
    std::uint64_t session = 0;
    const auto handles = driver.open() == 0 ? driver.handles() : std::vector<std::uint64_t>{};
    if (handles.size() != 1 || driver.openDevice(handles[0], session) != 0)
        return 0;
    return session;
}

} // namespace

TEST(DriverRefresh, ListsOnlyTheMakersCamerasThatChangeMode)
{
    ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
    ::setenv("SOLVANE_DNSSD_STATIC", "[]", 1);
    const std::vector<Case> cases = {
        {"another maker", "Other Inc.", {0x1001, 0x90C2, 0x9439}, {0x90C2}, 0, 0, true, 0},
        {"short maker text", "Halv", {0x1001, 0x90C2}, {}, 0, 0, true, 0},
        {"no vendor-code operation", "HALVO corp", {0x1001, 0x90C2}, {}, 1, 0, false, 0},
        {"mode change among vendor codes", "Halvo", {0x1001, 0x9439}, {0x90C2, 0x9435}, 1, 1, false, 0},
        {"vendor codes without mode change", "Halvo", {0x1001, 0x9439}, {0x9435}, 0, 1, false, 0},
        {"empty vendor codes", "Halvo", {0x1001, 0x9439}, {}, 0, 0, true, 0},
        {"a camera that lists no codes", "Other Inc.", {}, {}, 0, 0, true, 5},
        {"the maker's camera listing no codes", "Halvo", {}, {}, 0, 0, true, 5},
        // Model, version and serial number missing: listed from what was read.
        {"a dataset cut after the maker's name", "Halvo", {0x1001, 0x9439}, {0x90C2}, 1, 1, false, 0, 23},
    };
    // The application ends itself on this alarm (after a warning); here it is counted.
    int alarms = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto observer = center.addObserver("PTPCRASH", nullptr, [&](const platform::Notification&) { ++alarms; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto camera = std::make_shared<ChosenCamera>(c.maker, c.operations, c.vendorCodes, c.cut);
        platform::usbcamera::attachInProcessCamera(camera);
        Driver driver;
        ASSERT_EQ(driver.open(), 0u);
        alarms = 0;
        EXPECT_EQ(driver.count(), c.listed);
        EXPECT_EQ(alarms, c.alarms);
        EXPECT_EQ(driver.context->ListValid, c.listValid);
        const auto sent = camera->sent();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), 0x1003) > 0, c.closed);
        if (const auto handles = driver.handles(); c.listed && handles.size() == 1) {
            const std::uint64_t handle = handles[0];
            EXPECT_EQ(driver.identity(handle, 0), c.maker);
            EXPECT_EQ(driver.identity(handle, 1), c.cut ? "" : "M 1");
            EXPECT_EQ(driver.identity(handle, 3), c.cut ? "" : "7");
        }
        // A second refresh gives the same.
        EXPECT_EQ(driver.count(), c.listed);
        driver.close();
        platform::usbcamera::detachInProcessCamera(camera);
    }
    center.removeObserver(observer);
}

TEST(DriverRefresh, ACameraNoLongerListedKeepsItsSession)
{
    auto camera = std::make_shared<ChosenCamera>("Halvo", std::vector<std::uint16_t>{0x1001, 0x9439},
                                                 std::vector<std::uint32_t>{0x90C2});
    Driver driver;
    const std::uint64_t session = openTheOnlyCamera(camera, driver);
    ASSERT_NE(session, 0u);
    auto sent = [&](std::uint16_t code) {
        const auto codes = camera->sent();
        return std::count(codes.begin(), codes.end(), code);
    };
    ASSERT_EQ(sent(0x1002), 1);

    // Still the maker's camera with vendor codes, but it can no longer change
    // mode: the refresh drops its entry and the handle held for it, and the
    // camera keeps its PTP session.
    camera->setVendorCodes({0x9435});
    EXPECT_EQ(driver.count(), 0u);
    EXPECT_EQ(sent(0x1003), 0);
    EXPECT_EQ(driver.closeDevice(session), 0x11004u);

    // Listed again, it is asked on the session it kept.
    camera->setVendorCodes({0x90C2});
    EXPECT_EQ(driver.count(), 1u);
    EXPECT_EQ(sent(0x1002), 1);
    EXPECT_EQ(sent(0x1003), 0);
    driver.close();
    platform::usbcamera::detachInProcessCamera(camera);
}

// The maker's camera, listed, with one session open on it.
class ListedCamera : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = openTheOnlyCamera(camera, driver);
        ASSERT_NE(session, 0u);
    }
    void TearDown() override
    {
        camera->hold(0);
        driver.close();
        platform::usbcamera::detachInProcessCamera(camera);
    }
    std::shared_ptr<ChosenCamera> camera = std::make_shared<ChosenCamera>(
        "Halvo", std::vector<std::uint16_t>{0x1001, 0x90C2}, std::vector<std::uint32_t>{});
    Driver driver;
    std::uint64_t session = 0;
};

TEST_F(ListedCamera, ParametersOutsideAShortCommandBlockAreNotRead)
{
    // The caller says its block is 20 bytes: three parameter slots. What lies
    // behind them is not the caller's block and is not sent.
    HVD_PTP_BLOCK block{0x1008, 0, 5, {11, 12, 13, 0xDEAD, 0xBEEF}};
    HVD_PTP_BLOCK response{};
    response.Count = 5;
    HVD_REQUEST r{};
    r.Word[0] = session;
    r.Word[5] = 20;
    r.Word[6] = reinterpret_cast<std::uintptr_t>(&block);
    r.Word[9] = sizeof response;
    r.Word[10] = reinterpret_cast<std::uintptr_t>(&response);
    EXPECT_EQ(HvDriverMacOSXEntry(HVD_SEL_EXECUTE_IO, &r, driver.context), 0x11004u);
    EXPECT_EQ(camera->parameters(), (std::vector<std::uint32_t>{11, 12, 13}));
    // A full block sends all five, once a refresh has listed the camera again.
    r.Word[5] = sizeof block;
    EXPECT_EQ(driver.count(), 1u);
    EXPECT_EQ(HvDriverMacOSXEntry(HVD_SEL_EXECUTE_IO, &r, driver.context), 0u);
    EXPECT_EQ(camera->parameters(), (std::vector<std::uint32_t>{11, 12, 13, 0xDEAD, 0xBEEF}));
    EXPECT_EQ(driver.closeDevice(session), 0u);
}

TEST_F(ListedCamera, AnyFailedTransactionMarksTheCameraAbsentUntilTheNextRefresh)
{
    struct Case {
        const char* name;
        std::function<Driver::Io()> run;
        HVD_RESULT result;
    };
    const std::vector<Case> cases = {
        {"short command block", [&] { return driver.execute(session, 0x1004, {}, 0, 0, {}, 20); }, 0x11004u},
        {"answer longer than the buffer", [&] { return driver.execute(session, 0x1001, {}, HVD_DATA_IN, 8); },
         0x11007u},
        // Six response parameters make no valid response container.
        {"response of more than five parameters", [&] { return driver.execute(session, 0x9001, {7}); }, 0x21008u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run().result, c.result);
        const auto before = camera->sent().size();
        EXPECT_EQ(driver.execute(session, 0x1004, {}).result, 0x21008u);
        EXPECT_EQ(camera->sent().size(), before) << "an absent camera is not asked";
        EXPECT_EQ(driver.count(), 1u);
        EXPECT_EQ(driver.execute(session, 0x1004, {}).result, 0u);
    }
    EXPECT_EQ(driver.closeDevice(session), 0u);
}

TEST_F(ListedCamera, ACameraThatNeverAnswersEndsTheCommandInTime)
{
    ::setenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS", "400", 1);
    camera->hold(0x1004);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(driver.execute(session, 0x1004, {}, HVD_DATA_IN, 256).result, 0x21008u);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    camera->hold(0);
    ::unsetenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS");
    // Once it answers again the next refresh lists it and transactions go through.
    EXPECT_TRUE(pumpUntil([&] { return driver.count() == 1; }));
    EXPECT_EQ(driver.execute(session, 0x1004, {}, HVD_DATA_IN, 256).result, 0u);
    EXPECT_EQ(driver.closeDevice(session), 0u);
}

