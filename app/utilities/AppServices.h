#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the application's state asks of the program around it. The program's
// delegate implements every call and a test a double, so a service the
// program forgets does not compile. Called on the main thread.
namespace solvane::utilities {

// What the application says to the user: texts, sounds and warnings.
class UserNotices {
public:
    // The language file's text for a key (the key itself when it has none).
    virtual std::string localizedString(std::string_view key) = 0;
    // Plays a sound resource by name.
    virtual void playSound(const std::string& file) = 0;
    // A critical "Warning" alert with an "OK" button on the main window,
    // showing the text of a message key; returns at once.
    virtual void showWarning(const std::string& messageKey) = 0;

protected:
    ~UserNotices() = default;
};

class AppServices : public UserNotices {
public:
    // Rewrites "options.json" from the state's options; false when it could not.
    virtual bool saveOptionJsonFile() = 0;
    // Enables or disables the main menu's command items.
    virtual void setMenuMainItemListEnable(bool value) = 0;

    // The camera facade's; before the module is loaded they answer as a
    // facade without a camera would.
    // The folder the module writes captured files into; unset until chosen.
    virtual std::optional<std::string> transferLocation() = 0;
    // Cancels the shooting in progress (off the main thread: the cancel
    // waits for the module, which needs the main loop meanwhile).
    virtual void cancelShooting() = 0;
    // A capability against the connected camera's list (identifier, operation bit).
    virtual bool checkCapability(std::int32_t capability, std::uint32_t operation) = 0;
    // The module's capability of an application setting number (-1 when it has none).
    virtual std::int32_t mapCapValue(std::int32_t number) = 0;

protected:
    ~AppServices() = default;
};

} // namespace solvane::utilities
