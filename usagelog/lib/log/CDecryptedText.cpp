#include "CDecryptedText.h"

#include "Ulix.h"

#include <cstddef>
#include <new>

int CDecryptedTextSource::CreateDecryptedText(int encodedLength, const unsigned char* encoded, int* length,
    char** text, int mode)
{
    int error = 0;
    int decoded = 0;
    ulix_HashDecrypt(&error, encodedLength, encoded, &decoded, nullptr, mode);
    if (error != 0)
        return 360;
    auto* buffer = new (std::nothrow) char[static_cast<std::size_t>(decoded) + 1]();
    if (!buffer)
        return 301;
    ulix_HashDecrypt(&error, encodedLength, encoded, &decoded, reinterpret_cast<unsigned char*>(buffer), mode);
    if (error != 0) {
        delete[] buffer;
        return 361;
    }
    buffer[decoded] = '\0';
    if (length)
        *length = decoded + 1;
    if (text)
        *text = buffer;
    else
        delete[] buffer;
    return 0;
}

void CDecryptedTextSource::ReleaseDecryptedText(char** text)
{
    if (!text)
        return;
    delete[] *text;
    *text = nullptr;
}

int CDecryptedText::decode(UlixString which)
{
    source_.ReleaseDecryptedText(&text_);
    return source_.CreateDecryptedText(ulixEncodedLength(which), ulixEncodedBytes(which), nullptr, &text_, 0);
}
