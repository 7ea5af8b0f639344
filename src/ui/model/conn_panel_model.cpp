/*
 * Formats the panel text from the stored remaining seconds on each call.
 */
#include "ui/model/conn_panel_model.h"

#include "ui/model/network_view_texts.h"

namespace hw {

std::string TNetworkConnPanelModel::getText() const { return NetworkViewText::getConnRemainStr(remain_seconds_); }

}  // namespace hw
