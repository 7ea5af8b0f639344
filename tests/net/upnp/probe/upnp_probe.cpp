// Finds the router by a real search and runs the operations named on the
// command line, printing one result line each. Refuses to search unless this
// process sees exactly the one address it is told, i.e. it runs inside the
// test's network namespace and its search cannot reach any real network.
//
//   hw_upnp_probe OWN_IP OP...   with OP one of
//   ip                          -> "ip ADDRESS"
//   add:LAN_IP:LAN_PORT:EXT     -> "add EXT 1|0"
//   remove:EXT                  -> "remove EXT 1|0"
#include <iostream>
#include <string>
#include <vector>

#include "core/util/split_text.h"
#include "net/upnp/port_mapping.h"
#include "platform/network_info.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: hw_upnp_probe OWN_IP OP...\n";
    return 2;
  }
  const std::vector<std::string> addresses = hw::platform::ListIPv4Addresses();
  if (addresses != std::vector<std::string>{argv[1]}) {
    std::cerr << "not inside the test namespace: refusing to search\n";
    return 3;
  }
  hw::TPortMapping mapping(true, hw::TPortMappingOptions{"", 500});
  if (!mapping.WaitDiscovery(std::chrono::seconds(30))) return 4;
  std::cout << "mapable " << mapping.IsPortMapable() << "\n";
  for (int i = 2; i < argc; ++i) {
    const std::vector<std::string> op = hw::MySplitStr::getList(argv[i], ":");
    if (op.size() == 1 && op[0] == "ip") {
      std::cout << "ip " << mapping.getInternetIp() << "\n";
    } else if (op.size() == 4 && op[0] == "add") {
      std::cout << "add " << op[3] << " " << mapping.AddMapping(op[1], op[2], op[3]) << "\n";
    } else if (op.size() == 2 && op[0] == "remove") {
      std::cout << "remove " << op[1] << " " << mapping.RemoveMapping(op[1]) << "\n";
    } else {
      std::cerr << "unknown operation " << argv[i] << "\n";
      return 2;
    }
  }
  return 0;
}
