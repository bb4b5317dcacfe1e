#pragma once

#include "UlixResponseInfo.h"

// Fills the reply record from the server's reply document
// (docs/usage-log-protocol.md).
class IXML {
public:
    virtual ~IXML() = default;
    virtual void DeserializeResponse(int* status, ulix_ResponseInfo* reply, int length, const char* text) = 0;
};

class CXML : public IXML {
public:
    // 0, or the last field path's decoding failure; 372 no record, 373 a
    // length below 1, 374 no text, 211 the text is no reply document (the
    // record is then left as it was), 321 exception.
    void DeserializeResponse(int* status, ulix_ResponseInfo* reply, int length, const char* text) override;

    // A new NUL-terminated buffer with the decoded stored string; `length` is
    // its decoded length plus 1. 360 the size query failed, 301 no buffer,
    // 361 the decoding failed (nothing is handed over then).
    int CreateDecryptedText(int encodedLength, const unsigned char* encoded, int* length, char** text, int mode);
    // Frees the buffer and sets the pointer to none.
    void ReleaseDecryptedText(char** text);
};
