#pragma once

#include <string_view>
#include <utility>

namespace solvane::ptp {

// Why a decode or encode was refused. Every decoder answers one of these
// instead of reading past its input.
enum class PtpError {
  None,
  Truncated,          // the input ends before a field it must hold
  BadLength,          // a length field contradicts the input or the layout
  BadType,            // container, packet or data type not the expected one
  TooLarge,           // a length above the configured maximum
  BadValue,           // a field holds a value the layout does not allow
  TooManyParameters,  // more parameters than the container can carry
};

std::string_view ptpErrorName(PtpError error);

// The outcome of a decode or encode: the value and the error. A failed
// dataset decode keeps the fields read before the failure, so a truncated
// dataset still shows what it held.
template <class T>
struct PtpResult {
  T value{};
  PtpError error = PtpError::None;

  bool ok() const { return error == PtpError::None; }
  explicit operator bool() const { return ok(); }
  T& operator*() { return value; }
  const T& operator*() const { return value; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
};

template <class T>
PtpResult<T> ptpFailure(PtpError error, T partial = T{}) {
  return PtpResult<T>{std::move(partial), error};
}

}  // namespace solvane::ptp
