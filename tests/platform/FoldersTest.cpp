#include "platform/folders/Folders.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::envOr;
using test::ScopedEnv;
using test::testTmp;

mode_t modeOf(const fs::path& p)
{
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

TEST(Folders, BaseFoldersFollowTheXdgVariablesOrTheirDefaults)
{
    const fs::path home = envOr("HOME");
    ASSERT_FALSE(home.empty());
    struct Case {
        const char* variable;
        std::function<fs::path()> get;
        const char* fallback;
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME", folders::configHome, ".config"},
        {"XDG_DATA_HOME", folders::dataHome, ".local/share"},
        {"XDG_STATE_HOME", folders::stateHome, ".local/state"},
        {"XDG_CACHE_HOME", folders::cacheHome, ".cache"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.get(), fs::path(envOr(c.variable))) << c.variable;
        {
            ScopedEnv unset(c.variable, std::nullopt);
            EXPECT_EQ(c.get(), home / c.fallback) << c.variable;
        }
        {
            ScopedEnv relative(c.variable, "relative/folder");
            EXPECT_EQ(c.get(), home / c.fallback) << c.variable << " relative is ignored";
        }
    }
}

TEST(Folders, HomeComesFromThePasswordDatabaseWithoutHome)
{
    ScopedEnv unset("HOME", std::nullopt);
    const fs::path home = folders::homeFolder();
    EXPECT_TRUE(home.is_absolute()) << home;
}

TEST(Folders, PreferenceFoldersOfTheProductAndTheSystem)
{
    EXPECT_EQ(folders::productPreferencesFolder(), fs::path(envOr("XDG_CONFIG_HOME")) / "Halvo" / "Solvane");
    EXPECT_EQ(folders::productPreferencesFolder("Ulgls"), fs::path(envOr("XDG_CONFIG_HOME")) / "Halvo" / "Ulgls");
    {
        ScopedEnv dirs("XDG_CONFIG_DIRS", "relative:/opt/xdg:/etc/xdg");
        EXPECT_EQ(folders::systemPreferencesFolder(), fs::path("/opt/xdg/Halvo"));
    }
    {
        ScopedEnv dirs("XDG_CONFIG_DIRS", std::nullopt);
        EXPECT_EQ(folders::systemPreferencesFolder(), fs::path("/etc/xdg/Halvo"));
    }
}

TEST(Folders, PicturesAndDocumentsComeFromUserDirsWithHomeFallbacks)
{
    const fs::path home = envOr("HOME");
    const fs::path file = folders::configHome() / "user-dirs.dirs";
    fs::remove(file);
    EXPECT_EQ(folders::picturesFolder(), home / "Pictures");
    EXPECT_EQ(folders::documentsFolder(), home / "Documents");

    {
        std::ofstream out(file);
        out << "# written by a desktop\n"
               "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
               "  XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"\n"
               "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
    }
    EXPECT_EQ(folders::picturesFolder(), home / "My \"Shots\"");
    EXPECT_EQ(folders::documentsFolder(), fs::path("/srv/docs"));

    // Values that are neither $HOME-relative nor absolute, or unterminated, are ignored.
    for (const char* bad : {"\"Pictures\"", "\"$HOMEPictures\"", "\"$HOME/open", "$HOME/unquoted", ""}) {
        {
            std::ofstream out(file);
            out << "XDG_PICTURES_DIR=" << bad << "\n";
        }
        EXPECT_EQ(folders::picturesFolder(), home / "Pictures") << bad;
    }
    fs::remove(file);
}

TEST(Folders, RuntimeFolderIsTheXdgOneOrOurPrivateTmpFolder)
{
    EXPECT_EQ(folders::runtimeFolder(), fs::path(envOr("XDG_RUNTIME_DIR")));

    ScopedEnv unset("XDG_RUNTIME_DIR", std::nullopt);
    const auto fallback = folders::runtimeFolder();
    ASSERT_TRUE(fallback.has_value());
    EXPECT_EQ(*fallback, fs::path("/tmp/solvane-" + std::to_string(::getuid())));
    EXPECT_EQ(modeOf(*fallback), 0700u);
}

TEST(Folders, PrivateFolderIsMadeOrAcceptedOnlyWhenItIsOurs)
{
    const fs::path base = testTmp() / "private";
    std::error_code error;
    ASSERT_TRUE(fs::create_directory(base));

    const fs::path fresh = base / "fresh";
    EXPECT_TRUE(folders::makePrivateFolder(fresh, error)) << error.message();
    EXPECT_EQ(modeOf(fresh), 0700u);
    EXPECT_TRUE(folders::makePrivateFolder(fresh, error)) << "an existing private folder is accepted";

    const fs::path open = base / "open";
    fs::create_directory(open);
    ::chmod(open.c_str(), 0755);
    EXPECT_FALSE(folders::makePrivateFolder(open, error));
    EXPECT_EQ(error, std::errc::permission_denied);

    const fs::path link = base / "link";
    fs::create_directory_symlink(fresh, link);
    EXPECT_FALSE(folders::makePrivateFolder(link, error));
    EXPECT_EQ(error, std::errc::not_a_directory);

    const fs::path file = base / "file";
    std::ofstream(file) << "x";
    EXPECT_FALSE(folders::makePrivateFolder(file, error));

    EXPECT_FALSE(folders::makePrivateFolder("relative", error));
    EXPECT_EQ(error, std::errc::invalid_argument);
}

TEST(Folders, CreateFoldersMakesMissingParentsWithTheMode)
{
    const fs::path base = testTmp() / "create";
    const fs::path deep = base / "a" / "b" / "c";
    std::error_code error;
    EXPECT_TRUE(folders::createFolders(deep, 0700, error)) << error.message();
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(modeOf(base / "a") & 0077, 0u);
    EXPECT_TRUE(folders::createFolders(deep, 0700, error)) << "existing folders are fine";

    std::ofstream(base / "plain") << "x";
    EXPECT_FALSE(folders::createFolders(base / "plain", 0700, error));
    EXPECT_EQ(error, std::errc::not_a_directory);
    EXPECT_FALSE(folders::createFolders(base / "plain" / "below", 0700, error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(folders::createFolders("relative/path", 0700, error));
}

} // namespace
} // namespace platform
