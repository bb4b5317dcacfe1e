// Machine information: the sysfs readers added to platform/sysinfo and the
// library's CEnvironment and PC-information keys over them.
#include "CEnvironment.h"
#include "FailingAllocation.h"
#include "UlixTestSupport.h"

#include "platform/sysinfo/Hardware.h"
#include "platform/sysinfo/SystemInfo.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;
namespace sys = platform::sysinfo;

namespace {

fs::path tree(const char* name)
{
    const fs::path root = fs::temp_directory_path() / "sysfs" / name;
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

void put(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvScope() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }

private:
    const char* name_;
    std::string old_;
};

} // namespace

TEST(SysinfoHardware, NetworkInterfaces)
{
    const fs::path root = tree("net");
    put(root / "lo/type", "772\n");
    put(root / "lo/ifindex", "1\n");
    put(root / "lo/address", "00:00:00:00:00:00\n");
    put(root / "wlan0/type", "1\n");
    put(root / "wlan0/ifindex", "3\n");
    put(root / "wlan0/address", "aa:bb:cc:dd:ee:ff\n");
    put(root / "eth0/type", "1\n");
    put(root / "eth0/ifindex", "2\n");
    put(root / "eth0/address", "00:11:22:33:44:55\n");
    put(root / "tun0/type", "65534\n");
    put(root / "tun0/ifindex", "4\n");
    put(root / "tun0/address", "\n");
    // Wi-Fi has link type 1 too; its wireless folders mark it.
    put(root / "wlp2s0/type", "1\n");
    put(root / "wlp2s0/ifindex", "5\n");
    put(root / "wlp2s0/address", "02:00:00:00:00:05\n");
    fs::create_directories(root / "wlp2s0/wireless");
    put(root / "wlx1/type", "1\n");
    put(root / "wlx1/ifindex", "6\n");
    put(root / "wlx1/address", "02:00:00:00:00:06\n");
    fs::create_directory_symlink(root / "wlp2s0/wireless", root / "wlx1/phy80211");
    const auto found = sys::networkInterfaces(root);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 4u);
    EXPECT_EQ((*found)[0].name, "eth0");
    EXPECT_EQ((*found)[0].address[5], 0x55);
    EXPECT_TRUE((*found)[0].ethernet);
    EXPECT_EQ((*found)[1].name, "wlan0");
    EXPECT_TRUE((*found)[1].ethernet);
    EXPECT_EQ((*found)[2].name, "wlp2s0");
    EXPECT_FALSE((*found)[2].ethernet);
    EXPECT_EQ((*found)[3].name, "wlx1");
    EXPECT_FALSE((*found)[3].ethernet);
    EXPECT_FALSE(sys::parseHardwareAddress("aa:bb:cc:dd:ee"));
    EXPECT_FALSE(sys::parseHardwareAddress("aa-bb-cc-dd-ee-ff"));
    EXPECT_FALSE(sys::parseHardwareAddress("zz:bb:cc:dd:ee:ff"));
}

TEST(SysinfoHardware, AFolderThatCannotBeListedIsNoList)
{
    const fs::path root = tree("unlistable");
    const fs::path notAFolder = root / "file";
    put(notAFolder, "x\n");
    EXPECT_FALSE(sys::networkInterfaces(notAFolder));
    EXPECT_FALSE(sys::displayAdapters(notAFolder));
    EXPECT_FALSE(sys::screens(notAFolder));
    // No folder at all: the kernel has no such devices.
    for (const fs::path& none : {root, root / "missing"}) {
        const auto interfaces = sys::networkInterfaces(none);
        const auto adapters = sys::displayAdapters(none);
        const auto screens = sys::screens(none);
        ASSERT_TRUE(interfaces && adapters && screens) << none;
        EXPECT_TRUE(interfaces->empty());
        EXPECT_TRUE(adapters->empty());
        EXPECT_TRUE(screens->empty());
    }
}

