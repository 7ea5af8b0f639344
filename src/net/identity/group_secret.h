// The group's security ID as the connection handshake proves it: empty when
// the group uses none. Set once by the core before the network starts.
#pragma once

#include "net/tcp/conn_proof.h"

namespace hw {

inline GroupSecretSource NetGroupSecret;

}  // namespace hw
