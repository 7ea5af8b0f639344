#include "net/cycle/public_address.h"

#include "net/identity/pc_info.h"

namespace hw {

void FindInternetSocket() {
  // The router's answer and the web service's page join here.
  PcInfo->SetInternetInfo("", "");
  PcInfo->SetIsConnInternet(false);
}

}  // namespace hw
