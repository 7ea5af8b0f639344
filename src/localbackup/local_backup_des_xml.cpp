/*
 * Writes local-backup destination changes into the XML store: it adds one destination per path,
 * skipped when that path is already listed, and records that the default destination was made.
 */
#include "localbackup/local_backup_des_xml.h"

#include "core/xml_store/xml_nodes.h"
#include "core/xml_store/xml_util.h"

namespace hw {

namespace {
// Booleans are stored as "-1" for true and "0" for false.
const char* XmlBool(bool value) { return value ? "-1" : "0"; }
}  // namespace

void TLocalBackupDesAddXml::Update() {
  pugi::xml_node list = MyXmlNodes.LocalBackupDesList;
  if (MyXmlUtil::FindListChild(list, FullPath)) return;
  pugi::xml_node item = MyXmlUtil::AddListChild(list, FullPath);
  MyXmlUtil::AddChild(item, "fp", FullPath);
  MyXmlUtil::AddChild(item, "ie", XmlBool(IsEnable));
}

void TLocalBackupDesDisableDefaultPathXml::Update() {
  MyXmlUtil::AddChild(MyXmlNodes.LocalBackupDesInfo, "iad", "0");
}

}  // namespace hw
