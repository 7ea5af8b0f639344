/*
 * Carries out the state-file commands. The base Update finds the computer's item in NetPcHash by
 * PcID, or adds one if the list has room. It then sets "pi" and calls the subclass's Write for its
 * own value nodes. Flags are stored as "-1" or "0" and numbers as decimal text. TNetPcXmlList runs
 * its commands in the order they were added.
 */
#include "net/registry/net_pc_xml.h"

#include <cstddef>

#include "core/settings/computer_id.h"
#include "core/util/number_text.h"
#include "core/xml_store/xml_nodes.h"
#include "core/xml_store/xml_util.h"
#include "net/registry/net_pc_xml_names.h"

namespace hw {

namespace {

// "-1" is the flag form that the start-up reader's BoolValue reads back as set.
std::string XmlBool(bool value) { return value ? "-1" : "0"; }

// Counting stops at the limit. With 4096 children this returns true at the 4096th; with 4095 it
// returns false.
bool ListIsFull(pugi::xml_node list) {
  std::size_t count = 0;
  for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
    if (++count >= kMaxNetPcCount) return true;
  }
  return false;
}

}  // namespace

void TNetPcXmlBase::Update() {
  pugi::xml_node list = MyXmlNodes.NetPcHash;
  // With no list node or an invalid ID, nothing is written.
  if (!list || !MyComputerID::IsValidID(PcID)) return;
  pugi::xml_node pc_node = MyXmlUtil::FindListChild(list, PcID);
  if (!pc_node) {
    // Only new computers are capped; an existing item is still updated when the list is full.
    if (ListIsFull(list)) return;
    pc_node = MyXmlUtil::AddListChild(list, PcID);
  }
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::PcID, PcID);
  Write(pc_node);
}

void TNetPcAddXml::Write(pugi::xml_node pc_node) { MyXmlUtil::AddChild(pc_node, NetPcXmlName::PcName, PcName); }

void TNetPcSocketXml::Write(pugi::xml_node pc_node) {
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::Ip, Ip);
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::Port, Port);
}

void TNetPcReachXml::Write(pugi::xml_node pc_node) {
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::IsReach, XmlBool(IsReach));
}

void TNetPcBeReachXml::Write(pugi::xml_node pc_node) {
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::IsBeReach, XmlBool(IsBeReach));
}

void TNetPcOnlineTimeXml::Write(pugi::xml_node pc_node) {
  // Stored as day-count text, which the reader parses back with ParseNumber.
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::LastOnlineTime, FormatNumber(ToDayCount(LastOnlineTime)));
}

void TNetPcBackupPriorityXml::Write(pugi::xml_node pc_node) {
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::BackupPriority, BackupPriority);
}

void TNetPcCloudSpaceXml::Write(pugi::xml_node pc_node) {
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::UsedSpace, std::to_string(UsedSpace));
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::TotalSpace, std::to_string(TotalSpace));
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::BackupSpace, std::to_string(BackupSpace));
}

void TNetPcCloudConfigXml::Write(pugi::xml_node pc_node) {
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::IsFileInvisible, XmlBool(IsFileInvisible));
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::IvPasswordMD5, IvPasswordMD5);
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::CopyCount, std::to_string(CopyCount));
}

void TNetPcCloudInputIvPasswordXml::Write(pugi::xml_node pc_node) {
  MyXmlUtil::AddChild(pc_node, NetPcXmlName::InputIvPasswordMD5, InputPasswordMD5);
}

void TNetPcBackupPathClearXml::Write(pugi::xml_node pc_node) {
  // Creates the list if it is missing, then empties it.
  MyXmlUtil::ClearChildren(MyXmlUtil::AddChild(pc_node, NetPcXmlName::BackupPathList));
}

void TNetPcBackupPathAddXml::Write(pugi::xml_node pc_node) {
  // An empty path cannot serve as a list key, so it is not stored.
  if (Item.FullPath.empty()) return;
  pugi::xml_node item = MyXmlUtil::AddListChild(MyXmlUtil::AddChild(pc_node, NetPcXmlName::BackupPathList),
                                                Item.FullPath);
  MyXmlUtil::AddChild(item, NetPcXmlName::FullPath, Item.FullPath);
  MyXmlUtil::AddChild(item, NetPcXmlName::PathType, Item.PathType);
  MyXmlUtil::AddChild(item, NetPcXmlName::IsEncrypt, XmlBool(Item.IsEncrypt));
  MyXmlUtil::AddChild(item, NetPcXmlName::PasswordMD5, Item.PasswordMD5);
  MyXmlUtil::AddChild(item, NetPcXmlName::PasswordHint, Item.PasswordHint);
  MyXmlUtil::AddChild(item, NetPcXmlName::FolderSpace, std::to_string(Item.FolderSpace));
  MyXmlUtil::AddChild(item, NetPcXmlName::FileCount, std::to_string(Item.FileCount));
  MyXmlUtil::AddChild(item, NetPcXmlName::PathCopyCount, std::to_string(Item.CopyCount));
  // A replaced item's owner list is emptied; its owners come back through separate copy-owner
  // commands.
  if (pugi::xml_node owners = item.child(NetPcXmlName::CopyOwnerList)) MyXmlUtil::ClearChildren(owners);
}

void TNetPcBackupPathCopyOwnerAddXml::Write(pugi::xml_node pc_node) {
  // The item must already exist, so a path's add command has to run before its owners' commands.
  if (!MyComputerID::IsValidID(Owner.CopyOwner)) return;
  pugi::xml_node item = MyXmlUtil::FindListChild(pc_node.child(NetPcXmlName::BackupPathList), FullPath);
  if (!item) return;
  pugi::xml_node owner =
      MyXmlUtil::AddListChild(MyXmlUtil::AddChild(item, NetPcXmlName::CopyOwnerList), Owner.CopyOwner);
  MyXmlUtil::AddChild(owner, NetPcXmlName::CopyOwner, Owner.CopyOwner);
  MyXmlUtil::AddChild(owner, NetPcXmlName::OwnerSpace, std::to_string(Owner.OwnerSpace));
}

// Commands run in insertion order, so an owner posted after its path finds the path's item.
void TNetPcXmlList::Update() {
  for (const auto& change : Changes) change->Update();
}

}  // namespace hw
