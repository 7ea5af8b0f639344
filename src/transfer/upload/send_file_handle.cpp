/*
 * Runs one upload over a connected socket. Update reads the receiver's prepare line and, for a
 * resumed file, its position line, then settles MD5 checking. It then opens the uploading row, the
 * progress and the speed limit, and hands over to SendLoop. Each chunk goes out as a read-status
 * line, the bytes in slices through SendChunk, and an optional digest that may force resends,
 * followed by the receiver's write-result line. Subclass hooks run at fixed points; FinishedStep
 * ends most exits, while a file the receiver already has ends through ExistsDoneStep instead.
 */
#include "transfer/upload/send_file_handle.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/settings/settings_singletons.h"
#include "core/util/file_ops.h"
#include "core/util/time_text.h"
#include "net/tcp/my_socket_util.h"
#include "platform/file_system.h"
#include "transfer/crypt/transfer_util.h"
#include "transfer/exchange/transfer_rows.h"
#include "transfer/exchange/transfer_words.h"

namespace hw {
namespace {

namespace W = TransferWords;

// A position line that is no number, or one outside the file, starts from 0.
std::int64_t ParsePosition(std::string_view text, std::int64_t file_size) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A trailing character, as in "12x", stops from_chars early, so end misses the text's end and
  // the whole line counts as no number; an overflowing value sets the error code and also gives 0.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  if (value < 0 || value > file_size) return 0;
  return value;
}

}  // namespace

TSendFileHandle::TSendFileHandle() = default;
TSendFileHandle::~TSendFileHandle() = default;

void TSendFileHandle::SetTransferFileInfo(const TTransferFileInfo& info) {
  PcID = info.PcID;
  UpFilePath = info.LoadPath;
  Position = info.Position;
  FileSize = info.FileSize;
  FileTime = info.FileTime;
  FileType = info.FileType;
  // A start above zero tells Update to expect the receiver's position line right after the prepare
  // line.
  IsContinusFile = info.Position > 0;
}

std::string TSendFileHandle::RevLine() { return MySocketUtil::RevData(*TcpSocket, Limits.line_wait); }

void TSendFileHandle::Update() {
  // Without a socket no line is read and no hook runs, so TransResult keeps whatever it held.
  if (TcpSocket == nullptr) return;
  // A level or MD5 switch set before Update wins; otherwise a missing speed record means Fast and
  // a missing safe record means no MD5 check.
  if (!SpeedLevel) {
    SpeedLevel = TransferSettingInfo != nullptr ? ToSpeedLevel(TransferSettingInfo->get().UploadSpeed)
                                                : TransferSpeedLevel::Fast;
  }
  if (!MD5Setting) MD5Setting = TransferSafeSettingInfo != nullptr && TransferSafeSettingInfo->get().IsMD5Check;

  PrepareStep();
  const std::string prepare_result = RevLine();
  // An empty line is read as a lost peer here and at every later read.
  if (prepare_result.empty()) {
    TransResult = W::kLostConnection;
    FinishedStep();
    return;
  }
  if (IsContinusFile) {
    const std::string position_line = RevLine();
    if (position_line.empty()) {
      TransResult = W::kLostConnection;
      FinishedStep();
      return;
    }
    // The receiver's position replaces the one from the file info: info 500 with a reply of "300"
    // resumes at 300, and a reply of "abc" restarts at 0.
    Position = ParsePosition(position_line, FileSize);
  }
  // No uploading row was added on this path, so only the final row is shown; Position is set to
  // FileSize so that row reads complete, and ShowFinalRow(true) reports zero time and speed.
  if (prepare_result == W::kDownloadFileExists) {
    TransResult = prepare_result;
    Position = FileSize;
    ShowFinalRow(true);
    ExistsDoneStep();
    return;
  }

  // The MD5 switch: whoever decides sends it; a missing line is a lost peer.
  if (TransferUtil::getIsSendMD5Activate(FileType)) {
    IsMD5Check = *MD5Setting;
    if (MySocketUtil::SendString(*TcpSocket, TransferUtil::BoolText(IsMD5Check)) == 0) {
      TransResult = W::kLostConnection;
      FinishedStep();
      return;
    }
  } else {
    const std::string line = RevLine();
    if (line.empty()) {
      TransResult = W::kLostConnection;
      FinishedStep();
      return;
    }
    IsMD5Check = TransferUtil::ReadBoolText(line);
  }

  StartedStep();
  TransferRows::AddRow({TransferRows::kUpLoading, PcID, UpFilePath, FileSize, Position, FileType,
                        std::string(W::kStatusLoading), IsMD5Check});
  // Starting the progress at Position lets a resumed file show its already-sent part.
  Progress = std::make_unique<TTransferProgress>(
      Position, FileSize, [this](const TTransferProgressReport& report) {
        TransferRows::Loading(TransferRows::kUpLoading, PcID, UpFilePath, report);
      });
  // The limiter stops through ContinueCheck, so a subclass's extra stop rules also apply while it
  // throttles.
  SpeedLimit = std::make_unique<TTransferSpeedLimit>(*SpeedLevel, [this] { return ContinueCheck(); });
  AllSendSize = 0;
  StartSendTime = std::chrono::steady_clock::now();
  ShowPeerMark();

  // Any other prepare answer still opens and closes the row, ending with that text as the result
  // and no data sent.
  if (prepare_result != W::kOK) {
    TransResult = prepare_result;
  } else {
    SendLoop();
  }

  Progress.reset();
  TransferRows::RemoveRow(TransferRows::kUpLoading, PcID, UpFilePath);
  HidePeerMark();
  ShowFinalRow(false);
  FinishedStep();
}

