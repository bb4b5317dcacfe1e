#include "app/options/TransferEntries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace solvane::options;
namespace fs = std::filesystem;

TEST(TransferEntries, KindsOfStoredEntries)
{
    const struct {
        const char* entry;
        EntryKind kind;
    } cases[] = {
        {"org.example.Viewer.desktop", EntryKind::desktopId},
        {"viewer.desktop", EntryKind::desktopId},
        {"/usr/bin/viewer", EntryKind::executable},
        {"Image Viewer", EntryKind::none},
        {"../x.desktop", EntryKind::none},
        {"a/b.desktop", EntryKind::none},
        {"/usr/../bin/sh", EntryKind::none},
        {".desktop", EntryKind::none},
        {"", EntryKind::none},
        {"viewer.desktop; rm -rf", EntryKind::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entryKind(c.entry), c.kind) << c.entry;
}

// Names of an older file become ids once, or go (and are logged); fixed
// titles and entries by id or path stay.
TEST(TransferEntries, OlderNamesAreMatchedOnceOrDropped)
{
    const std::vector<InstalledApp> installed {
        {"org.example.Viewer.desktop", "Viewer"}, {"a.desktop", "Twin"}, {"b.desktop", "Twin"}};
    std::vector<std::string> logged;
    const auto out = migrateEntries({"Do nothing", "Viewer", "Gone", "Twin", "/opt/x/bin/x", "Viewer", "Choose..."},
        {"Do nothing", "Choose..."}, installed, [&](const std::string& l) { logged.push_back(l); });
    EXPECT_EQ(out, (std::vector<std::string> {"Do nothing", "org.example.Viewer.desktop", "/opt/x/bin/x", "Choose..."}));
    EXPECT_EQ(logged.size(), 2u);
    EXPECT_EQ(migrateEntry("Gone", {}, installed, "Do nothing", {}), "Do nothing");
    EXPECT_EQ(migrateEntry("Viewer", {}, installed, "Do nothing", {}), "org.example.Viewer.desktop");
}

namespace {

class RecordingApps final : public DesktopApps {
public:
    std::vector<InstalledApp> installed() const override { return {}; }
    std::optional<std::string> displayName(const std::string& entry) const override
    {
        if (browserInstalled && entry == kImageBrowserDesktopId)
            return "Browser";
        return std::nullopt;
    }
    bool launch(const std::string& entry, const std::string& file) const override
    {
        launched.push_back(entry + " " + file);
        return true;
    }
    mutable std::vector<std::string> launched;
    bool browserInstalled = false;
};

void waitFor(const fs::path& p)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(p) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

fs::path dataHome()
{
    const char* d = std::getenv("XDG_DATA_HOME");
    return d ? fs::path(d) : fs::temp_directory_path() / "data";
}

} // namespace

// An entry by id or path receives the picture, and so does the image
// browser chosen by its title where it is installed; other titles do nothing.
TEST(TransferEntries, HandOffGoesOnlyToAnEntryOrTheInstalledBrowser)
{
    RecordingApps apps;
    EXPECT_FALSE(handOffSavedFile(std::nullopt, "/p/a.jpg", apps, "Prismet"));
    EXPECT_FALSE(handOffSavedFile(std::string("Do nothing"), "/p/a.jpg", apps, "Prismet"));
    EXPECT_FALSE(handOffSavedFile(std::string("Prismet"), "/p/a.jpg", apps, "Prismet"));
    EXPECT_TRUE(handOffSavedFile(std::string("v.desktop"), "/p/a.jpg", apps, "Prismet"));
    EXPECT_EQ(apps.launched, std::vector<std::string> {"v.desktop /p/a.jpg"});
    EXPECT_FALSE(imageBrowserInstalled(apps));

    apps.browserInstalled = true;
    apps.launched.clear();
    EXPECT_TRUE(imageBrowserInstalled(apps));
    EXPECT_TRUE(handOffSavedFile(std::string("Prismet"), "/p/b.jpg", apps, "Prismet"));
    EXPECT_FALSE(handOffSavedFile(std::string("Prismet"), "relative.jpg", apps, "Prismet"));
    EXPECT_FALSE(handOffSavedFile(std::string("Prismet"), "", apps, "Prismet"));
    // Another title is still nobody's, also with the browser there.
    EXPECT_FALSE(handOffSavedFile(std::string("Browser"), "/p/c.jpg", apps, "Prismet"));
    EXPECT_EQ(apps.launched, (std::vector<std::string> {std::string(kImageBrowserDesktopId) + " /p/b.jpg"}));
}

// The chooser leaves out what the list holds already and the image browser,
// which has its own entry; an application listed by path is still offered.
TEST(TransferEntries, ChooserOffersOnlyWhatIsNotListed)
{
    const std::vector<InstalledApp> installed {{"a.desktop", "A"}, {"b.desktop", "B"},
        {kImageBrowserDesktopId, "Browser"}, {"c.desktop", "C"}};
    const auto offered = offeredApplications(installed, {"", "b.desktop", "/usr/bin/c", "choose"});
    std::vector<std::string> ids;
    for (const auto& a : offered)
        ids.push_back(a.id);
    EXPECT_EQ(ids, (std::vector<std::string> {"a.desktop", "c.desktop"}));
}

// Through the desktop: an entry in the user's applications folder receives
// the file by its field code; an executable by path gets it as argument.
TEST(TransferEntries, TheDesktopLaunchesTheChosenApplication)
{
    const fs::path apps = dataHome() / "applications";
    fs::create_directories(apps);
    const fs::path work = fs::temp_directory_path() / ("handoff-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const fs::path picture = work / "IMG 0001.jpg";
    std::ofstream(picture) << "jpeg";
    std::ofstream(apps / "solvane-test-viewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test Viewer\nExec=/bin/cp %f " << (work / "by-entry.jpg").string()
        << "\n";
    const fs::path script = work / "viewer";
    std::ofstream(script) << "#!/bin/sh\nexec /bin/cp \"$1\" " << (work / "by-path.jpg").string() << "\n";
    fs::permissions(script, fs::perms::owner_all);

    const DesktopApps& desktop = desktopApps();
    EXPECT_EQ(desktop.displayName("solvane-test-viewer.desktop"), "Test Viewer");
    EXPECT_EQ(desktop.displayName("solvane-missing.desktop"), std::nullopt);
    EXPECT_FALSE(imageBrowserInstalled(desktop));

    EXPECT_TRUE(handOffSavedFile(std::string("solvane-test-viewer.desktop"), picture.string(), desktop, std::string()));
    EXPECT_TRUE(handOffSavedFile(script.string(), picture.string(), desktop, std::string()));
    waitFor(work / "by-entry.jpg");
    waitFor(work / "by-path.jpg");
    EXPECT_TRUE(fs::exists(work / "by-entry.jpg"));
    EXPECT_TRUE(fs::exists(work / "by-path.jpg"));
    fs::remove_all(work);
    fs::remove(apps / "solvane-test-viewer.desktop");
}

// Where the image browser's entry is installed, each saved picture reaches
// it through that entry, as its argument; without the entry nothing starts.
TEST(TransferEntries, TheInstalledImageBrowserReceivesEachPicture)
{
    const fs::path apps = dataHome() / "applications";
    fs::create_directories(apps);
    const fs::path work = fs::temp_directory_path() / ("browser-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const fs::path picture = work / "DSC 0002; x.jpg";
    std::ofstream(picture) << "jpeg";
    const DesktopApps& desktop = desktopApps();
    EXPECT_FALSE(sendItemToImageBrowser(picture.string(), desktop));

    std::ofstream(apps / kImageBrowserDesktopId)
        << "[Desktop Entry]\nType=Application\nName=Test Browser\nExec=/bin/cp %f " << (work / "browsed.jpg").string()
        << "\n";
    // The desktop's index learns of the new entry through its folder monitor.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!imageBrowserInstalled(desktop) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(imageBrowserInstalled(desktop));
    EXPECT_TRUE(handOffSavedFile(std::string("Prismet"), picture.string(), desktop, "Prismet"));
    waitFor(work / "browsed.jpg");
    EXPECT_TRUE(fs::exists(work / "browsed.jpg"));
    fs::remove_all(work);
    fs::remove(apps / kImageBrowserDesktopId);
}
