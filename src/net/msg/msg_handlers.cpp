/*
 * Keeps one process-wide table from type word to handler, behind a reader-writer lock. SetHandler
 * and Remove hold the lock exclusively. Run holds it shared only long enough to copy the handler
 * out, then calls the copy unlocked, so a handler may replace or remove its own entry without
 * deadlock.
 */
#include "net/msg/msg_handlers.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace hw {
namespace {

struct HandlerTable {
  std::shared_mutex lock;
  // std::less<> lets find look up a string_view without building a string first.
  std::map<std::string, MsgHandlers::Handler, std::less<>> handlers;
};

HandlerTable& Table() {
  static HandlerTable table;
  return table;
}

}  // namespace

void MsgHandlers::SetHandler(std::string msg_type, Handler handler) {
  auto& table = Table();
  std::unique_lock lock(table.lock);
  table.handlers.insert_or_assign(std::move(msg_type), std::move(handler));
}

void MsgHandlers::Remove(std::string_view msg_type) {
  auto& table = Table();
  std::unique_lock lock(table.lock);
  if (const auto found = table.handlers.find(msg_type); found != table.handlers.end()) table.handlers.erase(found);
}

void MsgHandlers::Run(TMsgBase& message) {
  const std::string msg_type = message.getMsgType();
  if (msg_type.empty()) return;
  Handler handler;
  {
    auto& table = Table();
    std::shared_lock lock(table.lock);
    const auto found = table.handlers.find(msg_type);
    if (found == table.handlers.end()) return;
    handler = found->second;
  }
  // Outside the lock: a handler may take its time or send further messages.
  handler(message);
}

}  // namespace hw
