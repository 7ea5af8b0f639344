/*
 * Tracks the connection state and the counter of connecting dots that getText renders.
 */
#include "ui/model/status_bar_model.h"

#include "ui/model/network_view_texts.h"

namespace hw {

void TMyStatusBarModel::SetNotConnected() {
  state_ = State::NotConnected;
  dots_ = 0;
}

void TMyStatusBarModel::Conning() {
  if (state_ != State::Connecting) {
    state_ = State::Connecting;
    dots_ = 0;
    return;
  }
  // The dots cycle 1, 2, 3, 0 while connecting; entering Connecting from another state starts at 0
  // dots.
  dots_ = (dots_ + 1) % 4;
}

void TMyStatusBarModel::SetConnected() {
  state_ = State::Connected;
  dots_ = 0;
}

std::string TMyStatusBarModel::getText() const {
  switch (state_) {
    case State::NotConnected:
      return NetworkViewText::kNotConnected;
    case State::Connecting:
      return NetworkViewText::getConnectingStr(dots_);
    case State::Connected:
      return NetworkViewText::kConnected;
  }
  // This is reached only by a state value outside the enumerators.
  return {};
}

}  // namespace hw