void TSendFileHandle::SendLoop() {
  // OK is set first, so a file with nothing left to send (Position already at FileSize, or an
  // empty file) ends OK without a chunk.
  TransResult = W::kOK;
  while (Position < FileSize) {
    const std::string read_result = ReadChunkStep();
    // The read status goes out even when it is a failure, so the receiver learns why the transfer
    // stops.
    if (MySocketUtil::SendString(*TcpSocket, read_result) == 0) {
      TransResult = W::kLostConnection;
      return;
    }
    if (read_result != W::kOK) {
      TransResult = read_result;
      return;
    }
    EncryptChunkStep();
    // The size is taken after EncryptChunkStep, from the buffer as it will be sent.
    const int chunk_size = DataBuf.getBufSize();
    std::string digest;
    for (int attempt = 0;; ++attempt) {
      // The first pass digests the slices as they go; a resend sends the same bytes.
      if (!SendChunk(IsMD5Check && attempt == 0 ? &Digest : nullptr)) return;
      if (!IsMD5Check) break;
      if (attempt == 0) digest = Digest.Finish();
      if (MySocketUtil::SendString(*TcpSocket, digest) == 0) {
        TransResult = W::kLostConnection;
        return;
      }
      const std::string verdict = RevLine();
      if (verdict.empty()) {
        TransResult = W::kLostConnection;
        return;
      }
      if (TransferUtil::ReadBoolText(verdict)) break;
      // Takes back the bytes counted during the rejected pass, so a 65536-byte chunk counts
      // +65536, then -65536 here, then +65536 on the resend.
      CountBytesStep(-chunk_size);
      // A chunk that keeps arriving damaged means a broken line, not bad luck.
      if (attempt >= Limits.md5_retry_limit) {
        TcpSocket->Shutdown();
        TransResult = W::kLostConnection;
        return;
      }
      // Rewind puts the read point back at the start of the buffer; without it the resend would
      // find nothing remaining.
      DataBuf.Rewind();
    }
    Position += chunk_size;
    const std::string write_result = RevLine();
    if (write_result.empty()) {
      TransResult = W::kLostConnection;
      return;
    }
    if (write_result != W::kOK) {
      TransResult = write_result;
      return;
    }
  }
}

