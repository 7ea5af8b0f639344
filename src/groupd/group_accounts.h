// The group accounts of hoardwell-groupd: one salted PBKDF2-HMAC-SHA256 hash
// per account, kept in a text file of one line per account:
//   NAME <TAB> SALT (hex) <TAB> ITERATIONS <TAB> HASH (hex)
// Lines starting with "#" and empty lines are ignored. Pure functions;
// thread-safe.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

struct TGroupAccount {
  std::string Name;
  std::string SaltHex;
  int Iterations = 0;
  std::string HashHex;

  bool operator==(const TGroupAccount&) const = default;
};

namespace GroupAccounts {

inline constexpr int kIterations = 600000;
inline constexpr int kMinIterations = 1000;
inline constexpr std::size_t kSaltBytes = 16;
inline constexpr std::size_t kHashBytes = 32;
inline constexpr std::size_t kMaxNameBytes = 128;
inline constexpr std::size_t kMaxPasswordBytes = 1024;

// Non-empty, at most kMaxNameBytes, no control characters.
bool IsValidName(std::string_view name);
bool IsValidPassword(std::string_view password);

// A new account with a fresh random salt; none when the name or password is
// not valid or no random bytes could be had.
std::optional<TGroupAccount> MakeAccount(std::string_view name, std::string_view password,
                                         int iterations = kIterations);

// Derives the hash again and compares in constant time.
bool VerifyPassword(const TGroupAccount& account, std::string_view password);

// The accounts of a file's text; none (and `error` says which line and why)
// when any line is malformed or a name repeats.
std::optional<std::vector<TGroupAccount>> Parse(std::string_view text, std::string& error);
// The file's text, with a header comment that states the layout.
std::string Format(const std::vector<TGroupAccount>& accounts);

// Adds the account to the file, or gives an existing account of that name
// the new password; the file is created (mode 0600) or replaced atomically.
// False with `error` set when the file cannot be read or written.
bool AddToFile(const std::string& path, const TGroupAccount& account, bool& replaced, std::string& error);

}  // namespace GroupAccounts

}  // namespace hw
