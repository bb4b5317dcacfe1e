// The device-control facade over the device controller's CHvDevice and the
// camera simulator, over PTP-IP (static DNS-SD list, in a network namespace
// of its own) and over the in-process USB bus: enumeration, session, a
// setting written and read back through the forwarding rows, a capture, and
// the close. The camera lists are System V segments shared by every process
// of the machine, so the test runs in an IPC namespace of its own: a camera
// another process holds there is refused to this one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "CHvQK2DeviceControl.h"
#include "SimulatedCameraRoad.h"
#include "TransportTestSupport.h"

using namespace transporttest;

namespace {

class FacadeOverDevice : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(camera.start(error)) << error;
        facade = new CHvQK2DeviceControl();
        facade->AddRef();
        ASSERT_TRUE(facade->Initialize()) << kind();
        facade->SetOpenParam(1); // as the module entry opens it
        ASSERT_TRUE(facade->OpenController()) << kind();
    }
    void TearDown() override
    {
        if (facade != nullptr) {
            facade->CloseController();
            facade->Release();
        }
        CHvQK2DeviceControl::resetProcessState();
    }
    int32_t kind()
    {
        IHvError* error = nullptr;
        facade->QueryInterface(hv::kIID_Error, reinterpret_cast<void**>(&error));
        const int32_t k = error != nullptr ? error->GetErrorKind() : -1;
        if (error != nullptr) {
            error->Release();
        }
        return k;
    }
    int32_t firstSource()
    {
        lastKind = 0;
        return firstListedSource(facade, [&] {
            if (facade->EnumSources()) {
                return true;
            }
            lastKind = kind();
            return false;
        });
    }
    // The source information is what the last enumeration saw.
    TrovSourceInfo sourceInfo(int32_t source)
    {
        EXPECT_TRUE(facade->EnumSources()) << kind();
        TrovSourceInfo info{};
        info.sourceId = static_cast<uint32_t>(source);
        EXPECT_TRUE(facade->GetSourceInfo(&info)) << kind();
        return info;
    }

    SimulatedCamera camera{GetParam()};
    CHvQK2DeviceControl* facade = nullptr;
    int32_t lastKind = 0;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Roads, FacadeOverDevice, ::testing::Values(Road::PtpIp, Road::Usb),
                         &roadName);

TEST_P(FacadeOverDevice, OpensTheCameraWritesAndReadsASettingAndCaptures)
{
    const int32_t source = firstSource();
    ASSERT_GE(source, 0) << "the simulated camera is listed; last enumeration error kind " << lastKind;
    const TrovSourceInfo before = sourceInfo(source);
    ASSERT_EQ(before.availability, 1u) << "the camera is held by process " << before.processId
                                       << " through the shared camera lists; run in an IPC namespace of its own";
    uint32_t modelType = 0;
    ASSERT_TRUE(facade->OpenSource(source, &modelType)) << kind();
    EXPECT_NE(modelType, 0u);
    EXPECT_TRUE(facade->IsSourceOpen(source));

    const TrovSourceInfo info = sourceInfo(source);
    EXPECT_STRNE(info.name, "");
    EXPECT_EQ(info.availability, 0u);
    EXPECT_EQ(info.processId, static_cast<uint32_t>(::getpid()));

    DevCommand read{};
    read.lSourceID = source;
    ASSERT_TRUE(facade->GetCompressionLevel(&read)) << kind();
    ASSERT_LT(read.lMinimum, read.lMaximum);
    const int32_t other = read.lValue == read.lMinimum ? read.lMaximum : read.lMinimum;
    DevCommand write{};
    write.lSourceID = source;
    write.lValue = other;
    ASSERT_TRUE(facade->SetCompressionLevel(&write)) << kind();
    DevCommand again{};
    again.lSourceID = source;
    ASSERT_TRUE(facade->GetCompressionLevel(&again)) << kind();
    EXPECT_EQ(again.lValue, other);

    DevCommand unknown{};
    unknown.lSourceID = source + 1000;
    EXPECT_FALSE(facade->GetCompressionLevel(&unknown));
    EXPECT_EQ(kind(), 3);

    DevCommand shot{};
    shot.lSourceID = source;
    EXPECT_TRUE(facade->TakePicture(&shot)) << kind();

    EXPECT_TRUE(facade->CloseSource(source)) << kind();
    const TrovSourceInfo after = sourceInfo(source);
    EXPECT_EQ(after.availability, 1u);
    EXPECT_EQ(after.processId, 0u);
}

