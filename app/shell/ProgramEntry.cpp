/*
 * Prepares the language, tool-tip size, log routing and colours of a Qt program around its start.
 * Before the interface exists, the installation's plist yields a language code, which a table
 * turns into an identifier that goes to the front of the stored language list. The later interface
 * step reads that same preferences object to pick the locale, the toolkit's translation and the
 * tool-tip font, so it has to run after the first. The rest stands apart from that path: a message
 * handler for Qt's own output, a palette, and a process exit that skips normal teardown.
 */
#include "app/shell/ProgramEntry.h"

#include "app/shared/AppLog.h"
#include "app/shared/Palette.h"
#include "app/shared/lang/QM5String.h"

#include "platform/defaults/Defaults.h"
#include "platform/folders/Folders.h"
#include "platform/plist/PlistFile.h"
#include "platform/sysinfo/Hardware.h"
#include "platform/ui/ColorQt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QToolTip>
#include <QTranslator>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <utility>

#ifndef SOLVANE_BUNDLE_IDENTIFIER
#error "SOLVANE_BUNDLE_IDENTIFIER names the application's preferences file; the build sets it"
#endif

namespace solvane::shell {
namespace fs = std::filesystem;

namespace {

// Installation language code → interface-language identifier.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kLanguageCodes {{
    {"JP", "ja"},
    {"EN", "en"},
    {"ES", "es"},
    {"FR", "fr"},
    {"DE", "de"},
    {"IT", "it"},
    {"NL", "nl"},
    {"SE", "sv"},
    {"TR", "tr"},
    {"CN", "zh-Hans"},
    {"TW", "zh-Hant"},
    {"KR", "ko"},
}};

// This is a key of the language file, in the upper-case form of the installation codes, and not an
// interface identifier such as "en".
constexpr std::string_view kDefaultLanguageKey = "EN";

std::optional<std::string> installationLanguageCode(const fs::path& plist)
{
    // An unreadable file, a root that is not a dictionary, and an absent or non-text "Language"
    // entry all give the same empty answer, so the caller can't tell them apart.
    const auto read = platform::plist::readFile(plist.string());
    if (read.status != platform::plist::ReadResult::Status::Ok || !read.value.isDictionary())
        return std::nullopt;
    const auto* entry = read.value.dictionary().find("Language");
    if (!entry || !entry->isString())
        return std::nullopt;
    return entry->string();
}

// The program's own list, or, before it has one, the user's preferred
// languages (what every program starts from). None when the stored value is
// not a list of texts.
std::optional<std::vector<std::string>> appleLanguages(const platform::Defaults& defaults)
{
    // The presence of the key decides, not its content: a stored value of the wrong kind makes the
    // set-up fail and does not fall back to the user's languages.
    if (defaults.contains(kAppleLanguagesKey))
        return defaults.stringArrayValue(kAppleLanguagesKey);
    return platform::sysinfo::preferredLanguages();
}

} // namespace

std::string_view bundleIdentifier() { return SOLVANE_BUNDLE_IDENTIFIER; }

std::optional<fs::path> localDomainPlistPath()
{
    const fs::path folder = platform::folders::systemPreferencesFolder();
    // Without this check an unknown folder would give a bare relative file name, looked up in the
    // current directory.
    if (folder.empty())
        return std::nullopt;
    return folder / (std::string(bundleIdentifier()) + ".plist");
}

std::optional<std::string_view> appleLanguageForCode(std::string_view code)
{
    // The returned view points into the constant table, so it stays valid for the whole run.
    for (const auto& [c, identifier] : kLanguageCodes)
        if (c == code)
            return identifier;
    return std::nullopt;
}

bool SetupUserDomainAppleLanguagesFromLocalDomainLanguage(platform::Defaults& defaults,
    const std::optional<fs::path>& plist)
{
    if (!plist)
        return false;
    const auto code = installationLanguageCode(*plist);
    if (!code)
        return false;
    const auto identifier = appleLanguageForCode(*code);
    if (!identifier)
        return false;
    const auto languages = appleLanguages(defaults);
    if (!languages)
        return false;
    // With the code "SE" the identifier is "sv": a list of "sv", "en" is left as it is, while
    // "en", "sv" is replaced by "sv" alone, so the other languages are dropped. A match found in
    // the user's preferred languages writes nothing either.
    if (!languages->empty() && languages->front() == *identifier)
        return true;
    const std::array<std::string, 1> only {std::string(*identifier)};
    return defaults.setStringArray(kAppleLanguagesKey, only);
}

bool SetupUserDomainAppleLanguagesFromLocalDomainLanguage()
{
    return SetupUserDomainAppleLanguagesFromLocalDomainLanguage(platform::Defaults::standard(), localDomainPlistPath());
}

