// Operations on the state document: its path, the fixed node tree (IniXml) and
// the node helpers every area's XML commands and readers use. Keyed lookups are
// O(1) through an index kept by these operations, so keyed children must be
// added, removed and re-keyed only through them (RemoveNode / ClearChildren for
// whole nodes); plain pugixml edits of other content are fine.
// Not thread-safe by design: only the loader (before the save thread starts) and
// then the save thread touch documents and MyXmlNodes.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "core/xml_store/xml_nodes.h"

namespace hw::MyXmlUtil {

// The state file: the data folder followed by "HoardwellInfo.dat".
std::string getXmlPath();

enum class ChildIndex {
  Rebuild,              // a document seen for the first time (or not sure)
  KeepForSameDocument,  // the same live document as the previous IniXml call
};

// Ensures "bc" and every area root and list node exist (missing ones appended in
// the fixed order, existing ones reused) and points MyXmlNodes at them. False,
// with MyXmlNodes cleared, when the document's element is not "bc": a second
// document element would make the file unreadable.
bool IniXml(pugi::xml_document& document, ChildIndex index = ChildIndex::Rebuild);

// The first child named `name`, appended if there is none.
pugi::xml_node AddChild(pugi::xml_node parent, const char* name);
// The same, with its text set to `value` (replacing any previous text).
pugi::xml_node AddChild(pugi::xml_node parent, const char* name, const std::string& value);
// The text of the first child named `name`, or "" if there is none.
std::string GetChildValue(pugi::xml_node parent, const char* name);

// The first child whose "k" equals `key` (exact), or a new "cn" child with that key.
pugi::xml_node AddListChild(pugi::xml_node parent, const std::string& key);
// Always appends a new unkeyed "lc" child.
pugi::xml_node AddListChild(pugi::xml_node parent);
// The first child whose "k" equals `key`, or a null node.
pugi::xml_node FindListChild(pugi::xml_node parent, const std::string& key);
// Removes the first child whose "k" equals `key`; false if there was none.
bool DeleteListChild(pugi::xml_node parent, const std::string& key);

// Removes `node` with everything below it.
void RemoveNode(pugi::xml_node node);
// Removes every child of `node`.
void ClearChildren(pugi::xml_node node);

// Asks the save thread (MyXmlSave) for a save now; nothing if there is none.
void SaveXmlNow();

}  // namespace hw::MyXmlUtil
