// The factory lists of the two message queues, in the order they claim types:
// the client's nine families, and the master's relay family. Thread-safe.
#pragma once

#include "net/msg/msg_factory.h"

namespace hw {

TMsgFactoryList MakeClientFactories();
TMsgFactoryList MakeServerFactories();

}  // namespace hw
