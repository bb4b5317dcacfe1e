#pragma once

#include "CDecryptedText.h"
#include "UlixResponseInfo.h"

// Fills the reply record from the server's reply document
// (docs/usage-log-protocol.md).
class IXML {
public:
    virtual ~IXML() = default;
    virtual void DeserializeResponse(int* status, ulix_ResponseInfo* reply, int length, const char* text) = 0;
};

class CXML : public IXML, public CDecryptedTextSource {
public:
    // 0, or the last field path's decoding failure; 372 no record, 373 a
    // length below 1, 374 no text, 211 the text is no reply document (the
    // record is then left as it was), 321 exception.
    void DeserializeResponse(int* status, ulix_ResponseInfo* reply, int length, const char* text) override;
};
