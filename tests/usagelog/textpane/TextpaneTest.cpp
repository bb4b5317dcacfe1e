#include "TextpaneDecisions.h"
#include "TextpaneWindow.h"

#include "../../platform/ui/QtTestApp.h"
#include "../../platform/ui/Screens.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;
extern char** environ;

namespace {

fs::path stagedResources()
{
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    return fs::path(stage ? stage : "") / "share" / "solvane" / "Textpane";
}

fs::path tempFolder(const std::string& name)
{
    const char* tmp = std::getenv("SOLVANE_TEST_TMP");
    fs::path f = fs::path(tmp ? tmp : "/tmp") / name;
    fs::create_directories(f);
    return f;
}

fs::path stagedProgram()
{
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    return fs::path(stage ? stage : "") / "libexec" / "solvane" / "Textpane";
}

// Starts the staged Textpane with `arguments` after its path and `stream`
// (its stdout or stderr) on a pipe whose read end is `pipeFds[0]`; its pid,
// or -1.
pid_t startTextpane(int stream, char** env, int pipeFds[2], std::vector<std::string> arguments = {})
{
    if (std::getenv("SOLVANE_STAGE_DIR") == nullptr || ::pipe(pipeFds) != 0)
        return -1;
    const std::string program = stagedProgram().string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], stream);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    return pid;
}

class TextpaneUi : public QtAppSuite {
protected:
};

} // namespace

TEST(TextpaneRules, LanguageFromTheFirstMatchingArgument)
{
    std::vector<std::string> logged;
    auto log = [&](const std::string& a) { logged.push_back(a); };
    const auto res = stagedResources();
    EXPECT_EQ(textpane::chooseLanguage({"/path/Textpane"}, res, log), "English");
    EXPECT_EQ(logged, std::vector<std::string>({"/path/Textpane"}));
    logged.clear();
    EXPECT_EQ(textpane::chooseLanguage({"/p", "DE", "EN"}, res, log), "German");
    EXPECT_EQ(logged, std::vector<std::string>({"/p", "DE"})); // the second key is not examined
    EXPECT_EQ(textpane::chooseLanguage({"/p", "de"}, res, nullptr), "English"); // case counts
    EXPECT_EQ(textpane::chooseLanguage({"/p", "DE"}, tempFolder("no-constants"), nullptr), "English");
}

