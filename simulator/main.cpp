// camera-sim: a simulated camera on PTP-IP for tests and for trying the
// application without hardware.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "simulator/core/CameraCore.h"
#include "simulator/ptpip/PtpIpResponder.h"

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: camera-sim [--port N] [--address A] [--model NAME|FILE.json] [--single-session]\n"
                 "                  [--live-view-fps 1-120] [--live-view-faces 0-127]\n"
                 "                  [--movie-bytes N] [--exposure-time-scale F] [--card-objects N]\n"
                 "                  [--fault drop:BYTES|busy:COUNT|malformed:OPCODE|stall:OPCODE|propbusy:COUNT|\n"
                 "                           flood:EVENTS|lvdrop:FRAMES|spotwbfail:COUNT|cancelbusy:COUNT|\n"
                 "                           cancelgone:COUNT|cancelcut:COUNT]...\n");
}

// The whole text must be consumed, so "80x" is refused. Base 0 lets the prefix choose the base:
// 0x10 is 16 and 010 is 8. The result is written on success only, so a refused value leaves out as
// it was.
bool number(const char* text, unsigned long max, unsigned long& out)
{
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 0);
    if (!end || *end != '\0' || v > max)
        return false;
    out = v;
    return true;
}

bool scale(const char* text, double& out)
{
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // Writing !(v > 0) instead of v <= 0 also refuses NaN, for which both comparisons are false.
    // Accepted factors lie above 0 and go up to 1000.
    if (!end || *end != '\0' || !(v > 0) || v > 1000)
        return false;
    out = v;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    sim::ResponderOptions options;
    std::string modelName = "Y20";
    // Zero marks the two live-view options as not given, and their setters are then skipped below.
    // The movie size, exposure scale and card count are handed to the core even when they are 0.
    unsigned long liveViewFps = 0;
    unsigned long liveViewFaces = 0;
    unsigned long movieBytes = 0, cardObjects = 0;
    double exposureScale = 0;
    // Each branch tests the option's name, the presence of its value and, where it has limits, the
    // value itself in one condition. A missing or bad value therefore falls through to the usage
    // text and exit status 2. A branch that takes a value must advance i once more, or the value
    // would be read as the next option.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long value = 0;
        if (arg == "--port" && hasValue && number(argv[i + 1], 65535, value)) {
            // The limit of 65535 tested above makes this narrowing lossless.
            options.port = static_cast<std::uint16_t>(value);
            ++i;
        } else if (arg == "--address" && hasValue) {
            options.address = argv[++i];
        } else if (arg == "--model" && hasValue) {
            modelName = argv[++i];
        } else if (arg == "--live-view-fps" && hasValue && number(argv[i + 1], 120, value) && value > 0) {
            liveViewFps = value;
            ++i;
        } else if (arg == "--live-view-faces" && hasValue && number(argv[i + 1], 127, value)) {
            liveViewFaces = value; // recognised subjects in every frame, the AF frame first
            ++i;
        } else if (arg == "--movie-bytes" && hasValue && number(argv[i + 1], ~0ul, value)) {
            movieBytes = value; // each recorded movie's size; its filler is made as it is read
            ++i;
        } else if (arg == "--exposure-time-scale" && hasValue && scale(argv[i + 1], exposureScale)) {
            ++i; // a time exposure lasts its length times this
        } else if (arg == "--card-objects" && hasValue && number(argv[i + 1], 0xFFFFFF, value)) {
            cardObjects = value; // pictures already on the card at start
            ++i;
        } else if (arg == "--single-session") {
            options.singleSession = true;
        } else if (arg == "--fault" && hasValue && sim::parseFault(argv[i + 1], options.faults)) {
            ++i;
        } else {
            usage();
            return 2;
        }
    }

    // SIGTERM and SIGINT are taken synchronously below, so no handler runs on another thread.
    sigset_t signals;
    // The mask has to be set before the core and the responder exist, because a new thread
    // inherits the mask of the thread that starts it. A blocked signal stays pending until
    // sigtimedwait collects it.
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Standard exceptions from loading the model onwards end here as a message and exit status 1.
    try {
        sim::CameraCore core(sim::CameraModel::load(sim::CameraModel::locate(modelName)));
        // The name has to be in the options before the responder is constructed from them.
        options.friendlyName = core.model().identity.model;
        core.setMovieBytes(movieBytes);
        core.setExposureTimeScale(exposureScale);
        core.fillCard(static_cast<std::uint32_t>(cardObjects));
        if (liveViewFps > 0)
            core.setLiveViewRate(static_cast<int>(liveViewFps));
        if (liveViewFaces > 0)
            core.setLiveViewScene({.faces = static_cast<int>(liveViewFaces), .recognition = 2});
        // Declared after the core it is given, so it is destroyed first. The core is fully
        // configured by now, before start() lets a client in.
        sim::PtpIpResponder responder(core, options);
        std::string error;
        if (!responder.start(error)) {
            std::fprintf(stderr, "camera-sim: cannot listen on %s:%u: %s\n", options.address.c_str(),
                         static_cast<unsigned>(options.port), error.c_str());
            return 1;
        }
        std::fprintf(stderr, "camera-sim: %s listening on %s:%u\n", core.model().identity.model.c_str(),
                     options.address.c_str(), static_cast<unsigned>(responder.port()));
        // The 200 ms limit makes the loop ask finished() about five times a second. sigtimedwait
        // returns the signal's number, which ends the loop at once, or -1 on a timeout, which
        // leads to the next check.
        const timespec tick{0, 200 * 1000 * 1000};
        while (!responder.finished()) {
            if (sigtimedwait(&signals, nullptr, &tick) > 0)
                break;
        }
        // Both ways out of the loop lead here, so the responder is stopped after a signal as well
        // as after finishing by itself.
        responder.stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "camera-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}
