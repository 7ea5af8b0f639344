/*
 * Creates, checks, reads and writes the group account file. MakeAccount draws a random salt and
 * derives a PBKDF2-HMAC-SHA256 hash, and VerifyPassword repeats that derivation with the stored
 * salt and iteration count. Parse turns file text into accounts line by line through ParseLine,
 * and Format writes them back. AddToFile chains Parse, an insert-or-replace by name and Format
 * around an atomic file replacement. Salts and hashes travel as hex, written in lower case and
 * read in either case.
 */
#include "groupd/group_accounts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/file_system.h"

namespace hw::GroupAccounts {

namespace {

// Upper bound on a parsed salt: new accounts use kSaltBytes, but a file may carry longer salts up
// to this size.
constexpr std::size_t kMaxSaltBytes = 64;

std::string ToHex(const unsigned char* data, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    hex += kHex[data[i] >> 4];
    hex += kHex[data[i] & 0x0F];
  }
  return hex;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> FromHex(std::string_view hex) {
  // An odd length cannot be whole bytes, so "abc" gives none; "" gives an empty string, which
  // callers reject wherever a value is needed.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

std::optional<std::string> Derive(std::string_view password, std::string_view salt, int iterations) {
  // The output length is fixed by this buffer at kHashBytes, the size Parse and VerifyPassword
  // require of a stored hash.
  std::string hash(kHashBytes, '\0');
  const int ok =
      PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                        EVP_sha256(), static_cast<int>(hash.size()), reinterpret_cast<unsigned char*>(hash.data()));
  if (ok != 1) return std::nullopt;
  return hash;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    // Every tab ends a field, so "a\t\tb" gives three fields with an empty middle one, and a
    // trailing tab gives an empty last field.
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

std::optional<TGroupAccount> ParseLine(std::string_view line, std::string& why) {
  const std::vector<std::string_view> fields = SplitTabs(line);
  if (fields.size() != 4) {
    why = "expected 4 tab-separated fields";
    return std::nullopt;
  }
  // Iterations starts at zero and is filled by from_chars below; the hex fields are kept as text
  // and only checked here.
  TGroupAccount account{std::string(fields[0]), std::string(fields[1]), 0, std::string(fields[3])};
  if (!IsValidName(account.Name)) {
    why = "the account name is empty, too long or has control characters";
    return std::nullopt;
  }
  const auto salt = FromHex(account.SaltHex);
  if (!salt || salt->empty() || salt->size() > kMaxSaltBytes) {
    why = "the salt is not hex of 1 to 64 bytes";
    return std::nullopt;
  }
  const std::string_view count = fields[2];
  // from_chars takes no sign or blanks and must consume the whole field: "1000" passes, while
  // "1000x", " 1000", "+1000" and a value too large for int fail. A negative number parses but
  // fails the minimum.
  const auto parsed = std::from_chars(count.data(), count.data() + count.size(), account.Iterations);
  if (parsed.ec != std::errc() || parsed.ptr != count.data() + count.size() || account.Iterations < kMinIterations) {
    why = "the iteration count is not a number of at least " + std::to_string(kMinIterations);
    return std::nullopt;
  }
  const auto hash = FromHex(account.HashHex);
  if (!hash || hash->size() != kHashBytes) {
    why = "the hash is not hex of 32 bytes";
    return std::nullopt;
  }
  return account;
}

}  // namespace

bool IsValidName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameBytes && std::none_of(name.begin(), name.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7F;
  });
}

bool IsValidPassword(std::string_view password) { return !password.empty() && password.size() <= kMaxPasswordBytes; }

std::optional<TGroupAccount> MakeAccount(std::string_view name, std::string_view password, int iterations) {
  if (!IsValidName(name) || !IsValidPassword(password) || iterations < kMinIterations) return std::nullopt;
  unsigned char salt[kSaltBytes];
  if (RAND_bytes(salt, sizeof salt) != 1) return std::nullopt;
  const std::string_view salt_view(reinterpret_cast<const char*>(salt), sizeof salt);
  const std::optional<std::string> hash = Derive(password, salt_view, iterations);
  if (!hash) return std::nullopt;
  return TGroupAccount{std::string(name), ToHex(salt, sizeof salt), iterations,
                       ToHex(reinterpret_cast<const unsigned char*>(hash->data()), hash->size())};
}

bool VerifyPassword(const TGroupAccount& account, std::string_view password) {
  // Overlong passwords are refused before any derivation; an empty password is not refused here,
  // because Check does that.
  if (password.size() > kMaxPasswordBytes) return false;
  const auto salt = FromHex(account.SaltHex);
  const auto expected = FromHex(account.HashHex);
  if (!salt || !expected || expected->size() != kHashBytes) return false;
  const std::optional<std::string> actual = Derive(password, *salt, account.Iterations);
  // CRYPTO_memcmp takes the same time wherever the bytes differ, and a failed derivation counts as
  // a mismatch.
  return actual && CRYPTO_memcmp(actual->data(), expected->data(), kHashBytes) == 0;
}

std::optional<std::vector<TGroupAccount>> Parse(std::string_view text, std::string& error) {
  std::vector<TGroupAccount> accounts;
  std::set<std::string> names;
  std::size_t line_number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Comment and blank lines still count, so the number in an error matches the line in the file.
    ++line_number;
    // Drops the carriage return of CRLF line endings.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::string why;
    std::optional<TGroupAccount> account = ParseLine(line, why);
    // ParseLine leaves why empty on success, so a non-empty why here can only mean the name was
    // seen before.
    if (account && !names.insert(account->Name).second) why = "the account name is listed twice";
    if (!account || !why.empty()) {
      error = "line " + std::to_string(line_number) + ": " + why;
      return std::nullopt;
    }
    accounts.push_back(std::move(*account));
  }
  return accounts;
}

std::string Format(const std::vector<TGroupAccount>& accounts) {
  std::string text =
      "# hoardwell-groupd accounts: name, salt (hex), PBKDF2-HMAC-SHA256 iteration count, hash (hex);\n"
      "# tab-separated, one account per line. Edit with: hoardwell-groupd add-account\n";
  for (const TGroupAccount& account : accounts) {
    text += account.Name + '\t' + account.SaltHex + '\t' + std::to_string(account.Iterations) + '\t' + account.HashHex +
            '\n';
  }
  return text;
}

// A missing file is treated as an empty list; an unreadable or malformed one stops everything
// before any write.
bool AddToFile(const std::string& path, const TGroupAccount& account, bool& replaced, std::string& error) {
  std::vector<TGroupAccount> accounts;
  if (platform::PathExists(path)) {
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text) {
      error = "cannot read " + path;
      return false;
    }
    auto parsed = Parse(*text, error);
    if (!parsed) {
      error = path + ", " + error;
      return false;
    }
    accounts = std::move(*parsed);
  }
  const auto same =
      std::find_if(accounts.begin(), accounts.end(), [&](const TGroupAccount& a) { return a.Name == account.Name; });
  replaced = same != accounts.end();
  // Replacing in place keeps the account's position in the file.
  if (replaced) {
    *same = account;
  } else {
    accounts.push_back(account);
  }
  // Format writes only its own header and the accounts, so other comment lines of the old file are
  // not carried over.
  if (!platform::AtomicReplaceFile(path, Format(accounts), 0600)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace hw::GroupAccounts
