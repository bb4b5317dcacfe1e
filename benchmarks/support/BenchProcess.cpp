/*
 * Starts child processes with stdout and stderr joined on one pipe, reads and reaps them, and
 * turns the measured times into printed figures. A Launcher sends each request as counted fields
 * to a second copy of this program, whose serve() loop starts the child, drains its output,
 * measures it and sends fields back. Settings reach children through the process environment, so
 * privateHome() and announceCamera() have to run before the spawn or run() that depends on them.
 * Quantiles come either from sorted values or from the fixed buckets of Samples, and both are
 * worded by spreadText().
 */
#include "BenchProcess.h"

#include "HvDriverEntry.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace bench {

namespace {

// Shared by spawn(), which passes this process's environment, and serve(), which passes the one
// that came with the request. The caller owns the returned pipe end and has to reap the pid.
Child spawnIn(const std::vector<std::string>& argv, const std::string& workDir, char** env)
{
    int pipeFds[2];
    // The empty check comes first, so no pipe is opened for it and args[0] below is a real program
    // name.
    if (argv.empty() || ::pipe2(pipeFds, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies on 1 and 2 lose the close-on-exec flag, while the pipe's own two descriptors keep
    // it and vanish in the new program. A stray write end there would delay the end of output.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    if (!workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    // These pointers borrow the strings of `argv`, which outlive the spawn call; the list has to
    // end in a null pointer.
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    Child child;
    if (posix_spawnp(&child.pid, args[0], &actions, nullptr, args.data(), env) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // This is set even when the start failed: no writer is left then, so a read ends at once, but
    // the descriptor still has to be closed, as stop() does.
    child.output = pipeFds[0];
    return child;
}

} // namespace

Child spawn(const std::vector<std::string>& argv, const std::string& workDir)
{
    return spawnIn(argv, workDir, environ);
}

Child spawnCamera(const std::vector<std::string>& argv, std::uint16_t port)
{
    // Only the first line is consumed. On success the pipe stays open in the returned child, so
    // the camera can go on writing, and the caller ends it with stop().
    Child sim = spawn(argv);
    const std::string banner = sim.pid > 0 ? readLine(sim.output) : "";
    if (banner.find("listening") != std::string::npos)
        return sim;
    std::fprintf(stderr, "camera-sim did not start (%s); is port %u free? Run in a network namespace.\n",
        banner.c_str(), unsigned(port));
    stop(sim);
    return {};
}

std::string readLine(int fd)
{
    std::string line;
    char c;
    // One byte at a time, so nothing after the newline is taken from the pipe: readFields() reads
    // a field's raw bytes from the same descriptor right after its length line.
    while (::read(fd, &c, 1) == 1 && c != '\n')
        line.push_back(c);
    return line;
}

int reap(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    // A death by signal gives -1 too, so comparing with 0 is enough to tell success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string describeEnding(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const char* name = ::strsignal(WTERMSIG(status));
        return "signal " + std::to_string(WTERMSIG(status)) + " (" + (name ? name : "unknown") + ")"
            + (WCOREDUMP(status) ? ", core dumped" : "");
    }
    return "status " + std::to_string(status);
}

void stop(Child& child)
{
    if (child.pid > 0) {
        ::kill(child.pid, SIGTERM);
        // Blocks until the child has really gone, which also frees what it held, such as its port,
        // for the next one.
        reap(child.pid);
    }
    if (child.output >= 0)
        ::close(child.output);
    // Back to -1 in both members, so a second stop() on the same child does nothing.
    child = {};
}

namespace {

// Requests and answers between the bench and its launcher: the number of
// fields, then each field as its length and bytes.
bool writeFields(int fd, const std::vector<std::string>& fields)
{
    // The fields "a" and "bc" become "2\n1\na2\nbc". Since lengths are given, a field may be empty
    // or hold newlines itself.
    std::string packet = std::to_string(fields.size()) + "\n";
    for (const auto& f : fields)
        packet += std::to_string(f.size()) + "\n" + f;
    for (std::size_t at = 0; at < packet.size();) {
        // A pipe may take only part of a large packet, so the rest is sent from where the last
        // write stopped.
        const ssize_t n = ::write(fd, packet.data() + at, packet.size() - at);
        if (n <= 0)
            return false;
        at += std::size_t(n);
    }
    return true;
}

bool readFields(int fd, std::vector<std::string>& fields)
{
    const std::string count = readLine(fd);
    // An empty count is how the end of the pipe shows: it ends the loop of serve() and tells run()
    // that the launcher is gone.
    if (count.empty())
        return false;
    fields.assign(std::size_t(std::strtoul(count.c_str(), nullptr, 10)), {});
    for (auto& f : fields) {
        f.resize(std::size_t(std::strtoul(readLine(fd).c_str(), nullptr, 10)));
        for (std::size_t at = 0; at < f.size();) {
            // Asks for no more than the field still lacks, which leaves the next field's length
            // line in the pipe.
            const ssize_t n = ::read(fd, f.data() + at, f.size() - at);
            if (n <= 0)
                return false;
            at += std::size_t(n);
        }
    }
    return true;
}

} // namespace

Launcher::Launcher()
{
    int toLauncher[2], fromLauncher[2];
    if (::pipe2(toLauncher, O_CLOEXEC) != 0)
        return;
    if (::pipe2(fromLauncher, O_CLOEXEC) != 0) {
        ::close(toLauncher[0]);
        ::close(toLauncher[1]);
        // pid_ is still -1 here, and run() then reports a lost launcher without touching the
        // descriptors.
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 3 (requests in) and 4 (answers out) are the numbers named in the arguments
    // below, which main() hands to serve().
    posix_spawn_file_actions_adddup2(&actions, toLauncher[0], 3);
    posix_spawn_file_actions_adddup2(&actions, fromLauncher[1], 4);
    // The same executable is started again, so main() has to handle this option before it makes a
    // Launcher of its own; otherwise each copy would start another.
    const char* args[] = {"/proc/self/exe", "--bench-launcher", "3", "4", nullptr};
    if (posix_spawn(&pid_, args[0], &actions, nullptr, const_cast<char**>(args), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(toLauncher[0]);
    ::close(fromLauncher[1]);
    // With the launcher's ends closed on this side, its death shows as an end of input in
    // readFields() rather than a wait without end.
    to_ = toLauncher[1];
    from_ = fromLauncher[0];
}

Launcher::~Launcher()
{
    if (to_ >= 0)
        ::close(to_); // the launcher ends at the end of its input
    if (from_ >= 0)
        ::close(from_);
    // Has to follow the close of to_: until then serve() waits for another request and this wait
    // would not return.
    if (pid_ > 0)
        reap(pid_);
}

Launcher::Run Launcher::run(const std::vector<std::string>& argv, const std::string& workDir)
{
    // The program gets this process's environment as it is now (its private home among it).
    std::vector<std::string> request {workDir};
    std::size_t variables = 0;
    for (char** e = environ; *e; ++e, ++variables)
        request.emplace_back(*e);
    // Put in second place once the count is known. Folder "/tmp", two variables and "ls -l" give
    // {"/tmp", "2", "A=1", "B=2", "ls", "-l"}.
    request.insert(request.begin() + 1, std::to_string(variables));
    request.insert(request.end(), argv.begin(), argv.end());
    std::vector<std::string> answer;
    // An answer has at least three fields: time, peak memory and ending. Output lines, if there
    // are some, follow from index 3.
    if (pid_ < 0 || !writeFields(to_, request) || !readFields(from_, answer) || answer.size() < 3) {
        // Its ms stays 0, the same mark a failed program gets, so callers need to test only that.
        Run lost;
        lost.ending = "the launcher did not answer";
        return lost;
    }
    Run r;
    r.ms = std::strtod(answer[0].c_str(), nullptr);
    r.peakMiB = std::strtod(answer[1].c_str(), nullptr);
    r.ending = answer[2];
    r.lastLines.assign(answer.begin() + 3, answer.end());
    if (!r.lastLines.empty())
        r.lastLine = r.lastLines.back();
    return r;
}

std::string Launcher::Run::failure(const char* indent) const
{
    if (lastLines.empty())
        return ending + ", no output";
    std::string text = ending + "; its last lines:";
    for (const auto& line : lastLines)
        text += "\n" + std::string(indent) + line;
    return text;
}

int Launcher::serve(int in, int out)
{
    // Not passed on to the programs it starts.
    ::fcntl(in, F_SETFD, FD_CLOEXEC);
    ::fcntl(out, F_SETFD, FD_CLOEXEC);
    // The least request is a folder (maybe empty), a count and a program name. The loop ends when
    // the bench closes its end of the pipe.
    for (std::vector<std::string> request; readFields(in, request) && request.size() >= 3;) {
        const std::size_t variables = std::strtoul(request[1].c_str(), nullptr, 10);
        // Checked before the variables are indexed, and it leaves at least the program's name:
        // with 2 variables the request needs 5 fields.
        if (request.size() < 3 + variables)
            break;
        std::vector<char*> env;
        // The pointers lead into `request`, which stays unchanged until the next round reads into
        // it.
        for (std::size_t i = 0; i < variables; ++i)
            env.push_back(request[2 + i].data());
        env.push_back(nullptr);
        // Taken before the spawn, so the figure includes starting the program as well as running
        // it.
        const auto started = std::chrono::steady_clock::now();
        Child c = spawnIn(std::vector<std::string>(request.begin() + std::ptrdiff_t(2 + variables), request.end()),
            request[0], env.data());
        // All of the output to its end (a program stopped from writing would
        // die of a broken pipe); its last lines that are not empty are kept.
        std::deque<std::string> lines;
        std::string line;
        char chunk[4096];
        const auto keep = [&] {
            if (!line.empty())
                lines.push_back(std::move(line));
            // A moved-from string has no promised content, so it is emptied before the next line
            // is gathered.
            line.clear();
            if (lines.size() > kLastLines)
                lines.pop_front();
        };
        // An interrupted read gives n = -1: the inner loop then runs zero times and the read is
        // tried again. A line cut by the end of a chunk continues in `line`.
        for (ssize_t n; c.output >= 0 && ((n = ::read(c.output, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR));)
            for (ssize_t i = 0; i < n; ++i)
                chunk[i] == '\n' ? keep() : line.push_back(chunk[i]);
        // Keeps a last line that came without a newline.
        keep();
        if (c.output >= 0)
            ::close(c.output);
        int status = 0;
        rusage usage {};
        // wait4 gives the usage of this one child, where getrusage would mix in the children
        // reaped before it.
        const bool exited = c.pid > 0 && ::wait4(c.pid, &status, 0, &usage) == c.pid;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        // Only exit status 0 reports a time; all other endings send 0.000, which run() passes on
        // as the mark of failure.
        const bool passed = exited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        char figures[2][32];
        std::snprintf(figures[0], sizeof figures[0], "%.3f", passed ? ms : 0.0);
        // Linux counts ru_maxrss in KiB: 51200 becomes "50.00" MiB.
        std::snprintf(figures[1], sizeof figures[1], "%.2f", double(usage.ru_maxrss) / 1024);
        std::vector<std::string> answer {figures[0], figures[1],
            c.pid <= 0 ? std::string("not started") : exited ? describeEnding(status) : std::string("not reaped")};
        answer.insert(answer.end(), lines.begin(), lines.end());
        if (!writeFields(out, answer))
            break;
    }
    return 0;
}

std::string cameraModelOfSize(const std::string& modelFile, const std::string& folder, int width, int height)
{
    std::ifstream in(modelFile);
    std::stringstream text;
    text << in.rdbuf();
    std::string model = text.str();
    // The raw string keeps its line breaks and spaces, so the model file has to be laid out
    // exactly so. An unreadable file gives empty text and ends in the same empty result.
    const std::string from = R"("liveView": {
    "width": 1024,
    "height": 682,)";
    const auto at = model.find(from);
    if (at == std::string::npos)
        return {};
    model.replace(at, from.size(), "\"liveView\": {\"width\": " + std::to_string(width) + ", \"height\": "
        + std::to_string(height) + ",");
    // A model Y20.json at 640 x 480 becomes Y20-640x480.json in `folder`.
    const std::string path = folder + "/" + std::filesystem::path(modelFile).stem().string() + "-"
        + std::to_string(width) + "x" + std::to_string(height) + ".json";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path) << model;
    return path;
}

bool parseSize(const std::string& text, int& width, int& height)
{
    int w = 0, h = 0;
    // Both numbers are checked before the outputs are written, so a refused text such as "8x600"
    // leaves the caller's values alone.
    if (std::sscanf(text.c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 4096 || h > 4096)
        return false;
    width = w, height = h;
    return true;
}

std::string privateHome(const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + ".XXXXXX";
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data()))
        return {};
    const std::string home = pattern;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    // The stream below does not create folders, so its parents have to exist first.
    std::filesystem::create_directories(home + "/data/Halvo");
    // The paired identifier is the "guid" that announceCamera() lists; the two have to stay equal.
    std::ofstream(home + "/data/Halvo/Radiobridge.pref")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>PairedDevicesGUID</key>)"
        << R"(<array><string>BE0C4</string></array></dict></plist>)";
    return home;
}

void announceCamera(std::uint16_t port)
{
    ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
    // setenv copies the text, so this local string may go when the function returns.
    const std::string list = R"([{"name": "bench", "host": "127.0.0.1", "port": )" + std::to_string(port)
        + R"(, "txt": {"guid": "BE0C4", "vid": "0", "pid": "0", "seq": "0", "ver": "1", "apps": "$DSC"}}])";
    ::setenv("SOLVANE_DNSSD_STATIC", list.c_str(), 1);
}

bool runAtShippedPauseAndZero(const std::vector<std::string>& arguments)
{
    bool passed = true;
    // The empty string stands for the variable being unset, not for an empty value. The variable
    // is changed before the spawn because the child takes its environment from then.
    for (const char* pause : {"", "0"}) {
        std::vector<std::string> argv{"/proc/self/exe"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        if (*pause) {
            ::setenv("SOLVANE_CSL_LIVEVIEW_PASS_MS", pause, 1);
            argv.emplace_back("a tuned setting: module pause 0 ms (SOLVANE_CSL_LIVEVIEW_PASS_MS=0)");
        } else {
            ::unsetenv("SOLVANE_CSL_LIVEVIEW_PASS_MS");
            argv.emplace_back("at the shipped settings (module pause 30 ms)");
        }
        Child run = spawn(argv);
        if (run.pid < 0)
            return false;
        for (std::string line; !(line = readLine(run.output)).empty();)
            std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        ::close(run.output);
        // reap() stands first so that the child is waited for even after an earlier failure, and a
        // later success cannot hide that failure.
        passed = reap(run.pid) == 0 && passed;
    }
    ::unsetenv("SOLVANE_CSL_LIVEVIEW_PASS_MS");
    return passed;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The rank is p * count rounded down and held to the last index: of 5 values the median is
    // index 2 and the 99th percentile index 4 (from 4.95). An even count gives the upper of the
    // two middle values.
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

double median(std::vector<double> values)
{
    return percentile(std::move(values), 0.5);
}

namespace {

std::string spreadText(std::size_t count, double median, double p99, const char* unit, int decimals, const char* counted)
{
    if (count == 0)
        return "none";
    char text[160];
    std::snprintf(text, sizeof text, "median %.*f, 99th %.*f %s (%zu %s)", decimals, median, decimals, p99, unit,
                  count, counted);
    return text;
}

} // namespace

std::string spread(const std::vector<double>& values, const char* unit, int decimals, const char* counted)
{
    return spreadText(values.size(), median(values), percentile(values, 0.99), unit, decimals, counted);
}

namespace {

// Buckets of 0.1 %: bucket i holds the values from kSmallest * kStep^i.
constexpr double kSmallest = 1e-4, kLargest = 1e6, kStep = 1.001;

std::size_t bucketCount()
{
    // ln(1e10) / ln(1.001) is about 23037.4, so 23038 buckets, roughly 90 KiB of counters for each
    // Samples.
    return std::size_t(std::ceil(std::log(kLargest / kSmallest) / std::log(kStep)));
}

} // namespace

Samples::Samples() : buckets_(bucketCount(), 0) {}

void Samples::add(double value)
{
    // Zero, negative values and NaN fail the comparison and land in the first bucket, which keeps
    // the logarithm to ratios above 1.
    const double at = value > kSmallest ? std::log(value / kSmallest) / std::log(kStep) : 0;
    ++buckets_[std::min(buckets_.size() - 1, std::size_t(at))];
    ++count_;
}

void Samples::add(const Samples& other)
{
    // No size check is needed, as the constructor gives each Samples the same number of buckets.
    for (std::size_t i = 0; i < buckets_.size(); ++i)
        buckets_[i] += other.buckets_[i];
    count_ += other.count_;
}

void Samples::clear()
{
    std::fill(buckets_.begin(), buckets_.end(), 0u);
    count_ = 0;
}

double Samples::percentile(double p) const
{
    if (count_ == 0)
        return 0;
    // The rank stays below count_, and the buckets add up to count_, so the walk below stops
    // before the end of the vector.
    const std::size_t rank = std::min(count_ - 1, std::size_t(p * double(count_)));
    std::size_t below = 0, i = 0;
    // With 2 values in bucket 10 and 3 in bucket 20, the median's rank is 2: bucket 10 is passed
    // (0 + 2 <= 2) and bucket 20 is the answer.
    while (below + buckets_[i] <= rank)
        below += buckets_[i++];
    // The half step gives the bucket's middle on the logarithmic scale: a value of 1.0 falls in
    // bucket 9214 and comes back as about 0.9996.
    return kSmallest * std::pow(kStep, double(i) + 0.5);
}

std::string Samples::spread(const char* unit, int decimals, const char* counted) const
{
    return spreadText(count_, median(), percentile(0.99), unit, decimals, counted);
}

double statusMiB(const char* field, pid_t pid)
{
    std::ifstream status("/proc/" + (pid > 0 ? std::to_string(pid) : std::string("self")) + "/status");
    const std::string key = std::string(field) + ":";
    // The key has to start the line, and its colon prevents a match with a longer field name. For
    // "VmRSS:  51200 kB" stod skips the blanks, stops at the unit, and the result is 50.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024;
    return 0;
}

std::string ratios(const std::vector<double>& values)
{
    std::string text;
    for (double r : values) {
        char one[16];
        std::snprintf(one, sizeof one, "%s%.2f", text.empty() ? "" : " ", r);
        text += one;
    }
    return text.empty() ? std::string("none") : text;
}

void printSteps(const char* indent, const std::vector<std::pair<std::string, std::vector<double>>>& steps,
                int decimals)
{
    // The longest name is found first, so that the figures of all steps start in one column.
    std::size_t width = 0;
    for (const auto& step : steps)
        width = std::max(width, step.first.size());
    bool first = true;
    for (const auto& [name, figures] : steps) {
        // The blanks are as long as "steps of ours:", which keeps later names under the first.
        std::printf("%s%s %-*s  %s\n", indent, first ? "steps of ours:" : "              ", int(width), name.c_str(),
                    spread(figures, "ms", decimals).c_str());
        first = false;
    }
}

std::uint64_t pictureKey(const std::vector<std::uint8_t>& jpeg)
{
    std::uint64_t h = 1469598103934665603ull ^ jpeg.size();
    // Starts at most 256 bytes before the end: at 744 for 1000 bytes, at 0 for 100. The min keeps
    // the unsigned subtraction from wrapping, and the cost stays the same for large pictures.
    for (std::size_t i = jpeg.size() - std::min<std::size_t>(jpeg.size(), 256); i < jpeg.size(); ++i)
        h = (h ^ jpeg[i]) * 1099511628211ull;
    return h;
}

std::string machineLoad()
{
    std::ifstream in("/proc/loadavg");
    std::string line;
    std::getline(in, line);
    return line.empty() ? "unknown" : line;
}

std::uint32_t passToDriver(const char* program, std::uint32_t command, void* request, void* context)
{
    using Entry = HVD_RESULT (*)(uint32_t, HVD_REQUEST*, HVD_CONTEXT*);
    // The module has loaded the driver by the time it calls; the driver stays loaded as the module does.
    static const Entry driver = [program] {
        // RTLD_NOLOAD only finds a library already in the process. Looking the name up through its
        // handle reaches the driver's own entry rather than the one this program exports, which
        // would call back here.
        void* library = ::dlopen("libHvPTPDriver2.so", RTLD_NOW | RTLD_NOLOAD);
        const auto entry = library ? reinterpret_cast<Entry>(::dlsym(library, "HvDriverMacOSXEntry")) : nullptr;
        if (entry == nullptr)
            std::fprintf(stderr, "%s: the driver's entry is not found\n", program);
        // Kept for the life of the process, a null included: a first call made before the driver
        // is loaded settles the answer for all later ones.
        return entry;
    }();
    if (driver == nullptr)
        return HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_NOINTERFACE);
    return driver(command, static_cast<HVD_REQUEST*>(request), static_cast<HVD_CONTEXT*>(context));
}

void printLoad(const char* when)
{
    std::printf("machine load %s (/proc/loadavg, %u cores): %s\n", when, std::thread::hardware_concurrency(),
                machineLoad().c_str());
    std::fflush(stdout);
}

std::string loadNow()
{
    const std::string all = machineLoad();
    // "0.42 0.50 0.61 ..." gives "load 0.42". "unknown" has no space, so find() returns npos and
    // the whole word is kept.
    return "load " + all.substr(0, all.find(' '));
}

} // namespace bench
