// The connection-problem panel: shown while the restart countdown runs, with
// the time left until the network is tried again. A plain value; the network
// view state guards it.
#pragma once

#include <string>

namespace hw {

class TNetworkConnPanelModel {
 public:
  void Show() { visible_ = true; }
  void SetRemain(long long seconds) { remain_seconds_ = seconds; }
  void Hide() { visible_ = false; }

  bool IsVisible() const { return visible_; }
  // "It will connect after mm:ss mins."
  std::string getText() const;

 private:
  bool visible_ = false;
  long long remain_seconds_ = 0;
};

}  // namespace hw
