// The home router's port forwarding (UPnP Internet Gateway Device): found once
// per object on a thread of its own, then asked to forward an external TCP
// port to this computer, to drop that forwarding, and for the public address.
// Every request is sent only once a gateway was found. Thread-safe: the
// requests may come from several threads at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace hw {

struct TPortMappingOptions {
  // Empty: search the LAN for the router. Otherwise the router's device
  // description is read from this URL and nothing is searched (tests, and
  // routers that do not answer searches).
  std::string DescriptionUrl;
  // How long one search waits for routers to answer.
  int SearchWaitMs = 2000;
};

class TPortMapping {
 public:
  // Discovery starts at the first question asked of the object, when the
  // setting "chkUpnp" (PcSettingInfo) is on: the object is made before the
  // settings file is read, and without the setting the router is never asked.
  TPortMapping();
  // Discovery starts at once when `enabled`.
  explicit TPortMapping(bool enabled, TPortMappingOptions options = {});
  // Waits for a discovery still running (one search at most).
  ~TPortMapping();
  TPortMapping(const TPortMapping&) = delete;
  TPortMapping& operator=(const TPortMapping&) = delete;

  // A gateway was found; false until discovery has ended.
  bool IsPortMapable() const;
  // The last search got an answer from some UPnP device.
  bool HasDivice() const;
  // Waits up to `timeout` for discovery to end; true once it has ended (at
  // once when it never started).
  bool WaitDiscovery(std::chrono::milliseconds timeout) const;

  // Asks the router to forward external TCP port `InternetPort` to
  // LocalIp:LocalPort. True only when the router accepted it; false without a
  // gateway, for an address or port that is not one, or when the router refused.
  bool AddMapping(const std::string& LocalIp, const std::string& LocalPort, const std::string& InternetPort);
  // True when the router confirmed that the mapping is gone.
  bool RemoveMapping(const std::string& InternetPort);
  // The router's public IPv4 address; empty without a gateway, on failure, or
  // when the router's answer is not a usable address.
  std::string getInternetIp();

 private:
  struct Gateway {
    std::string ControlUrl;
    std::string ServiceType;
  };

  // Starts discovery once, with the setting's word unless the constructor gave one.
  void EnsureStarted() const;
  void Start(bool enabled) const;
  void Discover() const;
  bool CopyGateway(Gateway& gateway) const;
  static bool IsMappedTo(const Gateway& gateway, const std::string& external, const std::string& ip,
                         const std::string& port);
  void Finish() const;

  const TPortMappingOptions options_;
  // Discovery may start from a const question, so what it finds is mutable.
  mutable std::once_flag start_once_;
  mutable std::mutex lock_;
  mutable std::condition_variable finished_;
  mutable bool discovering_ = false;
  mutable bool is_port_mapable_ = false;
  mutable bool has_divice_ = false;
  mutable Gateway gateway_;
  std::atomic<bool> stop_{false};
  mutable std::thread discovery_;
};

inline TPortMapping* PortMapping = nullptr;

}  // namespace hw
