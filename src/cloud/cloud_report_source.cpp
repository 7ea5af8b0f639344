/*
 * CloudUsedSpace alone is computed here: the model's used bytes, or 0 when the model is absent.
 */
#include "cloud/cloud_report_source.h"

#include "cloud/my_cloud_file_info.h"

namespace hw {

std::int64_t TCloudReportSource::CloudUsedSpace() const {
  return MyCloudFileInfo != nullptr ? MyCloudFileInfo->ReadUsedSpace() : 0;
}

}  // namespace hw
