/*
 * Resolves a sound name to a WAV file in one folder, checks the file's header and plays it through
 * an effect kept for that name. Each play repeats the output and file checks before it looks in
 * the map, so an effect is made on the first play that passes them and reused later.
 */
#include "platform/ui/SoundPlayer.h"

#include "platform/bundle/Bundle.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform::ui {

SoundPlayer& SoundPlayer::shared()
{
    // Without a resources folder this path is the relative "sounds", which pathFor turns down.
    static SoundPlayer player(platform::bundle::resourcesFolder().value_or(std::filesystem::path()) / "sounds");
    return player;
}

SoundPlayer::SoundPlayer(std::filesystem::path soundsFolder) : folder_(std::move(soundsFolder)) {}

SoundPlayer::~SoundPlayer() = default;

std::string SoundPlayer::fileNameFor(std::string_view soundName)
{
    if (soundName.empty() || soundName.find('/') != std::string_view::npos || soundName.find("..") != std::string_view::npos)
        return {};
    std::string name(soundName);
    const size_t dot = name.rfind('.');
    // Only the last extension is dropped: "a.b.mp3" gives "a.b.wav". A leading dot starts no
    // extension, so ".mp3" gives ".mp3.wav".
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name + ".wav";
}

std::filesystem::path SoundPlayer::pathFor(std::string_view soundName) const
{
    const std::string file = fileNameFor(soundName);
    // No Resources folder found: no sounds, rather than the working folder's.
    return file.empty() || !folder_.is_absolute() ? std::filesystem::path() : folder_ / file;
}

bool SoundPlayer::isLoadable(std::string_view soundName) const
{
    const auto path = pathFor(soundName);
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    // Expects the plain 44 byte layout, with the data chunk right after a 16 byte format chunk; a
    // file with another chunk between them counts as not loadable.
    unsigned char header[44] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return false;
    // WAV numbers come low byte first: 0x44, 0xAC reads as 44100.
    auto u16 = [&](int at) { return unsigned(header[at] | header[at + 1] << 8); };
    auto u32 = [&](int at) { return std::uint32_t(u16(at) | std::uint32_t(u16(at + 2)) << 16); };
    return std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0 &&
           std::memcmp(header + 12, "fmt ", 4) == 0 && u16(20) == 1 /* PCM */ && u16(22) >= 1 &&
           u32(24) > 0 && std::memcmp(header + 36, "data", 4) == 0 && u32(40) > 0;
}

void SoundPlayer::play(std::string_view soundName)
{
    if (QMediaDevices::audioOutputs().isEmpty() || !isLoadable(soundName))
        return;
    // Keyed by the name as given, so "a.mp3" and "a.wav" hold separate effects for one file.
    auto it = effects_.find(soundName);
    if (it == effects_.end()) {
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(pathFor(soundName).string())));
        it = effects_.emplace(std::string(soundName), std::move(effect)).first;
    }
    it->second->play();
}

} // namespace platform::ui
