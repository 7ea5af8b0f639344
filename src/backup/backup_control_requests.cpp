/*
 * Serves the backup commands of the control interface. Each registered handler enters
 * BackupControlGate().Use, which holds a shared lock for the whole request, and then works on the
 * TMyBackupFileControl it is handed. Read commands build JSON from the model (MyBackupFileInfo),
 * the view model (MyBackupView) and the flags. "backup_show" posts a read to the model and then
 * waits for the view to change. Write commands check their arguments here and pass the rest of the
 * checking to the control object, whose result becomes an ok or error reply.
 */
#include "backup/backup_control_requests.h"

#include <chrono>
#include <optional>
#include <string>

#include "backup/backup_board_info.h"
#include "backup/backup_file_control.h"
#include "backup/backup_now_flag.h"
#include "backup/backup_scan_info.h"
#include "backup/backup_view_model.h"
#include "backup/backup_view_texts.h"
#include "backup/my_backup_file_info.h"
#include "core/util/size_text.h"

namespace hw {

namespace {

using control::ErrorReply;
using control::Json;
using control::OkReply;

// How long "backup_show" waits for the model and the face to fill the view.
constexpr auto kViewWait = std::chrono::seconds(10);

// A missing key and a non-string value both give nullopt, so callers cannot tell them apart. An
// empty string is kept as a value.
std::optional<std::string> TextArg(const Json& args, const char* name) {
  auto it = args.find(name);
  if (it == args.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Only JSON integers count. 3.0 and "3" give nullopt, and so does anything outside plus or minus
// 1,000,000. That bound keeps the cast to int in range; for example, 2000000 is refused.
std::optional<int> IntArg(const Json& args, const char* name) {
  auto it = args.find(name);
  if (it == args.end() || !it->is_number_integer()) return std::nullopt;
  const auto value = it->get<long long>();
  if (value < -1000000 || value > 1000000) return std::nullopt;
  return static_cast<int>(value);
}

// On failure the extra fields are dropped and only the error text goes back.
Json Reply(const TBackupControlResult& result, Json fields = Json::object()) {
  return result.Ok() ? OkReply(std::move(fields)) : ErrorReply(result.Error);
}

Json RowJson(const TBackupTreeRowView& row) {
  return {{"text", row.PathText},
          {"files", row.Data.FileCount},
          {"size", row.Data.ItemSize},
          {"size_text", MySize::getFileSizeStr(row.Data.ItemSize)},
          {"status", row.StatusText},
          {"icon", row.Data.IconIndex},
          {"completed_space", row.Data.CompletedSpace}};
}

Json ListRowJson(const TBackupLvRow& row) {
  return {{"path", row.FullPath},
          {"folder", row.IsFolder},
          {"size", row.FileSize},
          {"size_text", MySize::getFileSizeStr(row.FileSize)},
          {"date", BackupDateTimeText(row.FileTime)},
          {"copies", row.CopyCountText},
          {"status", row.BackupStatusShow},
          {"stored_status", row.BackupStatus}};
}

// When MyBackupFileInfo is null, the reply still goes out with an empty item list, and the flags
// and scanning state are still filled in.
Json List() {
  Json items = Json::array();
  if (MyBackupFileInfo != nullptr) {
    for (const TBackupPathSummary& item : MyBackupFileInfo->ReadBackupPathSummaries()) {
      Json entry{{"path", item.FullPath},
                 {"type", item.PathType},
                 {"status", item.BackupPathStatus},
                 {"tree_status", item.RootStatus},
                 {"files", item.FileCount},
                 {"size", item.FolderSpace},
                 {"copies", item.CopyCount},
                 {"encrypted", item.IsEncrypt},
                 {"not_enough_pc", item.IsNotEnoughPc},
                 {"completed_space", item.CompletedSpace}};
      // An item gets a "row" only when the view holds a tree row for its path.
      if (MyBackupView != nullptr) {
        if (auto row = MyBackupView->Row(item.FullPath)) entry["row"] = RowJson(*row);
      }
      items.push_back(std::move(entry));
    }
  }
  Json reply{{"items", items}};
  // A missing BackupNowFlag reports both enabled and busy as false.
  reply["back_up_now"] = {{"enabled", BackupNowFlag != nullptr && BackupNowFlag->IsEnabled()},
                          {"busy", BackupNowFlag != nullptr && BackupNowFlag->IsBusy()}};
  reply["scanning"] = MyBackupFileScanInfo != nullptr && !MyBackupFileScanInfo->IsIdle();
  // The board, progress and schedule sections appear only while the view model exists.
  if (MyBackupView != nullptr) {
    const TBackupProgressView progress = MyBackupView->Progress();
    // "text" is what the panel shows (it lingers a moment); "current" is the board as it stands.
    reply["board"] = {{"text", MyBackupView->BoardText()},
                      {"visible", MyBackupView->BoardVisible()},
                      {"current", MyBackupBoardInfo != nullptr ? MyBackupBoardInfo->BoardText() : std::string()}};
    reply["progress"] = {{"visible", progress.Visible},
                         {"completed", progress.CompletedSize},
                         {"total", progress.TotalSize},
                         {"text", progress.Text},
                         {"percent", progress.Percent}};
    reply["scheduled"] = {{"remaining", MyBackupView->SyncTimeText()},
                          {"caption", MyBackupView->SyncButtonCaption()},
                          {"hint", MyBackupView->SyncButtonHint()}};
  }
  return OkReply(std::move(reply));
}

Json ShowFile(TMyBackupFileControl& control, const std::string& path) {
  // The generation is read before the request is posted. A detail already shown, or one that
  // arrives during the wait for an older request, therefore cannot be taken as this request's
  // answer.
  const auto before = MyBackupView->DetailGeneration();
  control.ShowBackupFileDetail(path);
  // On timeout the reply is an error, but the posted read stays queued and may still fill the view
  // later.
  if (!MyBackupView->WaitDetailShown(path, before, kViewWait)) return ErrorReply("The file detail did not arrive");
  const auto detail = MyBackupView->Detail();
  Json holders = Json::array();
  // The holder names and online text were filled on the face thread by TBackupFrmDetailInfo. When
  // the peer registry is missing, "name" is the pc id.
  for (const TShowCopyInfo& copy : detail->ShowCopyHash) {
    holders.push_back({{"pc_id", copy.PcID},
                       {"name", copy.OwnerID},
                       {"status", copy.OwnerStatus},
                       {"online", copy.OwnerOnlineTime}});
  }
  return OkReply({{"path", detail->FullPath},
                  {"kind", "file"},
                  {"size", detail->FileSize},
                  {"size_text", MySize::getFileSizeStr(detail->FileSize)},
                  {"status", detail->BackupStatus},
                  {"copies", detail->FileCount},
                  {"holders", holders}});
}

Json ShowFolder(TMyBackupFileControl& control, const std::string& path) {
  // The generation is taken before the row is selected and the read is posted, for the same reason
  // as in ShowFile.
  const auto before = MyBackupView->ListGeneration();
  // As a user focusing the row: the folder becomes the selected one.
  MyBackupView->SelectRow(path);
  control.ShowBackupFileStatus(path);
  if (!MyBackupView->WaitListFilled(path, before, kViewWait)) return ErrorReply("The file list did not arrive");
  Json rows = Json::array();
  // The rows are whatever the view lists once the wait succeeds.
  for (const TBackupLvRow& row : MyBackupView->ListRows()) rows.push_back(ListRowJson(row));
  Json reply{{"path", path}, {"kind", "folder"}, {"rows", rows}};
  if (auto row = MyBackupView->Row(path)) reply["row"] = RowJson(*row);
  return OkReply(std::move(reply));
}

Json Show(TMyBackupFileControl& control, const Json& args) {
  const auto path = TextArg(args, "path");
  if (!path) return ErrorReply("backup show needs a path");
  // Both null checks are needed here because ShowFile and ShowFolder dereference MyBackupView
  // without checking it.
  if (MyBackupFileInfo == nullptr || MyBackupView == nullptr) return ErrorReply("Network backup is not running");
  // The file test comes first. A path that is not an existing file and has a copy count of 0 is
  // refused. Anything else is treated as a folder.
  if (MyBackupFileInfo->ReadIsExistFile(*path)) return ShowFile(control, *path);
  if (MyBackupFileInfo->ReadCopyCount(*path) == 0) return ErrorReply(*path + " is not in any backup item");
  return ShowFolder(control, *path);
}

Json Add(TMyBackupFileControl& control, const Json& args) {
  TBackupAddRequest request;
  const auto path = TextArg(args, "path");
  if (!path) return ErrorReply("backup add needs a path");
  request.FullPath = *path;
  // CopyCount stays unset when "copies" is absent. When it is present but not a valid integer, the
  // request is refused instead of falling back.
  if (args.contains("copies")) {
    request.CopyCount = IntArg(args, "copies");
    if (!request.CopyCount) return ErrorReply("The copy count must be a whole number");
  }
  if (args.contains("encrypt")) {
    request.EncryptionGiven = true;
    request.IsEncrypt = args.value("encrypt", false) == true;
    // A missing password becomes "", which AddBackupPath refuses when encryption is on.
    request.Password = TextArg(args, "password").value_or("");
    request.PasswordHint = TextArg(args, "hint").value_or("");
  }
  const TBackupControlResult result = control.AddBackupPath(request);
  // The reply echoes the path, the type found and the encryption flag, but not the password or
  // hint.
  return Reply(result, {{"path", request.FullPath}, {"type", result.PathType}, {"encrypted", request.IsEncrypt}});
}

template <class Change>
Json PathCommand(const Json& args, const char* what, Change&& change) {
  const auto path = TextArg(args, "path");
  if (!path) return ErrorReply(std::string(what) + " needs a path");
  return Reply(change(*path), {{"path", *path}});
}

}  // namespace

void TBackupControlGate::Open(TMyBackupFileControl& control) {
  // The unique lock waits for any request holding the shared lock in Use to finish.
  std::unique_lock lock(mutex_);
  control_ = &control;
}

void TBackupControlGate::Close() {
  std::unique_lock lock(mutex_);
  control_ = nullptr;
}

TBackupControlGate& BackupControlGate() {
  // A function-local static, created on first call. Every handler reaches the same gate through
  // this function.
  static TBackupControlGate gate;
  return gate;
}

void RegisterBackupControlCommands(control::ControlDispatcher& dispatcher) {
  dispatcher.Register("backup_list", [](const Json&) {
    return BackupControlGate().Use([](TMyBackupFileControl&) { return List(); });
  });
  dispatcher.Register("backup_show", [](const Json& args) {
    return BackupControlGate().Use([&](TMyBackupFileControl& control) { return Show(control, args); });
  });
  dispatcher.Register("backup_add", [](const Json& args) {
    return BackupControlGate().Use([&](TMyBackupFileControl& control) { return Add(control, args); });
  });
  dispatcher.Register("backup_remove", [](const Json& args) {
    return BackupControlGate().Use([&](TMyBackupFileControl& control) {
      return PathCommand(args, "backup remove", [&](const std::string& path) { return control.RemoveBackupPath(path); });
    });
  });
  dispatcher.Register("backup_enable", [](const Json& args) {
    return BackupControlGate().Use([&](TMyBackupFileControl& control) {
      return PathCommand(args, "backup enable", [&](const std::string& path) { return control.EnableBackupPath(path); });
    });
  });
  dispatcher.Register("backup_disable", [](const Json& args) {
    return BackupControlGate().Use([&](TMyBackupFileControl& control) {
      return PathCommand(args, "backup disable",
                         [&](const std::string& path) { return control.DisableBackupPath(path); });
    });
  });
  dispatcher.Register("backup_copies", [](const Json& args) {
    // The copies are checked before the path, so a request missing both gets the copies error.
    return BackupControlGate().Use([&](TMyBackupFileControl& control) {
      const auto copies = IntArg(args, "copies");
      if (!copies) return ErrorReply("backup copies needs a whole number of copies");
      return PathCommand(args, "backup copies",
                         [&](const std::string& path) { return control.ReSetBackupCopyCount(path, *copies); });
    });
  });
  dispatcher.Register("backup_now", [](const Json&) {
    // Replies with no extra fields; the only output is success or the error from BackupNowClick.
    return BackupControlGate().Use([](TMyBackupFileControl& control) { return Reply(control.BackupNowClick()); });
  });
}

}  // namespace hw
