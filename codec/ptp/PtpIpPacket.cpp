/*
 * Translates PTP-IP packets between bytes and the PtpIpPacket variant. Decoding checks the header,
 * limits a reader to the body that the length field declares, and switches on the type to read its
 * fields. Encoding writes a header with a placeholder length, lets BodyWriter add the fields of
 * the held alternative, and patches the length once the size is known. The two directions must
 * keep the same field order, so a change to a packet's layout belongs in both decodeBody and
 * BodyWriter.
 */
#include "ptp/PtpIpPacket.h"

#include <iterator>

#include "ptp/ByteReader.h"
#include "ptp/ByteWriter.h"
#include "ptp/PtpText.h"

namespace solvane::ptp {
namespace {

// Friendly name: UTF-16LE units up to a NUL unit. Without a NUL inside the
// packet the name is malformed.
bool readFriendlyName(ByteReader& reader, std::string& out) {
  std::u16string name;
  char16_t unit = 0;
  while (reader.read(unit)) {
    if (unit == 0) {
      // The output is assigned only once the NUL is found, so a cut name leaves it untouched.
      out = utf16ToUtf8(name);
      return true;
    }
    name.push_back(unit);
  }
  return false;
}

// An empty name is still written as its two-byte terminator, which readFriendlyName needs to
// succeed.
void writeFriendlyName(ByteWriter& writer, const std::string& name) {
  for (const char16_t unit : utf8ToUtf16(name)) writer.write(static_cast<std::uint16_t>(unit));
  writer.write(std::uint16_t{0});
}

bool readGuid(ByteReader& reader, Guid& guid) {
  std::span<const std::uint8_t> bytes;
  if (!reader.readBytes(guid.bytes.size(), bytes)) return false;
  // Dereferencing without a check relies on the span having exactly the GUID's size, which is what
  // was requested from the reader.
  guid = *Guid::fromBytes(bytes);
  return true;
}

// The count comes from what is left in the body, so the fixed fields must have been read first.
// With 10 bytes left it returns two parameters and drops 2 bytes.
std::vector<std::uint32_t> readParameterGroups(ByteReader& reader) {
  std::vector<std::uint32_t> parameters(reader.remaining() / 4);
  for (std::uint32_t& parameter : parameters) reader.read(parameter);
  return parameters;
}

// Copies the remaining bytes, so the packet does not depend on the caller's input buffer. Nothing
// left gives an empty payload.
std::vector<std::uint8_t> readRest(ByteReader& reader) {
  std::span<const std::uint8_t> rest;
  reader.readBytes(reader.remaining(), rest);
  return {rest.begin(), rest.end()};
}

// Turns the reader's state into the result. After a failed read the partly filled packet is
// discarded and only the error is returned.
template <class T>
PtpResult<PtpIpPacket> finish(ByteReader& reader, T packet) {
  if (!reader.ok()) return ptpFailure<PtpIpPacket>(reader.error());
  return {PtpIpPacket{std::move(packet)}};
}

// Operation Response and Event share their layout: code, transaction id, parameters.
template <class T>
PtpResult<PtpIpPacket> readCodeAndParameters(ByteReader& r) {
  T p;
  r.read(p.code);
  r.read(p.transactionId);
  if (r.ok()) p.parameters = readParameterGroups(r);
  return finish(r, std::move(p));
}

// The reader must cover just the body, because several cases take everything that remains. A type
// number without a case leaves the switch and becomes BadType.
PtpResult<PtpIpPacket> decodeBody(std::uint32_t type, ByteReader& r) {
  switch (static_cast<PtpIpPacketType>(type)) {
    case PtpIpPacketType::InitCommandRequest: {
      InitCommandRequest p;
      (void)(readGuid(r, p.guid) && readFriendlyName(r, p.friendlyName) && r.read(p.protocolVersion));
      return finish(r, std::move(p));
    }
    case PtpIpPacketType::InitCommandAck: {
      InitCommandAck p;
      r.read(p.connectionNumber);
      // A missing connection number is the only thing that makes an Ack fail.
      if (!r.ok()) return finish(r, std::move(p));
      // The rest is informational: keep what is well formed, stop at the first gap.
      ByteReader rest = r;
      // Reads into copies of both reader and packet, so the optional fields are taken over
      // together or not at all. A GUID followed by a name without its NUL leaves p with the
      // connection number and default values.
      InitCommandAck full = p;
      if (readGuid(rest, full.guid) && readFriendlyName(rest, full.friendlyName) &&
          rest.read(full.protocolVersion)) {
        p = std::move(full);
      }
      return {PtpIpPacket{std::move(p)}};
    }
    case PtpIpPacketType::InitEventRequest: {
      InitEventRequest p;
      r.read(p.connectionNumber);
      return finish(r, p);
    }
    case PtpIpPacketType::InitEventAck:
      return {PtpIpPacket{InitEventAck{}}};
    case PtpIpPacketType::InitFail: {
      InitFail p;
      // A body shorter than 4 bytes is accepted and leaves the reason at 0.
      if (r.remaining() >= 4) r.read(p.reason);
      return finish(r, p);
    }
    case PtpIpPacketType::OperationRequest: {
      OperationRequest p;
      r.read(p.dataPhaseInfo);
      r.read(p.code);
      r.read(p.transactionId);
      if (r.ok()) p.parameters = readParameterGroups(r);
      return finish(r, std::move(p));
    }
    case PtpIpPacketType::OperationResponse:
      return readCodeAndParameters<OperationResponse>(r);
    case PtpIpPacketType::Event:
      return readCodeAndParameters<EventPacket>(r);
    case PtpIpPacketType::StartData: {
      StartData p;
      r.read(p.transactionId);
      r.read(p.totalLength);
      return finish(r, p);
    }
    case PtpIpPacketType::Data: {
      DataPacket p;
      // The payload is read only after the transaction id succeeded; a body of exactly 4 bytes is
      // a valid packet with an empty payload.
      if (r.read(p.transactionId)) p.payload = readRest(r);
      return finish(r, std::move(p));
    }
    case PtpIpPacketType::EndData: {
      EndData p;
      if (r.read(p.transactionId)) p.payload = readRest(r);
      return finish(r, std::move(p));
    }
    case PtpIpPacketType::Cancel: {
      Cancel p;
      r.read(p.transactionId);
      return finish(r, p);
    }
    case PtpIpPacketType::ProbeRequest:
      return {PtpIpPacket{ProbeRequest{}}};
    case PtpIpPacketType::ProbeResponse:
      return {PtpIpPacket{ProbeResponse{}}};
  }
  return ptpFailure<PtpIpPacket>(PtpError::BadType);
}

// Visitor with one overload per packet alternative, so a new alternative without an overload does
// not compile. It holds a reference, so the fields land in the caller's writer right behind the
// header.
struct BodyWriter {
  ByteWriter& w;

