// The string cipher that protects values in the settings file and in messages,
// and the MD5 digests. The cipher is single DES in ECB mode over the low bytes of
// the text's UTF-16 characters, in lower-case hex; texts of Latin-1 characters
// come back unchanged. Its key is a per-installation random text kept in the
// data folder ("cipher.key"). Thread-safe; the key is process-wide.
#pragma once

#include <string>
#include <string_view>

namespace hw::MyEncrypt {

// Makes `key` the cipher key (only its first 8 characters take part).
void SetCipherKey(std::string key);

// Reads the key from "cipher.key" in `data_folder`, or creates that file (mode
// 0600) with 15 random printable characters, and sets it. False if the file
// exists but cannot be read, or cannot be created; the key is then unchanged.
bool LoadOrCreateCipherKey(const std::string& data_folder);

// Hex cipher text of `s`; empty for an empty `s`. Throws std::invalid_argument
// ("Error: the last char is NULL char.") when `s` ends in code 0, because the
// decoder removes trailing code-0 characters; throws std::logic_error when no
// key was set, so a secret is never enciphered with a guessable key.
std::string EncodeStr(std::string_view s);

// Inverse of EncodeStr; empty for an empty or malformed text, or without a key.
std::string DecodeStr(std::string_view s);

// MD5 of the first n bytes of the UTF-16LE encoding of `s`, where n is its
// number of UTF-16 characters (stored values and peers rely on exactly this);
// 32 upper-case hex digits; empty for an empty `s`.
std::string EncodeMD5String(std::string_view s);

// MD5 of the bytes, 32 upper-case hex digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace hw::MyEncrypt
