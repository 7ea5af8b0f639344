#include "app/ctl_command.h"

#include <iostream>

#include "control/control_client.h"
#include "platform/user_paths.h"

namespace hw {

namespace {
// Long enough for a command that saves state or waits for a scan to be queued.
constexpr auto kReplyTimeout = std::chrono::seconds(30);

void AddSimple(CLI::App& ctl, CtlInvocation& inv, const std::string& name, const std::string& help) {
  ctl.add_subcommand(name, help)->callback([&inv, name] { inv.request = control::MakeRequest(name); });
}
}  // namespace

CLI::App* AddCtlCommand(CLI::App& app, CtlInvocation& inv) {
  CLI::App* ctl = app.add_subcommand("ctl", "Control a running instance");
  ctl->add_option("--data-dir", inv.data_folder, "Data folder of the instance (default: the per-user one)");
  ctl->require_subcommand(1);
  AddSimple(*ctl, inv, "status", "Show the state, computer ID, name, data folder, version and network mode");
  AddSimple(*ctl, inv, "peers", "List the computers of the group this instance knows");
  AddSimple(*ctl, inv, "exit", "Ask the instance to save and exit");
  AddSimple(*ctl, inv, "show", "Ask the instance to show its main window");
  return ctl;
}

int RunCtl(const CtlInvocation& inv) {
  const std::string folder = inv.data_folder.empty() ? platform::DefaultDataFolder() : inv.data_folder;
  auto reply = control::SendControlRequest(control::ControlSocketPath(folder), inv.request, kReplyTimeout);
  if (!reply) {
    std::cerr << "No Hoardwell instance is answering for the data folder " << folder << "\n";
    return 2;
  }
  if (reply->value("ok", false) != true) {
    std::cerr << reply->value("error", std::string("The instance refused the request")) << "\n";
    return 1;
  }
  reply->erase("ok");
  std::cout << reply->dump(2) << "\n";
  return 0;
}

}  // namespace hw
