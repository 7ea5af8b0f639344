/*
 * Builds the factory lists handed to the two message queues. A queue tries its factories in list
 * order, and the first one whose family word appears in a type claims the line. The push_back
 * order below therefore decides which family wins if two family words overlap.
 */
#include "net/msg/msg_factories.h"

#include <memory>

#include "net/msg/msgs_advance.h"
#include "net/msg/msgs_cloud_pc.h"
#include "net/msg/msgs_file_online_check.h"
#include "net/msg/msgs_file_remove.h"
#include "net/msg/msgs_file_share.h"
#include "net/msg/msgs_file_transfer.h"
#include "net/msg/msgs_pc_add_pend.h"
#include "net/msg/msgs_pc_status.h"
#include "net/msg/msgs_search.h"
#include "net/msg/msgs_send_client.h"

namespace hw {

TMsgFactoryList MakeClientFactories() {
  TMsgFactoryList list;
  list.push_back(std::make_unique<TPcStatusMsgFactory>());
  list.push_back(std::make_unique<TPcAddPendFileMsgFactory>());
  list.push_back(std::make_unique<TFileSearchMsgFactory>());
  list.push_back(std::make_unique<TRefreshCloudPcMsgFactory>());
  list.push_back(std::make_unique<TAdvanceConnMsgFactory>());
  list.push_back(std::make_unique<TFileRemoveMsgFactory>());
  list.push_back(std::make_unique<TFileOnlineCheckMsgFactory>());
  list.push_back(std::make_unique<TFileTransferMsgFactory>());
  list.push_back(std::make_unique<TFileShareMsgFactory>());
  return list;
}

TMsgFactoryList MakeServerFactories() {
  TMsgFactoryList list;
  // A server queue decodes only this relay family. Types of the client families find no factory
  // there and are dropped.
  list.push_back(std::make_unique<TClientSendMsgFactory>());
  return list;
}

}  // namespace hw
