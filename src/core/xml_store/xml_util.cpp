/*
 * Keeps the state document's fixed node tree and its keyed lists. IniXml must run first for a
 * document: it binds the shared KeyedChildIndex to it, creates any missing nodes from kAreas and
 * points MyXmlNodes at them. Every add and remove below goes through Index(), which keeps the
 * index current.
 */
#include "core/xml_store/xml_util.h"

#include <array>
#include <string_view>

#include "core/util/app_paths.h"
#include "core/xml_store/keyed_child_index.h"
#include "core/xml_store/xml_doc_save_thread.h"

namespace hw::MyXmlUtil {

namespace {

constexpr const char* kDocumentElement = "bc";
constexpr const char* kKeyedItem = "cn";
constexpr const char* kUnkeyedItem = "lc";
constexpr const char* kKeyAttribute = "k";

using NodeRef = pugi::xml_node TXmlNodeRefs::*;

struct NodeSpec {
  const char* name;
  NodeRef ref;
};

struct AreaSpec {
  NodeSpec root;
  std::array<NodeSpec, 4> lists;  // unused entries have no name
};

// The node tree, in creation order.
constexpr std::array<AreaSpec, 12> kAreas{{
    {{"mbi", &TXmlNodeRefs::BackupInfo}, {{{"bph", &TXmlNodeRefs::BackupPathHash}}}},
    {{"mbrni", &TXmlNodeRefs::BackupRemoveNotifyInfo},
     {{{"rbnh", &TXmlNodeRefs::RemoveBackupNotifyHash}}}},
    {{"mcpi", &TXmlNodeRefs::CloudPcInfo}, {{{"cph", &TXmlNodeRefs::CloudPcHash}}}},
    {{"mcrni", &TXmlNodeRefs::CloudRemoveNotifyInfo},
     {{{"rcnh", &TXmlNodeRefs::RemoveCloudNotifyHash}}}},
    {{"mnpi", &TXmlNodeRefs::NetPcInfo}, {{{"nph", &TXmlNodeRefs::NetPcHash}}}},
    {{"msdi", &TXmlNodeRefs::SearchDownInfo}, {{{"sdfh", &TXmlNodeRefs::SearchDownFileHash}}}},
    {{"mrfi", &TXmlNodeRefs::RestoreFileInfo}, {{{"rih", &TXmlNodeRefs::RestoreItemHash}}}},
    {{"mlbsi", &TXmlNodeRefs::LocalBackupSourceInfo},
     {{{"lbsl", &TXmlNodeRefs::LocalBackupSourceList}}}},
    {{"mdti", &TXmlNodeRefs::LocalBackupDesInfo}, {{{"dtl", &TXmlNodeRefs::LocalBackupDesList}}}},
    {{"mfri", &TXmlNodeRefs::FileReceiveInfo},
     {{{"frl", &TXmlNodeRefs::FileReceiveList}, {"frcl", &TXmlNodeRefs::FileReceiveCancelList}}}},
    {{"mfsi", &TXmlNodeRefs::FileSendInfo},
     {{{"fsl", &TXmlNodeRefs::FileSendList}, {"fscl", &TXmlNodeRefs::FileSendCancelList}}}},
    {{"mspi", &TXmlNodeRefs::SharePathInfo},
     {{{"spl", &TXmlNodeRefs::SharePathList},
       {"sdl", &TXmlNodeRefs::ShareDownList},
       {"shl", &TXmlNodeRefs::ShareHistoryList},
       {"sfl", &TXmlNodeRefs::ShareFavoriteList}}}},
}};

// Part of the document state MyXmlNodes belongs to; same single-user rule.
KeyedChildIndex& Index() {
  // Created on first use. One index serves whichever document IniXml named last.
  static KeyedChildIndex index;
  return index;
}

}  // namespace

std::string getXmlPath() { return MyAppDataPath::get() + "HoardwellInfo.dat"; }

bool IniXml(pugi::xml_document& document, ChildIndex index) {
  // Clear runs before UseDocument, because UseDocument clears on its own only when the document
  // differs.
  if (index == ChildIndex::Rebuild) Index().Clear();
  Index().UseDocument(&document);

  // Reset first, so that a false return leaves every reference null.
  MyXmlNodes = TXmlNodeRefs{};
  pugi::xml_node element = document.document_element();
  // A document element with another name is left untouched, and an empty document gets a new "bc".
  if (element && std::string_view(element.name()) != kDocumentElement) return false;
  MyXmlNodes.Root = AddChild(document, kDocumentElement);
  for (const AreaSpec& area : kAreas) {
    pugi::xml_node root = AddChild(MyXmlNodes.Root, area.root.name);
    MyXmlNodes.*area.root.ref = root;
    for (const NodeSpec& list : area.lists) {
      if (list.name == nullptr) break;
      // AddChild reuses existing nodes, so a loaded file keeps its nodes. Only missing ones, such
      // as a list newly added to an area, are appended.
      MyXmlNodes.*list.ref = AddChild(root, list.name);
    }
  }
  return true;
}

pugi::xml_node AddChild(pugi::xml_node parent, const char* name) {
  // The lookup by name scans the children instead of using the index, and the first match wins.
  if (pugi::xml_node existing = parent.child(name)) return existing;
  pugi::xml_node child = parent.append_child(name);
  // A null key only moves the index's last-child mark. The new node has no "k", so Find never
  // returns it.
  Index().NoteAppended(parent, child, nullptr);
  return child;
}

pugi::xml_node AddChild(pugi::xml_node parent, const char* name, const std::string& value) {
  pugi::xml_node child = AddChild(parent, name);
  // An existing child's text is overwritten.
  child.text().set(value.c_str());
  return child;
}

std::string GetChildValue(pugi::xml_node parent, const char* name) {
  // A missing child yields an empty string, since child_value returns one on a null node.
  return parent.child(name).child_value();
}

pugi::xml_node AddListChild(pugi::xml_node parent, const std::string& key) {
  // Get-or-create: repeated calls with one key return the first child that holds it.
  if (pugi::xml_node existing = Index().Find(parent, key)) return existing;
  pugi::xml_node child = parent.append_child(kKeyedItem);
  // A failed append, as under a null parent, returns the null node without a key.
  if (!child) return child;
  child.append_attribute(kKeyAttribute).set_value(key.c_str());
  Index().NoteAppended(parent, child, key.c_str());
  return child;
}

pugi::xml_node AddListChild(pugi::xml_node parent) {
  pugi::xml_node child = parent.append_child(kUnkeyedItem);
  Index().NoteAppended(parent, child, nullptr);
  return child;
}

pugi::xml_node FindListChild(pugi::xml_node parent, const std::string& key) {
  return Index().Find(parent, key);
}

bool DeleteListChild(pugi::xml_node parent, const std::string& key) {
  pugi::xml_node child = Index().Find(parent, key);
  if (!child) return false;
  // Only the first child with the key is removed. The index then promotes a later duplicate, if
  // there is one.
  RemoveNode(child);
  return true;
}

void RemoveNode(pugi::xml_node node) {
  pugi::xml_node parent = node.parent();
  if (!parent) return;
  // Noted before removal, while the node's parent, siblings and key can still be read.
  Index().NoteRemoving(node);
  parent.remove_child(node);
}

void ClearChildren(pugi::xml_node node) {
  Index().NoteClearing(node);
  node.remove_children();
}

void SaveXmlNow() {
  // Does nothing while no save thread is set.
  if (MyXmlSave != nullptr) MyXmlSave->SaveXmlNow();
}

}  // namespace hw::MyXmlUtil
