#pragma once

// The PTP driver's single entry point and the records it exchanges with its caller.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t HVD_RESULT;

/* Commands (first argument of the entry). */
#define HVD_SEL_OPEN_DRIVER 1u
#define HVD_SEL_GET_DEVICELIST 2u
#define HVD_SEL_GET_DEVICEINFO 3u
#define HVD_SEL_OPEN_DEVICE 4u
#define HVD_SEL_EXECUTE_IO 5u
#define HVD_SEL_CLOSE_DEVICE 6u
#define HVD_SEL_CLOSE_DRIVER 7u
#define HVD_SEL_RESET_SESSION 8u
#define HVD_SEL_ABORT_IO 9u

/* Result: origin in the upper 16 bits, code in the lower 16 bits. */
#define HVD_CODE_NONE 0u
#define HVD_CODE_DRIVER 1u
#define HVD_CODE_INTERFACE 2u
#define HVD_CODE_DEVICE 3u
#define HVD_CODE_NOTIFY 0x1000u

#define HVD_INF_NONE 0u
#define HVD_INF_BUSY 1u
#define HVD_INF_OVERBUFFER 2u
#define HVD_INF_ABORT 3u
#define HVD_INF_DISCONNECT 4u
#define HVD_INF_TIMEOUT 5u
#define HVD_INF_STATUSCHANGE 6u
#define HVD_INF_BUSRESET 7u
#define HVD_ERR_UNSUPPORT 0x1001u
#define HVD_ERR_NOMEMORY 0x1002u
#define HVD_ERR_SEQUENCE 0x1003u
#define HVD_ERR_INVALIDPARAM 0x1004u
#define HVD_ERR_NOINTERFACE 0x1005u
#define HVD_ERR_VERSION 0x1006u
#define HVD_ERR_UNEXPECTED 0x1007u
#define HVD_ERR_NODEVICE 0x1008u
#define HVD_ERR_NORESOURCE 0x1011u
#define HVD_ERR_SESSIONFAIL 0x1012u
#define HVD_ERR_ICADOWN 0x1020u

#define HVD_RESULT_OF(origin, code) ((HVD_RESULT)(((origin) << 16) | (code)))

/* Interface level answered by HVD_SEL_OPEN_DRIVER and required back by HVD_SEL_GET_DEVICELIST. */
#define HVD_INTERFACE_LEVEL 0x3000u
/* Version text at the start of the HVD_SEL_OPEN_DRIVER request (4 bytes, no terminator). */
#define HVD_VERSION_TEXT "1200"
/* Size of the identity-text buffer of HVD_SEL_GET_DEVICEINFO: four 64-byte slots. */
#define HVD_DEVICEINFO_SIZE 256u

/* Data phase of HVD_SEL_EXECUTE_IO (word 2). */
#define HVD_DATA_IN 1u
#define HVD_DATA_OUT 2u

/* The request: eleven 64-bit words; Word[0] is word 1. Which word a command
   reads and writes is listed with each command. */
typedef struct HVD_REQUEST {
    uint64_t Word[11];
} HVD_REQUEST;

/* One per process: made by the first open, freed by the last close. */
typedef struct HVD_CONTEXT {
    uint8_t ListValid;
    uint8_t Started;
    uint32_t LastSessionHandle;
    uint32_t CameraCount;
    void* DeviceTable;
} HVD_CONTEXT;

/* Command and response block of HVD_SEL_EXECUTE_IO (at least 28 bytes). */
typedef struct HVD_PTP_BLOCK {
    uint16_t Code;
    uint16_t Reserved;
    uint32_t Count;
    uint32_t Param[5];
} HVD_PTP_BLOCK;

/* Record handed to a session's notification routine when its camera leaves. */
typedef struct HVD_NOTIFY_RECORD {
    uint64_t SessionHandle;
    uint64_t Reserved1;
    uint64_t Reserved2;
    uint64_t NotifyValue;
} HVD_NOTIFY_RECORD;

/* Notification routine (HVD_SEL_OPEN_DEVICE word 4): code, address of an HVD_NOTIFY_RECORD. */
typedef void (*HVD_NOTIFY_PROC)(uint32_t code, void* record);
/* Completion routine (HVD_SEL_EXECUTE_IO word 4). */
typedef void (*HVD_COMPLETION_PROC)(HVD_RESULT result, HVD_REQUEST* request);

__attribute__((visibility("default"))) HVD_RESULT HvDriverMacOSXEntry(uint32_t command, HVD_REQUEST* request,
                                                                      HVD_CONTEXT* context);

#ifdef __cplusplus
}

static_assert(sizeof(HVD_REQUEST) == 88);
static_assert(sizeof(HVD_PTP_BLOCK) == 28);
static_assert(sizeof(HVD_NOTIFY_RECORD) == 32);
#endif
