#include "net/cycle/cycle_port_mapping.h"

namespace hw {

// The router's mapping thread joins here.
TCyclePortMapping::TCyclePortMapping() = default;
TCyclePortMapping::~TCyclePortMapping() = default;

}  // namespace hw
