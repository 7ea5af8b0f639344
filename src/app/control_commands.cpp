#include "app/control_commands.h"

#include "backup/backup_control_requests.h"

namespace hw {

void RegisterControlCommands(control::ControlDispatcher& dispatcher, AppContext& context) {
  dispatcher.Register("status", [&context](const control::Json&) {
    const InstanceIdentity id = context.Identity();
    control::Json reply = control::OkReply({{"state", AppStateText(context.status.Get())},
                                            {"computer_id", id.computer_id},
                                            {"computer_name", id.computer_name},
                                            {"data_folder", context.options.data_folder},
                                            {"version", HW_VERSION},
                                            {"network_mode", id.network_mode}});
    const control::Json network = context.Query("status");
    if (network.is_object()) reply.update(network);
    return reply;
  });
  dispatcher.Register("peers", [&context](const control::Json&) {
    const control::Json peers = context.Query("peers");
    if (peers.is_null()) return control::ErrorReply("The network is not running");
    return control::OkReply({{"peers", peers}});
  });
  dispatcher.Register("exit", [&context](const control::Json&) {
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
