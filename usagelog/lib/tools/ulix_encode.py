#!/usr/bin/env python3
"""Encodes texts in the library's stored-string form and prints them as C++
byte arrays: each byte becomes a group of 8 bytes (digest selector, position,
six bytes whose chosen digest holds the byte at that position).

    ulix_encode.py NAME=text [NAME=text ...]
    ulix_encode.py --hex text    (the sender's "UploadServerAddress" value)
"""
import hashlib
import os
import sys
import zlib


def digest(selector, data):
    if selector == 0:
        return zlib.crc32(data).to_bytes(4, "big")
    return [hashlib.md5, hashlib.sha1, hashlib.sha256][selector - 1](data).digest()


def encode(text):
    out = bytearray()
    for byte in text.encode("utf-8"):
        while True:
            selector = os.urandom(1)[0]
            size = len(digest(selector & 3, b""))
            position = os.urandom(1)[0] % size
            payload = os.urandom(6)
            if digest(selector & 3, payload)[position] == byte:
                # Positions above 121 are written 128 higher half of the time.
                stored = position + 128 if os.urandom(1)[0] & 1 and position + 128 > 121 else position
                out += bytes([selector, stored]) + payload
                break
    return bytes(out)


def main(arguments):
    if arguments[:1] == ["--hex"]:
        for text in arguments[1:]:
            print(encode(text).hex())
        return
    for argument in arguments:
        name, _, text = argument.partition("=")
        data = encode(text)
        print(f"// {len(text.encode())} bytes")
        print(f"constexpr unsigned char {name}[{len(data)}] = {{")
        for at in range(0, len(data), 16):
            print("    " + ", ".join(f"0x{b:02x}" for b in data[at:at + 16]) + ",")
        print("};")


if __name__ == "__main__":
    main(sys.argv[1:])
