// The staged libraries export the record functions and nothing of version 3
// reaches the version-2 subset.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Expected in both libraries: version 3 adds to this list and drops none of it.
const char* const kVersion2Functions[] = {
    "PRQRecRead",          "PRQRecArrayRead",     "PRQRecAllRead",       "PRQRecReadAppInfo",
    "PRQRecWrite",         "PRQRecWriteAppInfo",  "PRQRecDelete",        "PRQRecAllDelete",
    "PRQRecGetCount",      "PRQRecGetAllCount",   "PRQRecReadInstaller", "PRQRecArrayReadInstaller",
    "PRQRecArrayWrite",    "PRQRecItemRead",      "PRQRecItemWrite",
};
const char* const kVersion3Functions[] = {
    "PRQRec3Read", "PRQRec3ArrayRead", "PRQRec3AllRead", "PRQRec3Write", "PRQRec3ArrayWrite", "PRQRec3Delete",
};

// Read, Write and Delete of each record class, as the linker names them.
const char* const kClassOperations[] = {
    "_ZN10PRQRecLib311CPRQRecLib34ReadENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES6_RNS_8CPRQRec3E",
    "_ZN10PRQRecLib311CPRQRecLib35WriteERKNS_8CPRQRec3E",
    "_ZN10PRQRecLib311CPRQRecLib36DeleteENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES6_",
    "_ZN10PRQRecLib211CPRQRecLib24ReadENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES6_RNS_8CPRQRec2E",
    "_ZN10PRQRecLib211CPRQRecLib25WriteERKNS_8CPRQRec2E",
    "_ZN10PRQRecLib211CPRQRecLib26DeleteENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES6_",
};

std::string stagedLibrary(const char* name)
{
    // Without the variable the path is relative, so the test must then run from the directory that
    // holds build/stage.
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    return std::string(stage ? stage : "build/stage") + "/lib/solvane/" + name;
}

struct Library {
    // RTLD_NOW resolves every undefined symbol at once, so a library with one missing fails here
    // and not at a later call. RTLD_LOCAL keeps its names from serving libraries loaded
    // afterwards.
    explicit Library(const std::string& path) : handle(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        // A failed dlopen leaves a null handle, which must not go to dlclose.
        if (handle)
            ::dlclose(handle);
    }
    void* handle;
};

}  // namespace

TEST(PRQRecLibraries, Version3ExportsEveryFunction)
{
    Library lib(stagedLibrary("libPRQRecLib3.so"));
    // Has to stop the test: glibc treats a null handle as RTLD_DEFAULT, and the lookups below
    // would then search the whole process.
    ASSERT_NE(lib.handle, nullptr) << ::dlerror();
    for (const char* name : kVersion2Functions)
        EXPECT_NE(::dlsym(lib.handle, name), nullptr) << name;
    for (const char* name : kVersion3Functions)
        EXPECT_NE(::dlsym(lib.handle, name), nullptr) << name;
    // And the operations of its two record classes.
    for (const char* name : kClassOperations)
        EXPECT_NE(::dlsym(lib.handle, name), nullptr) << name;
}

TEST(PRQRecLibraries, Version2LacksEveryVersion3Function)
{
    const std::string path = stagedLibrary("libPRQRecLib2.so");
    Library lib(path);
    ASSERT_NE(lib.handle, nullptr) << ::dlerror();
    for (const char* name : kVersion2Functions)
        EXPECT_NE(::dlsym(lib.handle, name), nullptr) << name;
    for (const char* name : kVersion3Functions)
        EXPECT_EQ(::dlsym(lib.handle, name), nullptr) << name;

    // Neither the version-3 class nor its keys are in the file.
    std::ifstream in(path, std::ios::binary);
    // dlsym sees only exported names. Searching the raw bytes also finds string constants and, in
    // an unstripped file, local symbols; CPRQRec3 would turn up inside mangled names such as those
    // listed above.
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(bytes.find("productID"), std::string::npos);
    EXPECT_EQ(bytes.find("CPRQRec3"), std::string::npos);
}
