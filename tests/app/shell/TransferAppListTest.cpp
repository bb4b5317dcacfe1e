#include "app/shell/TransferAppList.h"

#include "app/settings/SettingsTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace solvane;
using namespace solvane::shell;

namespace {

const std::string kNothing = settings::localizedText(settings::kTransferDoNothingKey);
const std::string kSelect = settings::localizedText(settings::kTransferSelectAppKey);
const std::string kBrowser = settings::localizedText(kTransferPrismetKey);

InstalledPrograms installed(bool browser, std::vector<std::string> programs = {})
{
    return {browser, [programs](const std::string& e) { return std::find(programs.begin(), programs.end(), e) != programs.end(); }};
}

TEST(TransferAppList, BrowserTakesPositionOne)
{
    std::optional<settings::OptionsModal> o = settings::OptionsModal::defaults();
    // An installed browser is named on the console by its identifier.
    testing::internal::CaptureStdout();
    auto list = getInstalledApplicationInPC(o, installed(true));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "com.halvo.prismet\n");
    EXPECT_EQ(list, (std::vector<std::string>{kNothing, kBrowser, kSelect}));
    EXPECT_EQ(o->Transfer.image_TransferApp_Array, list);

    // A program at position 1 gives its place to the browser, which is then
    // found there and not inserted again.
    o->Transfer.image_TransferApp_Array = {kNothing, "/usr/bin/viewer", kSelect};
    list = getInstalledApplicationInPC(o, installed(true, {"/usr/bin/viewer"}));
    EXPECT_EQ(list, (std::vector<std::string>{kNothing, kBrowser, kSelect}));
    EXPECT_EQ(getInstalledApplicationInPC(o, installed(true, {"/usr/bin/viewer"})), list); // stable
    // With the browser chosen, the choice names it.
    o->Transfer.prismet_Slected = true;
    o->Transfer.image_transfer = kNothing;
    getInstalledApplicationInPC(o, installed(true));
    EXPECT_EQ(o->Transfer.image_transfer, kBrowser);
}

TEST(TransferAppList, MissingProgramsAndBrowserFallBackToDoingNothing)
{
    std::optional<settings::OptionsModal> o = settings::OptionsModal::defaults();
    testing::internal::CaptureStdout();
    getInstalledApplicationInPC(o, installed(false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // no browser, no line
    o->Transfer.image_TransferApp_Array = {kNothing, kBrowser, kSelect};
    o->Transfer.image_transfer = kBrowser;
    o->Transfer.prismet_Slected = true;
    EXPECT_EQ(getInstalledApplicationInPC(o, installed(false)), (std::vector<std::string>{kNothing, kSelect}));
    EXPECT_EQ(o->Transfer.image_transfer, kNothing);
    EXPECT_FALSE(o->Transfer.prismet_Slected);

    o->Transfer.image_TransferApp_Array = {kNothing, "/opt/gone", kSelect};
    o->Transfer.image_transfer = "/opt/gone";
    EXPECT_EQ(getInstalledApplicationInPC(o, installed(false)), (std::vector<std::string>{kNothing, kSelect}));
    EXPECT_EQ(o->Transfer.image_transfer, kNothing);

    std::optional<settings::OptionsModal> none;
    EXPECT_EQ(getInstalledApplicationInPC(none, installed(true)), (std::vector<std::string>{kNothing, kSelect}));
    EXPECT_EQ(findElement("x", {"a", "x", "x"}), 1u);
    EXPECT_EQ(findElement("a", {"a"}), 0u);
    EXPECT_EQ(findElement("z", {"a"}), 0u);
}

} // namespace

namespace {

class KnownApps final : public solvane::options::DesktopApps {
public:
    std::vector<solvane::options::InstalledApp> installed() const override { return {{"org.example.Viewer.desktop", "Viewer"}}; }
    std::optional<std::string> displayName(const std::string& e) const override
    {
        return e == "org.example.Viewer.desktop" ? std::optional<std::string>("Viewer") : std::nullopt;
    }
    bool launch(const std::string&, const std::string&) const override { return false; }
};

} // namespace

// An older file's application by its shown name becomes its desktop id and
// stays chosen; one that matches nothing installed is dropped.
TEST(TransferAppList, OlderNamesBecomeDesktopIds)
{
    const KnownApps apps;
    std::optional<settings::OptionsModal> o = settings::OptionsModal::defaults();
    o->Transfer.image_TransferApp_Array = {kNothing, "Viewer", "Gone", kSelect};
    o->Transfer.image_transfer = "Viewer";
    InstalledPrograms programs = installed(false);
    programs.desktop = &apps;
    const auto list = getInstalledApplicationInPC(o, programs);
    EXPECT_EQ(list, (std::vector<std::string> {kNothing, "org.example.Viewer.desktop", kSelect}));
    EXPECT_EQ(o->Transfer.image_transfer, "org.example.Viewer.desktop");

    o->Transfer.image_transfer = "Gone";
    getInstalledApplicationInPC(o, programs);
    EXPECT_EQ(o->Transfer.image_transfer, kNothing);
}
