/*
 * Builds, parses and writes the transfer page's record. The defaults store display texts, not
 * keys, so they carry whatever language the lookup gives when defaults() runs. read() requires the
 * flag and the application list, which write() therefore puts out unconditionally; the remaining
 * fields are optional on both sides.
 */
#include "app/settings/TransferModal.h"

#include "app/settings/SettingsTexts.h"

namespace solvane::settings {

TransferModal TransferModal::defaults()
{
    TransferModal r;
    // Looked up once and used twice, so the chosen application and the first entry of the list are
    // the same string.
    const std::string doNothing = localizedText(kTransferDoNothingKey);
    r.prismet_Slected = false;
    r.image_transfer = doNothing;
    r.file_rule = "Img";
    r.prefix = "Img";
    // An empty text is still a set value: a record with this field unset would not compare equal
    // to the defaults.
    r.suffix = "";
    r.imageTransferPreviousName = "";
    r.image_TransferApp_Array = {doNothing, localizedText(kTransferSelectAppKey)};
    r.name_convention = NameConventionModal::defaults();
    return r;
}

std::optional<TransferModal> TransferModal::read(const Json& value)
{
    TransferModal r;
    ObjectReader in(value);
    in.requiredBool("prismet_Slected", r.prismet_Slected);
    in.optionalText("image_transfer", r.image_transfer);
    in.optionalText("file_rule", r.file_rule);
    in.optionalText("prefix", r.prefix);
    in.optionalText("suffix", r.suffix);
    in.optionalText("imageTransferPreviousName", r.imageTransferPreviousName);
    in.requiredTexts("image_TransferApp_Array", r.image_TransferApp_Array);
    in.optionalRecord("name_convention", r.name_convention, NameConventionModal::read);
    return in.ok() ? std::optional(r) : std::nullopt;
}

Json TransferModal::write() const
{
    Json out = Json::object();
    out["prismet_Slected"] = prismet_Slected;
    putOptional(out, "image_transfer", image_transfer);
    putOptional(out, "file_rule", file_rule);
    putOptional(out, "prefix", prefix);
    putOptional(out, "suffix", suffix);
    putOptional(out, "imageTransferPreviousName", imageTransferPreviousName);
    out["image_TransferApp_Array"] = image_TransferApp_Array;
    putRecord(out, "name_convention", name_convention);
    return out;
}

} // namespace solvane::settings