TEST(SysinfoHardware, AdaptersScreensAndIdentity)
{
    const fs::path pci = tree("pci");
    put(pci / "0000:00:02.0/class", "0x030000\n");
    put(pci / "0000:00:02.0/vendor", "0x8086\n");
    put(pci / "0000:00:02.0/device", "0x3e92\n");
    fs::create_directories(pci / "drivers/i915");
    fs::create_directory_symlink(pci / "drivers/i915", pci / "0000:00:02.0/driver");
    put(pci / "0000:01:00.0/class", "0x030200\n");
    put(pci / "0000:01:00.0/vendor", "0x10de\n");
    put(pci / "0000:01:00.0/device", "0x1b80\n");
    put(pci / "0000:00:1f.0/class", "0x060100\n");
    EXPECT_EQ(sys::displayAdapters(pci), (std::vector<std::string>{"i915 [8086:3e92]", "PCI display [10de:1b80]"}));

    const fs::path drm = tree("drm");
    put(drm / "card0-HDMI-A-1/status", "connected\n");
    put(drm / "card0-HDMI-A-1/modes", "1920x1080\n1280x720\n");
    put(drm / "card0-DP-1/status", "disconnected\n");
    put(drm / "card0-DP-1/modes", "");
    put(drm / "card0-eDP-1/status", "connected\n");
    put(drm / "card0-eDP-1/modes", "2560x1440i\n");
    const auto found = sys::screens(drm);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0].width, 1920);
    EXPECT_EQ((*found)[1].height, 1440);

    const fs::path id = tree("id") / "machine-id";
    put(id, "3d1219c7c4c5404aaa1f6d2a48adfda4\n");
    EXPECT_EQ(sys::machineId(id), "3d1219c7c4c5404aaa1f6d2a48adfda4");
    put(id, "not an id\n");
    EXPECT_FALSE(sys::machineId(id));
}

TEST(SysinfoHardware, Locale)
{
    EXPECT_EQ(sys::parseLocale("en_US.UTF-8")->region, "US");
    EXPECT_EQ(sys::parseLocale("de_AT@euro")->language, "de");
    EXPECT_EQ(sys::parseLocale("fr")->region, "");
    EXPECT_FALSE(sys::parseLocale("C.UTF-8"));
    EXPECT_FALSE(sys::parseLocale("POSIX"));
    EnvScope all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "ja_JP.UTF-8");
    {
        EnvScope languages("LANGUAGE", "pt_BR:en");
        EXPECT_EQ(sys::preferredLanguages(), (std::vector<std::string>{"pt-BR", "en"}));
    }
    EnvScope languages("LANGUAGE", nullptr);
    EXPECT_EQ(sys::preferredLanguages(), (std::vector<std::string>{"ja-JP"}));
}

