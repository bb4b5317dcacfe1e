#pragma once

#include "../shared/CallIfSet.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/utilities/AppServices.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The application state's services for tests. Each call goes to the field
// of its name the test sets; one left unset answers as the program does
// without a camera facade (the language file's text, nothing to do, no
// capability, no transfer folder).
struct AppServicesDouble : solvane::utilities::AppServices {
    std::string localizedString(std::string_view key) override { return texts ? texts(key) : HvLocalizedString(key); }
    void playSound(const std::string& file) override { callIfSet(onSound, file); }
    void showWarning(const std::string& messageKey) override { callIfSet(onWarning, messageKey); }
    bool saveOptionJsonFile() override
    {
        callIfSet(onSaveOptions);
        return true;
    }
    void setMenuMainItemListEnable(bool value) override { callIfSet(onMenuEnable, value); }
    std::optional<std::string> transferLocation() override { return location ? location() : std::nullopt; }
    void cancelShooting() override { callIfSet(onCancel); }
    bool checkCapability(std::int32_t capability, std::uint32_t operation) override
    {
        return capabilities && capabilities(capability, operation);
    }
    std::int32_t mapCapValue(std::int32_t number) override { return capabilityOf ? capabilityOf(number) : -1; }

    std::function<std::string(std::string_view key)> texts;
    std::function<void(const std::string& file)> onSound;
    std::function<void(const std::string& messageKey)> onWarning;
    std::function<void()> onSaveOptions;
    std::function<void(bool value)> onMenuEnable;
    std::function<std::optional<std::string>()> location;
    std::function<void()> onCancel;
    std::function<bool(std::int32_t capability, std::uint32_t operation)> capabilities;
    std::function<std::int32_t(std::int32_t number)> capabilityOf;
};
