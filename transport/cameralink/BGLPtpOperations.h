#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "BGLPtpTransport.h"
#include "BGLTypes.h"

namespace bellgate {

// Typed PTP operations, each written once over whichever road the transport
// is. A refused operation (a response other than OK), or one that should have
// answered data and did not, completes with an error carrying the response code.
namespace bglptp {

using DataCompletion = std::function<void(std::optional<Bytes> data, BGLErrorOpt error)>;
using ListCompletion = std::function<void(std::optional<std::vector<std::uint32_t>> list, BGLErrorOpt error)>;

SLV_BELLGATE_API void getStorageIDs(BGLPtpTransport& transport, ListCompletion completion);
SLV_BELLGATE_API void getObjectHandles(BGLPtpTransport& transport, std::uint32_t storageId, ListCompletion completion);
// The ObjectInfo dataset as the camera sent it.
SLV_BELLGATE_API void getObjectInfo(BGLPtpTransport& transport, std::uint32_t handle, DataCompletion completion);
SLV_BELLGATE_API void getThumb(BGLPtpTransport& transport, std::uint32_t handle, DataCompletion completion);
// With Refusal::ignored these two report only the exchange's error (a refused
// deletion counts as done, as the network catalog expects); with
// Refusal::error they complete like the others.
enum class Refusal { ignored, error };
SLV_BELLGATE_API void deleteObject(BGLPtpTransport& transport, std::uint32_t handle, DataCompletion completion,
                                   Refusal refusal = Refusal::ignored);
SLV_BELLGATE_API void getPartialObject(BGLPtpTransport& transport, std::uint32_t handle, std::uint32_t offset,
                                       std::uint32_t length, DataCompletion completion,
                                       Refusal refusal = Refusal::ignored);
// Whether an operation's error is the camera's refusal (or an answer without
// its data) rather than a failed exchange.
SLV_BELLGATE_API bool isRefusal(const BGLError& error);

} // namespace bglptp
} // namespace bellgate
