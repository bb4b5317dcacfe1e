// A movie saved through the SDK of the staged Tavmod.so from a `camera-sim`
// process on loopback, at 2 GiB unless a size is given: whole processes,
// each loading the module, connecting, recording a movie and waiting until
// its file is whole. For each it prints the process's own peak resident
// memory, the file's size, the time from the end of the recording to the
// whole file (and the rate), and whether the file is the camera's movie byte
// for byte (checked by the bench, outside the measured process). Every figure
// is a median with its 99th percentile and the number of runs, beside the load.
// The camera simulator makes the movie's filler as it is read, so it holds
// no movie in memory either. The camera listens on PTP-IP's port 15740, so
// run it in network and IPC namespaces of its own:
//   unshare -rni -- sh -c 'ip link set lo up && exec movie-bench [BYTES] [RUNS] [CAMERA-SIM]'
// (CAMERA-SIM: another build's simulator, to compare with; the staged one by default).
// Not a test: run it by hand.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "simulator/core/CameraModel.h"
#include "simulator/core/PictureMaker.h"
#include "SdkClient.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kCameraPort = 15740;
constexpr std::uint64_t kDefaultBytes = 2ull << 30;
constexpr int kDefaultRuns = 3;
constexpr std::uint32_t kLockCamera = 0x8141;
constexpr std::uint32_t kLiveViewSelector = 0x8334;

double msSince(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The client's log is held while a wait's condition reads it.
bool seen(const sdkclient::ClientLog& log, std::uint32_t event)
{
    return std::find(log.events.begin(), log.events.end(), event) != log.events.end();
}

// The movie file in `folder` and its size; empty when there is none yet.
std::pair<fs::path, std::uint64_t> movieIn(const fs::path& folder)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".MOV"))
            return {entry.path(), entry.file_size(error)};
    }
    return {};
}

// The simulator's movie number `n` up to its filler: the small movie the
// camera makes, then a 64-bit "free" atom's head filling it up to `size`.
std::vector<std::uint8_t> cameraMovieHead(int frames, std::uint32_t n, std::uint64_t size)
{
    std::vector<std::uint8_t> head = sim::PictureMaker::movie(320, 240, frames, n);
    const std::uint64_t filler = size - head.size();
    const std::uint8_t free[8] = {0, 0, 0, 1, 'f', 'r', 'e', 'e'};
    head.insert(head.end(), std::begin(free), std::end(free));
    for (int shift = 56; shift >= 0; shift -= 8)
        head.push_back(static_cast<std::uint8_t>(filler >> shift));
    return head;
}

// The file is one of the camera's movies byte for byte: its head is the
// simulator's movie of one of the first numbers, and every byte after it zero.
// Checked by the bench itself, so the measured process holds no buffer for it.
bool cameraMovie(const fs::path& file, std::uint64_t size, int frames)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> chunk(8 << 20);
    std::uint64_t fillerFrom = 0;
    const std::size_t first = static_cast<std::size_t>(std::min<std::uint64_t>(size, chunk.size()));
    if (!in.read(chunk.data(), static_cast<std::streamsize>(first)))
        return false;
    for (std::uint32_t n = 0; n < 256 && fillerFrom == 0; ++n) {
        const std::vector<std::uint8_t> head = cameraMovieHead(frames, n, size);
        if (head.size() <= first && std::memcmp(chunk.data(), head.data(), head.size()) == 0)
            fillerFrom = head.size();
    }
    if (fillerFrom == 0)
        return false;
    const auto zeros = [](const char* from, const char* to) { return std::all_of(from, to, [](char c) { return c == 0; }); };
    if (!zeros(chunk.data() + fillerFrom, chunk.data() + first))
        return false;
    for (std::uint64_t left = size - first; left > 0;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
        if (!in.read(chunk.data(), static_cast<std::streamsize>(n)) || !zeros(chunk.data(), chunk.data() + n))
            return false;
        left -= n;
    }
    return true;
}

