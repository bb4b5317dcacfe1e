#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvdriver {

using Bytes = std::vector<std::uint8_t>;

// A PTP operation request in the USB container layout. At most five parameters.
class PTPOperationRequest {
public:
    static std::shared_ptr<PTPOperationRequest> request() { return std::make_shared<PTPOperationRequest>(); }

    std::uint16_t operationCode = 0;
    std::uint32_t transactionID = 0;
    std::uint16_t numberOfParameters = 0;
    std::array<std::uint32_t, 5> parameters{};

    Bytes commandBuffer() const;
    std::string description() const;
};

// A response container; only complete containers of type 3, 12 to 32 bytes, are accepted.
class PTPOperationResponse {
public:
    static std::optional<PTPOperationResponse> initWithData(const std::optional<Bytes>& data);

    std::uint16_t responseCode = 0;
    std::uint32_t transactionID = 0;
    std::uint16_t numberOfParameters = 0;
    std::array<std::uint32_t, 5> parameters{};

    std::string description() const;
};

// An event container; 12 to 24 bytes of type 4.
class PTPEvent {
public:
    static std::optional<PTPEvent> initWithData(const std::optional<Bytes>& data);

    std::uint16_t eventCode = 0;
    std::uint32_t transactionID = 0;
    std::uint16_t numberOfParameters = 0;
    std::array<std::uint32_t, 3> parameters{};

    std::string description() const;
};

// A byte buffer as the descriptions show it: lower-case hexadecimal in angle
// brackets, four bytes to a group ("<0a0b0c0d 0e>", "<>").
std::string dataDescription(const Bytes& data);
// The text without the white space and line ends around it.
std::string trimmedDescription(const std::string& text);

// "PTPResponseCode..." name of a response code, or none outside 0x2000..0x2020.
const char* ptpResponseCodeName(std::uint16_t code);

} // namespace hvdriver
