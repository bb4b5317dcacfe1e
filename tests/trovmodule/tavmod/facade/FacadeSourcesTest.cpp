// Sources, the controller and the device's life.
#include "FacadeTestSupport.h"
#include "TrovModelConfig.h"

TEST_F(FacadeTest, AFailedEnumerationLeavesTheKnownSourcesInForce)
{
    // Two ways to fail are tried: the device refuses outright, then it delivers a list the facade
    // rejects. A new list replaces the old one only once it is complete.
    fakeDevice().failEnum = true;
    EXPECT_FALSE(facade->EnumSources());
    EXPECT_FALSE(facade->IsSourceUnknown(kSource));
    fakeDevice().failEnum = false;
    // The same id twice makes the facade's callback stop the enumeration. The fake reports the
    // callback's return value as the error kind, here 7. The first 0x200 had already been taken
    // in, yet it stays unknown.
    fakeDevice().enumOrder = {{0x200, "A"}, {0x200, "B"}};
    EXPECT_FALSE(facade->EnumSources());
    EXPECT_EQ(errorKind(), 7);
    EXPECT_FALSE(facade->IsSourceUnknown(kSource));
    EXPECT_TRUE(facade->IsSourceUnknown(0x200));
    fakeDevice().enumOrder = {{0x200, "A"}};
    // Success replaces the list instead of adding to it, so 0x101, valid until now, becomes
    // unknown.
    EXPECT_TRUE(facade->EnumSources());
    EXPECT_TRUE(facade->IsSourceUnknown(kSource));
    auto* iterator = facade->GetSourceIterator();
    ASSERT_NE(iterator, nullptr);
    EXPECT_EQ(iterator->GetCount(), 1u);
    EXPECT_EQ(iterator->GetID(), 0x200u);
    iterator->Release();
}

TEST_F(FacadeTest, ClosingAnUnknownSourceStillAsksTheDeviceAndFails)
{
    EXPECT_FALSE(facade->CloseSource(0x999));
    EXPECT_EQ(errorKind(), 3);
    // Starts true so that the false checked below must have been written by the call.
    bool gone = true;
    EXPECT_FALSE(facade->IsSourceKnown(0x999, &gone));
    EXPECT_FALSE(gone);
    EXPECT_TRUE(facade->IsSourceKnown(kSource, &gone));
    EXPECT_TRUE(facade->CloseSource(kSource));
}

TEST_F(FacadeTest, LoggingCallsBeforeAnyInitializeLeaveNoDeviceBehind)
{
    // The first device has to be gone before the fake is installed again, because installing
    // zeroes the counters and a late destructor would lower the new one.
    facade->CloseController();
    CHvQK2DeviceControl::resetProcessState();
    installFakeDevice();
    auto* fresh = new CHvQK2DeviceControl();
    fresh->AddRef();
    EXPECT_TRUE(fresh->SetCallbacks(nullptr, nullptr));
    EXPECT_TRUE(fresh->SetInstance(3));
    EXPECT_EQ(fakeDevice().lastInstance, 3u);
    // Each of the two calls made a device for itself and dropped it again, hence two made and none
    // alive.
    EXPECT_EQ(fakeDevice().devicesMade, 2);
    EXPECT_EQ(fakeDevice().devicesAlive, 0);
    fresh->Release();
}

TEST_F(FacadeTest, OnlyTheInstanceThatOpenedTheControllerClosesIt)
{
    auto* other = new CHvQK2DeviceControl();
    other->AddRef();
    // Two instances share one device, so the count stays 1. The second has initialized but never
    // opened the controller, and its close must leave the first one's device running.
    ASSERT_TRUE(other->Initialize());
    other->CloseController();
    EXPECT_EQ(fakeDevice().devicesAlive, 1);
    other->Release();
    facade->CloseController();
    EXPECT_EQ(fakeDevice().devicesAlive, 0);
}

TEST_F(FacadeTest, DataReadsPassTheCountTheDeviceReadBack)
{
    fakeDevice().itemBytes.assign(10, 0xAB);
    uint8_t buffer[64] = {};
    HvReadRequest request{};
    request.lSourceID = kSource;
    // The count works both ways: it goes in as the room in the buffer, 64, and comes back as the
    // bytes delivered, 10. Index 9 is the last of them.
    request.lByteCount = 64;
    request.pBuffer = buffer;
    ASSERT_TRUE(facade->ReadDeviceData(&request));
    EXPECT_EQ(request.lByteCount, 10);
    EXPECT_EQ(buffer[9], 0xAB);
    request.lSourceID = 0x999;
    EXPECT_FALSE(facade->ReadLiveViewImage(&request));
    EXPECT_EQ(errorKind(), 3);
}

namespace {
std::string g_selectedModel;
// The callback is a plain function, so the chosen name reaches the test through the global above.
void recordSelection(uint32_t, const char* model, const char*) { g_selectedModel = model; }
} // namespace

TEST_F(FacadeTest, OpeningASourceSelectsTheModelByItsOwnName)
{
    // The device names a camera by its slot number and model: "03Y 20".
    fakeDevice().cameras[kSource] = "03Y 20";
    setModelCallbacks(nullptr, &recordSelection, nullptr);
    uint32_t modelType = 0;
    // The fixture has opened this source already; opening it again under the new name is what
    // fires the callback. The first two characters are dropped, while a name of just two, like AB
    // below, stays whole.
    ASSERT_TRUE(facade->OpenSource(kSource, &modelType));
    setModelCallbacks(nullptr, nullptr, nullptr);
    EXPECT_EQ(g_selectedModel, "Y 20");
    EXPECT_EQ(cameraModelOf("AB"), "AB");
}

namespace {

// A parent that is an object but carries no identifiers (0x1015).
class ParentWithoutIds : public HvRefCounted<IHvUnknown> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        // Every other interface is refused, which is what makes the facade's request for the
        // parent's identifiers fail.
        return iid == hv::kIID_Self ? hvAnswer(static_cast<IHvUnknown*>(this), this, out) : hvRefuse(out);
    }
};

} // namespace

// The mediator binding never decides the outcome of Initialize, but a parent
// that refuses its identifiers leaves kind 5 behind; no parent leaves nothing.
TEST_F(FacadeTest, AParentWithoutIdentifiersLeavesKindFiveAfterInitialize)
{
    for (bool withParent : {false, true}) {
        SCOPED_TRACE(withParent ? "a parent without identifiers" : "no parent");
        auto* fresh = new CHvQK2DeviceControl();
        fresh->AddRef();
        auto* parent = new ParentWithoutIds();
        // The test holds its own count in both runs, so the final release can expect exactly 0 in
        // both.
        parent->AddRef();
        if (withParent) {
            IHvParent* link = nullptr;
            ASSERT_EQ(fresh->QueryInterface(hv::kIID_Parent, reinterpret_cast<void**>(&link)), hv::kHvOk);
            link->SetParent(parent);
            // Releasing the link does not undo SetParent: the facade still knows its parent when
            // it initializes.
            link->Release();
        }
        EXPECT_TRUE(fresh->Initialize());
        IHvError* error = nullptr;
        ASSERT_EQ(fresh->QueryInterface(hv::kIID_Error, reinterpret_cast<void**>(&error)), hv::kHvOk);
        int32_t kind = -1;
        uint32_t code = 0;
        int32_t subCode = 0;
        error->GetError(&kind, &code, &subCode);
        error->Release();
        EXPECT_EQ(kind, withParent ? 5 : 0);
        fresh->Release();
        EXPECT_EQ(parent->Release(), 0u) << "the facade keeps no count on its parent";
    }
}