TEST(Environment, Protocol)
{
    CEnvironment env;
    int error = -1, index = 5;
    env.GetEnvironment(&error, 8, &index, nullptr, nullptr);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(index, 0) << "a single value";
    int size = 0;
    env.GetEnvironment(&error, 8, &index, &size, nullptr);
    ASSERT_EQ(error, 0);
    const auto memory = sys::memory();
    ASSERT_TRUE(memory);
    EXPECT_EQ(size, static_cast<int>(std::to_string(memory->totalBytes).size()) + 1);
    char text[8];
    std::memset(text, 'z', sizeof text);
    size = 4;
    env.GetEnvironment(&error, 8, &index, &size, text);
    EXPECT_EQ(std::strlen(text), 3u) << "a short size cuts the text";
    size = 0;
    text[0] = 'q';
    env.GetEnvironment(&error, 8, &index, &size, text);
    EXPECT_EQ(text[0], 'q');

    index = 1;
    env.GetEnvironment(&error, 8, &index, &size, nullptr);
    EXPECT_EQ(error, kUlixBadIndex);
    env.GetEnvironment(&error, 12, &index, &size, nullptr);
    EXPECT_EQ(error, kUlixNoRecord);
    env.GetEnvironment(&error, 8, nullptr, &size, nullptr);
    EXPECT_EQ(error, kUlixNoValue);
    index = -1;
    env.GetEnvironment(&error, 8, &index, &size, nullptr);
    EXPECT_EQ(error, kUlixNoValue);

    index = 0;
    env.GetEnvironment(&error, 11, &index, &size, nullptr);
    EXPECT_EQ(error, kUlixNoArg375);
    env.GetEnvironment(&error, 11, &index, nullptr, nullptr);
    EXPECT_EQ(error, kUlixNoArg374);
    unsigned char random[32] = {};
    size = 32;
    env.GetEnvironment(&error, 11, &index, &size, random);
    EXPECT_EQ(error, 0);

    int last = -2;
    env.GetEnvironment(&error, 5, &last, nullptr, nullptr);
    EXPECT_EQ(error, 0);
    index = last + 1;
    env.GetEnvironment(&error, 5, &index, &size, nullptr);
    EXPECT_EQ(error, kUlixBadIndex);

    // One interface of a fixture tree: the size question, a size too small
    // for the address, then the address itself.
    const fs::path net = tree("protocol-net");
    put(net / "eth0/type", "1\n");
    put(net / "eth0/ifindex", "2\n");
    put(net / "eth0/address", "00:11:22:33:44:55\n");
    CEnvironment fixed({net, net / "none", net / "none"});
    last = -2;
    fixed.GetEnvironment(&error, 5, &last, nullptr, nullptr);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(last, 0);
    index = 0;
    size = 0;
    fixed.GetEnvironment(&error, 5, &index, &size, nullptr);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(size, 6);
    size = 5;
    unsigned char address[6] = {};
    fixed.GetEnvironment(&error, 5, &index, &size, address);
    EXPECT_EQ(error, kUlixOutOfRange);
    EXPECT_EQ(address[5], 0) << "a failed call writes nothing";
    size = 6;
    fixed.GetEnvironment(&error, 5, &index, &size, address);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(std::vector<unsigned char>(address, address + 6),
        (std::vector<unsigned char>{0x00, 0x11, 0x22, 0x33, 0x44, 0x55}));
    index = 1;
    fixed.GetEnvironment(&error, 5, &index, &size, nullptr);
    EXPECT_EQ(error, kUlixBadIndex);
}

TEST(Environment, ListsThatCannotBeReadFail)
{
    const fs::path notAFolder = tree("unlisted") / "file";
    put(notAFolder, "x\n");
    CEnvironment env({notAFolder, notAFolder, notAFolder});
    struct Case {
        int kind;
        bool withSize;
        int expected;
    };
    const Case cases[] = {{5, false, 323}, {5, true, 323}, {7, false, 323}, {7, true, 323}, {9, false, 323},
        {9, true, 324}};
    for (const Case& c : cases) {
        int error = -1, index = 0, size = 64;
        unsigned char out[64] = {};
        env.GetEnvironment(&error, c.kind, &index, c.withSize ? &size : nullptr, c.withSize ? out : nullptr);
        EXPECT_EQ(error, c.expected) << c.kind << (c.withSize ? " entry" : " count");
        EXPECT_EQ(index, 0) << c.kind;
    }

    // Folders that list nothing are empty lists.
    const fs::path empty = tree("unlisted-empty");
    CEnvironment none({empty, empty, empty});
    for (const int kind : {5, 7, 9}) {
        int error = -1, last = 0;
        none.GetEnvironment(&error, kind, &last, nullptr, nullptr);
        EXPECT_EQ(error, 0) << kind;
        EXPECT_EQ(last, -1) << kind;
    }
}

