// The "AdvancePc" message: a member announces a computer that joined through a
// typed address, so every member pings it. Plain message; not thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "net/msg/msg_base.h"
#include "net/msg/msg_factory.h"

namespace hw {

// PcID stays empty: the subject is ConnPcID. Ports are texts.
class TAdvancePcConnMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "AdvancePc";
  std::string iConnPcID;
  std::string iConnPcName;
  std::string iLanIp;
  std::string iLanPort;
  std::string iInternetIp;
  std::string iInternetPort;

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("ConnPcID", iConnPcID);
    visitor.Text("ConnPcName", iConnPcName);
    visitor.Text("LanIp", iLanIp);
    visitor.Text("LanPort", iLanPort);
    visitor.Text("InternetIp", iInternetIp);
    visitor.Text("InternetPort", iInternetPort);
  }
};

class TAdvanceConnMsgFactory : public TMsgFamilyFactory<TAdvancePcConnMsg> {
 public:
  TAdvanceConnMsgFactory() : TMsgFamilyFactory("AdvancePc") {}
};

}  // namespace hw
