// The settings-file commands without a camera module: Qt's own panels,
// filtered and starting in the remembered folder, yielding to the close
// request; refused files answered with their reason and nothing applied;
// saving under the corrected name, asking before a replacement.
#include "app/settingsfile/controller/SettingsFileController.h"
#include "app/model/DeviceDetails.h"

#include "app/shared/Constants.h"

#include "../../platform/ui/QtTestApp.h"
#include "../shared/CapturedLog.h"
#include "../shared/SettingsFileHostDouble.h"
#include "../../platform/ui/Screens.h"

#include <QApplication>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace solvane;
using namespace solvane::settingsfile;
namespace fs = std::filesystem;

namespace {

class SettingsFileControllerTest : public QtAppSuite {
protected:
    void SetUp() override
    {
        fs::create_directories(folder);
        restore.save_readHSFFolderPath = folder.string();
        camera->originalName = std::make_shared<std::string>("Y 20");
        host.camera = camera;
        host.record = &restore;
        SettingsFileContext c;
        c.documentsFolder = "/";
        c.console = &console;
        files = std::make_unique<SettingsFileController>(host, host, std::move(c));
    }
    void TearDown() override
    {
        files.reset();
        fs::remove_all(folder);
    }
    static QFileDialog* panel()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

    fs::path folder = fs::temp_directory_path() / ("hsf-controller-" + std::to_string(::getpid()));
    std::shared_ptr<bridge::DeviceDetails> camera = std::make_shared<bridge::DeviceDetails>();
    settings::RestoreModal restore;
    SettingsFileHostDouble host;
    std::vector<bool>& modal = host.modal;
    std::ostringstream console;
    std::vector<std::string>& warnings = host.warnings;
    std::vector<std::string>& asked = host.asked;
    std::vector<std::int32_t>& counted = host.counted;
    std::unique_ptr<SettingsFileController> files;
};

TEST_F(SettingsFileControllerTest, PanelsAreQtsOwnFilteredAndYieldToTheCloseRequest)
{
    files->readtheConfigurationFile();
    QFileDialog* open = panel();
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(open->windowTitle(), "Choose File");
    EXPECT_TRUE(open->nameFilters().join(" ").contains("*.hsf"));
    EXPECT_EQ(fs::path(open->directory().absolutePath().toStdString()), folder);
    EXPECT_EQ(modal, (std::vector<bool> {true}));
    open->resize(720, 420);
    screens::save(screens::grab(*open), "settingsfile_open_panel");
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::close_NSOpenSavePanel_DisplayNotif));
    EXPECT_FALSE(panel());
    EXPECT_EQ(modal, (std::vector<bool> {true, false}));

    restore.save_readHSFFolderPath = "/nonexistent/remembered";
    files->savetheConfigurationFile();
    QFileDialog* save = panel();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(save->directory().absolutePath().toStdString(), "/");
    // Any name is taken: the extension is put right after the panel.
    EXPECT_FALSE(save->nameFilters().join(" ").contains("hsf")) << save->nameFilters().join(" ").toStdString();
    save->resize(720, 420);
    screens::save(screens::grab(*save), "settingsfile_save_panel");
    save->reject();
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsFileControllerTest, RefusedFilesSayWhyAndApplyNothing)
{
    // A use of the open command is counted once the file's first 16 bytes
    // could be read, whatever they were. An empty file and text that is not
    // the signature are passed over without a warning (why: null). The
    // warning is the invalid-setting message alone, the reason is logged.
    const struct {
        const char* name;
        const char* why;
        bool counted;
    } rows[] = {
        {"truncated-0.hsf", nullptr, false},
        {"truncated-15.hsf", "too short", false},
        {"lower-case-signature.hsf", nullptr, true},
        {"name-negative-length.hsf", "length is negative", true},
        {"older-state-truncated.state", "older", true},
        {"missing.hsf", "cannot open", false},
    };
    for (const auto& [name, why, isCounted] : rows) {
        warnings.clear();
        counted.clear();
        CapturedLog log(applog::Level::warning);
        files->openChosen(std::string(SETTINGSFILE_FIXTURES) + "/" + name);
        ASSERT_EQ(warnings.size(), why ? 1u : 0u) << name;
        if (why) {
            EXPECT_EQ(warnings.front(), "") << name;
            EXPECT_NE(log.text().find(why), std::string::npos) << log.text();
        }
        EXPECT_EQ(counted, isCounted ? std::vector<std::int32_t> {12501} : std::vector<std::int32_t> {}) << name;
        EXPECT_FALSE(files->applying());
        EXPECT_EQ(restore.save_readHSFFolderPath, SETTINGSFILE_FIXTURES);
    }
    // Without a camera nothing is read, remembered or said.
    host.camera.reset();
    warnings.clear();
    restore.save_readHSFFolderPath.reset();
    files->openChosen(std::string(SETTINGSFILE_FIXTURES) + "/photo.hsf");
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(restore.save_readHSFFolderPath);
}

TEST_F(SettingsFileControllerTest, SavesUnderTheCorrectedNameAndAsksBeforeReplacing)
{
    const fs::path saved = folder / "Evening.hsf";
    // The typed extension, then the file's name, are printed.
    files->saveChosen((folder / "Evening.HSF").string(), true);
    EXPECT_EQ(console.str(), "HSF\n" + saved.string() + "\n");
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(fs::file_size(saved), 188u + 4u);
    EXPECT_TRUE(asked.empty());
    // The panel confirmed "Evening.HSF", not the corrected name: ask.
    files->saveChosen((folder / "Evening.HSF").string(), true);
    EXPECT_EQ(asked, (std::vector<std::string> {saved.string()}));
    // Confirmed by the panel for the very name: no question.
    files->saveChosen(saved.string(), true);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(host.notSaved.empty());

    // A file that cannot be written: the line the user reads on the
    // terminal, and an alert of its own, not the one of a file not loaded.
    console.str("");
    files->saveChosen((folder / "no such folder" / "x.hsf").string(), true);
    EXPECT_EQ(console.str(), "hsf\n" + (folder / "no such folder" / "x.hsf").string() + "\nCouldn't write file\n");
    EXPECT_EQ(host.notSaved.size(), 1u);
    EXPECT_TRUE(warnings.empty());

    host.camera.reset();
    files->saveChosen((folder / "none.hsf").string(), true);
    EXPECT_FALSE(fs::exists(folder / "none.hsf"));
    EXPECT_TRUE(warnings.empty());
}

} // namespace