TEST(Environment, AddressOrder)
{
    // Named first, then at most five further Ethernet ones, then the rest.
    std::vector<sys::NetworkInterface> interfaces;
    auto add = [&](const char* name, bool ethernet) {
        sys::NetworkInterface i;
        i.name = name;
        i.ethernet = ethernet;
        i.address[5] = static_cast<std::uint8_t>(interfaces.size() + 1);
        interfaces.push_back(i);
    };
    add("eth0", true);   // 1
    add("ib0", false);   // 2
    add("en2", false);   // 3
    add("eth1", true);   // 4
    add("en0", true);    // 5
    add("eth2", true);   // 6
    add("eth3", true);   // 7
    add("eth4", true);   // 8
    add("eth5", true);   // 9
    add("eth6", true);   // 10
    std::vector<int> order;
    for (const auto& address : CEnvironment::OrderMacAddresses(interfaces))
        order.push_back(address[5]);
    EXPECT_EQ(order, (std::vector<int> {5, 3, 1, 4, 6, 7, 8, 2, 9, 10}));
}

TEST(Environment, LocaleKinds)
{
    CEnvironment env;
    EnvScope all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), languages("LANGUAGE", nullptr);
    EnvScope lang("LANG", "en_US.UTF-8");
    int error = -1, index = 0, size = 8;
    char text[8] = {};
    env.GetEnvironment(&error, 3, &index, &size, text);
    EXPECT_EQ(error, 0);
    EXPECT_STREQ(text, "US");
    env.GetEnvironment(&error, 4, &index, &size, text);
    EXPECT_STREQ(text, "en-US");
    EnvScope plain("LANG", "en");
    env.GetEnvironment(&error, 3, &index, &size, text);
    EXPECT_EQ(error, 323) << "a locale without a region";
}

using ulixtest::LibraryTest;

TEST_F(LibraryTest, MachineKeys)
{
    int error = -1, size = 0;
    ulix_GetPCInfo(&error, 1130, &size, nullptr);
    ASSERT_EQ(error, 0);
    ASSERT_EQ((size - 1) % 65, 0);
    std::vector<unsigned char> ids(static_cast<std::size_t>(size));
    ulix_GetPCInfo(&error, 1130, &size, ids.data());
    ASSERT_LE(ids[0], 3);
    EXPECT_EQ(size, ids[0] * 65 + 1);
    if (sys::machineId()) {
        EXPECT_EQ(ids[1], 1) << "the platform identifier comes first";
    }
    for (int i = 0; i < ids[0]; ++i)
        for (int c = 0; c < 64; ++c)
            EXPECT_TRUE(std::isxdigit(ids[1 + 65 * static_cast<std::size_t>(i) + 1 + static_cast<std::size_t>(c)]));

    ulix_GetPCInfo(&error, 1120, &size, nullptr);
    EXPECT_EQ(size, 33);
    ulix_GetPCInfo(&error, 1760, &size, nullptr);
    ASSERT_EQ(error, 0);
    std::vector<unsigned char> list(static_cast<std::size_t>(size));
    ulix_GetPCInfo(&error, 1760, &size, list.data());
    EXPECT_EQ(size, 1 + 6 * list[0]);

    ulix_GetPCInfo(&error, 1790, &size, nullptr);
    std::string memory(static_cast<std::size_t>(size), '\0');
    ulix_GetPCInfo(&error, 1790, &size, memory.data());
    EXPECT_EQ(memory.c_str(), std::to_string(sys::memory()->totalBytes));

    for (int key : {1780, 1800}) {
        ulix_GetPCInfo(&error, key, &size, nullptr);
        EXPECT_EQ(error, 0) << key;
        EXPECT_GE(size, 1);
    }
    unsigned char random[4096] = {};
    size = sizeof random;
    ulix_GetPCInfo(&error, 1810, &size, random);
    EXPECT_EQ(error, 0);
    EXPECT_NE(std::count(random, random + sizeof random, 0), 4096);
}

