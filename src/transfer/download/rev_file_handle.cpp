/*
 * Receives one file over a TCP connection into a partial file beside the target, and moves it into
 * place only once it is complete. Update runs the whole exchange. It settles the speed and MD5
 * settings, prepares the target, and sends the prepare result (plus the resume position) to the
 * sender. It then agrees on MD5 checking and hands off to RevLoop. RevLoop repeats a cycle of
 * receive, optional digest check, write and acknowledge for each chunk, using ReceiveChunk,
 * WriteChunk and finally CompleteTarget. Progress rows and the virtual steps are called around
 * these stages so subclasses can add to them.
 */
#include "transfer/download/rev_file_handle.h"

#include <algorithm>
#include <string_view>
#include <thread>

#include "core/process/process_flags.h"
#include "core/settings/settings_singletons.h"
#include "core/util/app_paths.h"
#include "core/util/disk_info.h"
#include "core/util/file_ops.h"
#include "core/util/time_text.h"
#include "net/tcp/my_socket_util.h"
#include "platform/file_system.h"
#include "platform/transfer_file_io.h"
#include "transfer/crypt/transfer_util.h"
#include "transfer/exchange/partial_file.h"
#include "transfer/exchange/transfer_rows.h"
#include "transfer/exchange/transfer_words.h"

