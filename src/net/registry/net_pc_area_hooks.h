// The steps of a computer coming online or going offline that belong to other
// areas (transfer jobs, remove notices, online checks, searches, file send,
// share) and to the views. Each is a no-op here; the core wiring overrides
// them as those areas arrive. Implementations must be thread-safe: message
// handlers call them from several threads at once.
#pragma once

#include <string>

namespace hw {

class NetPcAreaHooks {
 public:
  virtual ~NetPcAreaHooks() = default;

  // --- a computer came online ---
  // The transfer engine moves the computer's waiting jobs back to work.
  virtual void TransferPcOnline(const std::string& pc_id) { static_cast<void>(pc_id); }
  // Backup and cloud remove notices waiting for the computer are sent.
  virtual void RemoveNoticesPcOnline(const std::string& pc_id) { static_cast<void>(pc_id); }
  // The computer joins the backup and cloud online checks.
  virtual void OnlineChecksAddPc(const std::string& pc_id) { static_cast<void>(pc_id); }

  // --- a computer went offline ---
  // File searches and restore searches of that computer end.
  virtual void SearchesPcOffline(const std::string& pc_id) { static_cast<void>(pc_id); }
  virtual void TransferPcOffline(const std::string& pc_id) { static_cast<void>(pc_id); }

  // --- both: file send and receive views, share views and downloads ---
  virtual void FileSendPcOnline(const std::string& pc_id, bool is_online) {
    static_cast<void>(pc_id);
    static_cast<void>(is_online);
  }
  virtual void SharePcOnline(const std::string& pc_id, bool is_online) {
    static_cast<void>(pc_id);
    static_cast<void>(is_online);
  }

  // --- views ---
  virtual void ViewPcAdd(const std::string& pc_id, const std::string& pc_name) {
    static_cast<void>(pc_id);
    static_cast<void>(pc_name);
  }
  virtual void ViewPcOnline(const std::string& pc_id, const std::string& pc_name) {
    static_cast<void>(pc_id);
    static_cast<void>(pc_name);
  }
  virtual void ViewPcOffline(const std::string& pc_id) { static_cast<void>(pc_id); }
  // A report changed what the views show of the computer (online time, space,
  // configuration, backup items).
  virtual void ViewPcChanged(const std::string& pc_id) { static_cast<void>(pc_id); }
  // The my-backup list learns that a computer holding this computer's copies is online.
  virtual void ViewOnlineBackup(const std::string& pc_id) { static_cast<void>(pc_id); }
};

}  // namespace hw
