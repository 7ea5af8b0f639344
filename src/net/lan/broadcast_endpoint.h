// The LAN datagram endpoint: one UDP socket on the discovery port of every
// address, a thread that reads datagrams and hands their text to the
// received-message event while LAN discovery has one bound, and the sending
// of broadcasts. The socket opens when discovery first binds the event (the
// port comes from the settings, which load after the network objects are
// made) and again when the port setting has changed. Failures go to the day
// log and leave the program running without LAN discovery. Thread-safe.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/udp_socket.h"

namespace hw {

class TfrmBroadcast {
 public:
  // The largest datagram read; the rest of a longer one is dropped.
  static constexpr std::size_t kMaxDatagramBytes = 8192;

  struct TEndpointSettings {
    std::string BindIp = "0.0.0.0";
    std::string Port = "6542";  // bound, and where broadcasts go; "0" picks a free one
    std::string BroadcastIp = "255.255.255.255";
    // This computer's LAN address: broadcasts leave from it when it is one of
    // this computer's, so receivers can check the address a datagram announces.
    std::string FromIp;
  };
  using TSettingsSource = std::function<TEndpointSettings()>;
  // The datagram's text (UTF-8) and the address it came from.
  using TRevMsgEvent = std::function<void(const std::string& text, const std::string& source_ip)>;

  // Reads the port and addresses from the computer's settings.
  TfrmBroadcast();
  explicit TfrmBroadcast(TSettingsSource settings);
  ~TfrmBroadcast();
  TfrmBroadcast(const TfrmBroadcast&) = delete;
  TfrmBroadcast& operator=(const TfrmBroadcast&) = delete;

  // Binds the event and makes sure the socket is open on the current port;
  // false when it cannot be opened (nothing is then received or sent).
  bool BindRevMsgEvent(TRevMsgEvent event);
  // Once this returns, the event is not running and will not run again.
  void UnbindRevMsgEvent();

  // Broadcasts `text` as one UTF-16LE datagram to the broadcast address on the
  // bound port. False when the socket is not open or the send failed.
  bool SendMsg(const std::string& text);

  // The bound port; 0 while the socket is not open.
  int LocalPort() const;

 private:
  bool EnsureOpen(const TEndpointSettings& settings);
  void StopReceiving();
  void ReceiveLoop();

  TSettingsSource settings_;
  std::mutex open_lock_;  // one opening at a time

  mutable std::mutex socket_lock_;
  std::optional<platform::UdpSocket> socket_;
  std::string bound_ip_;
  std::string asked_port_;

  std::atomic<bool> stop_{false};
  std::atomic<bool> receive_failed_{false};  // the next binding opens a new socket
  std::thread receiver_;

  std::mutex event_lock_;
  TRevMsgEvent FRevMsgEvent;
};

inline TfrmBroadcast* frmBroadcast = nullptr;

}  // namespace hw
