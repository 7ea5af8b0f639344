/*
 * Runs one client connection on the master with two threads. RevLoop reads the PcID line within
 * join_wait, asks the owner to accept it, then forwards each line until an empty one. SendLoop
 * pops the bounded queue and writes each line. Shutting the socket down and closing the queue is
 * how either thread, or the destructor, wakes the other.
 */
#include "net/route/rev_client_msg_thread.h"

#include <utility>

#include "core/process/process_flags.h"
#include "net/route/relay_rules.h"
#include "net/tcp/my_socket_util.h"

namespace hw {
namespace {

using Clock = std::chrono::steady_clock;
// How often an idle writer looks at the process-wide stop flag.
constexpr std::chrono::milliseconds kStopPoll{100};

}  // namespace

TRevClientMsgThread::TRevClientMsgThread(TClientConnEvents& events, platform::TcpSocket socket,
                                         std::string peer_address, std::uint64_t conn_id,
                                         const TServerLimits& limits)
    : events_(events),
      TcpSocket(std::move(socket)),
      peer_address_(std::move(peer_address)),
      conn_id_(conn_id),
      limits_(limits),
      SendMsgList(limits.max_queue_lines, limits.max_queue_bytes),
      last_rev_(Clock::now().time_since_epoch().count()) {}

TRevClientMsgThread::~TRevClientMsgThread() {
  // Set before the wake-up, so the woken loops stop and RevLoop does not report ClientEnded for a
  // destruction.
  stop_ = true;
  TcpSocket.Shutdown();
  SendMsgList.Close();
  if (rev_thread_.joinable()) rev_thread_.join();
  if (send_thread_.joinable()) send_thread_.join();
}

void TRevClientMsgThread::Start() {
  rev_thread_ = std::thread([this] { RevLoop(); });
  send_thread_ = std::thread([this] { SendLoop(); });
}

bool TRevClientMsgThread::AddSendMsgStr(TBoundedLineQueue::Line line) {
  if (SendMsgList.Push(std::move(line))) return true;
  Drop();
  return false;
}

void TRevClientMsgThread::Drop() { TcpSocket.Shutdown(); }

bool TRevClientMsgThread::IsAlive(Clock::time_point now) const {
  if (ended_ || !TcpSocket.IsOpen()) return false;
  // last_rev_ stores the steady clock's tick count so it fits in an atomic. For example, with a
  // 3-minute window, a line received 2 minutes before now keeps the connection alive.
  const Clock::time_point last{Clock::duration(last_rev_.load())};
  return now - last < limits_.alive_window;
}

void TRevClientMsgThread::Touch() { last_rev_ = Clock::now().time_since_epoch().count(); }

void TRevClientMsgThread::RevLoop() {
  std::string first_line = MySocketUtil::RevData(TcpSocket, limits_.join_wait);
  bool joined = false;
  if (!stop_ && RelayRules::IsClientPcID(first_line)) {
    ClientPcID_ = std::move(first_line);
    Touch();
    joined = events_.ClientJoined(*this);
  }
  while (joined && !stop_) {
    std::string line = MySocketUtil::RevString(TcpSocket);
    if (line.empty()) break;  // an empty line and a lost connection are one to the protocol
    Touch();
    events_.ClientLine(*this, line);
  }
  ended_ = true;
  TcpSocket.Shutdown();
  SendMsgList.Close();
  // Only a connection that ended by itself is reported; neither destruction nor a process-wide
  // stop reports it.
  if (!stop_ && !IsSocketStop) events_.ClientEnded(*this);
}

void TRevClientMsgThread::SendLoop() {
  while (!stop_ && !IsSocketStop) {
    const TBoundedLineQueue::Line line = SendMsgList.Pop(kStopPoll);
    if (!line) {
      // An empty pop is either the kStopPoll timeout, which loops to recheck the stop flags, or a
      // closed queue, which ends the writer.
      if (SendMsgList.IsClosed()) return;
      continue;
    }
    if (MySocketUtil::SendString(TcpSocket, *line) == 0) {
      // A zero result counts as a failed write; the shutdown also ends RevLoop, which then reports
      // the end.
      Drop();
      return;
    }
  }
}

}  // namespace hw
