/*
 * Keeps a hash index per long child list, keyed by the "k" attribute, and checks each index
 * against its list before using it. Find scans short lists. The Note methods patch an index before
 * MyXmlUtil changes the tree, and ForgetSubtree drops the indexes of removed nodes. Entries are
 * raw node pointers, so removals must pass through NoteRemoving or NoteClearing first.
 */
#include "core/xml_store/keyed_child_index.h"

namespace hw {

namespace {
constexpr const char* kKeyAttribute = "k";

bool HasKey(pugi::xml_node node, std::string_view key) {
  pugi::xml_attribute attribute = node.attribute(kKeyAttribute);
  return attribute && key == attribute.value();
}
}  // namespace

KeyedChildIndex::ListIndex& KeyedChildIndex::Build(pugi::xml_node parent) {
  // Creates the entry or reuses a stale one. Its map is emptied so that entries for departed
  // children do not survive.
  ListIndex& list = lists_[parent.internal_object()];
  list.by_key.clear();
  list.has_duplicates = false;
  for (pugi::xml_node child : parent.children()) {
    pugi::xml_attribute key = child.attribute(kKeyAttribute);
    if (!key) continue;
    // The first child with a key wins, as a scan would find it.
    if (!list.by_key.try_emplace(key.value(), child.internal_object()).second) {
      list.has_duplicates = true;
    }
  }
  // Recorded so that Current can tell when children were appended without NoteAppended.
  list.known_last = parent.last_child().internal_object();
  return list;
}

KeyedChildIndex::ListIndex* KeyedChildIndex::Current(pugi::xml_node parent) {
  auto found = lists_.find(parent.internal_object());
  if (found == lists_.end()) return nullptr;
  if (found->second.known_last != parent.last_child().internal_object()) {
    return &Build(parent);
  }
  return &found->second;
}

pugi::xml_node KeyedChildIndex::Find(pugi::xml_node parent, std::string_view key) {
  if (!parent) return {};
  ListIndex* list = Current(parent);
  if (!list) {
    std::size_t scanned = 0;
    for (pugi::xml_node child : parent.children()) {
      if (HasKey(child, key)) return child;
      ++scanned;
    }
    // A hit returns at once, and a miss in a list of at most 32 children builds nothing. Only a
    // miss among 33 or more children builds the index, so a long list gets indexed after its first
    // full-length miss.
    if (scanned <= kScanLimit) return {};
    list = &Build(parent);
  }
  auto hit = list->by_key.find(key);
  if (hit == list->by_key.end()) return {};
  pugi::xml_node child(hit->second);
  // The stored pointer is trusted only while that node is still this parent's child and still
  // carries the key.
  if (child.parent() == parent && HasKey(child, key)) return child;
  // Changed behind the index's back: rebuild once and trust the result.
  list = &Build(parent);
  hit = list->by_key.find(key);
  return hit == list->by_key.end() ? pugi::xml_node() : pugi::xml_node(hit->second);
}

void KeyedChildIndex::NoteAppended(pugi::xml_node parent, pugi::xml_node child, const char* key) {
  auto found = lists_.find(parent.internal_object());
  if (found == lists_.end()) return;
  ListIndex& list = found->second;
  if (key != nullptr && !list.by_key.try_emplace(key, child.internal_object()).second) {
    list.has_duplicates = true;
  }
  // Keeps known_last equal to the last child, so Current does not rebuild on the next lookup.
  list.known_last = child.internal_object();
}

void KeyedChildIndex::NoteRemoving(pugi::xml_node node) {
  if (lists_.empty() || !node) return;
  pugi::xml_node parent = node.parent();
  auto found = lists_.find(parent.internal_object());
  if (found != lists_.end()) {
    ListIndex& list = found->second;
    pugi::xml_attribute key = node.attribute(kKeyAttribute);
    if (key) {
      auto hit = list.by_key.find(std::string_view(key.value()));
      if (hit != list.by_key.end() && hit->second == node.internal_object()) {
        list.by_key.erase(hit);
        if (list.has_duplicates) {
          // A later child with the same key becomes the first one.
          for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling()) {
            if (HasKey(next, key.value())) {
              list.by_key.emplace(key.value(), next.internal_object());
              break;
            }
          }
        }
      }
    }
    if (list.known_last == node.internal_object()) {
      list.known_last = node.previous_sibling().internal_object();
    }
  }
  // Indexes keyed by the removed nodes' addresses are dropped, so that no later node at the same
  // address inherits them.
  ForgetSubtree(node);
}

void KeyedChildIndex::NoteClearing(pugi::xml_node node) {
  if (lists_.empty() || !node) return;
  for (pugi::xml_node child : node.children()) ForgetSubtree(child);
  auto found = lists_.find(node.internal_object());
  if (found != lists_.end()) {
    found->second.by_key.clear();
    found->second.has_duplicates = false;
    // A null known_last matches the now empty list, so the kept entry stays current and later
    // NoteAppended calls fill it.
    found->second.known_last = nullptr;
  }
}

void KeyedChildIndex::ForgetSubtree(pugi::xml_node node) {
  // Iterative: folder trees can nest deeper than a comfortable recursion.
  pugi::xml_node current = node;
  for (;;) {
    lists_.erase(current.internal_object());
    if (lists_.empty()) return;
    if (current.first_child()) {
      current = current.first_child();
      continue;
    }
    while (current != node && !current.next_sibling()) current = current.parent();
    if (current == node) return;
    current = current.next_sibling();
  }
}

void KeyedChildIndex::Clear() { lists_.clear(); }

void KeyedChildIndex::UseDocument(const void* document) {
  // Node addresses from another document mean nothing here.
  if (document != document_) Clear();
  document_ = document;
}

}  // namespace hw
