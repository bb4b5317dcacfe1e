/*
 * Checks how the driver encodes command containers and decodes camera answers from raw bytes.
 * Small builders lay out little-endian containers and device datasets, and the tests feed these,
 * whole or cut short, to the parsers and compare the decoded fields. Inputs whose announced sizes
 * disagree with the bytes present get the most attention. The dataset test also counts alarms
 * through the shared default notification center, so its observer has to be in place before the
 * first parse.
 */
#include <gtest/gtest.h>

#include "DeviceInfo.h"
#include "PTPContainers.h"
#include "platform/notify/NotificationCenter.h"

using namespace hvdriver;

namespace {

// Builds a container whose code is 0x2019 and whose transaction bytes stay zero. Passing
// lengthField makes the header disagree with the real size. The size must be at least 8, because
// bytes 0 to 7 are written unconditionally.
Bytes container(std::size_t size, std::uint16_t type, std::optional<std::uint32_t> lengthField = std::nullopt)
{
    Bytes b(size, 0);
    const std::uint32_t length = lengthField.value_or(std::uint32_t(size));
    for (int i = 0; i < 4; ++i)
        b[i] = std::uint8_t(length >> (8 * i));
    b[4] = std::uint8_t(type);
    b[6] = 0x19;
    b[7] = 0x20;
    // Numbers the whole parameter words from 1: offset 12 gives 12 / 4 - 2 = 1, offset 16 gives 2.
    // Trailing bytes that don't fill a word stay zero.
    for (std::size_t i = 12; i + 4 <= size; i += 4)
        b[i] = std::uint8_t(i / 4 - 2);
    return b;
}

// Appends a counted string of two-byte units. The count includes the terminating zero unit, so
// "0042" takes 1 + 8 + 2 = 11 bytes, while an empty text is a single zero byte with no terminator.
// The one-byte count limits the text to 254 characters.
void putString(Bytes& b, const std::string& text)
{
    if (text.empty()) {
        b.push_back(0);
        return;
    }
    b.push_back(std::uint8_t(text.size() + 1));
    for (char c : text) {
        b.push_back(std::uint8_t(c));
        b.push_back(0);
    }
    b.push_back(0);
    b.push_back(0);
}

// Appends a four-byte count, then two bytes per code. Just the low 16 bits of the count are
// written, which is enough for these short lists.
void putCodes(Bytes& b, std::vector<std::uint16_t> codes)
{
    const auto n = std::uint32_t(codes.size());
    b.insert(b.end(), {std::uint8_t(n), std::uint8_t(n >> 8), 0, 0});
    for (auto c : codes)
        b.insert(b.end(), {std::uint8_t(c), std::uint8_t(c >> 8)});
}

// The order of the appends is the format: nothing in the bytes names a field, so moving one call
// shifts the meaning of all that follows it.
Bytes dataset(std::vector<std::uint16_t> operations, std::vector<std::uint16_t> events, const std::string& maker)
{
    Bytes b{100, 0, 0, 0, 0, 0, 100, 0};
    putString(b, "");
    b.insert(b.end(), {0, 0});
    putCodes(b, std::move(operations));
    putCodes(b, std::move(events));
    putCodes(b, {0x5001});
    putCodes(b, {0x3801});
    putCodes(b, {0x3801, 0x3000});
    putString(b, maker);
    putString(b, "Y 20");
    putString(b, "V1.10");
    putString(b, "0042");
    return b;
}

} // namespace

TEST(PTPContainers, RequestBuildsCommandContainer)
{
    auto request = PTPOperationRequest::request();
    request->operationCode = 0x1001;
    EXPECT_EQ(request->commandBuffer(), (Bytes{0x0C, 0, 0, 0, 1, 0, 0x01, 0x10, 0, 0, 0, 0}));
    // The buffer's line groups its bytes four to a group, as a data object describes itself.
    EXPECT_NE(request->description().find("\n  command buffer: <0c000000 01000110 00000000>"), std::string::npos)
        << request->description();
    request->numberOfParameters = 2;
    request->parameters = {7, 8, 9, 0, 0};
    // Two parameters give 12 + 2 * 4 = 20 bytes. Byte 16 starts the second parameter, hence the 8;
    // the remaining slots are not sent.
    const Bytes two = request->commandBuffer();
    ASSERT_EQ(two.size(), 20u);
    EXPECT_EQ(two[0], 20);
    EXPECT_EQ(two[16], 8);
    request->numberOfParameters = 9; // more than the five slots: the five are sent
    EXPECT_EQ(request->commandBuffer().size(), 32u);
    EXPECT_NE(request->description().find("operationCode       : 0x1001"), std::string::npos);
}