  void operator()(const InitCommandRequest& p) {
    w.writeBytes(p.guid.bytes);
    writeFriendlyName(w, p.friendlyName);
    w.write(p.protocolVersion);
  }
  void operator()(const InitCommandAck& p) {
    w.write(p.connectionNumber);
    w.writeBytes(p.guid.bytes);
    writeFriendlyName(w, p.friendlyName);
    w.write(p.protocolVersion);
  }
  void operator()(const InitEventRequest& p) { w.write(p.connectionNumber); }
  void operator()(const InitEventAck&) {}
  void operator()(const InitFail& p) { w.write(p.reason); }
  void operator()(const OperationRequest& p) {
    w.write(p.dataPhaseInfo).write(p.code).write(p.transactionId);
    for (const std::uint32_t parameter : p.parameters) w.write(parameter);
  }
  void operator()(const OperationResponse& p) { codeAndParameters(p.code, p.transactionId, p.parameters); }
  void operator()(const EventPacket& p) { codeAndParameters(p.code, p.transactionId, p.parameters); }
  void operator()(const StartData& p) { w.write(p.transactionId).write(p.totalLength); }
  void operator()(const DataPacket& p) { w.write(p.transactionId).writeBytes(p.payload); }
  void operator()(const EndData& p) { w.write(p.transactionId).writeBytes(p.payload); }
  void operator()(const Cancel& p) { w.write(p.transactionId); }
  void operator()(const ProbeRequest&) {}
  void operator()(const ProbeResponse&) {}

