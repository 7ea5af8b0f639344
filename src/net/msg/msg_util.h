// Envelope lines from already encoded contents, and the "<Split>" and
// "<Split_Two>" lists that carry several contents in one property. Thread-safe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hw::MsgUtil {

std::string getMsg(std::string_view msg_type, std::string_view msg_str);

// The list with `item` appended: the item alone when the list is empty.
// Encoded contents are safe items: the writer never leaves a raw "<" in them.
std::string AddMsg(std::string_view list, std::string_view item);
// The items in order; empty items are dropped, so an empty text has none.
std::vector<std::string> getMsgList(std::string_view list);

// The same one level down, for a list carried inside an item of a "<Split>" list.
std::string AddLevelTwoMsg(std::string_view list, std::string_view item);
std::vector<std::string> getLevelTwoMsgList(std::string_view list);

}  // namespace hw::MsgUtil