// Sends what remains in DataBuf in slices of at most Limits.slice_size: 65536 bytes with a slice
// size of 16384 take four sends. It returns true once the buffer is drained, and false when the
// thread is stopped, a send fails or the limiter refuses.
bool TSendFileHandle::SendChunk(TChunkDigest* digest) {
  if (digest != nullptr) digest->Reset();
  for (;;) {
    const auto rest = DataBuf.getRemaining();
    if (rest.empty()) return true;
    if (!ContinueCheck()) {
      // Shutting the socket down closes the connection rather than leaving the peer waiting for
      // the rest of the chunk.
      TcpSocket->Shutdown();
      return false;
    }
    const std::size_t slice = std::min<std::size_t>(rest.size(), static_cast<std::size_t>(Limits.slice_size));
    if (!TcpSocket->SendAll(std::string_view(reinterpret_cast<const char*>(rest.data()), slice))) {
      TransResult = W::kLostConnection;
      return false;
    }
    if (digest != nullptr) digest->Update(rest.data(), slice);
    DataBuf.Advance(static_cast<int>(slice));
    CountBytesStep(static_cast<std::int64_t>(slice));
    if (!SpeedLimit->AfterSlice()) {
      TcpSocket->Shutdown();
      return false;
    }
  }
}

std::string TSendFileHandle::ReadChunkStep() {
  // The file is checked again before every chunk: a different size or write time from the file
  // info ends the upload as changed rather than sending mixed content.
  const auto status = platform::StatPath(UpFilePath);
  if (!status || status->kind != platform::EntryKind::File) return std::string(W::kUploadNotExist);
  if (status->size != FileSize || !MyDatetime::Equals(status->last_write, FileTime)) {
    return std::string(W::kUploadChanged);
  }
  auto file = platform::TransferFile::OpenRead(UpFilePath);
  if (!file) return std::string(W::kUploadReadError);
  // The last chunk asks only for what is left, FileSize - Position bytes; a short read counts as a
  // read error.
  const auto want = static_cast<std::size_t>(std::min<std::int64_t>(TransferUtil::kChunkSize, FileSize - Position));
  std::size_t got = 0;
  if (!file->ReadAt(Position, reinterpret_cast<char*>(DataBuf.getHardBuf()), want, got) || got != want) {
    return std::string(W::kUploadReadError);
  }
  // Setting the size to the bytes read is what getBufSize and getRemaining then report.
  DataBuf.SetBufInfo(static_cast<int>(got));
  return std::string(W::kOK);
}

void TSendFileHandle::CountBytesStep(std::int64_t bytes) {
  // Takes negative counts too, when a rejected chunk is taken back.
  AllSendSize += bytes;
  if (Progress) Progress->Count(bytes);
  TransferRows::AddUploadSpeed(bytes);
}

bool TSendFileHandle::ContinueCheck() {
  // Without a status reader the thread counts as running; Delete and Exit both end as a lost
  // connection, so no final row is shown.
  const std::string status = ThreadStatus ? ThreadStatus() : std::string(W::kThreadRun);
  if (status == W::kThreadDelete || status == W::kThreadExit) {
    TransResult = W::kLostConnection;
    return false;
  }
  return true;
}

void TSendFileHandle::ShowFinalRow(bool is_exists) {
  // A lost connection leaves no loaded or error row.
  if (TransResult == W::kLostConnection) return;
  const bool loaded = is_exists || TransResult == W::kOK;
  const char* root = loaded ? TransferRows::kUpLoaded : TransferRows::kUpError;
  // A success clears any earlier error row for the same computer and path, so the file isn't
  // listed as both.
  if (loaded) TransferRows::RemoveRow(TransferRows::kUpError, PcID, UpFilePath);
  TransferRows::AddRow({root, PcID, UpFilePath, FileSize, Position, FileType, TransResult, IsMD5Check});
  std::int64_t used = 0;
  std::int64_t speed = 0;
  if (!is_exists) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - StartSendTime);
    // At least one second, so 5,000,000 bytes sent in 0.4 s give used 1 and speed 5,000,000
    // instead of a division by zero.
    used = std::max<std::int64_t>(1, elapsed.count());
    speed = AllSendSize / used;
  }
  TransferRows::Loaded(root, PcID, UpFilePath, used, speed);
}

}  // namespace hw
