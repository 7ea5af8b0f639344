// What the transfer engine asks of the rest of the program about peers and
// paths, gathered so tests can answer for a registry, a backup model and a
// cloud store: where a peer can be reached, whether a connection comes from a
// known address of the computer it names, the cloud folder, whether a path is a
// source file of this computer's backup items, and the one hook that may let a
// computer read another owner's copies. Plain value type; the functions must be
// thread-safe.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "net/registry/net_pc_records.h"
#include "transfer/download/rev_backup_file_handle.h"
#include "transfer/request/transfer_req_msgs.h"
#include "transfer/upload/send_backup_file_handle.h"

namespace hw {

struct TTransferAccessRules {
  // Address and port of an online peer; nullopt when offline or unknown.
  std::function<std::optional<TNetPcAddress>(const std::string& pc_id)> PeerAddress;
  // Whether `peer_ip` is an address the registry holds for the known computer
  // `pc_id` (any loopback address stands for any other: local connections all
  // come from 127.0.0.1).
  std::function<bool(const std::string& pc_id, const std::string& peer_ip)> IsPeerAddress;
  // The folder holding other computers' copies; empty when there is none.
  std::function<std::string()> CloudPath;
  // Whether `path` is a file of one of this computer's backup items.
  std::function<bool(const std::string& path)> IsSourceFile;
  // Whether the requester may read copies of another owner (request.iPcID !=
  // request.iBackupFilePcID). The request carries the optional AccessProof.
  // Default: refused.
  std::function<bool(const TTransferDownBackupReqMsg& request)> OtherOwnerCopyAccess;
  // This computer's ID, sent in every request.
  std::function<std::string()> OwnPcID;
  // What a backup sender reads about its source files.
  TBackupSourceReads BackupSource;
  // The space a backup receiver checks against; null: the cloud store's figure.
  TRevBackupFileHandle::SpaceReader CloudSpace;
};

// Rules answered by the peer registry, the backup model, the cloud model and
// this computer's identity (each may be missing: then nothing is allowed).
TTransferAccessRules MakeDefaultAccessRules();

}  // namespace hw
