/*
 * Owns the upload and download pools built from one config and starts them with thread counts read
 * from settings. Accepted sockets are routed to a pool, and Stop shuts both pools down. The
 * destructor calls Stop, and once stopped, new sockets and count changes are ignored.
 */
#include "transfer/engine/transfer_engine_objects.h"

#include "core/settings/settings_singletons.h"

namespace hw {
namespace {

constexpr int kDefaultThreadCount = 5;

struct ThreadCounts {
  int up = kDefaultThreadCount;
  int down = kDefaultThreadCount;
};

ThreadCounts ReadThreadCounts() {
  ThreadCounts counts;
  if (TransferSettingInfo == nullptr) return counts;
  const auto values = TransferSettingInfo->get();
  // A setting of 0 or less keeps 5. A larger value such as 12 is posted as is and clamped to 10 by
  // SetThreadCount.
  if (values.UpThreadCount > 0) counts.up = values.UpThreadCount;
  if (values.DownThreadCount > 0) counts.down = values.DownThreadCount;
  return counts;
}

}  // namespace

TTransferEngineObjects::TTransferEngineObjects()
    : TTransferEngineObjects(TTransferEngineConfig{TTransferLimits{}, MakeDefaultAccessRules()}) {}

TTransferEngineObjects::TTransferEngineObjects(TTransferEngineConfig config)
    : upload_(std::make_unique<TMyFileUpload>(config)), download_(std::make_unique<TMyFileDownload>(config)) {
  ApplyThreadCounts();
}

TTransferEngineObjects::~TTransferEngineObjects() { Stop(); }

void TTransferEngineObjects::ApplyThreadCounts() {
  if (stopped_) return;
  const auto counts = ReadThreadCounts();
  upload_->PostThreadCount(counts.up);
  download_->PostThreadCount(counts.down);
}

void TTransferEngineObjects::AcceptUploadFileSocket(platform::TcpSocket socket) {
  // A peer's upload connection is received by the download pool, and a peer's download connection
  // is served by the upload pool.
  if (!stopped_) download_->AcceptSocket(std::move(socket));
}

void TTransferEngineObjects::AcceptDownloadFileSocket(platform::TcpSocket socket) {
  if (!stopped_) upload_->AcceptSocket(std::move(socket));
}

void TTransferEngineObjects::Stop() {
  stopped_ = true;
  upload_->StopTransfer();
  download_->StopTransfer();
}

}  // namespace hw
