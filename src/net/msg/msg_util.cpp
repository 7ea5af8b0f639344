/*
 * Builds envelope lines and joins or splits content lists. The two separators differ:
 * "<Split_Two>" does not contain "<Split>". So a level-two list can sit inside one item of a
 * level-one list and come through the outer split intact.
 */
#include "net/msg/msg_util.h"

#include "core/util/split_text.h"
#include "net/msg/msg_info.h"

namespace hw::MsgUtil {
namespace {

constexpr std::string_view kSplit = "<Split>";
constexpr std::string_view kSplitTwo = "<Split_Two>";

std::string Append(std::string_view list, std::string_view separator, std::string_view item) {
  std::string out(list);
  // No separator goes before the first item: Append("", s, "a") gives "a", and adding "b" then
  // gives "a<Split>b".
  if (!out.empty()) out += separator;
  out += item;
  return out;
}

}  // namespace

std::string getMsg(std::string_view msg_type, std::string_view msg_str) {
  TMsgInfo envelope;
  envelope.SetMsgInfo(std::string(msg_type), std::string(msg_str));
  return envelope.getMsg();
}

std::string AddMsg(std::string_view list, std::string_view item) { return Append(list, kSplit, item); }

std::vector<std::string> getMsgList(std::string_view list) { return MySplitStr::getList(list, kSplit); }

std::string AddLevelTwoMsg(std::string_view list, std::string_view item) { return Append(list, kSplitTwo, item); }

std::vector<std::string> getLevelTwoMsgList(std::string_view list) { return MySplitStr::getList(list, kSplitTwo); }

}  // namespace hw::MsgUtil
