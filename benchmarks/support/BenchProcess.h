#pragma once

// Helpers the benchmark programs share: child processes with their output on
// a pipe, a private home with the simulated camera paired, and the figures.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// A started program; `output` reads its stdout and stderr.
struct Child {
    pid_t pid = -1;
    int output = -1;
};

// Starts `argv` (found on PATH when not a path) without a shell, in `workDir`
// when given; pid -1 when it cannot start.
Child spawn(const std::vector<std::string>& argv, const std::string& workDir = {});
// One line of `fd` without its newline; empty at the end of the output.
std::string readLine(int fd);
// Waits for the process; its exit status, or -1 when it did not exit.
int reap(pid_t pid);
// "exit status N", or "signal N (NAME)" with ", core dumped" when it was, for
// a status from wait.
std::string describeEnding(int status);
// Asks a child to end (SIGTERM), reaps it and closes its output.
void stop(Child& child);

// Runs programs to their end from a small process started before the bench
// touched its buffers, so that each program's peak memory is its own: a
// program started from the bench itself inherits the bench's high-water mark
// in `ru_maxrss`. Start it first thing in main().
class Launcher {
public:
    struct Run {
        double ms = 0;       // from the start to the exit, 0 when it failed
        double peakMiB = 0;  // the program's own peak resident memory
        std::string lastLine; // of its output
        // How it ended ("exit status 1", "signal 11 (Segmentation fault)",
        // "not started"), and the last lines of its output.
        std::string ending;
        std::vector<std::string> lastLines;
        // "ENDING; its last lines:" and each of them on a line after
        // `indent`, or "ENDING, no output": why a run failed.
        std::string failure(const char* indent = "    ") const;
    };
    Launcher();
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;
    // The lines of its output a run keeps.
    static constexpr std::size_t kLastLines = 12;
    // Runs `argv` in `workDir` (when given) and waits for it.
    Run run(const std::vector<std::string>& argv, const std::string& workDir = {});
    // The launcher's own loop; main() calls it for "--bench-launcher IN OUT".
    static int serve(int in, int out);

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
};

// Starts the simulated camera with `argv` (its path first) and waits for its
// "listening" line; on failure says why on standard error, stops it and
// returns a child with pid -1.
Child spawnCamera(const std::vector<std::string>& argv, std::uint16_t port);

// A fresh folder under /tmp made HOME, with XDG config and data folders in it
// and the camera "BE0C4" paired; empty when it cannot be made.
std::string privateHome(const std::string& prefix);
// The camera model in `modelFile` with live-view frames of `width` x
// `height`, written into `folder`; its path, or empty when the model cannot
// be read.
std::string cameraModelOfSize(const std::string& modelFile, const std::string& folder, int width, int height);
// Reads "WxH" (16 to 4096 a side) into `width` and `height`.
bool parseSize(const std::string& text, int& width, int& height);
// Lists the network camera "BE0C4" at 127.0.0.1:`port` through the static
// DNS-SD backend.
void announceCamera(std::uint16_t port);

// Runs this program with `arguments` and then a label twice, each in a process
// of its own since the module reads its pause between live-view frames once:
// first at the shipped pause, then with the pause at 0
// (SOLVANE_CSL_LIVEVIEW_PASS_MS=0, a tuned setting). Echoes their output;
// true when both exit 0.
bool runAtShippedPauseAndZero(const std::vector<std::string>& arguments);

// The p-quantile (0..1) of `values`, 0 when there are none.
double percentile(std::vector<double> values, double p);
double median(std::vector<double> values);
// "median M, 99th P UNIT (N COUNTED)", or "none".
std::string spread(const std::vector<double>& values, const char* unit, int decimals = 1,
                   const char* counted = "runs");

// Figures counted without keeping each one, so that a bench measuring
// thousands of frames a second holds the same memory at its end as at its
// start: a count per bucket of 0.1 % of a value's size (from 1e-4 to 1e6 in
// its unit; smaller values count in the first bucket, larger in the last).
// Its quantiles are the bucket's middle, within 0.05 % of the value itself.
class Samples {
public:
    Samples();
    void add(double value);
    // Every figure of `other` counted here too.
    void add(const Samples& other);
    void clear();
    std::size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    // As percentile() of the figures themselves: the value at rank p * count.
    double percentile(double p) const;
    double median() const { return percentile(0.5); }
    // As spread() of the figures themselves.
    std::string spread(const char* unit, int decimals = 1, const char* counted = "runs") const;

private:
    std::vector<std::uint32_t> buckets_;
    std::size_t count_ = 0;
};

// A memory figure of /proc/PID/status in MiB ("VmRSS", resident now, or
// "VmHWM", its peak), of this process for pid 0; 0 when unknown.
double statusMiB(const char* field, pid_t pid = 0);

// "R1 R2 ..." with two decimals, or "none": ratios of pairs run in turns.
std::string ratios(const std::vector<double>& values);

// Prints the steps of one measured whole, each on a line of its own after
// `indent` with its figures in ms: "steps of ours:" before the first.
void printSteps(const char* indent, const std::vector<std::pair<std::string, std::vector<double>>>& steps,
                int decimals = 1);

// Tells live-view pictures apart by their length and last bytes: the module
// may fetch faster than the camera makes pictures, and hands a repeat over
// as a frame of its own.
std::uint64_t pictureKey(const std::vector<std::uint8_t>& jpeg);

// For a program that defines and exports the driver's entry itself, so that
// the module's driver calls reach it first: passes a call on to the loaded
// driver's own entry and answers its result; when the driver is not loaded
// it says so on standard error (once) and answers that no driver is bound.
std::uint32_t passToDriver(const char* program, std::uint32_t command, void* request, void* context);

// The machine's load as /proc/loadavg gives it (1, 5 and 15 minutes, runnable
// and all tasks), so that a figure is read beside what else ran.
std::string machineLoad();
// Prints "machine load: ..." on stdout; every benchmark does so at its start and end.
void printLoad(const char* when);
// "load L" with the last minute's load average, to print beside a figure.
std::string loadNow();

} // namespace bench