namespace {

// What one call of a key did with one allocation failing.
struct ArmedCall {
    bool failed = false;      // the armed allocation was reached
    bool threw = false;
    bool sameValue = false;   // the buffer holds what an ordinary call writes
    int error = 0;
    ulixtest::Failure failure;
};

// Runs the call in a child process: the machine information reads /sys with
// library iterators that end the process when they cannot allocate. None:
// the child ended so.
std::optional<ArmedCall> armedCall(int key, std::size_t nth, const std::vector<unsigned char>& whole)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 2);
        ArmedCall result;
        std::vector<unsigned char> out(whole.size());
        int size = 0;
        ulixtest::lastFailure();
        ulixtest::failAllocationNumber(nth);
        try {
            ulix_GetPCInfo(&result.error, key, &size, out.data());
        } catch (...) {
            result.threw = true;
        }
        result.failed = ulixtest::allowAllocations();
        result.sameValue = out == whole;
        result.failure = ulixtest::lastFailure();
        const bool sent = ::write(pipe[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipe[1]);
    ArmedCall result;
    const bool received = ::read(pipe[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}

} // namespace

// The server addresses are copied aside before they are cut to the caller's
// size: running out of memory there is the key's own failure, not an
// exception out of the library. (The request name, key 1310, is too short
// for its copy to allocate.)
TEST_F(LibraryTest, ServerAddressesOutOfMemoryGiveTheirStep)
{
    // Longer than a string holds without allocating; the library keeps the pointer.
    static const char address[] = "https://an.address.example/upload/path";
    int error = 0;
    for (int key : {1140, 1150}) {
        SCOPED_TRACE(key);
        ulix_SetPCInfo(&error, key, sizeof address, address);
        ASSERT_EQ(error, 0);
        std::vector<char> out(sizeof address);
        int size = int(sizeof address);
        bool threw = false;
        ulixtest::lastFailure();
        ulixtest::failAllocationsFrom(sizeof address);
        try {
            ulix_GetPCInfo(&error, key, &size, out.data());
        } catch (...) {
            threw = true;
        }
        ulixtest::allowAllocations();
        EXPECT_FALSE(threw);
        EXPECT_EQ(error, kUlixNoMemory);
        EXPECT_EQ(ulixtest::lastFailure(), (ulixtest::Failure{kFnGetPCInfo, 26, kUlixNoMemory}));
        ulix_SetPCInfo(&error, key, 0, address);
    }
}

TEST_F(LibraryTest, MachineKeysOutOfMemoryGiveTheirStep)
{
    int error = 0, size = 0;
    ulix_GetPCInfo(&error, 1760, &size, nullptr);
    if (size <= 1)
        GTEST_SKIP() << "no network hardware address here: the keys gather nothing";
    struct Case {
        int key, position;
    };
    for (const Case c : {Case{1120, 22}, Case{1130, 24}, Case{1760, 13}}) {
        ulix_GetPCInfo(&error, c.key, &size, nullptr);
        ASSERT_EQ(error, 0) << c.key;
        std::vector<unsigned char> whole(static_cast<std::size_t>(size));
        ulix_GetPCInfo(&error, c.key, &size, whole.data());
        int outOfMemory = 0;
        // Each allocation of the key fails in turn, until the key needs none of them.
        for (std::size_t nth = 1; nth < 100000; ++nth) {
            const auto result = armedCall(c.key, nth, whole);
            if (!result)
                continue;
            EXPECT_FALSE(result->threw) << c.key << " " << nth;
            if (!result->failed) {
                EXPECT_TRUE(result->sameValue) << c.key;
                EXPECT_EQ(result->error, 0) << c.key;
                break;
            }
            // The machine information reports its own failures (321).
            if (result->error == kUlixNoMemory) {
                ++outOfMemory;
                EXPECT_EQ(result->failure, (ulixtest::Failure{kFnGetPCInfo, c.position, kUlixNoMemory}))
                    << c.key << " " << nth;
            }
        }
        EXPECT_GT(outOfMemory, 0) << c.key << ": the key's own buffers were reached";
    }
}
