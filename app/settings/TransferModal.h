#pragma once

#include "app/settings/NameConventionModal.h"
#include "app/settings/SettingsJson.h"

#include <optional>
#include <string>
#include <vector>

// The transfer page of the options: file-name texts, the application that
// receives captured files and the list offered for that choice.
namespace solvane::settings {

struct TransferModal {
    bool prismet_Slected = false;
    std::optional<std::string> image_transfer;
    std::optional<std::string> file_rule;
    std::optional<std::string> prefix;
    std::optional<std::string> suffix;
    std::optional<std::string> imageTransferPreviousName;
    std::vector<std::string> image_TransferApp_Array;
    std::optional<NameConventionModal> name_convention;

    static TransferModal defaults();
    static std::optional<TransferModal> read(const Json& value);
    Json write() const;
    bool operator==(const TransferModal&) const = default;
};

} // namespace solvane::settings
