/*
 * Checks that adding a backup destination twice stores one entry keyed by its path under
 * bc/mdti/dtl, and that disabling the default path writes 0 into iad. The Update calls act on the
 * document IniXml prepared, which the test then reads back.
 */
#include "localbackup/local_backup_des_xml.h"

#include <gtest/gtest.h>

#include "core/xml_store/xml_nodes.h"
#include "core/xml_store/xml_util.h"

namespace hw {
namespace {

TEST(LocalBackupDesXml, AddsADestinationOnceAndMarksTheDefaultAsMade) {
  pugi::xml_document doc;
  MyXmlUtil::IniXml(doc);
  TLocalBackupDesAddXml("/data/Hoardwell.LocalBackup", true).Update();
  TLocalBackupDesAddXml("/data/Hoardwell.LocalBackup", false).Update();  // already stored: unchanged
  TLocalBackupDesDisableDefaultPathXml().Update();

  pugi::xml_node list = doc.child("bc").child("mdti").child("dtl");
  ASSERT_EQ(std::distance(list.children("cn").begin(), list.children("cn").end()), 1);
  pugi::xml_node item = list.child("cn");
  EXPECT_STREQ(item.attribute("k").value(), "/data/Hoardwell.LocalBackup");
  EXPECT_STREQ(item.child_value("fp"), "/data/Hoardwell.LocalBackup");
  EXPECT_STREQ(item.child_value("ie"), "-1");
  EXPECT_STREQ(doc.child("bc").child("mdti").child_value("iad"), "0");
}

}  // namespace
}  // namespace hw
