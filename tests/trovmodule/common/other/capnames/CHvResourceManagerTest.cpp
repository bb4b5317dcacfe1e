/*
 * Checks the resource manager through its interface: how the factory hands it out, how its
 * references are counted, and how it looks up texts by identifier. The texts live in the shared
 * CapNameTable, not in a manager, so a fill through one manager is seen by the next and remains
 * after the first is released. That state also carries over between tests in the same process. The
 * last test ties the class table to the texts by looking up the description resource of its
 * capability rows.
 */
#include "CHvResourceManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "CapNameTable.h"
#include "HvClassFactory.h"
#include "HvClassTable.h"

namespace {

// A manager as the factory hands it out: one reference, the caller's.
IHvResourceManager* createManager()
{
    void* out = nullptr;
    EXPECT_EQ(HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, &out), hv::kHvOk);
    return static_cast<IHvResourceManager*>(out);
}

std::string lookup(IHvResourceManager* manager, uint32_t id)
{
    // The call returns true for an unknown identifier as well and writes the not-found text, so
    // callers must compare the text to tell the two apart.
    std::array<char, 256> buffer{};
    EXPECT_TRUE(manager->LoadResourceString(id, buffer.data(), buffer.size()));
    return buffer.data();
}

TEST(CHvResourceManager, FactoryCreatesManagerWithOneReference)
{
    IHvResourceManager* manager = createManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->AddRef(), 2u);
    EXPECT_EQ(manager->Release(), 1u);
    EXPECT_EQ(manager->Release(), 0u);

    // Starts non-null to show that a refused interface clears the caller's pointer.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(HvCoCreateInstance(0x8003, 2, &out), hv::kHvNoInterface);
    EXPECT_EQ(out, nullptr);
}

TEST(CHvResourceManager, InterfacesCountOnTheManager)
{
    // The first QueryInterface takes the count from 0 to 1. From then on the object belongs to its
    // references and the last Release deletes it, so the test must not.
    auto* manager = new CHvResourceManager(); // count 0, as the factory builds it
    void* out = nullptr;
    ASSERT_EQ(manager->QueryInterface(hv::kIID_ResourceManager, &out), hv::kHvOk);
    EXPECT_EQ(out, static_cast<IHvResourceManager*>(manager));
    EXPECT_EQ(manager->refCount(), 1);

    ASSERT_EQ(manager->QueryInterface(hv::kIID_Self, &out), hv::kHvOk);
    EXPECT_EQ(out, static_cast<IHvResourceManager*>(manager));
    EXPECT_EQ(manager->refCount(), 2);

    IHvError* error = nullptr;
    ASSERT_EQ(manager->QueryInterface(hv::kIID_Error, reinterpret_cast<void**>(&error)), hv::kHvOk);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(manager->refCount(), 3);
    // Preset to values other than 0, so the zeros below prove that GetError wrote all three.
    int32_t kind = -1, subCode = -1;
    uint32_t code = 1;
    error->GetError(&kind, &code, &subCode);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(subCode, 0);
    EXPECT_EQ(error->Release(), 2u); // the error part's count is the manager's

    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(manager->QueryInterface(2, &out), hv::kHvNoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(manager->refCount(), 2);

    EXPECT_EQ(manager->Release(), 1u);
    EXPECT_EQ(manager->Release(), 0u); // deletes; the sanitizer build checks it
}

TEST(CHvResourceManager, FillThroughOneManagerServesEveryManager)
{
    IHvResourceManager* filler = createManager();
    ASSERT_NE(filler, nullptr);
    filler->LoadResourceTable(1); // slot 6 of the interface
    filler->Release(); // the table outlives its managers
    ASSERT_EQ(CapNameTable::shared().size(), 1849u);

    IHvResourceManager* manager = createManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(lookup(manager, 1001), "Async Rate");
    EXPECT_EQ(lookup(manager, 13333), "Wide(C2)");
    EXPECT_EQ(lookup(manager, 29528), "MovieFocusPointLock");
    // Gaps inside the table as well as values outside its range, 1001 to 29528, give the not-found
    // text.
    for (uint32_t id : {0u, 1010u, 10000u, 18913u, 29529u, 0xFFFFFFFFu}) {
        EXPECT_EQ(lookup(manager, id), kResourceStringNotFound) << id;
    }
    manager->LoadResourceTable(7); // a repeat changes nothing
    EXPECT_EQ(lookup(manager, 1001), "Async Rate");
    EXPECT_EQ(CapNameTable::shared().size(), 1849u);

    std::array<char, 16> small;
    // With size 8 the not-found text is cut to 7 characters and a NUL in bytes 0 to 7; the marker
    // in byte 8 must survive.
    small.fill('\x7F');
    EXPECT_TRUE(manager->LoadResourceString(29529, small.data(), 8));
    EXPECT_STREQ(small.data(), "Resourc");
    EXPECT_EQ(small[8], '\x7F');
    manager->Release();
}



// A capability row's description resource reaches the client as a text,
// never as the not-found text.
TEST(CHvResourceManager, EveryCapabilityRowsDescriptionHasAText)
{
    IHvResourceManager* manager = createManager();
    ASSERT_NE(manager, nullptr);
    // Comes before the lookups so that the test does not depend on another test having filled the
    // shared table.
    manager->SetUpTable(1);
    size_t described = 0;
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.capability == nullptr || e.capability->resourceId == 0) {
            continue; // described by the model configuration
        }
        ++described;
        EXPECT_NE(lookup(manager, e.capability->resourceId), kResourceStringNotFound)
            << e.name << " " << e.capability->resourceId;
    }
    // Guards against a loop that passes because it skipped nearly every row.
    EXPECT_GT(described, 200u);
    manager->Release();
}

} // namespace
