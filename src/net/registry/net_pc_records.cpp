/*
 * Defines the never-online time as day count zero.
 */
#include "net/registry/net_pc_records.h"

namespace hw {

DateTime NoOnlineTime() { return FromDayCount(0); }

}  // namespace hw
