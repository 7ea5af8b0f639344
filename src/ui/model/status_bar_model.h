// This computer's connection as the status bar shows it: not connected,
// connecting (the dots move on at each posting while the network cycle waits)
// or connected. A plain value; the network view state guards it.
#pragma once

#include <string>

namespace hw {

class TMyStatusBarModel {
 public:
  enum class State { NotConnected, Connecting, Connected };

  void SetNotConnected();
  // One posting while connecting: the first shows no dot, each next one one
  // more, and after three it starts again.
  void Conning();
  void SetConnected();

  State getState() const { return state_; }
  std::string getText() const;

 private:
  State state_ = State::NotConnected;
  int dots_ = 0;
};

}  // namespace hw
