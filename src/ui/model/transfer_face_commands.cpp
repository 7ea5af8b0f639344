/*
 * Binds transfer list commands to a job face and posts them to the face queue, where each command
 * edits the guarded transfer list inside a single update call. A removal that arrives before its
 * row's add records a "root|pc|path" key in the pending-delete set. The later add consumes that
 * key and is dropped. The offline handle only fans out into three row-removal commands.
 */
#include "ui/model/transfer_face_commands.h"

#include "core/fronts/core_fronts.h"
#include "core/util/path_text.h"
#include "core/util/percentage_text.h"

namespace hw {

namespace {

// Joins the root ID with a row key from TransferRowKey, giving "root|pc|path".
std::string PendKey(const std::string& root_id, const std::string& key) { return root_id + "|" + key; }

void PostToFaceQueue(ChangePtr command) {
  if (MyFaceChange != nullptr) MyFaceChange->AddChange(std::move(command));
}

// With no face queue this reports true, so IsFaceRun never stops a command in that case.
bool FaceQueueRuns() { return MyFaceChange == nullptr || MyFaceChange->IsRun(); }

}  // namespace

void TJobFaceChangeInfo::Update() {
  // A command never bound to a face falls back to the global MyJobFace, and does nothing when that
  // is null too.
  TMyJobFace* face = face_ != nullptr ? face_ : MyJobFace;
  if (face != nullptr) UpdateFace(*face);
}

TMyJobFace::TMyJobFace(TTransferListState& list, Poster post, RunCheck is_run)
    : list_(list), post_(post ? std::move(post) : PostToFaceQueue), is_run_(is_run ? std::move(is_run) : FaceQueueRuns) {}

void TMyJobFace::AddChange(std::unique_ptr<TJobFaceChangeInfo> command) {
  if (!command) return;
  // Binding before posting lets Update reach this face even if the global pointer changes later.
  command->face_ = this;
  post_(std::move(command));
}

bool TMyJobFace::IsFaceRun() const { return is_run_(); }

void TMyJobFace::AddDeletePend(const std::string& root_key) {
  std::lock_guard lock(Lock);
  DeletePendHash.insert(root_key);
}

bool TMyJobFace::TakeDeletePend(const std::string& root_key) {
  std::lock_guard lock(Lock);
  return DeletePendHash.erase(root_key) > 0;
}

std::size_t TMyJobFace::DeletePendCount() const {
  std::lock_guard lock(Lock);
  return DeletePendHash.size();
}

void TVirTransferRootAddInfo::UpdateFace(TMyJobFace& face) {
  face.List().update([this](TTransferListModel& list) { list.AddRoot(RootID, RootName); });
}

void TVirTransferChildAddInfo::UpdateFace(TMyJobFace& face) {
  TTransferRow row;
  row.Key = TransferRowKey(Row.PcID, Row.FilePath);
  // The key is checked before the row is built. If a remove ran first, this add is dropped and its
  // pending entry is consumed.
  if (face.TakeDeletePend(PendKey(Row.RootID, row.Key))) return;
  row.FileName = MyString::GetLastFolder(Row.FilePath);
  // The location falls back to the computer ID when no name was given.
  row.Location = Row.PcName.empty() ? Row.PcID : Row.PcName;
  row.LocationID = Row.PcID;
  row.FilePath = Row.FilePath;
  row.FileSize = Row.FileSize;
  row.Percentage = MyPercentage::getPercent(Row.Position, Row.FileSize);
  row.FileType = Row.FileType;
  row.Status = Row.FileStatus;
  row.TimeAdded = Added;
  row.IsMD5 = Row.IsMD5;
  face.List().update([&](TTransferListModel& list) { list.AddRow(Row.RootID, std::move(row)); });
}

void TVirTransferChildRemoveInfo::UpdateFace(TMyJobFace& face) {
  const bool removed = face.List().update([this](TTransferListModel& list) { return list.RemoveRow(RootID, Key); });
  // Only a missed removal is remembered. Tidy-up removes pass RememberMissing false, so no later
  // add is swallowed.
  if (!removed && RememberMissing) face.AddDeletePend(PendKey(RootID, Key));
}

void TVirTransferChildLoadingInfo::UpdateFace(TMyJobFace& face) {
  face.List().update(
      [this](TTransferListModel& list) { list.UpdateLoading(RootID, Key, Percentage, Speed, RemainSeconds); });
}

void TVirTransferChildLoadedInfo::UpdateFace(TMyJobFace& face) {
  face.List().update([this](TTransferListModel& list) { list.UpdateLoaded(RootID, Key, UsedSeconds, Speed); });
}

void TVirTransferChildRemovePcChange::UpdateFace(TMyJobFace& face) {
  // One pass under the list lock; the model is indexed, so even a long
  // history is a short walk, and nothing else waits on the face thread here.
  if (!face.IsFaceRun()) return;
  face.List().update([this](TTransferListModel& list) { list.RemovePcRows(RootID, PcID, FileType); });
}

void TVirTransferPcOnlineInfo::UpdateFace(TMyJobFace& face) {
  face.List().update([this](TTransferListModel& list) {
    for (std::string_view root : {TransferRootID::DownPend, TransferRootID::UpPend}) {
      // Only rows still reading Offline change, in both pending roots.
      list.SetPcStatus(root, PcID, TransferStatusWord::Offline, TransferStatusWord::Waiting);
    }
  });
}

void TVirTransferRootClearInfo::UpdateFace(TMyJobFace& face) {
  face.List().update([this](TTransferListModel& list) { list.ClearRoot(RootID); });
}

// Posts three separate commands, each removing the computer's rows of one root and file type pair.
void TVirTransferPcOfflineHandle::Update() {
  if (MyJobFace == nullptr) return;
  MyJobFace->AddChange(std::make_unique<TVirTransferChildRemovePcChange>(
      std::string(TransferRootID::DownPend), PcID, std::string(TransferFileType::Backup)));
  MyJobFace->AddChange(std::make_unique<TVirTransferChildRemovePcChange>(
      std::string(TransferRootID::UpPend), PcID, std::string(TransferFileType::Search)));
  MyJobFace->AddChange(std::make_unique<TVirTransferChildRemovePcChange>(
      std::string(TransferRootID::UpPend), PcID, std::string(TransferFileType::Restore)));
}

}  // namespace hw
