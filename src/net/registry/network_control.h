// The user's actions on the peer registry (the network page and `ctl`): they
// post the model and state-file commands in that order. Thread-safe.
#pragma once

#include <string>

#include "core/xml_store/xml_doc_save_thread.h"
#include "net/registry/my_net_pc_info.h"

namespace hw::MyNetworkControl {

// Sets the computer's backup priority. False, changing nothing, for a PcID that
// is not a computer ID or a word that is not one of the five priority words.
// `xml` may be null (nothing persisted).
bool SetPcBackupPriority(TMyNetPcInfo& registry, TMyChildXmlChange* xml, const std::string& pc_id,
                         const std::string& priority);

}  // namespace hw::MyNetworkControl
