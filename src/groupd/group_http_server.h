// hoardwell-groupd's HTTP side: the company-list page and the public-address
// page routed to a TGroupService, with bounded request sizes and time-outs;
// every other path is "not found". Listen blocks until Stop, which any thread
// may call.
#pragma once

#include <memory>
#include <string>

namespace hw {

class TGroupService;

class TGroupHttpServer {
 public:
  explicit TGroupHttpServer(TGroupService& service);
  ~TGroupHttpServer();
  TGroupHttpServer(const TGroupHttpServer&) = delete;
  TGroupHttpServer& operator=(const TGroupHttpServer&) = delete;

  // The port bound (for port 0, the one the system chose); -1 on failure.
  int Bind(const std::string& host, int port);
  // Serves until Stop; false if it could not serve.
  bool Listen();
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hw
