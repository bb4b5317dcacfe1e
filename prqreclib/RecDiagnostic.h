#pragma once

namespace PRQRecDiagnostic {

// One line to the diagnostic log (standard error); changes no result.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace PRQRecDiagnostic
