// The transfer engine as the core creates it: the upload and download pools
// with the thread counts of the transfer settings, installed as MyFileUpload /
// MyFileDownload and as the job side's wake pointers while they live, and the
// two entry points the listener routes accepted data connections to.
// Create after MyJobInfo and before the listener routes to it; Stop before
// MyJobInfo goes. Thread-safe after construction.
#pragma once

#include <memory>

#include "platform/tcp_socket.h"
#include "transfer/engine/my_file_transfer.h"

namespace hw {

class TTransferEngineObjects {
 public:
  // The pools start with the settings' thread counts (5 each without settings).
  TTransferEngineObjects();
  explicit TTransferEngineObjects(TTransferEngineConfig config);
  ~TTransferEngineObjects();
  TTransferEngineObjects(const TTransferEngineObjects&) = delete;
  TTransferEngineObjects& operator=(const TTransferEngineObjects&) = delete;

  // Posts the thread counts of the transfer settings to both pools (after the
  // settings dialog applied a change).
  void ApplyThreadCounts();

  // A peer opened an "UploadFile" connection: it sends, this computer receives.
  void AcceptUploadFileSocket(platform::TcpSocket socket);
  // A peer opened a "DownloadFile" connection: it receives, this computer sends.
  void AcceptDownloadFileSocket(platform::TcpSocket socket);

  // Ends every transfer and thread of both pools; later accepts are closed.
  void Stop();

  TMyFileUpload& Upload() { return *upload_; }
  TMyFileDownload& Download() { return *download_; }

 private:
  std::unique_ptr<TMyFileUpload> upload_;
  std::unique_ptr<TMyFileDownload> download_;
  std::atomic<bool> stopped_{false};
};

}  // namespace hw
