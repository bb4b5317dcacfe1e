/*
 * Turns each PTP operation into a command container, hands it to the transport and reshapes the
 * answer into bytes or a list of 32-bit values. The public functions choose only the operation
 * code, its parameters and how strictly the answer is judged; run does the exchange and the
 * judging, and runList decodes on top of it. An exchange error passes through unchanged, while a
 * refusal becomes an error with responseCode set.
 */
#include "BGLPtpOperations.h"

#include "ptp/PtpCodes.h"
#include "ptp/PtpContainer.h"
#include "ptp/PtpLists.h"

namespace bellgate::bglptp {

namespace {

namespace ptp = solvane::ptp;

// With examined false the response code is not looked at, so completion learns only of exchange
// errors. With answersData false, OK without data-in counts as success.
void run(BGLPtpTransport& transport, std::uint16_t code, std::vector<std::uint32_t> parameters,
         DataCompletion completion, bool examined = true, bool answersData = true)
{
    transport.transact(ptp::encodeContainer(ptp::makeCommand(code, 0, std::move(parameters))).value, std::nullopt,
                       {}, [completion, examined, answersData](BGLPtpTransport::Answer& answer) {
                           if (!completion)
                               return;
                           if (answer.error || !examined) {
                               completion(std::move(answer.dataIn), std::move(answer.error));
                               return;
                           }
                           const std::uint16_t code = BGLPtpIpService::getOperationResponseCode(answer.response);
                           // OK with no data also lands here, and its error then carries the OK
                           // code. Callers must therefore test whether an error is present, not
                           // compare its code.
                           if (code != ptp::rc::PTPResponseCodeOK || (answersData && !answer.dataIn)) {
                               BGLError refused;
                               refused.responseCode = code;
                               completion(std::move(answer.dataIn), refused);
                               return;
                           }
                           completion(std::move(answer.dataIn), std::nullopt);
                       });
}

void runList(BGLPtpTransport& transport, std::uint16_t code, std::vector<std::uint32_t> parameters,
             ListCompletion completion)
{
    run(transport, code, std::move(parameters), [completion](std::optional<Bytes> data, BGLErrorOpt error) {
        if (!completion)
            return;
        // run is used with its defaults here, so missing data always comes with an error; the
        // empty result is then never judged, because the test below checks error first.
        auto list = data ? ptp::decodeUint32List(*data) : ptp::PtpResult<std::vector<std::uint32_t>>{};
        if (!error && !list) {
            BGLError malformed;
            malformed.responseCode = ptp::rc::PTPResponseCodeOK;
            malformed.userInfo["description"] = "The camera's list could not be read.";
            error = malformed;
        }
        if (error)
            completion(std::nullopt, error);
        else
            completion(std::move(list.value), std::nullopt);
    });
}

} // namespace

void getStorageIDs(BGLPtpTransport& transport, ListCompletion completion)
{
    runList(transport, ptp::op::STC_GetStorageIDs, {}, std::move(completion));
}

void getObjectHandles(BGLPtpTransport& transport, std::uint32_t storageId, ListCompletion completion)
{
    runList(transport, ptp::op::STC_GetObjectHandles, {storageId}, std::move(completion));
}

void getObjectInfo(BGLPtpTransport& transport, std::uint32_t handle, DataCompletion completion)
{
    run(transport, ptp::op::STC_GetObjectInfo, {handle}, std::move(completion));
}

void getThumb(BGLPtpTransport& transport, std::uint32_t handle, DataCompletion completion)
{
    run(transport, ptp::op::STC_GetThumb, {handle}, std::move(completion));
}

void deleteObject(BGLPtpTransport& transport, std::uint32_t handle, DataCompletion completion, Refusal refusal)
{
    run(transport, ptp::op::STC_DeleteObject, {handle}, std::move(completion), refusal == Refusal::error, false);
}

void getPartialObject(BGLPtpTransport& transport, std::uint32_t handle, std::uint32_t offset, std::uint32_t length,
                      DataCompletion completion, Refusal refusal)
{
    // Under Refusal::ignored a refused read completes without an error and possibly without data,
    // so the caller has to check the data itself.
    run(transport, ptp::op::STC_GetPartialObject, {handle, offset, length}, std::move(completion),
        refusal == Refusal::error);
}

// Also true for a list that arrived but could not be decoded, since runList gives that error the
// OK code.
bool isRefusal(const BGLError& error)
{
    return error.responseCode.has_value();
}

} // namespace bellgate::bglptp