// A set hands the camera the caller's record and writes nothing back into it.
TEST_P(FacadeOverDevice, ASetLeavesTheCallersRecordAsItWasGiven)
{
    const int32_t source = firstSource();
    ASSERT_GE(source, 0) << "last enumeration error kind " << lastKind;
    uint32_t modelType = 0;
    ASSERT_TRUE(facade->OpenSource(source, &modelType)) << kind();
    struct Case {
        const char* name;
        bool (CHvQK2DeviceControl::*get)(DevCommand*);
        bool (CHvQK2DeviceControl::*set)(DevCommand*);
    } cases[] = {
        {"range", &CHvQK2DeviceControl::GetCompressionLevel, &CHvQK2DeviceControl::SetCompressionLevel},
        {"enumeration", &CHvQK2DeviceControl::GetImageSize, &CHvQK2DeviceControl::SetImageSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DevCommand read{};
        read.lSourceID = source;
        ASSERT_TRUE((facade->*c.get)(&read)) << kind();
        DevCommand write{};
        write.lSourceID = source;
        write.lValue = read.lValue;
        write.ucGetSet = 3;
        write.lEnumCount = 2;
        write.alEnumValue[0] = 77;
        ASSERT_TRUE((facade->*c.set)(&write)) << kind();
        EXPECT_EQ(write.lValue, read.lValue);
        EXPECT_EQ(write.ucGetSet, 3);
        EXPECT_EQ(write.lEnumCount, 2);
        EXPECT_EQ(write.alEnumValue[0], 77);
    }
    EXPECT_TRUE(facade->CloseSource(source)) << kind();
}

// A look profile's data moves with its number, mode and still/movie flag:
// the camera keeps current and default data apart, and profile 100 exists
// only for movies.
TEST_P(FacadeOverDevice, LookProfileDataCarriesModeAndMovieFlagToTheCamera)
{
    const int32_t source = firstSource();
    ASSERT_GE(source, 0);
    uint32_t modelType = 0;
    ASSERT_TRUE(facade->OpenSource(source, &modelType)) << kind();
    struct Read {
        uint32_t profile, mode, movie;
    };
    auto read = [&](Read r, std::vector<uint8_t>* bytes) {
        bytes->assign(614, 0);
        DevCommand c{};
        c.lSourceID = source;
        c.dwParam1 = r.profile;
        c.dwParam2 = r.mode;
        c.dwParam3 = r.movie;
        c.ulDataSize = static_cast<uint32_t>(bytes->size());
        c.pData = bytes->data();
        return facade->GetLookPrfData(&c);
    };
    std::vector<uint8_t> current, defaults, movie;
    ASSERT_TRUE(read({201, 0, 0}, &current)) << kind();
    ASSERT_TRUE(read({201, 1, 0}, &defaults)) << kind();
    EXPECT_NE(current, defaults) << "current and default data are asked for apart";
    ASSERT_TRUE(read({100, 0, 1}, &movie)) << "profile 100 of the movie profiles; kind " << kind();

    // What a set writes in the client's mode is what a read in that mode gives.
    std::vector<uint8_t> written(614, 0x5A);
    DevCommand set{};
    set.lSourceID = source;
    set.dwParam1 = 202;
    set.dwParam2 = 1;
    set.ulDataSize = static_cast<uint32_t>(written.size());
    set.pData = written.data();
    ASSERT_TRUE(facade->SetLookPrfData(&set)) << kind();
    std::vector<uint8_t> back, other;
    ASSERT_TRUE(read({202, 1, 0}, &back)) << kind();
    EXPECT_EQ(back, written);
    ASSERT_TRUE(read({202, 0, 0}, &other)) << kind();
    EXPECT_NE(other, written);
    EXPECT_TRUE(facade->CloseSource(source)) << kind();
}
