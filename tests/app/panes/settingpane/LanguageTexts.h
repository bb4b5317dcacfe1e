#pragma once

#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"

#include <functional>
#include <string>
#include <string_view>

namespace settingpanetest {

// The application's own texts, from the staged language file (loaded once),
// for tests that draw a dialog for people to look at.
inline std::function<std::string(std::string_view)> languageFileTexts()
{
    static const bool loaded = QM5LoadStrings("EN", "SolvaneLang.nlf") > 1;
    return [](std::string_view key) { return loaded ? HvLocalizedString(key) : std::string(key); };
}

} // namespace settingpanetest
