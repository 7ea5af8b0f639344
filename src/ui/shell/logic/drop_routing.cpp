/*
 * Picks a drop's type from the page, the backup tab and the flags the last drag left, and plans
 * network backup adds against the current items. ResetAfterDrop clears the drag state so the next
 * drop starts fresh. PlanBackupAdds works on its own copy of the items, so the caller's list is
 * never changed.
 */
#include "ui/shell/logic/drop_routing.h"

#include <algorithm>

#include "core/util/path_text.h"
#include "ui/shell/logic/main_form_texts.h"

namespace hw {

std::string getDropTypeStr(DropType type) {
  switch (type) {
    case DropType::None: return "";
    case DropType::BackupFile: return "BackupFile";
    case DropType::LocalBackupFile: return "LocalBackupFile";
    case DropType::LocalDesFolder: return "LocalDesFolder";
    case DropType::SendFile: return "SendFile";
    case DropType::FileTransferDes: return "FileTransferDes";
    case DropType::FileShare: return "FileShare";
  }
  return "";
}

void TMainFormDragState::ResetAfterDrop() {
  OverLocalDestination = false;
  OverSendTarget = false;
  LastTargetPosition.reset();
  IsFirstDrag = true;
}

void TMainFormDragState::DragOverSendTarget(TDragPoint position, std::chrono::steady_clock::time_point now) {
  OverSendTarget = true;
  IsFirstDrag = false;
  if (position.X > 0 && position.Y > 0) LastTargetPosition = position;
  LastTargetDrag = now;
}

DropType ChooseDropType(MainPage page, int backup_tab, const TMainFormDragState& drag) {
  switch (page) {
    case MainPage::Backup:
      if (backup_tab == 0) return DropType::BackupFile;
      // On the local tab, only a drag that passed over the destination list makes the drop a
      // destination folder.
      return drag.OverLocalDestination ? DropType::LocalDesFolder : DropType::LocalBackupFile;
    case MainPage::FileTransfer:
      return drag.OverSendTarget ? DropType::FileTransferDes : DropType::SendFile;
    case MainPage::FileSharing:
      return DropType::FileShare;
    default:
      return DropType::None;
  }
}

TBackupAddPlan PlanBackupAdds(std::vector<std::string> existing, const std::vector<std::string>& paths) {
  TBackupAddPlan plan;
  for (const std::string& path : paths) {
    const bool covered = std::any_of(existing.begin(), existing.end(), [&](const std::string& item) {
      // E.g. with item /a, adding /a/b is refused and every later path is skipped.
      return MyMatchMask::CheckEqualsOrChild(path, item);
    });
    if (covered) {
      plan.Refusal = MainFormText::getBackupExistedWarning(path);
      break;
    }
    TBackupAddStep step{path, {}};
    // Items inside the new path are taken out and recorded: adding /a to items /a/b and /c removes
    // /a/b first.
    std::erase_if(existing, [&](const std::string& item) {
      if (!MyMatchMask::CheckChild(item, path)) return false;
      step.RemoveFirst.push_back(item);
      return true;
    });
    existing.push_back(path);
    plan.Steps.push_back(std::move(step));
  }
  return plan;
}

}  // namespace hw
