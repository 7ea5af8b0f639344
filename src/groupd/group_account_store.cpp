/*
 * Holds the accounts by name and decides whether a password fits one. The first success for a name
 * runs the full derivation in GroupAccounts::VerifyPassword and caches an HMAC-SHA256 of that
 * password under a key drawn at random for this instance. Later checks of the same name compare
 * against the cached digest in constant time. accounts_ is written only in the constructor, while
 * the cache is guarded by lock_.
 */
#include "groupd/group_account_store.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace hw {

TGroupAccountStore::TGroupAccountStore(std::vector<TGroupAccount> accounts) : key_(32, '\0') {
  for (TGroupAccount& account : accounts) {
    std::string name = account.Name;
    // emplace keeps the first account of a name, so a later account with the same name is dropped.
    accounts_.emplace(std::move(name), std::move(account));
  }
  // Construction throws when no random bytes are available, so no store exists with a key that was
  // not drawn at random.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key_.data()), static_cast<int>(key_.size())) != 1) {
    throw std::runtime_error("no random bytes for the password cache key");
  }
}

std::string TGroupAccountStore::Digest(std::string_view password) const {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
       reinterpret_cast<const unsigned char*>(password.data()), password.size(), digest, &size);
  return std::string(reinterpret_cast<const char*>(digest), size);
}

TGroupAccountStore::TCheck TGroupAccountStore::Check(std::string_view name, std::string_view password) const {
  const auto account = accounts_.find(name);
  if (account == accounts_.end()) return TCheck::NoAccount;
  if (password.empty() || password.size() > GroupAccounts::kMaxPasswordBytes) return TCheck::WrongPassword;
  const std::string digest = Digest(password);
  {
    std::lock_guard lock(lock_);
    const auto known = verified_.find(name);
    if (known != verified_.end() && known->second.size() == digest.size() &&
        CRYPTO_memcmp(known->second.data(), digest.data(), digest.size()) == 0) {
      return TCheck::Ok;
    }
  }
  // The slow derivation runs outside the lock, so checks of other accounts do not queue behind it.
  // A cached digest that differs, such as one for another password, falls through to here, and a
  // success then overwrites it.
  if (!GroupAccounts::VerifyPassword(account->second, password)) return TCheck::WrongPassword;
  std::lock_guard lock(lock_);
  verified_[account->first] = digest;
  return TCheck::Ok;
}

}  // namespace hw
