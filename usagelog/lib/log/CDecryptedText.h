#pragma once

// The decoding of the library's stored strings that the network class and
// the reply parser share: each use decodes anew and frees the text at once,
// so no decoded word stays in memory.
#include "UlixStrings.h"

class CDecryptedTextSource {
public:
    // A new NUL-terminated buffer with the decoded stored string; `length` is
    // its decoded length plus 1. 360 the size query failed, 301 no buffer,
    // 361 the decoding failed (nothing is handed over then).
    int CreateDecryptedText(int encodedLength, const unsigned char* encoded, int* length, char** text, int mode);
    // Frees the buffer and sets the pointer to none.
    void ReleaseDecryptedText(char** text);

protected:
    ~CDecryptedTextSource() = default;
};

// One decoded stored string, released when it goes.
class CDecryptedText {
public:
    explicit CDecryptedText(CDecryptedTextSource& source) : source_(source) {}
    ~CDecryptedText() { source_.ReleaseDecryptedText(&text_); }
    CDecryptedText(const CDecryptedText&) = delete;
    CDecryptedText& operator=(const CDecryptedText&) = delete;

    // 0, or the failure of CreateDecryptedText.
    int decode(UlixString which);
    // The decoded text; null until a decoding succeeded.
    const char* text() const { return text_; }

private:
    CDecryptedTextSource& source_;
    char* text_ = nullptr;
};
