/*
 * Checks MyXmlUtil. IniXml builds or completes the fixed element tree under bc and points the
 * global MyXmlNodes at its nodes. The child helpers set and read single child values. The list
 * helpers add, find and delete items keyed by their k attribute through KeyedChildIndex. Keyed
 * tests run at several list sizes; others cover duplicate keys from a loaded file, indexes of
 * removed subtrees, changes made behind the index, and switching to a new document.
 */
#include "core/xml_store/xml_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/xml_store/keyed_child_index.h"

namespace hw {
namespace {

std::vector<std::string> ChildNames(pugi::xml_node node) {
  std::vector<std::string> names;
  for (pugi::xml_node child : node.children()) names.emplace_back(child.name());
  return names;
}

std::vector<std::string> Keys(pugi::xml_node list) {
  std::vector<std::string> keys;
  for (pugi::xml_node child : list.children()) keys.emplace_back(child.attribute("k").value());
  return keys;
}

// The area roots under bc, in the order IniXml appends them.
const std::vector<std::string> kAreaRoots{"mbi",  "mbrni", "mcpi",  "mcrni", "mnpi", "msdi",
                                          "mrfi", "mlbsi", "mdti", "mfri",  "mfsi", "mspi"};

// On an empty document every node is created, and the MyXmlNodes members point into the new tree;
// for example BackupPathHash is bc/mbi/bph.
TEST(IniXml, BuildsTheWholeTreeInAnEmptyDocument) {
  pugi::xml_document document;
  ASSERT_TRUE(MyXmlUtil::IniXml(document));
  EXPECT_EQ(ChildNames(document), (std::vector<std::string>{"bc"}));
  EXPECT_EQ(ChildNames(MyXmlNodes.Root), kAreaRoots);
  EXPECT_EQ(ChildNames(MyXmlNodes.SharePathInfo),
            (std::vector<std::string>{"spl", "sdl", "shl", "sfl"}));
  EXPECT_EQ(ChildNames(MyXmlNodes.FileReceiveInfo), (std::vector<std::string>{"frl", "frcl"}));
  EXPECT_EQ(MyXmlNodes.BackupPathHash, document.child("bc").child("mbi").child("bph"));
  EXPECT_EQ(MyXmlNodes.LocalBackupDesList, document.child("bc").child("mdti").child("dtl"));
}

// Existing nodes keep their place and their content, including the unknown x element and the /a
// item. Only missing nodes are added, appended after them in canonical order, so mspi and mbi stay
// first and the other ten follow.
TEST(IniXml, PartialDocumentGetsOnlyTheMissingNodesInOrder) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<bc><mspi><shl/><x>1</x></mspi><mbi><bph><cn k='/a'/></bph></mbi></bc>"));
  ASSERT_TRUE(MyXmlUtil::IniXml(document));
  ASSERT_TRUE(MyXmlUtil::IniXml(document));  // a second run adds nothing

  std::vector<std::string> expected_roots{"mspi", "mbi"};
  for (const auto& root : kAreaRoots) {
    if (root != "mspi" && root != "mbi") expected_roots.push_back(root);
  }
  EXPECT_EQ(ChildNames(MyXmlNodes.Root), expected_roots);
  EXPECT_EQ(ChildNames(MyXmlNodes.SharePathInfo),
            (std::vector<std::string>{"shl", "x", "spl", "sdl", "sfl"}));
  EXPECT_EQ(Keys(MyXmlNodes.BackupPathHash), (std::vector<std::string>{"/a"}));
}

// With a different root element, IniXml returns false, leaves MyXmlNodes.Root null and does not
// touch the document.
TEST(IniXml, RefusesADocumentWithAnotherElement) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<other/>"));
  EXPECT_FALSE(MyXmlUtil::IniXml(document));
  EXPECT_FALSE(MyXmlNodes.Root);
  EXPECT_EQ(ChildNames(document), (std::vector<std::string>{"other"}));
}

// A second AddChild with the same name replaces the text of the existing child instead of adding
// another. An empty value still creates the element, and a missing child reads as empty.
TEST(ChildValues, AddChildReusesAndReplacesText) {
  pugi::xml_document document;
  pugi::xml_node parent = document.append_child("p");
  MyXmlUtil::AddChild(parent, "fs", "10");
  MyXmlUtil::AddChild(parent, "fs", "20");
  MyXmlUtil::AddChild(parent, "fn", "");
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"fs", "fn"}));
  EXPECT_EQ(MyXmlUtil::GetChildValue(parent, "fs"), "20");
  EXPECT_EQ(MyXmlUtil::GetChildValue(parent, "fn"), "");
  EXPECT_EQ(MyXmlUtil::GetChildValue(parent, "missing"), "");
}

