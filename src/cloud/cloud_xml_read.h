// The start-up reader of the cloud store (TMyCloudFileXmlRead): rebuilds the
// model from the state document by posting commands, or sets up the default
// cloud path when the document holds none, and ends by posting
// TCloudXmlReadCompleted. Paths from the document are checked like a peer's: an
// entry that would name a file outside its owner's folder is skipped. Runs once
// on the loader thread while it holds the document; not thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace hw {

class TMyCloudFileInfo;

class TMyCloudFileXmlRead {
 public:
  // Reading stops, at any depth, once `is_run` says no. Commands go to `model`
  // (MyCloudFileInfo when null).
  explicit TMyCloudFileXmlRead(std::function<bool()> is_run = {}, TMyCloudFileInfo* model = nullptr)
      : is_run_(std::move(is_run)), model_(model) {}
  void Update();

 private:
  void ReadOwner(const std::string& cloud_path, pugi::xml_node owner);
  void ReadFolder(const std::string& cloud_path, const std::string& owner_id, pugi::xml_node folder,
                  std::vector<std::string>& components);
  // Counts one entry; gives way and shows the count now and then. False once stopped.
  bool Step();
  bool IsRun() const { return !stopped_ && (!is_run_ || is_run_()); }
  TMyCloudFileInfo* Model() const;

  std::function<bool()> is_run_;
  TMyCloudFileInfo* model_;
  int batch_ = 0;
  std::int64_t total_ = 0;
  bool stopped_ = false;
};

}  // namespace hw
