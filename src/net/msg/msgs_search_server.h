// Contents exchanged on "SearchServer" connections and in the LAN broadcast:
// identities, addresses and election sort information. Same encoding as
// messages, but no type and no factory. Plain records; not thread-safe.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/date_time.h"
#include "net/msg/msg_base.h"

namespace hw {

// Ports are texts.
class TPcInfoBaseMsg : public TPcMsgBase {
 public:
  std::string iIp;
  std::string iPort;

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("Ip", iIp);
    visitor.Text("Port", iPort);
  }
};

class TPcInfoMsg : public TPcInfoBaseMsg {
 public:
  std::string iPcName;

  void Describe(PropertyVisitor& visitor) override {
    TPcInfoBaseMsg::Describe(visitor);
    visitor.Text("PcName", iPcName);
  }
};

// An advance join: the LAN address in Ip/Port.
class TInternetPcInfoMsg : public TPcInfoMsg {
 public:
  std::string iInternetIp;
  std::string iInternetPort;

  void Describe(PropertyVisitor& visitor) override {
    TPcInfoMsg::Describe(visitor);
    visitor.Text("InternetIp", iInternetIp);
    visitor.Text("InternetPort", iInternetPort);
  }
};

class TLanBroadcastMsg : public TPcInfoMsg {
 public:
  std::string iCloudIDNumMD5;

  void Describe(PropertyVisitor& visitor) override {
    TPcInfoMsg::Describe(visitor);
    visitor.Text("CloudIDNumMD5", iCloudIDNumMD5);
  }
};

class TPcReadhInfoMsg : public TPcInfoBaseMsg {};

class TPcRunInfoMsg : public TMsgBase {
 public:
  double iStartTime = 0;
  std::int32_t iRanNum = 0;

  DateTime getStartTime() const { return FromDayCount(iStartTime); }
  void SetStartTime(DateTime time) { iStartTime = ToDayCount(time); }

  void Describe(PropertyVisitor& visitor) override {
    TMsgBase::Describe(visitor);
    visitor.DayCount("StartTime", iStartTime);
    visitor.Int32("RanNum", iRanNum);
  }
};

}  // namespace hw
