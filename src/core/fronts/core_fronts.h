// The process-wide queue fronts through which areas post: the face queue and
// one face front per view area, and one state-file front per persisted area.
// The core points them at objects it owns while it lives (creation steps 2 and
// 3) and clears them after every thread that posts has stopped.
#pragma once

#include <array>
#include <string>

#include "core/change_queue/face_change.h"
#include "core/xml_store/xml_doc_save_thread.h"

namespace hw {

// State-file fronts, one per persisted area (the save thread itself is MyXmlSave).
inline TMyChildXmlChange* MyBackupXmlWrite = nullptr;
inline TMyChildXmlChange* MyLocalBackupDesXmlWrite = nullptr;
inline TMyChildXmlChange* MyLocalBackupSourceXmlWrite = nullptr;
inline TMyChildXmlChange* MyCloudFileXmlWrite = nullptr;
inline TMyChildXmlChange* MyNetPcXmlWrite = nullptr;
inline TMyChildXmlChange* MySearchDownXmlWrite = nullptr;
inline TMyChildXmlChange* MyRestoreFileXmlWrite = nullptr;
inline TMyChildXmlChange* MyFileReceiveXmlWrite = nullptr;
inline TMyChildXmlChange* MyFileSendXmlWrite = nullptr;
inline TMyChildXmlChange* MySharePathXmlWrite = nullptr;
inline TMyChildXmlChange* MyShareDownXmlWrite = nullptr;
inline TMyChildXmlChange* MyShareHistoryXmlWrite = nullptr;
inline TMyChildXmlChange* MyShareFavoriteXmlWrite = nullptr;

inline TMyFaceChange* MyFaceChange = nullptr;

// Face fronts, one per view area.
inline TMyChildFaceChange* MyMainFormFace = nullptr;
inline TMyChildFaceChange* MyBackupFileFace = nullptr;
inline TMyChildFaceChange* MyLocalBackupSourceFace = nullptr;
inline TMyChildFaceChange* MySearchFileFace = nullptr;
inline TMyChildFaceChange* MyNetworkFace = nullptr;
inline TMyChildFaceChange* MyRestoreFileFace = nullptr;
inline TMyChildFaceChange* MyFileTransferFace = nullptr;
inline TMyChildFaceChange* MySharePathFace = nullptr;
inline TMyChildFaceChange* MyShareDownFace = nullptr;
inline TMyChildFaceChange* MyShareHistoryFace = nullptr;
inline TMyChildFaceChange* MyShareFavoriteFace = nullptr;
inline TMyChildFaceChange* MyShareFilePcFace = nullptr;

// The front pointers in creation order, for the core that sets and clears them.
inline std::array<TMyChildXmlChange**, 13> XmlFrontSlots() {
  return {&MyBackupXmlWrite, &MyLocalBackupDesXmlWrite, &MyLocalBackupSourceXmlWrite, &MyCloudFileXmlWrite,
          &MyNetPcXmlWrite, &MySearchDownXmlWrite, &MyRestoreFileXmlWrite, &MyFileReceiveXmlWrite,
          &MyFileSendXmlWrite, &MySharePathXmlWrite, &MyShareDownXmlWrite, &MyShareHistoryXmlWrite,
          &MyShareFavoriteXmlWrite};
}
inline std::array<TMyChildFaceChange**, 12> FaceFrontSlots() {
  return {&MyMainFormFace, &MyBackupFileFace, &MyLocalBackupSourceFace, &MySearchFileFace, &MyNetworkFace,
          &MyRestoreFileFace, &MyFileTransferFace, &MySharePathFace, &MyShareDownFace, &MyShareHistoryFace,
          &MyShareFavoriteFace, &MyShareFilePcFace};
}

// A copy of this computer's ID, taken when the face side is built; views mark
// this computer's rows with it.
inline std::string FaceMyPcID;

}  // namespace hw
