// The default cloud path: the default-folder base (the biggest fixed disk's
// root, or the data folder of an instance with its own) followed by
// "Hoardwell.Backup", the same rule the share-path setting defaults by.
// TDefaultCloudPathHandle adds it to the model at once, under the data lock,
// creates the folder and posts its XML entry; run on the loader thread at the
// first start and when the document holds no cloud path.
#pragma once

#include <string>

namespace hw {

class TMyCloudFileInfo;

std::string DefaultCloudPath();

class TDefaultCloudPathHandle {
 public:
  // The model is MyCloudFileInfo when null; `path` empty means DefaultCloudPath().
  explicit TDefaultCloudPathHandle(TMyCloudFileInfo* model = nullptr, std::string path = {})
      : model_(model), path_(std::move(path)) {}
  // The path set up, or "" when there is no model.
  std::string Update();

 private:
  TMyCloudFileInfo* model_;
  std::string path_;
};

}  // namespace hw
