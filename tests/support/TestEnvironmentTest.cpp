// The CTest wrapper's contract: every test runs with folders of its own.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

TEST(TestEnvironment, FoldersArePrivateAndExist)
{
    std::set<std::string> seen;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                             "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const std::string dir = env(name);
        ASSERT_FALSE(dir.empty()) << name;
        struct stat st {};
        ASSERT_EQ(::stat(dir.c_str(), &st), 0) << name << "=" << dir;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << name;
        EXPECT_TRUE(seen.insert(dir).second) << name << " shares a folder";
    }
    struct stat rt {};
    ASSERT_EQ(::stat(env("XDG_RUNTIME_DIR").c_str(), &rt), 0);
    EXPECT_EQ(rt.st_mode & 0777, 0700u);
    EXPECT_EQ(env("QT_QPA_PLATFORM"), "offscreen");
}

#ifdef EXPECT_OWN_NETNS
// Inside its own namespace a test may take the camera's fixed port.
TEST(TestEnvironment, OwnNetworkNamespaceHasLoopbackAndFreePort)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(15740);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(::listen(fd, 1), 0);
    ::close(fd);
}
#endif

#ifdef EXPECT_OWN_IPCNS
// The module's camera and client lists sit on fixed System V keys; in its own
// namespace a test starts with none of another process's segments.
TEST(TestEnvironment, OwnIpcNamespaceStartsWithoutSharedMemory)
{
    shm_info info{};
    ASSERT_GE(::shmctl(0, SHM_INFO, reinterpret_cast<shmid_ds*>(&info)), 0);
    EXPECT_EQ(info.used_ids, 0);
}
#endif

} // namespace