  void codeAndParameters(std::uint16_t code, std::uint32_t transactionId,
                         const std::vector<std::uint32_t>& parameters) {
    w.write(code).write(transactionId);
    for (const std::uint32_t parameter : parameters) w.write(parameter);
  }
};

// The length is written as 0 to reserve its four bytes; the packet is not valid until they are
// patched at offset 0.
ByteWriter startPacket(PtpIpPacketType type) {
  ByteWriter writer;
  writer.write(std::uint32_t{0}).write(static_cast<std::uint32_t>(type));
  return writer;
}

// The size already includes the 8-byte header. An Operation Request with two parameters gives 8 +
// 10 + 8 = 26.
std::vector<std::uint8_t> finishPacket(ByteWriter& writer) {
  writer.patchU32(0, static_cast<std::uint32_t>(writer.size()));
  return writer.take();
}

}  // namespace

std::vector<std::uint8_t> encodePtpIpDataHeader(bool last, std::uint32_t transactionId, std::size_t payloadSize) {
  ByteWriter writer = startPacket(last ? PtpIpPacketType::EndData : PtpIpPacketType::Data);
  writer.write(transactionId);
  // Adds the size of a payload that is not in the writer, which is why finishPacket cannot be used
  // here. The writer holds 12 bytes, so a 100-byte payload gives a length of 112. The sum must fit
  // in 32 bits.
  writer.patchU32(0, static_cast<std::uint32_t>(writer.size() + payloadSize));
  return writer.take();
}

PtpIpPacketType packetType(const PtpIpPacket& packet) {
  // Indexed by the variant's index, so the order must follow the alternatives of PtpIpPacket and
  // not the type numbers: EndData (12) stands before Cancel (11).
  static constexpr PtpIpPacketType kTypes[] = {
      PtpIpPacketType::InitCommandRequest, PtpIpPacketType::InitCommandAck,
      PtpIpPacketType::InitEventRequest,   PtpIpPacketType::InitEventAck,
      PtpIpPacketType::InitFail,           PtpIpPacketType::OperationRequest,
      PtpIpPacketType::OperationResponse,  PtpIpPacketType::Event,
      PtpIpPacketType::StartData,          PtpIpPacketType::Data,
      PtpIpPacketType::EndData,            PtpIpPacketType::Cancel,
      PtpIpPacketType::ProbeRequest,       PtpIpPacketType::ProbeResponse};
  // Catches a missing or extra entry but not a swapped one, so reordering the variant means
  // reordering this table by hand.
  static_assert(std::size(kTypes) == std::variant_size_v<PtpIpPacket>);
  return kTypes[packet.index()];
}

// Does not judge the type number, so the framer can cut out a packet of unknown type, and
// decodePtpIpPacket is what refuses it.
PtpResult<PtpIpHeader> decodePtpIpHeader(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  PtpIpHeader header;
  reader.read(header.length);
  reader.read(header.type);
  if (!reader.ok()) return ptpFailure(reader.error(), header);
  if (header.length < kPtpIpHeaderSize) return ptpFailure(PtpError::BadLength, header);
  return {header};
}

PtpResult<PtpIpPacket> decodePtpIpPacket(std::span<const std::uint8_t> bytes) {
  const auto header = decodePtpIpHeader(bytes);
  if (!header) return ptpFailure<PtpIpPacket>(header.error);
  if (header->length > bytes.size()) return ptpFailure<PtpIpPacket>(PtpError::Truncated);
  // Ends the reader at the declared length, so bytes of a following packet are not taken as
  // parameters or payload. A length of 8 gives an empty body.
  ByteReader body(bytes.subspan(kPtpIpHeaderSize, header->length - kPtpIpHeaderSize));
  return decodeBody(header->type, body);
}

std::vector<std::uint8_t> encodePtpIpPacket(const PtpIpPacket& packet) {
  ByteWriter writer = startPacket(packetType(packet));
  std::visit(BodyWriter{writer}, packet);
  return finishPacket(writer);
}

// The parameter bytes are not regrouped, so a count that is not a multiple of 4 goes out as given
// and is included in the length.
std::vector<std::uint8_t> encodeOperationRequest(std::uint32_t dataPhaseInfo, std::uint16_t code,
                                                 std::uint32_t transactionId,
                                                 std::span<const std::uint8_t> parameterBytes) {
  ByteWriter writer = startPacket(PtpIpPacketType::OperationRequest);
  writer.write(dataPhaseInfo).write(code).write(transactionId).writeBytes(parameterBytes);
  return finishPacket(writer);
}

}  // namespace solvane::ptp
