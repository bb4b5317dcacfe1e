/*
 * Converts PTP-over-USB containers between bytes and structs. Decoding reads the header first,
 * checks its length against the limits and the input, and only then slices out the body, which
 * becomes payload for Data and 32-bit parameters for other types. Encoding runs the other way: the
 * body is prepared first, then placed behind a header whose length counts both.
 */
#include "ptp/PtpContainer.h"

#include "ptp/ByteReader.h"
#include "ptp/ByteWriter.h"

namespace solvane::ptp {

// Failures are reported in the order truncation, length, type. They still carry the fields read,
// but header.type stays at its default Command, because the raw number is converted only once it
// is known to be 1 to 4.
PtpResult<ContainerHeader> decodeContainerHeader(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  ContainerHeader header;
  std::uint16_t type = 0;
  reader.read(header.length);
  reader.read(type);
  reader.read(header.code);
  reader.read(header.transactionId);
  if (!reader.ok()) return ptpFailure(reader.error(), header);
  if (header.length < kContainerHeaderSize) return ptpFailure(PtpError::BadLength, header);
  if (type < 1 || type > 4) return ptpFailure(PtpError::BadType, header);
  header.type = static_cast<ContainerType>(type);
  return {header};
}

PtpResult<PtpContainer> decodeContainer(std::span<const std::uint8_t> bytes,
                                        const ContainerLimits& limits) {
  // The limit covers the input as well as the length field: with a maximum of 24, a 28-byte input
  // is refused even if its container is only 12 bytes long.
  if (bytes.size() > limits.maxLength) return ptpFailure<PtpContainer>(PtpError::TooLarge);
  const auto header = decodeContainerHeader(bytes);
  if (!header) return ptpFailure<PtpContainer>(header.error);
  // Checked before truncation, so a length of 40 under a maximum of 32 is TooLarge even when fewer
  // bytes have arrived.
  if (header->length > limits.maxLength) return ptpFailure<PtpContainer>(PtpError::TooLarge);
  if (header->length > bytes.size()) return ptpFailure<PtpContainer>(PtpError::Truncated);
  if (limits.type != 0 && static_cast<std::uint16_t>(header->type) != limits.type) {
    return ptpFailure<PtpContainer>(PtpError::BadType);
  }

  PtpContainer container;
  container.type = header->type;
  container.code = header->code;
  container.transactionId = header->transactionId;
  // The slice cannot leave the input: the header decode ensured a length of at least 12, and the
  // check above one of at most bytes.size().
  const auto body = bytes.subspan(kContainerHeaderSize, header->length - kContainerHeaderSize);
  if (container.type == ContainerType::Data) {
    container.payload.assign(body.begin(), body.end());
  } else {
    ByteReader reader(body);
    // Integer division drops a partial group: a 10-byte body gives two parameters and leaves 2
    // bytes unread.
    container.parameters.resize(body.size() / 4);
    for (std::uint32_t& parameter : container.parameters) reader.read(parameter);
  }
  return {std::move(container)};
}

// The type picks the field that is sent: Data ignores parameters, and the other types ignore
// payload. Only commands have their parameter count checked.
PtpResult<std::vector<std::uint8_t>> encodeContainer(const PtpContainer& container) {
  if (container.type == ContainerType::Command &&
      container.parameters.size() > kMaxCommandParameters) {
    return ptpFailure<std::vector<std::uint8_t>>(PtpError::TooManyParameters);
  }
  if (container.type == ContainerType::Data) {
    return {encodeContainerWithBody(container.type, container.code, container.transactionId,
                                    container.payload)};
  }
  ByteWriter parameters;
  for (const std::uint32_t parameter : container.parameters) parameters.write(parameter);
  return {encodeContainerWithBody(container.type, container.code, container.transactionId,
                                  parameters.take())};
}

std::vector<std::uint8_t> encodeContainerHeader(const ContainerHeader& header) {
  ByteWriter writer;
  writer.write(header.length)
      .write(static_cast<std::uint16_t>(header.type))
      .write(header.code)
      .write(header.transactionId);
  return writer.take();
}

// The length is computed here, so callers pass the body alone; 8 body bytes give a length field of
// 20.
std::vector<std::uint8_t> encodeContainerWithBody(ContainerType type, std::uint16_t code,
                                                  std::uint32_t transactionId,
                                                  std::span<const std::uint8_t> body) {
  const std::size_t length = kContainerHeaderSize + body.size();
  // Longer than a u32 can say: the standard's marker for "see the transport".
  const std::uint32_t lengthField = length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(length);
  std::vector<std::uint8_t> bytes = encodeContainerHeader({lengthField, type, code, transactionId});
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// Does not check the parameter count; a command with too many is refused only when encodeContainer
// runs.
PtpContainer makeCommand(std::uint16_t code, std::uint32_t transactionId,
                         std::vector<std::uint32_t> parameters) {
  return PtpContainer{ContainerType::Command, code, transactionId, std::move(parameters), {}};
}

PtpContainer makeResponse(std::uint16_t code, std::uint32_t transactionId,
                          std::vector<std::uint32_t> parameters) {
  return PtpContainer{ContainerType::Response, code, transactionId, std::move(parameters), {}};
}

}  // namespace solvane::ptp