TEST(TextpaneRules, StringsAndDocument)
{
    const auto res = stagedResources();
    const auto german = textpane::localizedStringsDictionary(res, "German");
    EXPECT_EQ(textpane::localizedString(german, "IDS_UI_BUTTON_NEXT"), "Weiter");
    EXPECT_EQ(textpane::localizedString(german, "IDS_NOT_THERE"), "IDS_NOT_THERE");
    EXPECT_EQ(textpane::localizedString(std::nullopt, "IDS_UI_BUTTON_PRINT"), "IDS_UI_BUTTON_PRINT");
    EXPECT_TRUE(textpane::usageInformationDocument(res, "English"));
    EXPECT_FALSE(textpane::usageInformationDocument(res, "Klingon"));
    EXPECT_FALSE(textpane::usageInformationDocument(res, ".."));
    // A language with strings but no document of its own.
    const auto partial = tempFolder("partial");
    fs::create_directories(partial / "French.lproj");
    fs::copy_file(res / "English.lproj" / "Localizable.strings", partial / "French.lproj" / "Localizable.strings",
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(textpane::localizedString(textpane::localizedStringsDictionary(partial, "French"), "IDS_UI_BUTTON_NEXT"),
              "Next");
    EXPECT_FALSE(textpane::usageInformationDocument(partial, "French"));
}

TEST(TextpaneRules, EveryLanguageHasEveryKey)
{
    const auto res = stagedResources();
    for (const char* language : {"English", "German"}) {
        const auto table = textpane::localizedStringsDictionary(res, language);
        ASSERT_TRUE(table) << language;
        for (const char* key : {"IDS_UI_OPERATIONINFO_TITLE", "IDS_UI_BUTTON_SEND", "IDS_UI_BUTTON_DO_NOT_SEND",
                                "IDS_UI_BUTTON_NEXT", "IDS_UI_BUTTON_PRINT"})
            EXPECT_TRUE(table->count(key)) << language << " " << key;
        EXPECT_TRUE(textpane::usageInformationDocument(res, language)) << language;
    }
}

TEST(TextpaneRules, WithoutItsResourcesFolderNothingIsReadFromTheWorkingFolder)
{
    // A working folder that looks like the resources: none of it is used.
    const auto here = tempFolder("working-folder");
    fs::create_directories(here / "English.lproj");
    fs::copy_file(stagedResources() / "Constants.plist", here / "Constants.plist", fs::copy_options::overwrite_existing);
    fs::copy_file(stagedResources() / "English.lproj" / "Localizable.strings", here / "Localizable.strings",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(stagedResources() / "English.lproj" / "Software_Usage_Information.html",
                  here / "English.lproj" / "Software_Usage_Information.html", fs::copy_options::overwrite_existing);
    const auto previous = fs::current_path();
    fs::current_path(here);
    for (const fs::path& resources : {fs::path(), fs::path(".")}) {
        EXPECT_EQ(textpane::chooseLanguage({"/p", "DE"}, resources, nullptr), "English") << resources;
        EXPECT_FALSE(textpane::localizedStringsDictionary(resources, "English")) << resources;
        EXPECT_FALSE(textpane::usageInformationDocument(resources, "English")) << resources;
    }
    fs::current_path(previous);
    EXPECT_EQ(textpane::chooseLanguage({"/p", "DE"}, here, nullptr), "German") << "the same files do serve when named";
}

TEST(TextpaneRules, AnswersAndNext)
{
    EXPECT_EQ(textpane::answer(true, false), "1");
    EXPECT_EQ(textpane::answer(false, true), "0");
    EXPECT_EQ(textpane::answer(false, false), "<!> no selected.");
    EXPECT_TRUE(textpane::nextEnabledAfterChoice(true, 0));
    EXPECT_TRUE(textpane::nextEnabledAfterChoice(false, 1));
    EXPECT_FALSE(textpane::nextEnabledAfterChoice(false, 0));
}

TEST_F(TextpaneUi, ClicksGiveTheAnswer)
{
    struct Case {
        bool clickSend;
        bool clickDoNotSend;
        const char* expected;
    };
    for (const auto& c : {Case {true, false, "1"}, Case {false, true, "0"}, Case {true, true, "0"}}) {
        std::string written;
        TextpaneWindow w({"/p"}, stagedResources(), [&](const std::string& a) { written += a; });
        EXPECT_FALSE(w.nextButton().isEnabled());
        if (c.clickSend)
            w.agreeRadioButton().click();
        if (c.clickDoNotSend)
            w.disAgreeRadioButton().click();
        EXPECT_TRUE(w.nextButton().isEnabled());
        w.nextButton().click();
        EXPECT_EQ(written, c.expected);
    }
    std::string written;
    TextpaneWindow none({"/p"}, stagedResources(), [&](const std::string& a) { written = a; });
    none.pushNext();
    EXPECT_EQ(written, "<!> no selected.");
}

TEST_F(TextpaneUi, TitlesComeFromTheChosenLanguageAndScreensAreWritten)
{
    TextpaneWindow w({"/p", "DE"}, stagedResources(), nullptr);
    EXPECT_EQ(w.langName(), "German");
    EXPECT_EQ(w.windowTitle().toStdString(), "Informationen zur Softwarenutzung");
    EXPECT_EQ(w.printButton().text().toStdString(), "Drucken...");
    EXPECT_FALSE(w.operationInfoLicenseTextView().toPlainText().isEmpty());
    TextpaneWindow en({"/p"}, stagedResources(), nullptr);
    en.agreeRadioButton().click();
    EXPECT_TRUE(screens::save(en, "textpane"));
    EXPECT_TRUE(screens::save(en, "textpane@150", 1.5));
}

// Asks a running Textpane to quit and waits for it; its wait status, or
// none when it had to be killed.
std::optional<int> quitTextpane(pid_t pid)
{
    ::kill(pid, SIGTERM);
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    pid_t done = 0;
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (done != 0)
        return status;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return std::nullopt;
}

TEST(TextpaneProgram, StartsOffscreenAndQuitsCleanly)
{
    int out[2] = {-1, -1};
    const pid_t pid = startTextpane(STDOUT_FILENO, environ, out);
    ASSERT_GT(pid, 0);
    // Give it time to load its resources and show its window, then quit it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    int running = 0;
    ASSERT_EQ(::waitpid(pid, &running, WNOHANG), 0) << "Textpane ended by itself";
    const auto quit = quitTextpane(pid);
    ASSERT_TRUE(quit) << "Textpane did not quit";
    const int status = *quit;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    char buffer[64];
    EXPECT_EQ(::read(out[0], buffer, sizeof buffer), 0); // nothing answered
    ::close(out[0]);
}

// Options the toolkit knows are arguments like any other: each is logged and
// may name the language, until the first that does.
TEST(TextpaneProgram, EveryArgumentIsLoggedAndExamined)
{
    const std::vector<std::string> arguments = {"-reverse", "-style", "Fusion", "DE", "EN"};
    // The toolkit writes its own complaints to the same stream, at any time
    // (the offscreen platform's, say, once the window is shown): marked, they
    // are told apart from the program's lines.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("QT_MESSAGE_PATTERN=", 0) != 0)
            environment.emplace_back(*e);
    environment.emplace_back("QT_MESSAGE_PATTERN=qt: %{message}");
    std::vector<char*> env;
    for (std::string& e : environment)
        env.push_back(e.data());
    env.push_back(nullptr);
    int err[2] = {-1, -1};
    const pid_t pid = startTextpane(STDERR_FILENO, env.data(), err, arguments);
    ASSERT_GT(pid, 0);
    // Read its log up to the line of the first key of the language table.
    std::vector<std::string> lines;
    std::string pending;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::find(lines.begin(), lines.end(), "DE") == lines.end() && std::chrono::steady_clock::now() < deadline) {
        pollfd ready {err[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = ::read(err[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        pending.append(buffer, std::size_t(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            if (pending.rfind("qt: ", 0) != 0)
                lines.push_back(pending.substr(0, end));
    }
    const auto quit = quitTextpane(pid);
    ::close(err[0]);
    ASSERT_TRUE(quit) << "Textpane did not quit";
    EXPECT_TRUE(WIFEXITED(*quit));
    const auto path = std::find(lines.begin(), lines.end(), stagedProgram().string());
    ASSERT_NE(path, lines.end());
    EXPECT_EQ(std::vector<std::string>(path, lines.end()),
              (std::vector<std::string> {stagedProgram().string(), "-reverse", "-style", "Fusion", "DE"}));
}

// Without a display Qt would abort; the program says so and fails instead.
TEST(TextpaneProgram, WithoutADisplaySaysSoAndFails)
{
    std::vector<std::string> kept;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            kept.push_back(entry);
    }
    std::vector<char*> env;
    for (std::string& entry : kept)
        env.push_back(entry.data());
    env.push_back(nullptr);
    int err[2] = {-1, -1};
    const pid_t pid = startTextpane(STDERR_FILENO, env.data(), err);
    ASSERT_GT(pid, 0);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, std::size_t(n));
    ::close(err[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
}
