#pragma once

// One row of RGB pixels as a PNG image holding only IHDR, IDAT and IEND.
class IPNG {
public:
    virtual ~IPNG() = default;
    virtual void SavePng(int* status, const unsigned char* pixels, int width, unsigned char* output,
        int* size) = 0;
};

class CPNG : public IPNG {
public:
    // Without an output only the size; sets no status.
    void SavePng(int* status, const unsigned char* pixels, int width, unsigned char* output, int* size) override;
};