TEST(PTPContainers, ResponseAndEventLimits)
{
    struct Case {
        Bytes data;
        bool accepted;
        // The expected count follows from the length field, not the data: (32 - 12) / 4 = 5. A
        // length of 36 would mean six parameters, one more than a response holds, and is refused.
        std::uint16_t parameters;
    };
    const std::vector<Case> responses = {
        {container(12, 3), true, 0},
        {container(32, 3), true, 5},
        {container(36, 3), false, 0},
        {container(12, 2), false, 0},
        {container(12, 3, 40), false, 0},
        // A length field past the data still counts its parameters; none is read past the end.
        {container(12, 3, 20), true, 2},
        {container(21, 3, 32), true, 5},
        {container(8, 3), false, 0},
    };
    for (const auto& c : responses) {
        const auto r = PTPOperationResponse::initWithData(c.data);
        ASSERT_EQ(r.has_value(), c.accepted) << c.data.size();
        if (r) {
            EXPECT_EQ(r->numberOfParameters, c.parameters);
            EXPECT_EQ(r->responseCode, 0x2019);
            // A parameter has its number if its four bytes lie wholly inside the data, otherwise
            // zero. With 21 bytes and a length of 32 the five read 1, 2, 0, 0, 0, since the lone
            // byte at offset 20 is no whole word.
            for (std::size_t i = 0; i < c.parameters; ++i)
                EXPECT_EQ(r->parameters[i], 12 + 4 * i + 4 <= c.data.size() ? i + 1 : 0u) << c.data.size();
        }
    }
    EXPECT_FALSE(PTPOperationResponse::initWithData(std::nullopt));
    // Events hold three parameters at most: 24 bytes give (24 - 12) / 4 = 3, and 28 bytes would
    // give a fourth, so they are refused.
    const auto event = PTPEvent::initWithData(container(24, 4));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->numberOfParameters, 3);
    EXPECT_EQ(event->parameters[2], 3u);
    EXPECT_FALSE(PTPEvent::initWithData(container(28, 4)));
    const auto shortEvent = PTPEvent::initWithData(container(16, 4, 24));
    ASSERT_TRUE(shortEvent);
    EXPECT_EQ(shortEvent->numberOfParameters, 3);
    EXPECT_EQ(shortEvent->parameters, (std::array<std::uint32_t, 3>{1, 0, 0}));
    EXPECT_STREQ(ptpResponseCodeName(0x2019), "PTPResponseCodeDeviceBusy");
    // A code without a name yields null, so callers must check before printing it.
    EXPECT_EQ(ptpResponseCodeName(0x2021), nullptr);
}

