/*
 * Registers the instance's control commands on the dispatcher. Each handler reads from or signals
 * the shared AppContext and returns an OkReply or ErrorReply for the caller to send back. Status,
 * peers and transfers draw on the core's Query answers. Exit and show only raise events for
 * another thread to act on, and transfers_clear hands a change to MyJobFace. The backup commands
 * are added last by their own area.
 */
#include "app/control_commands.h"

#include <array>
#include <memory>
#include <string>

#include "backup/backup_control_requests.h"
#include "ui/model/transfer_face_commands.h"

namespace hw {

void RegisterControlCommands(control::ControlDispatcher& dispatcher, AppContext& context) {
  dispatcher.Register("status", [&context](const control::Json&) {
    const InstanceIdentity id = context.Identity();
    // The fixed fields come from the context alone, so status still answers when the network query
    // yields no object.
    control::Json reply = control::OkReply({{"state", AppStateText(context.status.Get())},
                                            {"computer_id", id.computer_id},
                                            {"computer_name", id.computer_name},
                                            {"data_folder", context.options.data_folder},
                                            {"version", HW_VERSION},
                                            {"network_mode", id.network_mode}});
    const control::Json network = context.Query("status");
    // Keys from the network's reply overwrite same-named ones above, since update replaces
    // existing keys.
    if (network.is_object()) reply.update(network);
    return reply;
  });
  dispatcher.Register("peers", [&context](const control::Json&) {
    const control::Json peers = context.Query("peers");
    // A null answer from the query is taken to mean the network is not running.
    if (peers.is_null()) return control::ErrorReply("The network is not running");
    return control::OkReply({{"peers", peers}});
  });
  dispatcher.Register("transfers", [&context](const control::Json&) {
    const control::Json transfers = context.Query("transfers");
    if (!transfers.is_object()) return control::ErrorReply("The transfer list is not available");
    return control::OkReply(transfers);
  });
  // Only the four history roots have a "clear" button.
  dispatcher.Register("transfers_clear", [](const control::Json& args) {
    static constexpr std::array<const char*, 4> kClearable = {"DownLoaded", "UpLoaded", "DownError", "UpError"};
    const auto root = args.find("root");
    if (root == args.end() || !root->is_string()) return control::ErrorReply("Name the list to clear");
    const std::string root_id = root->get<std::string>();
    bool clearable = false;
    // A plain scan of the four names: the match is exact and case-sensitive, so "downloaded" is
    // refused.
    for (const char* id : kClearable) clearable = clearable || root_id == id;
    if (!clearable) return control::ErrorReply("This list can not be cleared: " + root_id);
    if (MyJobFace == nullptr) return control::ErrorReply("The transfer list is not available");
    MyJobFace->AddChange(std::make_unique<TVirTransferRootClearInfo>(root_id));
    return control::OkReply();
  });
  dispatcher.Register("exit", [&context](const control::Json&) {
    // Only raises the event, so the reply goes back before the window or the loop acts on it.
    context.events.RequestExit();
    return control::OkReply({{"state", "Exiting"}});
  });
  dispatcher.Register("show", [&context](const control::Json&) {
    context.events.RequestShow();
    return control::OkReply();
  });
  RegisterBackupControlCommands(dispatcher);
}

}  // namespace hw
