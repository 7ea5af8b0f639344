/*
 * Turns a snapshot of the transfer roots into the JSON the control interface prints: one entry per
 * root with its count and totals, and one object per row. Which timing members a row gets depends
 * on its root: speed for the four transferring and finished roots, remaining seconds only while in
 * progress, used seconds only once finished. Rows of other roots carry none of these.
 */
#include "transfer/job/transfer_list_json.h"

#include "core/util/size_text.h"

namespace hw {

namespace {

bool ShowsSpeed(const std::string& root_id) {
  return root_id == TransferRootID::DownLoading || root_id == TransferRootID::UpLoading ||
         root_id == TransferRootID::DownLoaded || root_id == TransferRootID::UpLoaded;
}

// Sizes appear twice, as the raw byte count and as the formatted text, so both machines and people
// can read them.
nlohmann::json RowJson(const std::string& root_id, const TTransferRow& row) {
  nlohmann::json json{{"key", row.Key},
                      {"file", row.FileName},
                      {"location", row.Location},
                      {"location_id", row.LocationID},
                      {"path", row.FilePath},
                      {"size", row.FileSize},
                      {"size_text", MySize::getFileSizeStr(row.FileSize)},
                      {"percentage", row.Percentage},
                      {"type", row.FileType},
                      {"status", row.Status},
                      {"md5", row.IsMD5}};
  if (ShowsSpeed(root_id)) {
    json["speed"] = row.Speed;
    json["speed_text"] = MySize::getSpeedStr(row.Speed);
  }
  // For example, a row under DownLoading gets speed, speed_text and remain_seconds but no
  // used_seconds.
  if (root_id == TransferRootID::DownLoading || root_id == TransferRootID::UpLoading) {
    json["remain_seconds"] = row.RemainSeconds;
  }
  if (root_id == TransferRootID::DownLoaded || root_id == TransferRootID::UpLoaded) {
    json["used_seconds"] = row.UsedSeconds;
  }
  return json;
}

}  // namespace

nlohmann::json TransferListJson(const std::vector<TTransferRootView>& roots) {
  nlohmann::json list = nlohmann::json::array();
  for (const TTransferRootView& root : roots) {
    nlohmann::json rows = nlohmann::json::array();
    for (const TTransferRow& row : root.Rows) rows.push_back(RowJson(root.RootID, row));
    nlohmann::json entry{{"id", root.RootID},
                         {"caption", root.Caption},
                         {"count", root.Count},
                         {"total_size", root.TotalSize},
                         {"total_size_text", MySize::getFileSizeStr(root.TotalSize)},
                         {"rows", std::move(rows)}};
    // A root without a clear action has no clear_enabled member at all, which is not the same as
    // false.
    if (root.HasClear) entry["clear_enabled"] = root.ClearEnabled;
    list.push_back(std::move(entry));
  }
  // Roots keep the snapshot's order; an empty snapshot gives {"roots": []}.
  return nlohmann::json{{"roots", std::move(list)}};
}

}  // namespace hw
