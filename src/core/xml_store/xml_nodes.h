// The fixed node tree of the state document: its document element "bc", one
// area root per persisted area and the list nodes that hold each area's records.
// MyXmlNodes holds one reference per node, pointed at a document by
// MyXmlUtil::IniXml. Not thread-safe by design: the loader uses it during
// start-up, the save thread afterwards, never both at once.
#pragma once

#include <pugixml.hpp>

namespace hw {

struct TXmlNodeRefs {
  pugi::xml_node Root;  // "bc"

  pugi::xml_node BackupInfo;                   // "mbi"
  pugi::xml_node BackupPathHash;               //   "bph": network backup items
  pugi::xml_node BackupRemoveNotifyInfo;       // "mbrni"
  pugi::xml_node RemoveBackupNotifyHash;       //   "rbnh": backup copies to remove
  pugi::xml_node CloudPcInfo;                  // "mcpi"
  pugi::xml_node CloudPcHash;                  //   "cph": copies kept for other computers
  pugi::xml_node CloudRemoveNotifyInfo;        // "mcrni"
  pugi::xml_node RemoveCloudNotifyHash;        //   "rcnh": kept copies to remove
  pugi::xml_node NetPcInfo;                    // "mnpi"
  pugi::xml_node NetPcHash;                    //   "nph": peer computers
  pugi::xml_node SearchDownInfo;               // "msdi"
  pugi::xml_node SearchDownFileHash;           //   "sdfh": downloads started from a search
  pugi::xml_node RestoreFileInfo;              // "mrfi"
  pugi::xml_node RestoreItemHash;              //   "rih": restore items
  pugi::xml_node LocalBackupSourceInfo;        // "mlbsi"
  pugi::xml_node LocalBackupSourceList;        //   "lbsl": local-backup sources
  pugi::xml_node LocalBackupDesInfo;           // "mdti"
  pugi::xml_node LocalBackupDesList;           //   "dtl": local-backup destinations
  pugi::xml_node FileReceiveInfo;              // "mfri"
  pugi::xml_node FileReceiveList;              //   "frl": files received
  pugi::xml_node FileReceiveCancelList;        //   "frcl": cancelled receptions
  pugi::xml_node FileSendInfo;                 // "mfsi"
  pugi::xml_node FileSendList;                 //   "fsl": files sent
  pugi::xml_node FileSendCancelList;           //   "fscl": cancelled sendings
  pugi::xml_node SharePathInfo;                // "mspi"
  pugi::xml_node SharePathList;                //   "spl": shared paths
  pugi::xml_node ShareDownList;                //   "sdl": share downloads
  pugi::xml_node ShareHistoryList;             //   "shl": share history
  pugi::xml_node ShareFavoriteList;            //   "sfl": share favourites
};

// The one instance; written only by MyXmlUtil::IniXml.
inline TXmlNodeRefs MyXmlNodes;

}  // namespace hw
