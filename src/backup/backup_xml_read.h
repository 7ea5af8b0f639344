// The start-up reader of the backup items (TMyBackupXmlRead): reads the items,
// their trees and their copies from the state document and rebuilds the model
// and the views by running the read handles, then queues the start-up scan and
// the read-completed command. Runs once on the loader thread while it holds
// the document; not thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <pugixml.hpp>

namespace hw {

class TMyBackupXmlRead {
 public:
  // Reading stops, at any depth, once `is_run` says no.
  explicit TMyBackupXmlRead(std::function<bool()> is_run = {}) : is_run_(std::move(is_run)) {}
  void Update();

 private:
  void ReadItems();
  void ReadTrees();
  void ReadFolder(pugi::xml_node folder, const std::string& path, char separator, bool is_single_file_root);
  // Counts one entry; gives way and shows the count now and then. False once stopped.
  bool Step();
  bool IsRun() const { return !is_run_ || is_run_(); }

  std::function<bool()> is_run_;
  int batch_ = 0;
  std::int64_t total_ = 0;
  bool stopped_ = false;
};

}  // namespace hw
