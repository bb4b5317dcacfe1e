/*
 * Gives each test a facade running over the scripted fake device. SetUp opens it under model 8; a
 * test that needs another model calls open again, which builds everything anew. Answers and
 * failures therefore have to be scripted after the last open.
 */
#pragma once
// A facade instance over the fake device with camera 0x101 enumerated and
// opened under the given model type.
#include <gtest/gtest.h>

#include "CHvQK2DeviceControl.h"
#include "FakeFacadeDevice.h"

class FacadeTest : public ::testing::Test {
protected:
    static constexpr int32_t kSource = 0x101;

    void SetUp() override { open(8); }
    void TearDown() override
    {
        if (facade != nullptr) {
            facade->CloseController();
            facade->Release();
        }
        CHvQK2DeviceControl::resetProcessState();
    }

    void open(uint32_t modelType)
    {
        if (facade != nullptr) {
            facade->CloseController();
            facade->Release();
        }
        // Order matters: the old device goes first, then the script is replaced, and the new
        // facade initializes, opens, enumerates and opens the source, as each step needs the one
        // before.
        CHvQK2DeviceControl::resetProcessState();
        installFakeDevice();
        fakeDevice().modelTypes[kSource] = modelType;
        facade = new CHvQK2DeviceControl();
        facade->AddRef();
        ASSERT_TRUE(facade->Initialize());
        ASSERT_TRUE(facade->OpenController());
        ASSERT_TRUE(facade->EnumSources());
        uint32_t record = 0;
        ASSERT_TRUE(facade->OpenSource(kSource, &record));
        ASSERT_EQ(record, modelType);
        // Drops whatever the opening forwarded, so a test counts its own calls alone.
        fakeDevice().calls.clear();
    }

    DevCommand command(int32_t value = 0) const
    {
        DevCommand c{};
        c.lSourceID = kSource;
        c.lValue = value;
        return c;
    }

    void error(int32_t* kind, uint32_t* code, int32_t* subCode)
    {
        auto* e = errorOf();
        e->GetError(kind, code, subCode);
        e->Release();
    }
    int32_t errorKind()
    {
        int32_t kind = 0;
        uint32_t code = 0;
        int32_t subCode = 0;
        error(&kind, &code, &subCode);
        return kind;
    }
    // The caller gets a counted reference and has to release it.
    IHvError* errorOf()
    {
        IHvError* e = nullptr;
        facade->QueryInterface(hv::kIID_Error, reinterpret_cast<void**>(&e));
        return e;
    }

    CHvQK2DeviceControl* facade = nullptr;
};
