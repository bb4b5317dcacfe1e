#pragma once

// The usage-log library's calls. Each takes the error word first: a null
// error word makes the call do nothing; otherwise it is set to 0 and a
// failure leaves a result code there (UlixTypes.h). Calls must not overlap
// within a process; between processes the stores are guarded by named locks.
#include "UlixTypes.h"

// Frame, version, threads and processes.
void ulix_GetVersionInfo(int* error, ulix_VersionInfo* info);
void ulix_InitializeThread(int* error);
void ulix_ReleaseThread(int* error);
void ulix_CreateThread(int* error, int slot, ulix_ThreadProc procedure, void* argument, int value);
void ulix_TerminateThread(int* error, int slot);
void ulix_SleepThread(int* error, int milliseconds);
void ulix_CreateProcess(int* error, int slot, int count, char** arguments);
void ulix_TerminateProcess(int* error, int slot);

// Envelope: kinds 1 copy, 2 CRC-32, 3 MD5, 4 SHA-1, 5 SHA-256, 6 AES-256-CBC,
// 7 WAKE-OFB. Without a destination only the output length.
void ulix_Encrypt(int* error, unsigned kind, int keyOffset, int ivOffset, int length, const unsigned char* data,
    int* outputLength, unsigned char* destination);
void ulix_Decrypt(int* error, unsigned kind, int keyOffset, int ivOffset, int length, const unsigned char* data,
    int* outputLength, unsigned char* destination);
void ulix_HashDecrypt(int* error, int length, const unsigned char* encoded, int* decodedLength,
    unsigned char* destination, int mode);

// Named locks of (product, kind).
void ulix_Lock(int* error, int productId, int kind);
void ulix_UnLock(int* error, int productId, int kind);
void ulix_Wait(int* error, int milliseconds);

// Opening and closing a product's stores.
void ulix_InitProduct(int* error, ulix_ProductInfo* product);
void ulix_InitProductIndependent(int* error);
void ulix_Init(int* error, ulix_ProductInfo* product, int skipProductLock, int waitMilliseconds);
void ulix_Save(int* error, ulix_ProductInfo* product, int waitMilliseconds, int extraWaitMilliseconds);
void ulix_Close(int* error, ulix_ProductInfo* product, int waitMilliseconds, int extraWaitMilliseconds);
void ulix_Rollback(int* error, ulix_ProductInfo* product);
void ulix_GetRecordInfo(int* error, int key, int* size, void* destination);
void ulix_SetRecordInfo(int* error, int key, int size, const void* value);
void ulix_GetRecordInfoAllKey(int* error, int* count, int* keys);
void ulix_GetPCInfoAllKey(int* error, int* count, int* keys);

// PC information by key.
void ulix_GetPCInfo(int* error, int key, int* size, void* destination);
void ulix_SetPCInfo(int* error, int key, unsigned size, const void* value);

// Product records.
void ulix_GetProductInfo(int* error, int productId, ulix_ProductInfo* product);

// The settings block of the stores' key and IV: every sealing call of the
// usage log passes these two offsets. The sealed formats (stores, log frames)
// have no field for an IV, so all share this one per-installation IV.
inline constexpr int kUlixKeyOffset = 11264;
inline constexpr int kUlixIvOffset = 23552;
inline constexpr int kUlixParameterTableSize = 35200;
