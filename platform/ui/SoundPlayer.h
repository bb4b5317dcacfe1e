#pragma once

#include "platform/ui/UiExport.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QSoundEffect;

namespace platform::ui {

// Plays the application's sounds by the names the code gives them
// ("1_connection.mp3"): each is a WAV file of the same name, ".wav" for its
// extension, in the Resources' "sounds" folder. Without an audio output, or
// for a sound that is missing, nothing plays and nothing fails.
// Main thread only.
class SLV_UI_API SoundPlayer {
public:
    static SoundPlayer& shared();
    explicit SoundPlayer(std::filesystem::path soundsFolder);
    ~SoundPlayer();

    // The file that stands for a sound name; empty for a name that is not a
    // plain file name.
    static std::string fileNameFor(std::string_view soundName);
    std::filesystem::path pathFor(std::string_view soundName) const;
    // The file is there and is a PCM WAV file with samples.
    bool isLoadable(std::string_view soundName) const;
    void play(std::string_view soundName);

private:
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<QSoundEffect>, std::less<>> effects_;
};

} // namespace platform::ui
