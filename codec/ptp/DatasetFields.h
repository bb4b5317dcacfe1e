#pragma once

// Internal to the codec: each dataset lists its fields once, in wire order,
// as a generic lambda `(auto& io, auto& dataset)` that calls io(field) per
// field; these adapters run that list as a decoder or an encoder.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ptp/ByteReader.h"
#include "ptp/ByteWriter.h"
#include "ptp/PtpError.h"

namespace solvane::ptp::detail {

class FieldDecoder {
 public:
  explicit FieldDecoder(ByteReader& reader, bool keepTerminators = false)
      : reader_(reader), keepTerminators_(keepTerminators) {}
  template <std::integral T>
  FieldDecoder& operator()(T& value) { return counted(reader_.read(value)); }
  FieldDecoder& operator()(std::string& text) {
    return counted(keepTerminators_ ? reader_.readStringWithTerminator(text) : reader_.readString(text));
  }
  template <std::integral T>
  FieldDecoder& operator()(std::vector<T>& values) { return counted(reader_.readArray(values)); }

  // Fields read whole so far (a cut stops the count).
  std::size_t fieldsRead() const { return fieldsRead_; }

 private:
  FieldDecoder& counted(bool read) {
    if (read) ++fieldsRead_;
    return *this;
  }

  ByteReader& reader_;
  bool keepTerminators_;
  std::size_t fieldsRead_ = 0;
};

class FieldEncoder {
 public:
  explicit FieldEncoder(ByteWriter& writer) : writer_(writer) {}
  template <std::integral T>
  FieldEncoder& operator()(T value) { writer_.write(value); return *this; }
  FieldEncoder& operator()(const std::string& text) { writer_.writeString(text); return *this; }
  template <std::integral T>
  FieldEncoder& operator()(const std::vector<T>& values) { writer_.writeArray(values); return *this; }

 private:
  ByteWriter& writer_;
};

// Reads every field in order; a failed read skips the rest, so the result
// holds the fields before the cut, and `fieldsRead` (when given) how many.
template <class Dataset, class Fields>
PtpResult<Dataset> decodeFields(std::span<const std::uint8_t> bytes, Fields fields,
                                bool keepTerminators = false, std::size_t* fieldsRead = nullptr) {
  ByteReader reader(bytes);
  FieldDecoder decoder(reader, keepTerminators);
  Dataset dataset;
  fields(decoder, dataset);
  if (fieldsRead) *fieldsRead = decoder.fieldsRead();
  return {std::move(dataset), reader.error()};
}

template <class Dataset, class Fields>
std::vector<std::uint8_t> encodeFields(const Dataset& dataset, Fields fields) {
  ByteWriter writer;
  FieldEncoder encoder(writer);
  fields(encoder, dataset);
  return writer.take();
}

}  // namespace solvane::ptp::detail