// The program each run times: connect, record, wait for the whole file.
// Prints "movie <ms from the recording's end to the whole file> <bytes> <its path>".
int movieOnce(const fs::path& folder, std::uint64_t bytes)
{
    sdkclient::SdkClient sdk;
    std::string error;
    std::vector<tagHvTROVCapInfo> caps;
    if (!sdk.load(error)) {
        std::fprintf(stderr, "cannot load the module: %s\n", error.c_str());
        return 1;
    }
    if (const int32_t r = sdk.openFirstCamera(&caps); r != 0) {
        std::fprintf(stderr, "no camera connected: %d\n", r);
        return 1;
    }
    const fs::path stills = folder / "stills";
    fs::create_directories(stills);
    if (sdk.setSavePaths(stills, folder) != 0 || sdk.setBoolean(kLockCamera, true) != 0 || sdk.startLiveView() != 0) {
        std::fprintf(stderr, "the camera was not made ready for a movie\n");
        return 1;
    }
    const auto pause = [&sdk](std::chrono::milliseconds ms) {
        sdk.waitUntil([](sdkclient::ClientLog&) { return false; }, ms);
    };
    int32_t selected = -1;
    for (int attempt = 0; attempt < 100 && selected != 0; ++attempt) {
        pause(std::chrono::milliseconds(100));
        selected = sdk.setEnumIndex(kLiveViewSelector, 1);
    }
    if (selected != 0 || sdk.startMovie(folder) != 0 ||
        !sdk.waitUntil([](sdkclient::ClientLog& l) { return seen(l, kHvTROVEvent_StartMovieRecord); }, std::chrono::seconds(10))) {
        std::fprintf(stderr, "the movie did not start\n");
        return 1;
    }
    pause(std::chrono::seconds(1));
    const auto stopped = Clock::now();
    if (sdk.stopMovie() != 0) {
        std::fprintf(stderr, "the movie did not stop\n");
        return 1;
    }
    // No event tells of a saved movie: the file is whole when it has every byte.
    sdk.waitUntil([&](sdkclient::ClientLog&) { return movieIn(folder).second >= bytes; }, std::chrono::minutes(5));
    const double took = msSince(stopped);
    const auto [file, size] = movieIn(folder);
    // The recording ends (the SDK leaves its movie state) only with the
    // movie-record-complete event: a disconnection or free before it is refused.
    const bool ended = sdk.waitUntil(
        [](sdkclient::ClientLog& l) { return seen(l, kHvTROVEvent_MovieRecordComplete); }, std::chrono::seconds(30));
    // The camera goes back as the run found it, for the next run.
    sdk.setEnumIndex(kLiveViewSelector, 0);
    sdk.stopLiveView();
    sdk.setBoolean(kLockCamera, false);
    const int32_t disconnected = sdk.disconnect();
    const int32_t freed = sdk.free();
    std::printf("movie %.1f %llu %s\n", took, static_cast<unsigned long long>(size), file.c_str());
    // Out on the pipe now: the output is held until exit otherwise, and a
    // process that ends by a signal on its way out would take it along.
    std::fflush(stdout);
    if (!ended || disconnected != 0 || freed != 0) {
        std::fprintf(stderr, "the movie's end %s; disconnection %d, free %d\n", ended ? "came" : "never came",
                     disconnected, freed);
        return 1;
    }
    return size == bytes ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("SOLVANE_STAGE_DIR", SOLVANE_STAGE_ROOT, 0);
    if (argc == 4 && std::string(argv[1]) == "--movie-once")
        return movieOnce(argv[2], std::strtoull(argv[3], nullptr, 10));
    if (argc == 4 && std::string(argv[1]) == "--bench-launcher")
        return bench::Launcher::serve(std::atoi(argv[2]), std::atoi(argv[3]));
    bench::Launcher launcher;
    const std::uint64_t bytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : kDefaultBytes;
    const int runs = argc > 2 ? std::atoi(argv[2]) : kDefaultRuns;
    const std::string simulator = argc > 3 ? argv[3] : SOLVANE_CAMERA_SIM;
    if (bytes == 0 || runs <= 0) {
        std::fprintf(stderr, "usage: movie-bench [BYTES] [RUNS] [CAMERA-SIM]\n");
        return 2;
    }
    bench::printLoad("at the start");
    const std::string home = bench::privateHome("movie-bench");
    if (home.empty())
        return 1;
    bench::announceCamera(kCameraPort);
    bench::Child camera = bench::spawnCamera({simulator, "--port", std::to_string(kCameraPort), "--model", "Y20",
                                              "--movie-bytes", std::to_string(bytes)},
                                             kCameraPort);
    if (camera.pid < 0)
        return 1;
    // The movie's frames, as the simulator reads them from its model.
    const int frames =
        sim::CameraModel::load(fs::path(simulator).parent_path() / "camera-sim-models" / "Y20.json").pictures.movieFrames;
    std::vector<double> peakMiB, fileMiB, savedMs, rateMiBs;
    int whole = 0;
    for (int run = 0; run < runs; ++run) {
        const fs::path folder = fs::path(home) / ("movie-" + std::to_string(run));
        fs::create_directories(folder);
        const bench::Launcher::Run r =
            launcher.run({"/proc/self/exe", "--movie-once", folder.string(), std::to_string(bytes)});
        double took = 0;
        unsigned long long size = 0;
        char path[4096] = {};
        const bool measured = std::sscanf(r.lastLine.c_str(), "movie %lf %llu %4095s", &took, &size, path) == 3;
        if (measured) {
            peakMiB.push_back(r.peakMiB);
            fileMiB.push_back(double(size) / (1 << 20));
            savedMs.push_back(took);
            rateMiBs.push_back(took > 0 ? double(size) / (1 << 20) / (took / 1000) : 0);
            whole += r.ms != 0 && size == bytes && cameraMovie(path, size, frames);
        }
        // A run that printed its figures but did not exit 0 has failed too.
        if (!measured || r.ms == 0)
            std::fprintf(stderr, "run %d failed: %s\n", run, r.failure().c_str());
        fs::remove_all(folder);
    }
    const double cameraPeakMiB = bench::statusMiB("VmHWM", camera.pid);
    bench::stop(camera);
    fs::remove_all(home);
    std::printf("a movie of %llu bytes saved through the SDK at the shipped settings, whole processes, %s:\n",
                static_cast<unsigned long long>(bytes), bench::loadNow().c_str());
    std::printf("  own peak resident memory:                 %s   target < 64 MiB: %s\n",
                bench::spread(peakMiB, "MiB").c_str(),
                !peakMiB.empty() && bench::percentile(peakMiB, 0.99) < 64 ? "met" : "MISSED");
    std::printf("  the camera simulator's peak resident memory, all runs: %.1f MiB\n", cameraPeakMiB);
    std::printf("  file size:                                %s\n", bench::spread(fileMiB, "MiB").c_str());
    std::printf("  the recording's end to the whole file:    %s, %s\n", bench::spread(savedMs, "ms").c_str(),
                bench::spread(rateMiBs, "MiB/s").c_str());
    std::printf("  the camera's movie byte for byte (its head the simulator's movie, then zeros): %d of %zu runs\n", whole,
                savedMs.size());
    bench::printLoad("at the end");
    return whole == runs ? 0 : 1;
}
