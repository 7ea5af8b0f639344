/*
 * Runs a listening thread that accepts in 100 ms slices and pushes each socket onto a queue, plus
 * a fixed pool of handler threads that pop sockets and run TAcceptSocketHandle on each. The queue,
 * its condition variable and handle_stopped_ share DataLock, while starting and stopping the
 * listener share listen_lock_. The destructor calls StopListen before StopHandle, because a socket
 * accepted after StopHandle is closed at once.
 */
#include "net/tcp/my_listener.h"

#include <exception>

namespace hw {
namespace {

constexpr std::chrono::milliseconds kAcceptSlice{100};
// After an accept error (such as no free descriptors) the loop waits instead of spinning.
constexpr std::chrono::milliseconds kAcceptErrorPause{100};

}  // namespace

TMyListener::TMyListener(TTcpAcceptRouter router, GroupSecretSource group_secret, TTcpTimings timings)
    : context_{std::move(router), std::move(group_secret), timings, {}} {
  HandleListenThreadList.reserve(kHandleThreadCount);
  // Handler threads start here, before any listening, and wait on the empty queue.
  for (int i = 0; i < kHandleThreadCount; ++i) HandleListenThreadList.emplace_back([this] { HandleLoop(); });
}

TMyListener::~TMyListener() {
  StopListen();
  StopHandle();
}

bool TMyListener::StartListen(int Port, const std::string& BindAddress) {
  std::lock_guard guard(listen_lock_);
  if (ListenThread.joinable()) {
    listen_stop_ = true;
    // The old loop notices listen_stop_ within one accept slice, so the old socket is replaced
    // only after its thread has ended.
    ListenThread.join();
  }
  ListenSocket = platform::TcpListener::Listen(BindAddress, Port);
  listen_port_ = ListenSocket ? ListenSocket->Port() : 0;
  if (!ListenSocket) return false;
  listen_stop_ = false;
  ListenThread = std::thread([this] { ListenLoop(); });
  return true;
}

void TMyListener::StopListen() {
  std::lock_guard guard(listen_lock_);
  listen_stop_ = true;
  if (ListenThread.joinable()) ListenThread.join();
  ListenSocket.reset();
  listen_port_ = 0;
}

void TMyListener::StopHandle() {
  std::vector<std::thread> threads;
  std::deque<platform::TcpSocket> left;
  {
    std::lock_guard guard(DataLock);
    handle_stopped_ = true;
    threads.swap(HandleListenThreadList);
    // The queued sockets move to a local deque and are closed when it goes out of scope, after the
    // joins.
    left.swap(TcpAcceptList);
  }
  accept_added_.notify_all();
  for (auto it = threads.rbegin(); it != threads.rend(); ++it) it->join();
}

void TMyListener::AddTcpAccept(platform::TcpSocket socket) {
  {
    std::lock_guard guard(DataLock);
    if (handle_stopped_) return;  // nobody will handle it: closes here
    TcpAcceptList.push_back(std::move(socket));
  }
  accept_added_.notify_one();
}

std::optional<platform::TcpSocket> TMyListener::getTcpAccept() {
  std::unique_lock guard(DataLock);
  // The predicate guards against spurious wakeups and against a notify sent before the wait began.
  accept_added_.wait(guard, [this] { return handle_stopped_ || !TcpAcceptList.empty(); });
  if (handle_stopped_) return std::nullopt;
  platform::TcpSocket socket = std::move(TcpAcceptList.front());
  TcpAcceptList.pop_front();
  return socket;
}

void TMyListener::ListenLoop() {
  while (!listen_stop_) {
    bool failed = false;
    // The slice bounds how long a stop request waits to be seen.
    if (auto socket = ListenSocket->Accept(kAcceptSlice, &failed)) {
      AddTcpAccept(std::move(*socket));
    } else if (failed) {
      std::this_thread::sleep_for(kAcceptErrorPause);
    }
  }
}

void TMyListener::HandleLoop() {
  while (auto socket = getTcpAccept()) {
    try {
      TAcceptSocketHandle(context_, std::move(*socket)).Update();
    } catch (const std::exception&) {
      // A failing handler loses its connection, not the handler thread.
    } catch (...) {
    }
  }
}

}  // namespace hw