namespace hw {
namespace {

namespace W = TransferWords;

// Folder part of a '/'-separated path: "a/b/c" gives "a/b", "/x" gives "/", and "x" gives ".".
std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The nearest folder of `path` that exists, for asking its disk's free space.
std::string ExistingFolderOf(const std::string& path) {
  std::string folder = ParentOf(path);
  while (!platform::IsDirectory(folder) && folder != "/" && folder != ".") folder = ParentOf(folder);
  return folder;
}

}  // namespace

TRevFileHandle::TRevFileHandle() = default;
TRevFileHandle::~TRevFileHandle() = default;

void TRevFileHandle::SetTransferFileInfo(const TTransferFileInfo& info) {
  PcID = info.PcID;
  DownFilePath = info.LoadPath;
  PendPath = info.PendPath;
  Position = info.Position;
  FileSize = info.FileSize;
  FileTime = info.FileTime;
  FileType = info.FileType;
  // Marks a resume request only; PrepareTarget replaces Position with what the partial file really
  // holds.
  IsContinusFile = info.Position > 0;
}

std::string TRevFileHandle::getPartialPath() const { return PartialFile::PathOf(DownFilePath); }

// Callers treat an empty line, whether from a timeout or a closed peer, as a lost connection.
std::string TRevFileHandle::RevLine() { return MySocketUtil::RevData(*TcpSocket, Limits.line_wait); }

void TRevFileHandle::Update() {
  if (TcpSocket == nullptr) return;
  // Values given through the setters win; otherwise settings are read here, with Fast used when
  // there is no settings object.
  if (!SpeedLevel) {
    SpeedLevel = TransferSettingInfo != nullptr ? ToSpeedLevel(TransferSettingInfo->get().DownloadSpeed)
                                                : TransferSpeedLevel::Fast;
  }
  if (!MD5Setting) MD5Setting = TransferSafeSettingInfo != nullptr && TransferSafeSettingInfo->get().IsMD5Check;

  PrepareStep();
  const std::string prepare_result = PrepareTarget();
  // The resume position goes out as a second line after the prepare result, even when that result
  // is not OK.
  bool sent = MySocketUtil::SendString(*TcpSocket, prepare_result) != 0;
  if (sent && IsContinusFile) sent = MySocketUtil::SendString(*TcpSocket, std::to_string(Position)) != 0;
  // An identical file counts as done even if the send failed, so its row shows as loaded with
  // Position at FileSize.
  if (prepare_result == W::kDownloadFileExists) {
    TransResult = prepare_result;
    Position = FileSize;
    ShowFinalRow(true);
    ExistsDoneStep();
    return;
  }
  if (!sent) {
    TransResult = W::kLostConnection;
    FinishedStep();
    return;
  }

  // For these file types the sender decides MD5 and sends its choice; otherwise the local setting
  // is decided here and sent to the sender.
  if (TransferUtil::getIsSendMD5Activate(FileType)) {
    const std::string line = RevLine();
    if (line.empty()) {
      TransResult = W::kLostConnection;
      FinishedStep();
      return;
    }
    IsMD5Check = TransferUtil::ReadBoolText(line);
  } else {
    IsMD5Check = *MD5Setting;
    if (MySocketUtil::SendString(*TcpSocket, TransferUtil::BoolText(IsMD5Check)) == 0) {
      TransResult = W::kLostConnection;
      FinishedStep();
      return;
    }
  }

  StartedStep();
  TransferRows::AddRow({TransferRows::kDownLoading, PcID, DownFilePath, FileSize, Position, FileType,
                        std::string(W::kStatusLoading), IsMD5Check});
  // Progress starts at Position, so bytes already held from a resume count as done.
  Progress = std::make_unique<TTransferProgress>(
      Position, FileSize, [this](const TTransferProgressReport& report) {
        TransferRows::Loading(TransferRows::kDownLoading, PcID, DownFilePath, report);
      });
  // The speed limiter calls ContinueCheck, so a stop request also ends a throttled wait.
  SpeedLimit = std::make_unique<TTransferSpeedLimit>(*SpeedLevel, [this] { return ContinueCheck(); });
  StartRevTime = std::chrono::steady_clock::now();
  AllRevSize = 0;
  ShowPeerMark();

  // A failed prepare, such as too little space, still gets a row and a final error row, but no
  // data is received.
  if (prepare_result != W::kOK) {
    TransResult = prepare_result;
  } else {
    RevLoop();
  }

  // Progress is dropped before its row is removed, so its callback cannot report on a removed row.
  Progress.reset();
  TransferRows::RemoveRow(TransferRows::kDownLoading, PcID, DownFilePath);
  HidePeerMark();
  ShowFinalRow(false);
  FinishedStep();
}

std::string TRevFileHandle::PrepareTarget() {
  // An empty target path answers cancel.
  if (DownFilePath.empty()) return std::string(W::kCancel);
  const std::string partial = getPartialPath();
  const auto target = platform::StatPath(DownFilePath);
  // Same size and same last-write time count as already there; a leftover partial file is removed.
  if (target && target->kind == platform::EntryKind::File && target->size == FileSize &&
      MyDatetime::Equals(target->last_write, FileTime)) {
    platform::RemoveFile(partial);
    return std::string(W::kDownloadFileExists);
  }
  // The old file stays as it is until the new one is complete.
  Position = 0;
  // Without a resume, Position stays 0, so a stale partial file is truncated to nothing below.
  if (IsContinusFile) {
    const auto have = platform::StatPath(partial);
    if (have && have->kind == platform::EntryKind::File) Position = PartialFile::ResumePosition(have->size, FileSize);
  }
  // Truncating to Position drops any bytes past the resume point. If the folder can't be made,
  // WriteChunk or CompleteTarget reports it later.
  if (MyCreateFolder::IsCreate(partial)) {
    if (auto file = platform::TransferFile::OpenWrite(partial)) file->Truncate(Position);
  }
  if (!SpaceCheck()) return std::string(W::kDownloadSpaceInsufficient);
  return std::string(W::kOK);
}

// Before each chunk the sender sends a line; anything but OK ends the loop with that line as the
// result.
void TRevFileHandle::RevLoop() {
  TransResult = W::kOK;
  bool completed = false;
  while (Position < FileSize) {
    const std::string read_result = RevLine();
    if (read_result.empty()) {
      TransResult = W::kLostConnection;
      return;
    }
    if (read_result != W::kOK) {
      TransResult = read_result;
      return;
    }
    // The final chunk is just the remaining bytes, so the loop ends with Position exactly at
    // FileSize.
    const int chunk_size = static_cast<int>(std::min<std::int64_t>(TransferUtil::kChunkSize, FileSize - Position));
    // A digest mismatch receives the same chunk again. With md5_retry_limit 2, the third mismatch
    // ends the transfer.
    for (int mismatches = 0;;) {
      if (!ReceiveChunk(chunk_size)) return;
      if (!IsMD5Check) break;
      const std::string digest = RevLine();
      if (digest.empty()) {
        TransResult = W::kLostConnection;
        return;
      }
      // The verdict is sent back whether or not the digests match, so the sender knows whether to
      // resend.
      const bool match = digest == Digest.Finish();
      if (MySocketUtil::SendString(*TcpSocket, TransferUtil::BoolText(match)) == 0) {
        TransResult = W::kLostConnection;
        return;
      }
      if (match) break;
      // Takes back the bytes counted for the rejected chunk, since ReceiveChunk counted each slice
      // as it arrived.
      CountBytesStep(-chunk_size);
      if (++mismatches > Limits.md5_retry_limit) {
        TcpSocket->Shutdown();
        TransResult = W::kLostConnection;
        return;
      }
    }
    AfterReceiveStep();
    std::string write_result = WriteChunk();
    // The last chunk is acknowledged only once the file is whole on disk.
    if (write_result == W::kOK && Position >= FileSize) {
      write_result = CompleteTarget();
      completed = true;
    }
    // The write result is the acknowledgement; anything but OK ends the transfer on both sides.
    if (MySocketUtil::SendString(*TcpSocket, write_result) == 0) {
      TransResult = W::kLostConnection;
      return;
    }
    if (write_result != W::kOK) {
      TransResult = write_result;
      return;
    }
  }
  // Covers a loop that never ran, for example an empty file or a partial file that already holds
  // every byte; the target is still finished and renamed.
  if (!completed) TransResult = CompleteTarget();
}

// Reads until DataBuf holds chunk_size bytes. Each read is capped by the buffer's free tail, the
// bytes still missing and Limits.slice_size, and the stop check runs before every slice.
bool TRevFileHandle::ReceiveChunk(int chunk_size) {
  DataBuf.ClearWriteData();
  Digest.Reset();
  while (DataBuf.getBufSize() < chunk_size) {
    if (!ContinueCheck()) {
      TcpSocket->Shutdown();
      return false;
    }
    auto tail = DataBuf.getWritableTail();
    const std::size_t want = std::min<std::size_t>(
        {tail.size(), static_cast<std::size_t>(chunk_size - DataBuf.getBufSize()),
         static_cast<std::size_t>(Limits.slice_size)});
    std::size_t got = 0;
    if (TcpSocket->ReadSome(reinterpret_cast<char*>(tail.data()), want, got, Limits.line_wait, &IsSocketStop) !=
        platform::ReadResult::Ok) {
      TransResult = W::kLostConnection;
      return false;
    }
    // The digest covers exactly the bytes read, in arrival order, so it is finished once the chunk
    // is full.
    if (IsMD5Check) Digest.Update(tail.data(), got);
    DataBuf.CommitRevBytes(static_cast<int>(got));
    CountBytesStep(static_cast<std::int64_t>(got));
    // A false here ends the transfer; TransResult was set by ContinueCheck.
    if (!SpeedLimit->AfterSlice()) {
      TcpSocket->Shutdown();
      return false;
    }
  }
  return true;
}

std::string TRevFileHandle::WriteChunk() {
  const std::string partial = getPartialPath();
  const auto status = platform::StatPath(partial);
  // A missing partial file is accepted only at position 0. A size other than Position means
  // something else changed it; for example, Position 4096 with a 5000-byte file gives a changed
  // error.
  if (!status && Position != 0) return std::string(W::kDownloadNotExist);
  if (status && (status->kind != platform::EntryKind::File || status->size != Position)) {
    return std::string(W::kDownloadChanged);
  }
  if (!MyCreateFolder::IsCreate(partial)) {
    // Another transfer may be creating the same folders right now.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!platform::IsDirectory(ParentOf(partial))) return std::string(W::kDownloadCreateFolderError);
  }
  if (!SpaceCheck()) return std::string(W::kDownloadSpaceInsufficient);
  auto file = platform::TransferFile::OpenWrite(partial);
  if (!file) {
    WriteLog("Stream Error");
    return std::string(W::kDownloadWriteError);
  }
  const auto size = static_cast<std::size_t>(DataBuf.getBufSize());
  std::size_t written = 0;
  if (!file->WriteAt(Position, reinterpret_cast<const char*>(DataBuf.getHardBuf()), size, written) ||
      written != size) {
    WriteLog(std::to_string(written) + "   " + std::to_string(size));
    return std::string(W::kDownloadWriteError);
  }
  // Position moves only after the whole buffer is written.
  Position += static_cast<std::int64_t>(written);
  return std::string(W::kOK);
}

std::string TRevFileHandle::CompleteTarget() {
  const std::string partial = getPartialPath();
  if (!MyCreateFolder::IsCreate(partial)) return std::string(W::kDownloadCreateFolderError);
  {
    auto file = platform::TransferFile::OpenWrite(partial);
    // The partial file must hold exactly FileSize bytes and be flushed to disk before it may
    // replace the target.
    if (!file || file->Size() != FileSize || !file->Sync()) return std::string(W::kDownloadWriteError);
  }
  if (!platform::SetLastWriteTime(partial, FileTime)) return std::string(W::kDownloadWriteError);
  // An older file at the target is moved to a free name first when KeepsOldFile says it must be
  // kept.
  if (KeepsOldFile() && platform::PathExists(DownFilePath)) MyRename::RenameExist(DownFilePath);
  if (!platform::RenamePath(partial, DownFilePath)) return std::string(W::kDownloadWriteError);
  // Syncing the parent folder makes the rename itself durable.
  platform::SyncParentFolder(DownFilePath);
  return std::string(W::kOK);
}

bool TRevFileHandle::SpaceCheck() {
  const std::int64_t free_size = MyHardDisk::getHardDiskFreeSize(ExistingFolderOf(DownFilePath));
  // -1: a network folder that cannot be asked; the write itself will tell.
  return free_size < 0 || free_size >= FileSize - Position;
}

void TRevFileHandle::CountBytesStep(std::int64_t bytes) {
  AllRevSize += bytes;
  // Negative counts come from a rejected MD5 chunk and undo earlier counting.
  if (Progress) Progress->Count(bytes);
  TransferRows::AddDownloadSpeed(bytes);
}

bool TRevFileHandle::ContinueCheck() {
  // Without a status reader the transfer counts as running. Delete or Exit stops it and records a
  // lost connection.
  const std::string status = ThreadStatus ? ThreadStatus() : std::string(W::kThreadRun);
  if (status == W::kThreadDelete || status == W::kThreadExit) {
    TransResult = W::kLostConnection;
    return false;
  }
  return true;
}

void TRevFileHandle::ShowFinalRow(bool is_exists) {
  // A lost connection leaves no final row; the transfer row is only removed.
  if (DownFilePath.empty() || TransResult == W::kLostConnection) return;
  const bool loaded = is_exists || TransResult == W::kOK;
  const char* root = loaded ? TransferRows::kDownLoaded : TransferRows::kDownError;
  // A success clears any earlier error row for the same file.
  if (loaded) TransferRows::RemoveRow(TransferRows::kDownError, PcID, DownFilePath);
  TransferRows::AddRow({root, PcID, DownFilePath, FileSize, Position, FileType, TransResult, IsMD5Check});
  std::int64_t used = 0;
  std::int64_t speed = 0;
  if (!is_exists) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - StartRevTime);
    // Time is rounded down to whole seconds with a floor of 1. Example: 5,000,000 bytes in 0.4 s
    // gives used 1 and speed 5,000,000; an existing file reports 0 for both.
    used = std::max<std::int64_t>(1, elapsed.count());
    speed = AllRevSize / used;
  }
  TransferRows::Loaded(root, PcID, DownFilePath, used, speed);
}

}  // namespace hw