// Lists below and above the scan limit take different paths.
class KeyedList : public ::testing::TestWithParam<int> {
 protected:
  // Each instance fills BackupPathHash with GetParam() keyed items before the test, so every check
  // runs on lists of 0, 3, one past kScanLimit, and 500 items.
  void SetUp() override {
    MyXmlUtil::IniXml(document_);
    list_ = MyXmlNodes.BackupPathHash;
    for (int i = 0; i < GetParam(); ++i) MyXmlUtil::AddListChild(list_, Key(i));
  }
  static std::string Key(int i) { return "/data/file" + std::to_string(i); }

  pugi::xml_document document_;
  pugi::xml_node list_;
};

// Adding a key that is already present returns that item with its children intact, and the list
// grows by one only. Lookups compare keys case-sensitively.
TEST_P(KeyedList, AddingAnExistingKeyReturnsTheSameItem) {
  pugi::xml_node first = MyXmlUtil::AddListChild(list_, "/data/new");
  first.append_child("fs").text().set("5");
  pugi::xml_node again = MyXmlUtil::AddListChild(list_, "/data/new");
  EXPECT_EQ(first, again);
  EXPECT_EQ(std::string(first.name()), "cn");
  EXPECT_EQ(std::distance(list_.begin(), list_.end()), GetParam() + 1);
  EXPECT_EQ(MyXmlUtil::FindListChild(list_, "/data/new"), first);
  EXPECT_FALSE(MyXmlUtil::FindListChild(list_, "/DATA/NEW"));  // case-sensitive
}

// Deleting an absent key returns false and leaves every key in its order.
TEST_P(KeyedList, DeletingAMissingKeyChangesNothing) {
  const auto before = Keys(list_);
  EXPECT_FALSE(MyXmlUtil::DeleteListChild(list_, "/not/there"));
  EXPECT_EQ(Keys(list_), before);
}

// Skipped for an empty list, which has no key to delete. The deletion must also drop the index
// entry: the re-added item is a new cn at the end without the old fs child, and the count goes
// back to GetParam().
TEST_P(KeyedList, DeleteThenAddAgainMakesOneFreshItem) {
  if (GetParam() == 0) GTEST_SKIP();
  const std::string key = Key(GetParam() / 2);
  MyXmlUtil::AddChild(MyXmlUtil::FindListChild(list_, key), "fs", "7");
  EXPECT_TRUE(MyXmlUtil::DeleteListChild(list_, key));
  EXPECT_FALSE(MyXmlUtil::FindListChild(list_, key));
  pugi::xml_node added = MyXmlUtil::AddListChild(list_, key);
  EXPECT_EQ(MyXmlUtil::GetChildValue(added, "fs"), "");
  EXPECT_EQ(list_.last_child(), added);
  EXPECT_EQ(std::distance(list_.begin(), list_.end()), GetParam());
}

// The foreign item is added with pugixml directly, bypassing the index. AddListChild must still
// find it rather than add a duplicate, and once the item is removed directly FindListChild must
// not return it.
TEST_P(KeyedList, ItemsAppendedOrRemovedBehindTheIndexAreSeen) {
  pugi::xml_node foreign = list_.append_child("cn");
  foreign.append_attribute("k").set_value("/foreign");
  EXPECT_EQ(MyXmlUtil::AddListChild(list_, "/foreign"), foreign);
  list_.remove_child(foreign);  // the last child, removed directly
  EXPECT_FALSE(MyXmlUtil::FindListChild(list_, "/foreign"));
}

// Calls without a key append a new lc element every time and never match an existing item.
TEST_P(KeyedList, UnkeyedItemsAlwaysAppend) {
  pugi::xml_node a = MyXmlUtil::AddListChild(list_);
  pugi::xml_node b = MyXmlUtil::AddListChild(list_);
  EXPECT_NE(a, b);
  EXPECT_EQ(std::string(b.name()), "lc");
  EXPECT_EQ(list_.last_child(), b);
  // Keyed lookups still work after unkeyed appends.
  EXPECT_EQ(std::distance(list_.begin(), list_.end()), GetParam() + 2);
  pugi::xml_node keyed = MyXmlUtil::AddListChild(list_, "/after");
  EXPECT_EQ(MyXmlUtil::FindListChild(list_, "/after"), keyed);
}

