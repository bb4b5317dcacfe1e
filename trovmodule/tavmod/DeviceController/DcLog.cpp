#include "DcLog.h"

#include <atomic>

namespace dclog {
namespace {

void silent(const char*, ...) {}

std::atomic<DcLogProc> g_proc{&silent};

} // namespace

void setProc(DcLogProc p) { g_proc.store(p ? p : &silent); }

DcLogProc proc() { return g_proc.load(); }

} // namespace dclog
