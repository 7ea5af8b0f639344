// The connection-information record that opens every TCP connection: the
// sender's protocol edition and the connection type. Same encoding as messages,
// no type. Plain record; not thread-safe.
#pragma once

#include <cstdint>
#include <string>

#include "net/msg/msg_base.h"

namespace hw {

class TTcpConnInfo : public TMsgBase {
 public:
  // 0 until set: an unreadable greeting must not pass for a current edition.
  std::int32_t iConnEdiiton = 0;
  std::string iConnType;

  void Describe(PropertyVisitor& visitor) override {
    TMsgBase::Describe(visitor);
    visitor.Int32("ConnEdiiton", iConnEdiiton);
    visitor.Text("ConnType", iConnType);
  }
};

}  // namespace hw
