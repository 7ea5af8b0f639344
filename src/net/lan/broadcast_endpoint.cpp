/*
 * Owns the LAN UDP socket and its receiver thread. BindRevMsgEvent stores the handler and calls
 * EnsureOpen, which keeps the open socket when bind address and port text match and reception has
 * not failed, and otherwise joins the old receiver and opens anew. ReceiveLoop decodes each
 * datagram from UTF-16LE and calls the handler under event_lock_. SendMsg broadcasts to the
 * socket's own local port, so senders and receivers share one port number.
 */
#include "net/lan/broadcast_endpoint.h"

#include <chrono>

#include "core/settings/settings_singletons.h"
#include "core/util/app_paths.h"
#include "core/util/net_identity.h"
#include "core/util/number_text.h"
#include "net/lan/utf16le_text.h"

namespace hw {
namespace {

using namespace std::chrono_literals;

// Without the settings object the defaults of TEndpointSettings stand; BindIp is never changed
// here.
TfrmBroadcast::TEndpointSettings SettingsOfThisComputer() {
  TfrmBroadcast::TEndpointSettings settings;
  if (PcSettingInfo == nullptr) return settings;
  const TPcSettingValues pc = PcSettingInfo->get();
  settings.Port = pc.UdpPort;
  settings.BroadcastIp = pc.BroadcastIp;
  settings.FromIp = pc.LanIp;
  return settings;
}

// Rejects text that does not parse and numbers outside 0..65535; 0 passes through to the socket.
std::optional<int> PortOf(const std::string& text) {
  const auto port = ParseInt(text);
  if (!port || *port < 0 || *port > 65535) return std::nullopt;
  return static_cast<int>(*port);
}

void LogOpenFailure(const platform::UdpOpenResult& opened) {
  switch (opened.failed_step) {
    case platform::UdpOpenStep::Create:
      WriteLog(std::to_string(opened.error_number) + "  Socket创建失败");
      break;
    case platform::UdpOpenStep::Bind:
      WriteLog("bind fail");
      break;
    case platform::UdpOpenStep::Broadcast:
      WriteLog("无法进行UDP广播");
      break;
    case platform::UdpOpenStep::None:
      break;
  }
}

}  // namespace

TfrmBroadcast::TfrmBroadcast() : TfrmBroadcast(SettingsOfThisComputer) {}

TfrmBroadcast::TfrmBroadcast(TSettingsSource settings) : settings_(std::move(settings)) {}

// Unbinding first waits for a running handler to return, so none runs during or after the join.
TfrmBroadcast::~TfrmBroadcast() {
  UnbindRevMsgEvent();
  StopReceiving();
}

bool TfrmBroadcast::BindRevMsgEvent(TRevMsgEvent event) {
  {
    std::lock_guard lock(event_lock_);
    FRevMsgEvent = std::move(event);
  }
  return EnsureOpen(settings_());
}

void TfrmBroadcast::UnbindRevMsgEvent() {
  std::lock_guard lock(event_lock_);
  FRevMsgEvent = nullptr;
}

bool TfrmBroadcast::EnsureOpen(const TEndpointSettings& settings) {
  std::lock_guard open_lock(open_lock_);
  {
    std::lock_guard lock(socket_lock_);
    // A failed receiver forces a reopen even when the address and port are unchanged.
    if (socket_ && !receive_failed_ && bound_ip_ == settings.BindIp && asked_port_ == settings.Port) return true;
  }
  // The old thread must be joined before socket_ is replaced, because ReceiveLoop holds a
  // reference into it.
  StopReceiving();
  const auto port = PortOf(settings.Port);
  // An unusable port text is reported as a bind failure without touching the network.
  platform::UdpOpenResult opened = port ? platform::UdpSocket::Open(settings.BindIp, *port)
                                        : platform::UdpOpenResult{std::nullopt, platform::UdpOpenStep::Bind, 0};
  if (!opened.socket) {
    LogOpenFailure(opened);
    return false;
  }
  {
    std::lock_guard lock(socket_lock_);
    socket_ = std::move(opened.socket);
    bound_ip_ = settings.BindIp;
    asked_port_ = settings.Port;
  }
  // Both flags are reset before the thread starts, so the new loop neither exits at once nor
  // carries over the old failure.
  stop_ = false;
  receive_failed_ = false;
  receiver_ = std::thread([this] { ReceiveLoop(); });
  return true;
}

void TfrmBroadcast::StopReceiving() {
  stop_ = true;
  if (receiver_.joinable()) receiver_.join();
  std::lock_guard lock(socket_lock_);
  socket_.reset();
  bound_ip_.clear();
  asked_port_.clear();
}

void TfrmBroadcast::ReceiveLoop() {
  // The socket is replaced only after this thread has been joined.
  platform::UdpSocket& socket = *socket_;
  platform::UdpDatagram datagram;
  while (!stop_) {
    const platform::ReadResult got = socket.ReceiveFrom(datagram, kMaxDatagramBytes, 1s, &stop_);
    if (got == platform::ReadResult::Closed) {
      WriteLog("LAN discovery stopped: its datagram socket failed.");
      receive_failed_ = true;
      return;
    }
    if (got != platform::ReadResult::Ok) continue;
    const std::string text = Utf16Le::ToUtf8(datagram.bytes);
    // Holding event_lock_ for the call is what lets UnbindRevMsgEvent wait until the handler has
    // finished.
    std::lock_guard lock(event_lock_);
    if (FRevMsgEvent) FRevMsgEvent(text, datagram.source_ip);
  }
}

int TfrmBroadcast::LocalPort() const {
  std::lock_guard lock(socket_lock_);
  return socket_ ? socket_->LocalPort() : 0;
}

bool TfrmBroadcast::SendMsg(const std::string& text) {
  const TEndpointSettings settings = settings_();
  const std::string bytes = Utf16Le::FromUtf8(text);
  // A socket of its own on this computer's address sets the datagram's source;
  // when the address is not one of ours the shared socket sends.
  std::optional<platform::UdpSocket> from;
  // If opening on that address fails, from stays empty and the shared socket sends instead.
  if (MyParseHost::IsIpStr(settings.FromIp)) from = platform::UdpSocket::Open(settings.FromIp, 0).socket;

  int error_number = 0;
  platform::UdpSendResult sent = platform::UdpSendResult::Failed;
  {
    std::lock_guard lock(socket_lock_);
    if (!socket_) return false;
    // The destination is the bound port, so every peer listening on the same discovery port
    // receives it; with Port "0" it is whatever port this socket got.
    const int port = socket_->LocalPort();
    platform::UdpSocket& sender = from ? *from : *socket_;
    sent = sender.SendTo(settings.BroadcastIp, port, bytes, &error_number);
  }
  if (error_number != 0) WriteLog(std::to_string(error_number));
  if (sent == platform::UdpSendResult::Failed) WriteLog("send fail");
  if (sent == platform::UdpSendResult::Partial) WriteLog("Not Send all");
  return sent == platform::UdpSendResult::Ok;
}

}  // namespace hw
