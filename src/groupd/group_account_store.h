// The accounts hoardwell-groupd serves and the check of an account's password.
// A password that passed once is remembered as a keyed digest (the key is
// random per process), so the heartbeats of a computer do not each cost a full
// derivation. Thread-safe.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "groupd/group_accounts.h"

namespace hw {

class TGroupAccountStore {
 public:
  enum class TCheck { Ok, NoAccount, WrongPassword };

  explicit TGroupAccountStore(std::vector<TGroupAccount> accounts);

  TCheck Check(std::string_view name, std::string_view password) const;
  std::size_t size() const { return accounts_.size(); }

 private:
  std::string Digest(std::string_view password) const;

  std::map<std::string, TGroupAccount, std::less<>> accounts_;
  std::string key_;
  mutable std::mutex lock_;
  mutable std::map<std::string, std::string, std::less<>> verified_;
};

}  // namespace hw
