// The two commands of LAN discovery: TSendLanBroadcast (posted to
// MyMasterConn) announces this computer; TRevLanBroadcast (posted to
// MyMasterAccept for every datagram, this computer's own included) registers
// the announced computer and pings it. Commands; not thread-safe themselves.
#pragma once

#include <string>

#include "core/change_queue/change_info.h"

namespace hw {

class TSendLanBroadcast : public TChangeInfo {
 public:
  void Update() override;
};

class TRevLanBroadcast : public TChangeInfo {
 public:
  TRevLanBroadcast(std::string text, std::string source_ip)
      : Text(std::move(text)), SourceIp(std::move(source_ip)) {}
  void Update() override;

 private:
  std::string Text;
  std::string SourceIp;
};

}  // namespace hw
