// The driver's EXECUTE_IO into a caller's buffer against a PTP-IP camera whose
// answer is a script of packets on both connections: data phases of any
// shape and transaction, answers early, late, twice or never, raw bytes,
// events, pauses and hang-ups. The buffer is freed as soon as the call
// returns, so a byte the driver writes after that is a fault the sanitizer
// sees. The driver stays open across inputs; a camera it says is gone is
// listed again before the next one.
//
// Each input is one exchange of the bench (ScriptedCameraBench.h, which says
// how its bytes are read), on the driver's own loop.

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ScriptedCameraBench.h"

namespace {

transporttest::Bench& bench()
{
    static transporttest::Bench b;
    return b;
}

// The answers of the driver's contract for an exchange: anything else, or a
// length past the caller's buffer, is a fault.
void check(const transporttest::Exchange& e)
{
    const bool wroteTooMuch = e.phase == HVD_DATA_IN && e.given > e.length;
    const bool answered = e.result == 0 || e.result == 0x11007 || e.result == 0x21008;
    if (!e.ran || (!wroteTooMuch && answered))
        return;
    std::fprintf(stderr, "EXECUTE_IO returned 0x%x with %llu bytes given, phase %llu, length %zu\n", e.result,
                 static_cast<unsigned long long>(e.given), static_cast<unsigned long long>(e.phase), e.length);
    std::abort();
}

std::uint64_t inputs = 0;

} // namespace

// The driver keeps every camera that left for the life of the process (about
// 5 KB each here, so a run of some minutes meets -rss_limit_mb=2048), so an input in
// which the camera is dropped and listed again always ends with more
// allocated than before: a leak check after each of them would find nothing
// and take most of the run. Leaks are still looked for when the process ends.
// A -detect_leaks given on the command line still wins.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static char noLeakCheckPerInput[] = "-detect_leaks=0";
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), noLeakCheckPerInput);
    arguments.push_back(nullptr);
    *argc = int(arguments.size() - 1);
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    transporttest::Bench& b = bench();
    // Closing and opening the driver now and then starts its sessions and
    // its camera list afresh (the cameras that left stay kept).
    if (++inputs % 2048 == 0) {
        b.close();
        b.open();
    }
    if (size >= 3)
        b.onDriverLoop([&b, data, size] { check(b.run(data, size)); });
    return 0;
}
