/*
 * Turns a full transfer-list reply into changes since the previous call: for each root with a
 * string id, every row gets an id and a digest that are compared with those kept in sent_ for that
 * root, giving added, changed and removed lists. The root's other fields are copied unchanged. The
 * state persists between calls, so each reply is compared with the last one this object handled.
 */
#include "ui/shell/window/transfer_list_delta.h"

#include <functional>

namespace hw {

using nlohmann::json;

namespace {

// Rows are flat objects of texts, numbers and flags.
std::size_t Digest(const json& row) {
  std::size_t digest = 0;
  // Folds each key's and value's hash into one digest in the order the fields are visited.
  auto mix = [&digest](std::size_t value) { digest ^= value + 0x9e3779b97f4a7c15ULL + (digest << 6) + (digest >> 2); };
  for (auto field = row.begin(); field != row.end(); ++field) {
    mix(std::hash<std::string>{}(field.key()));
    const json& value = field.value();
    if (value.is_string()) {
      mix(std::hash<std::string>{}(value.get_ref<const std::string&>()));
    } else if (value.is_number_integer()) {
      mix(std::hash<long long>{}(value.get<long long>()));
    } else if (value.is_boolean()) {
      mix(value.get<bool>() ? 2 : 1);
    } else {
      // Floats, nulls and nested values are hashed through their serialized text.
      mix(std::hash<std::string>{}(value.dump()));
    }
  }
  return digest;
}

}  // namespace

json TTransferListDelta::Make(const json& reply) {
  const auto roots = reply.find("roots");
  // A failed reply, or one without a roots array, passes through unchanged.
  if (reply.value("ok", false) != true || roots == reply.end() || !roots->is_array()) return reply;
  json out = json::array();
  for (const json& root : *roots) {
    // A root without a string id is left out of the output, since there is nothing to keep state
    // under.
    if (!root.is_object() || !root.contains("id") || !root["id"].is_string()) continue;
    json delta = json::object();
    for (auto field = root.begin(); field != root.end(); ++field) {
      if (field.key() != "rows") delta[field.key()] = field.value();
    }
    json added = json::array();
    json changed = json::array();
    // operator[] creates empty state for a new root, so all of its rows come out as added.
    auto& previous = sent_[root["id"].get<std::string>()];
    std::unordered_map<std::string, std::size_t> now;
    std::unordered_map<std::string, int> occurrences;
    const auto rows = root.find("rows");
    if (rows != root.end() && rows->is_array()) {
      now.reserve(rows->size());
      for (const json& row : *rows) {
        if (!row.is_object()) continue;
        const auto key = row.find("key");
        const std::string key_text = key != row.end() && key->is_string() ? key->get<std::string>() : std::string();
        // The key plus its occurrence count tells duplicate keys apart: keys a, a, b give a#0,
        // a#1, b#0; rows with no string key share one key text and differ only by the count.
        const std::string id = key_text + '#' + std::to_string(occurrences[key_text]++);
        const std::size_t digest = Digest(row);
        now[id] = digest;
        auto before = previous.find(id);
        // Rows whose digest is unchanged are left out of the delta.
        if (before != previous.end() && before->second == digest) continue;
        json shown = row;
        shown["id"] = id;
        (before == previous.end() ? added : changed).push_back(std::move(shown));
      }
    }
    json removed = json::array();
    for (const auto& [id, digest] : previous) {
      // Ids from the last call that are missing now are removed; a root with no rows array removes
      // them all.
      if (!now.contains(id)) removed.push_back(id);
    }
    // Keeps this call's digests for the next one; roots missing from this reply keep their old
    // state.
    previous = std::move(now);
    delta["added"] = std::move(added);
    delta["changed"] = std::move(changed);
    delta["removed"] = std::move(removed);
    out.push_back(std::move(delta));
  }
  // Copies the whole reply and replaces only its roots.
  json result = reply;
  result["roots"] = std::move(out);
  return result;
}

}  // namespace hw
