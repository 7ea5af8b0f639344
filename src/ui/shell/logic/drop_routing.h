// Where files dropped on the main window go: the drop type chosen from the
// page shown and the last drag, the drag state kept between a drag and its
// drop, and the plan for adding dropped paths as network backup items.
// Plain values and free functions; not thread-safe.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ui/shell/logic/main_form_pages.h"

namespace hw {

enum class DropType { None, BackupFile, LocalBackupFile, LocalDesFolder, SendFile, FileTransferDes, FileShare };

// "BackupFile", "LocalBackupFile", ...; empty for None.
std::string getDropTypeStr(DropType type);

struct TDragPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TDragPoint&) const = default;
};

// Kept by the window between a drag and its drop.
struct TMainFormDragState {
  bool OverLocalDestination = false;
  bool OverSendTarget = false;
  std::optional<TDragPoint> LastTargetPosition;
  std::chrono::steady_clock::time_point LastTargetDrag{};
  bool IsFirstDrag = true;

  // After every drop: both flags and the position cleared, the first-drag marker set.
  void ResetAfterDrop();
  // A drag over the send target list; a position with a coordinate below 1 is not kept.
  void DragOverSendTarget(TDragPoint position, std::chrono::steady_clock::time_point now);
  void DragOverSendList() { OverSendTarget = false; }
  void DragOverLocalDestination() { OverLocalDestination = true; }
};

// `backup_tab`: 0 the network tab, 1 the local tab.
DropType ChooseDropType(MainPage page, int backup_tab, const TMainFormDragState& drag);

// One network backup add, as the window does it: first remove the items that
// lie inside the new path, then add it.
struct TBackupAddStep {
  std::string Path;
  std::vector<std::string> RemoveFirst;
};

struct TBackupAddPlan {
  std::vector<TBackupAddStep> Steps;
  // Set when a path equals or lies inside an item: the warning shown, and no
  // path from it on is added.
  std::optional<std::string> Refusal;
};

// Plans adding `paths` in order to the items `existing`, stopping at the
// first refusal. A path added earlier in the same plan counts as an item.
TBackupAddPlan PlanBackupAdds(std::vector<std::string> existing, const std::vector<std::string>& paths);

// Dropped folders only (for local-backup destinations); `is_folder` tells.
template <class IsFolder>
std::vector<std::string> FoldersOnly(const std::vector<std::string>& paths, IsFolder&& is_folder) {
  std::vector<std::string> folders;
  for (const auto& p : paths) {
    if (is_folder(p)) folders.push_back(p);
  }
  return folders;
}

}  // namespace hw