TEST(DeviceInfo, ReadsDatasetAndQualifiesCameras)
{
    int alarms = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto observer = center.addObserver(kPtpCrash, nullptr, [&](const platform::Notification&) { ++alarms; });
    auto info = DeviceInfo::deviceInfoWithData(dataset({0x1001, 0x9439}, {}, "Halvo Corporation"));
    EXPECT_TRUE(info->complete);
    EXPECT_TRUE(info->isGetVendorCodesSupported());
    // The empty event list raises the alarm once; the fields behind it are read all the same.
    EXPECT_TRUE(info->eventsSupported.empty());
    EXPECT_EQ(alarms, 1);
    EXPECT_EQ(info->devicePropertiesSupported, (std::vector<std::uint32_t>{0x5001}));
    EXPECT_EQ(info->imageFormats.size(), 2u);
    EXPECT_EQ(info->manufacturer, "Halvo Corporation");
    EXPECT_EQ(info->serialNumber, "0042");

    // The dataset's own operations lack 0x90C2, so the answer depends on the vendor codes: an
    // absent list and an empty one both mean unsupported.
    EXPECT_FALSE(HalvoCameraDeviceInfo::infoWithDevice(nullptr, info, std::nullopt)->isChangeCameraModeSupported());
    EXPECT_FALSE(HalvoCameraDeviceInfo::infoWithDevice(nullptr, info, std::vector<std::uint32_t>{})
                     ->isChangeCameraModeSupported());
    EXPECT_TRUE(HalvoCameraDeviceInfo::infoWithDevice(nullptr, info, std::vector<std::uint32_t>{0x90C2})
                    ->isChangeCameraModeSupported());

    // A dataset cut short yields what it holds and never reads past its end.
    Bytes cut = dataset({0x90C2}, {0x4002}, "Halvo");
    // The serial number takes the last 11 bytes, so cutting 12 also removes one byte of the
    // version's terminator. The maker, further forward, stays whole.
    cut.resize(cut.size() - 12);
    auto partial = DeviceInfo::deviceInfoWithData(cut);
    EXPECT_FALSE(partial->complete);
    EXPECT_EQ(partial->manufacturer, "Halvo");
    EXPECT_TRUE(partial->serialNumber.empty());
    EXPECT_EQ(alarms, 1) << "a cut dataset whose lists all hold codes raises no alarm";

    // A cut dataset raises the alarm for each empty list it read whole, and
    // none for a list behind the cut. Offsets into a dataset whose event,
    // capture-format and image-format lists are empty: their counts end at
    // bytes 23, 33 and 37; the texts behind them are missing.
    const Bytes empties = [] {
        Bytes b{100, 0, 0, 0, 0, 0, 100, 0};
        putString(b, "");
        b.insert(b.end(), {0, 0});
        // The fixed part ends at byte 11, and these two codes take 4 + 4 bytes, up to 19. The
        // empty event count then ends at 23, the one property at 29, and the next two counts at 33
        // and 37.
        putCodes(b, {0x1001, 0x90C2});
        putCodes(b, {});
        putCodes(b, {0x5001});
        putCodes(b, {});
        putCodes(b, {});
        return b;
    }();
    // Lengths come in pairs around each boundary: at 22 the event count lacks its last byte and
    // raises nothing, at 23 it is whole and raises one alarm.
    const struct {
        std::size_t length;
        int alarms;
    } cuts[] = {{18, 0}, {22, 0}, {23, 1}, {32, 1}, {33, 2}, {36, 2}, {37, 3}};
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.length);
        // The observer's counter runs on through the whole test, so each cut is judged by its
        // increase.
        const int before = alarms;
        auto cutInfo = DeviceInfo::deviceInfoWithData(Bytes(empties.begin(), empties.begin() + long(c.length)));
        EXPECT_FALSE(cutInfo->complete);
        EXPECT_EQ(alarms - before, c.alarms);
    }
    // The callback holds a reference to the local counter and the center outlives this test, so
    // the observer must go before the function returns.
    center.removeObserver(observer);

    EXPECT_EQ(readVendorCodes(Bytes{0, 0, 0, 0}).size(), 0u);
    // Vendor codes are four bytes wide here, unlike the two-byte codes in a dataset.
    EXPECT_EQ(readVendorCodes(Bytes{1, 0, 0, 0, 0xC2, 0x90, 0, 0}), (std::vector<std::uint32_t>{0x90C2}));
    EXPECT_TRUE(readVendorCodes(Bytes{9, 0, 0, 0, 1}).empty()); // count beyond the data
}

TEST(DeviceInfo, VendorEventList)
{
    // After the count of 2, each event is a two-byte code, a two-byte parameter count and
    // four-byte parameters: 0xC101 with 1 and 2, then 0xC102 with none.
    const Bytes list{2, 0, 0, 0, 0x01, 0xC1, 2, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0x02, 0xC1, 0, 0};
    const auto events = HalvoEvent::eventsWithBytes(&list);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].parameters, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_TRUE(containsEventWithCode(events, 0xC102));
    EXPECT_FALSE(containsEventWithCode(events, 0xC103));
    EXPECT_EQ(events[0].description(), "code: 0x0000C101, parameters: ( 0x00000001 0x00000002)");
    EXPECT_TRUE(HalvoEvent::eventsWithBytes(nullptr).empty());
    // The first event announces five parameters, 20 bytes, but two bytes remain, so no event is
    // returned.
    const Bytes truncated{3, 0, 0, 0, 0x01, 0xC1, 5, 0, 1, 0};
    EXPECT_TRUE(HalvoEvent::eventsWithBytes(&truncated).empty());
}
