/*
 * Stateless helpers shared by both ends of a transfer: which file types leave the MD5 decision to
 * the sender, the MD5 hex of a chunk via MyEncrypt, and reading and writing the Boolean answer
 * lines.
 */
#include "transfer/crypt/transfer_util.h"

#include <algorithm>
#include <cctype>

#include "core/util/encrypt.h"

namespace hw::TransferUtil {

// The match is exact and case-sensitive, so "backup" is false.
bool getIsSendMD5Activate(std::string_view file_type) { return file_type == "Backup" || file_type == "Transfer"; }

std::string getMD5Buffer(const std::uint8_t* buf, int size) {
  // A null buffer or a size <= 0 yields the digest of empty input.
  if (buf == nullptr || size <= 0) return MyEncrypt::Md5Hex({});
  return MyEncrypt::Md5Hex(std::string_view(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(size)));
}

bool ReadBoolText(std::string_view line) {
  constexpr std::string_view kTrue = "True";
  // std::equal over both ranges also compares their lengths, so "Tru" and "Truex" are not true.
  if (std::equal(line.begin(), line.end(), kTrue.begin(), kTrue.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
      })) {
    return true;
  }
  // Any integer other than zero, however long: the digits decide, not a range.
  std::string_view digits = line;
  // At most one sign is allowed: "-1" is true, while "+0", "-", "--1" and "1.0" are false.
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty()) return false;
  bool non_zero = false;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    non_zero = non_zero || c != '0';
  }
  return non_zero;
}

// ReadBoolText reads "-1" back as true, so the two ends agree.
std::string_view BoolText(bool value) { return value ? "-1" : "0"; }

}  // namespace hw::TransferUtil