// One past kScanLimit is the smallest list size above the limit.
INSTANTIATE_TEST_SUITE_P(Sizes, KeyedList,
                         ::testing::Values(0, 3, static_cast<int>(KeyedChildIndex::kScanLimit) + 1,
                                           500));

// A file can hold the same key more than once; here it appears twice as cn and once as lc. Find
// returns the first copy in document order and each delete removes only that one, so the next copy
// shows up until none are left.
TEST(KeyedListLoaded, DuplicateKeysFromAFileResolveToTheFirstInOrder) {
  pugi::xml_document document;
  std::string text = "<bc><mbi><bph>";
  for (int i = 0; i < 60; ++i) text += "<cn k='k" + std::to_string(i) + "'/>";
  text += "<cn k='k5'><v>second</v></cn><lc k='k5'><v>third</v></lc></bph></mbi></bc>";
  ASSERT_TRUE(document.load_string(text.c_str()));
  MyXmlUtil::IniXml(document);
  pugi::xml_node list = MyXmlNodes.BackupPathHash;

  // The first k5 has no v child, so its value reads as empty.
  EXPECT_EQ(MyXmlUtil::GetChildValue(MyXmlUtil::FindListChild(list, "k5"), "v"), "");
  ASSERT_TRUE(MyXmlUtil::DeleteListChild(list, "k5"));
  EXPECT_EQ(MyXmlUtil::GetChildValue(MyXmlUtil::FindListChild(list, "k5"), "v"), "second");
  ASSERT_TRUE(MyXmlUtil::DeleteListChild(list, "k5"));
  EXPECT_EQ(MyXmlUtil::GetChildValue(MyXmlUtil::FindListChild(list, "k5"), "v"), "third");
  ASSERT_TRUE(MyXmlUtil::DeleteListChild(list, "k5"));
  EXPECT_FALSE(MyXmlUtil::FindListChild(list, "k5"));
}

// Removing the indexed bfl list and creating a new one under the same item must not bring back the
// old entries. ClearChildren also empties the index, and deleting the parent item leaves the outer
// list empty.
TEST(KeyedListNested, RemovingAndRecreatingAnIndexedSubtreeStartsEmpty) {
  pugi::xml_document document;
  MyXmlUtil::IniXml(document);
  pugi::xml_node item = MyXmlUtil::AddListChild(MyXmlNodes.BackupPathHash, "/home/ann");
  pugi::xml_node files = MyXmlUtil::AddChild(item, "bfl");
  for (int i = 0; i < 100; ++i) MyXmlUtil::AddListChild(files, "f" + std::to_string(i));
  ASSERT_TRUE(MyXmlUtil::FindListChild(files, "f42"));

  MyXmlUtil::RemoveNode(files);
  pugi::xml_node fresh = MyXmlUtil::AddChild(item, "bfl");
  EXPECT_FALSE(MyXmlUtil::FindListChild(fresh, "f42"));
  MyXmlUtil::AddListChild(fresh, "f42");
  EXPECT_EQ(std::distance(fresh.begin(), fresh.end()), 1);

  MyXmlUtil::ClearChildren(fresh);
  EXPECT_FALSE(MyXmlUtil::FindListChild(fresh, "f42"));
  EXPECT_TRUE(MyXmlUtil::DeleteListChild(MyXmlNodes.BackupPathHash, "/home/ann"));
  EXPECT_FALSE(MyXmlNodes.BackupPathHash.first_child());
}

// Each round builds a new document that may occupy the same storage as the last one. Only round 0
// adds peers, so a hit in a later round would be a node from a destroyed document.
TEST(KeyedListDocuments, SwitchingDocumentsNeverReturnsNodesOfTheOldOne) {
  for (int round = 0; round < 3; ++round) {
    pugi::xml_document document;
    MyXmlUtil::IniXml(document);
    for (int i = 0; i < 100; ++i) {
      if (round == 0) MyXmlUtil::AddListChild(MyXmlNodes.NetPcHash, "pc" + std::to_string(i));
    }
    if (round == 0) {
      EXPECT_TRUE(MyXmlUtil::FindListChild(MyXmlNodes.NetPcHash, "pc7"));
    } else {
      EXPECT_FALSE(MyXmlUtil::FindListChild(MyXmlNodes.NetPcHash, "pc7"));
    }
  }
}

}  // namespace
}  // namespace hw
