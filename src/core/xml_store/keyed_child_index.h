// Finds the first child with a given "k" attribute in O(1): long lists get a
// hash index built on first use and kept current by the MyXmlUtil operations.
// Short lists are scanned, which costs less than indexing millions of them.
// An index notices appends made behind its back (the last child changed) and
// rebuilds; removing or re-keying indexed children directly, not through
// MyXmlUtil, is not noticed. Not thread-safe: one document user at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <pugixml.hpp>

namespace hw {

class KeyedChildIndex {
 public:
  // Lists with more children than this are indexed.
  static constexpr std::size_t kScanLimit = 32;

  pugi::xml_node Find(pugi::xml_node parent, std::string_view key);

  // `child` was just appended to `parent`; `key` is its "k" (null: none).
  void NoteAppended(pugi::xml_node parent, pugi::xml_node child, const char* key);
  // `node` and everything below it are about to be removed.
  void NoteRemoving(pugi::xml_node node);
  // Every child of `node` is about to be removed.
  void NoteClearing(pugi::xml_node node);

  void Clear();
  // The document the index belongs to; Clear()s when it changes.
  void UseDocument(const void* document);
  const void* Document() const { return document_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using KeyMap = std::unordered_map<std::string, pugi::xml_node_struct*, KeyHash, std::equal_to<>>;
  struct ListIndex {
    KeyMap by_key;
    pugi::xml_node_struct* known_last = nullptr;
    bool has_duplicates = false;
  };

  ListIndex& Build(pugi::xml_node parent);
  ListIndex* Current(pugi::xml_node parent);
  void ForgetSubtree(pugi::xml_node node);

  std::unordered_map<pugi::xml_node_struct*, ListIndex> lists_;
  const void* document_ = nullptr;
};

}  // namespace hw
