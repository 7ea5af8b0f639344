// Turns successive "transfers" replies into what changed since the previous
// one, so the transfer page touches only changed rows however long the list
// grows. Every delta made must reach the page, in order. Rows get an "id"
// (their key and its occurrence: a key may repeat in a root). No widgets;
// used by one thread at a time (the shell's request worker).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

namespace hw {

class TTransferListDelta {
 public:
  // A reply with "roots" (each with "rows") in; the same roots with "added",
  // "changed" (rows) and "removed" (ids) in place of "rows" out. A failed
  // reply passes unchanged and changes nothing.
  nlohmann::json Make(const nlohmann::json& reply);

 private:
  // Per root: row id -> digest of the row as last sent.
  std::unordered_map<std::string, std::unordered_map<std::string, std::size_t>> sent_;
};

}  // namespace hw
