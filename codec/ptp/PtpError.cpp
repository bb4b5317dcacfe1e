/*
 * Maps each PtpError to a short fixed text; a value outside the enumerators falls past the switch
 * and yields "unknown".
 */
#include "ptp/PtpError.h"

namespace solvane::ptp {

std::string_view ptpErrorName(PtpError error) {
  switch (error) {
    case PtpError::None: return "none";
    case PtpError::Truncated: return "truncated";
    case PtpError::BadLength: return "bad length";
    case PtpError::BadType: return "bad type";
    case PtpError::TooLarge: return "too large";
    case PtpError::BadValue: return "bad value";
    case PtpError::TooManyParameters: return "too many parameters";
  }
  return "unknown";
}

}  // namespace solvane::ptp
