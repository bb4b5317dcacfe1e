#pragma once

// The usage log of the usage-log library: named values per product, kept in
// memory, loaded from and saved to the product's encrypted usage-log store,
// dated log entries kept in memory only, and the upload of a product's values
// to the usage-log server (docs/usage-log-protocol.md). Every call takes the
// error word first (null: the call does nothing). Calls of one process must
// not overlap; processes are kept apart by the library's named locks.
#include "UlixResponseInfo.h"

#include <cstdint>

struct ulix_ProductInfo;

// Opening, saving, closing and deleting a product's usage log.
void glog_init(int* status, int productId);
void glog_save(int* status, int productId);
void glog_close(int* status, int productId);
void glog_delete(int* status, int productId);
void glog_get_mode(int* status, int* mode);
void glog_set_mode(int* status, int mode);
void glog_read_log_all(int* status, int productId);

// Values: stored only while the recording mode is 1.
void glog_set_key_value_str_one(int* status, int productId, int key, const char* name, const char* text);
void glog_set_key_value_str_many(int* status, int productId, int key, const char* name, const char* const* texts,
    int number);
void glog_set_key_value_int_one(int* status, int productId, int key, const char* name, int value);
void glog_set_key_value_int_many(int* status, int productId, int key, const char* name, const int* values,
    int number);
void glog_set_key_value_double_one(int* status, int productId, int key, const char* name, double value);
void glog_set_key_value_double_many(int* status, int productId, int key, const char* name, const double* values,
    int number);

void glog_get_key_value_str_one(int* status, int productId, int key, const char* name, char* buffer, int* length);
void glog_get_key_value_str_many(int* status, int productId, int key, const char* name, char* buffer, int* length,
    const char** texts, int* number);
void glog_get_key_value_int_one(int* status, int productId, int key, const char* name, int* value);
void glog_get_key_value_int_many(int* status, int productId, int key, const char* name, int* values, int* number);
void glog_get_key_value_double_one(int* status, int productId, int key, const char* name, double* value);
void glog_get_key_value_double_many(int* status, int productId, int key, const char* name, double* values,
    int* number);

void glog_delete_key_value(int* status, int productId, int key, const char* name);
void glog_get_key_value_key_list(int* status, int productId, int* keys, int* number);
void glog_get_key_value_strkey_list(int* status, int productId, int key, char* names, int* totalLength,
    char** namePointers, int* number, std::int8_t* kinds);
void glog_queue_count(int* status, int productId, int window, int key, const char* name, int amount);

// Log entries (memory only).
void glog_add_log_str_many(int* status, int productId, int key, const char* name, const char* const* texts,
    int number);
void glog_add_log_int_many(int* status, int productId, int key, const char* name, const int* values, int number);
void glog_add_log_double_many(int* status, int productId, int key, const char* name, const double* values,
    int number);
void glog_add_log_str_one(int* status, int productId, int key, const char* name, const char* text);
void glog_add_log_int_one(int* status, int productId, int key, const char* name, int value);
void glog_add_log_double_one(int* status, int productId, int key, const char* name, double value);

// Services of the sender program.
// `records` points to the caller's array pointer. Without an array (a null
// pointer, or a pointer to null) it only counts; with one `number` is the
// array's capacity on entry and the number of records copied on return.
void glog_get_productinfos(int* status, ulix_ProductInfo** records, int* number);
void glog_get_daydiff(int* status, const char* from, const char* to, long* days);

// Upload of a product's values, one request per chunk.
void glog_activate(int* status, int category, int requestType, ulix_ProductInfo* product, ulix_ResponseInfo* reply);
void glog_activate_stop();

// One upload request and its reply.
void ulix_ActivateProductGlog(int* status, int category, int requestType, ulix_ProductInfo* product,
    ulix_ResponseInfo* reply, const char* uploadText);
void ulix_IsNetworkAvailable(int* status);
