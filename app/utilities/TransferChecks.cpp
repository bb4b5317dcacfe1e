/*
 * Answers questions asked around saving an image: where it goes, how much space is left, whether a
 * name is taken and which file format the camera is set to. The format checks compare the camera's
 * current quality title with fixed texts. Two of the methods keep their answer in the application
 * state, where it stands when a later call has no title or name to judge.
 */
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/utilities/TextCharacters.h"
#include "app/utilities/Utilities.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>
#include <sys/stat.h>

namespace solvane::utilities {
namespace {

// Titles are compared whole, so the starred forms need entries of their own.
constexpr std::array<std::string_view, 6> kRawJpegTitles = {"RAW + JPEG Basic", "RAW + JPEG Basic*",
    "RAW + JPEG Normal", "RAW + JPEG Normal*", "RAW + JPEG Fine", "RAW + JPEG Fine*"};

bool isRawJpegTitle(const std::string& title)
{
    for (std::string_view t : kRawJpegTitles)
        if (title == t)
            return true;
    return false;
}

// The current image-quality title, or nothing with no camera or an empty list.
std::optional<std::string> currentQualityTitle(const AppState& app)
{
    const auto& camera = app.connectedDeviceDetails;
    if (!camera || !camera->image().fileTypeArray || camera->image().fileTypeArray->empty())
        return std::nullopt;
    return bridge::DeviceDetails::titleAt(camera->image().fileTypeArray, camera->image().fileTypeCurrentIndex);
}

} // namespace

std::string Utilities::transferFolder(const AppState& app)
{
    return app.services().transferLocation().value_or(app.picturesFolder);
}

std::uint64_t Utilities::getMemoryInformationPCFolder(const AppState& app)
{
    struct statvfs info {};
    if (::statvfs(transferFolder(app).c_str(), &info) != 0) {
        *app.console << "Error retrieving capacity: " << std::strerror(errno) << "\n";
        return 0;
    }
    // Blocks available to unprivileged users times the fragment size, widened first so that the
    // product is 64-bit: 1000 blocks of 4096 give 4096000 bytes.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

bool Utilities::checkFileExists(const AppState& app, const std::string& fileName)
{
    return checkFilePathExists(transferFolder(app) + "/" + fileName);
}

bool Utilities::checkFilePathExists(const std::string& fileName)
{
    // Follows a link, so a dangling one counts as no item; the no-replace move
    // still refuses to write over it.
    struct stat st {};
    return ::stat(fileName.c_str(), &st) == 0;
}

bool Utilities::checkCompressionLevelFileType(AppState& app)
{
    // Without a title the flag keeps its last value, so a lost camera does not clear it.
    if (auto title = currentQualityTitle(app))
        app.isFileTypeRAWJPEG = isRawJpegTitle(*title);
    return app.isFileTypeRAWJPEG;
}

int Utilities::checkCompressionLevelFileTypeFormate(const AppState& app)
{
    // Unlike checkCompressionLevelFileType this keeps no state: no camera or an empty list gives
    // JPEG, as does an unknown title.
    const auto title = currentQualityTitle(app);
    if (!title)
        return static_cast<int>(FileFormateType::JPEG);
    if (isRawJpegTitle(*title))
        return static_cast<int>(FileFormateType::Both);
    if (*title == "RAW")
        return static_cast<int>(FileFormateType::HVR);
    if (*title == "TIFF-RGB")
        return static_cast<int>(FileFormateType::TIFF);
    return static_cast<int>(FileFormateType::JPEG);
}

bool Utilities::checkFileTypeByFileName(AppState& app, const std::string& fileName)
{
    // An empty name leaves the earlier answer in place.
    if (!fileName.empty()) {
        // A whole character: "C" with a mark joined to it is another one.
        app.isFileTypeRAWJPEGByName = firstUserCharacter(fileName) == "C";
    }
    return app.isFileTypeRAWJPEGByName;
}

} // namespace solvane::utilities