void endWhileTheModuleRuns(int code)
{
    // _Exit runs no static destructors or exit handlers and need not flush buffers, so this is the
    // last chance for pending output. The C++ streams go first because they may hand their text to
    // the C streams, which fflush(nullptr) then empties together.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

std::string prepareProgramEntry(platform::Defaults& defaults, const fs::path& optionsFile)
{
    // A failed language set-up is only logged; the start goes on with the list as it was.
    if (!SetupUserDomainAppleLanguagesFromLocalDomainLanguage(defaults, localDomainPlistPath()))
        solvane::applog::toSystemLog("fail to Setup AppleLanguages.");
    // The overload with an error code doesn't throw. A check that fails answers false, so it
    // counts as an absent file and the default size is written.
    std::error_code error;
    if (!fs::exists(optionsFile, error))
        defaults.setDouble(kToolTipsFontSizeKey, 13.0);
    // The language key sits in the same preferences file, whose name starts
    // with the maker's part of the bundle identifier.
    const std::string_view identifier = bundleIdentifier();
    // Cuts at the last dot: "org.sample.Viewer" would give "org.sample". An identifier without a
    // dot is kept whole, since substr takes npos as "to the end". The prefix is set before the key
    // is asked for, because it decides which preferences file is meant.
    SetQM5PreferencesPrefix(std::string(identifier.substr(0, identifier.rfind('.'))));
    const char* key = GetQM5LanguageKey();
    // A null and an empty key are treated alike and both give the default.
    return key && *key ? std::string(key) : std::string(kDefaultLanguageKey);
}

std::unique_ptr<QTranslator> applyInterfacePreferences(const platform::Defaults& defaults)
{
    // The fallback 0 stands for "not set", so an absent, zero or negative size leaves Qt's own
    // tool-tip font alone. This comes before the language part, whose early returns would
    // otherwise skip it.
    if (const double size = defaults.doubleValue(kToolTipsFontSizeKey, 0); size > 0) {
        QFont font = QToolTip::font();
        font.setPointSizeF(size);
        QToolTip::setFont(font);
    }
    const auto languages = defaults.stringArrayValue(kAppleLanguagesKey);
    if (!languages || languages->empty() || languages->front().empty())
        return nullptr;
    // QLocale is given the underscore form: "zh-Hans" becomes "zh_Hans", and "sv" stays as it is.
    const QLocale locale(QString::fromStdString(languages->front()).replace(u'-', u'_'));
    // The default locale stays set even when no translation is found below, so number and date
    // formats follow the language while the toolkit's texts stay untranslated.
    QLocale::setDefault(locale);
    auto translator = std::make_unique<QTranslator>();
    // Installing does not pass ownership to the application. The caller holds the translator, and
    // destroying it removes its texts from the interface; on failure it is freed here.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

namespace {

applog::Level levelOfToolkitLine(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return applog::Level::debug;
    case QtInfoMsg:
        return applog::Level::info;
    case QtWarningMsg:
        return applog::Level::warning;
    // Critical and fatal lines both end up here as errors, as would a message type added to Qt
    // later.
    default:
        return applog::Level::error;
    }
}

// Qt may call this from whichever thread logs a message. A fatal line is written before the
// process aborts, so the log keeps its cause.
void toolkitLineToLog(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    applog::write(levelOfToolkitLine(type), text.toStdString());
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

QtMessageHandler routeToolkitLinesToTheLog()
{
    return qInstallMessageHandler(toolkitLineToLog);
}

// Setting a colour without naming a group sets it for the active, inactive and disabled groups at
// once. The first block therefore fills the whole palette, and only the differences for disabled
// widgets are added at the end.
QPalette applicationPalette()
{
    const auto q = [](const platform::ui::Color& c) { return platform::ui::toQColor(c); };
    const QColor text = q(Palette::colorD8()), dimmed = q(Palette::buttondisabledColor());
    QPalette p;
    p.setColor(QPalette::Window, q(Palette::Colorsblack_33()));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, q(Palette::buttondisabledBGColor()));
    p.setColor(QPalette::AlternateBase, q(Palette::buttonPressedColor()));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, dimmed);
    p.setColor(QPalette::Button, q(Palette::dropDownButtonBackgroundNormalColor()));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, q(Palette::Primary_100()));
    p.setColor(QPalette::Highlight, q(Palette::buttonNormalColor()));
    p.setColor(QPalette::HighlightedText, QColor(0xF5, 0xF5, 0xF5));
    p.setColor(QPalette::ToolTipBase, q(Palette::mainBottomViewColor()));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Link, q(Palette::Primary_100()));
    // The bevels of buttons, frames and menus, dark to light.
    p.setColor(QPalette::Light, q(Palette::buttonNormalColor()));
    p.setColor(QPalette::Midlight, q(Palette::mainBottomViewColor()));
    p.setColor(QPalette::Mid, q(Palette::buttonPressedColor()));
    p.setColor(QPalette::Dark, QColor(0x24, 0x24, 0x24));
    p.setColor(QPalette::Shadow, QColor(0x11, 0x11, 0x11));
    // These must come after the general colours, which would otherwise overwrite the dimmed text
    // in the disabled group.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dimmed);
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, dimmed);
    return p;
}

} // namespace solvane::shell
