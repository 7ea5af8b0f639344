// The cloud store's entry points (MyCloudFileControl): the share folder moves
// in and out, and a refresh of the whole store. Each posts to the model and to
// the state file in a fixed order. Thread-safe; posts nothing while
// MyCloudFileInfo or MyCloudFileXmlWrite is absent.
#pragma once

#include <string>

namespace hw {

class TMyCloudFileControl {
 public:
  void AddSharePath(const std::string& path);
  // The path's owners are told to forget what they back up here.
  void RemoveSharePath(const std::string& path);
  void RefreshNow();

  // What applying the settings does when the share folder changed while sharing
  // was on: the new folder in, the old one out, then a refresh.
  void ChangeSharePath(const std::string& old_path, const std::string& new_path);
};

inline TMyCloudFileControl* MyCloudFileControl = nullptr;

}  // namespace hw
