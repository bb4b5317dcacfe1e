#pragma once

// Free-form feedback per product: key-values (a key with texts, integers or
// doubles) and dated logs, kept in two process-wide lists, stored in the
// product's record store (free keys 9300 and 9400) and encoded as XML for
// the upload. Every call does nothing when its status pointer is null.
#include <cstdint>
#include <memory>
#include <vector>

struct ULIX_FEEDBACK_KEY_VALUE {
    std::uint16_t productId = 0;
    std::int32_t key = 0;
    std::uint8_t kind = 0;  // 1 text, 2 integer, 3 double
    // Texts, each NUL-terminated, then one more NUL; none once deleted.
    std::unique_ptr<std::vector<char>> value;
};

struct ULIX_FEEDBACK_LOG : ULIX_FEEDBACK_KEY_VALUE {
    char date[7] = {};
};

extern std::vector<ULIX_FEEDBACK_KEY_VALUE> vectorKeyValue;
extern std::vector<ULIX_FEEDBACK_LOG> vectorLog;

void ulix_feedback_init(int* status, int productId);
void ulix_feedback_close(int* status, int productId);
void ulix_feedback_encode_xml(int* status, int productId, char* text, int* size);

void ulix_feedback_set_key_value_str_many(int* status, int productId, int key, char** texts, int count);
void ulix_feedback_set_key_value_int_many(int* status, int productId, int key, int* values, int count);
void ulix_feedback_set_key_value_double_many(int* status, int productId, int key, double* values, int count);
void ulix_feedback_set_key_value_str_one(int* status, int productId, int key, const char* text);
void ulix_feedback_set_key_value_int_one(int* status, int productId, int key, int value);
void ulix_feedback_set_key_value_double_one(int* status, int productId, int key, double value);

void ulix_feedback_add_key_value_str(int* status, int productId, int key, const char* text);
void ulix_feedback_add_key_value_int(int* status, int productId, int key, int value);
void ulix_feedback_add_key_value_double(int* status, int productId, int key, double value);

void ulix_feedback_get_key_value_str_many(int* status, int productId, int key, char* buffer, int* size, char** texts,
    int* count);
void ulix_feedback_get_key_value_int_many(int* status, int productId, int key, int* values, int* count);
void ulix_feedback_get_key_value_double_many(int* status, int productId, int key, double* values, int* count);
void ulix_feedback_get_key_value_str_one(int* status, int productId, int key, char* buffer, int* size);
void ulix_feedback_get_key_value_int_one(int* status, int productId, int key, int* value);
void ulix_feedback_get_key_value_double_one(int* status, int productId, int key, double* value);

void ulix_feedback_delete_key_value(int* status, int productId, int key);
void ulix_feedback_get_key_value_list(int* status, int productId, int* keys, int* count);

void ulix_feedback_add_log_str_many(int* status, int productId, int key, char** texts, int count);
void ulix_feedback_add_log_int_many(int* status, int productId, int key, int* values, int count);
void ulix_feedback_add_log_double_many(int* status, int productId, int key, double* values, int count);
void ulix_feedback_add_log_str_one(int* status, int productId, int key, const char* text);
void ulix_feedback_add_log_int_one(int* status, int productId, int key, int value);
void ulix_feedback_add_log_double_one(int* status, int productId, int key, double value);

void ulix_feedback_get_log_str(int* status, int productId, int key, char* buffer, int* size, char** texts,
    char** dates, int* count);
void ulix_feedback_get_log_int(int* status, int productId, int key, int* values, char** dates, int* count);
void ulix_feedback_get_log_double(int* status, int productId, int key, double* values, char** dates, int* count);

void ulix_feedback_delete_log(int* status, int productId, int key);
void ulix_feedback_get_log_list(int* status, int productId, int* keys, int* count);
