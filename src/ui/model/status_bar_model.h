// This computer's connection as the status bar shows it: not connected,
// connecting (the dots move on at each posting while the network cycle waits)
// or connected, beside the transfer speeds. A plain value; the network view
// state guards it.
#pragma once

#include <string>
#include <utility>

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

  // The transfer speeds of the last second, as shown ("1.5 MB / S").
  void SetDownSpeedText(std::string text) { down_speed_ = std::move(text); }
  void SetUpSpeedText(std::string text) { up_speed_ = std::move(text); }
  const std::string& getDownSpeedText() const { return down_speed_; }
  const std::string& getUpSpeedText() const { return up_speed_; }

 private:
  std::string down_speed_;
  std::string up_speed_;
  State state_ = State::NotConnected;
  int dots_ = 0;
};

}  // namespace hw
