/*
 * Builds the "ctl" branch of the command line. The callback of each leaf sub-command fills
 * CtlInvocation::request with one control request. RunCtl then sends it to the control socket of
 * the chosen data folder and turns the reply into output and an exit status. The backup leaves
 * share one BackupCtlOptions whose fields CLI11 fills during parsing, and require_subcommand(1) at
 * each level lets one leaf fire per run. Paths are made absolute before they are sent.
 */
#include "app/ctl_command.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "control/control_client.h"
#include "platform/user_paths.h"

namespace hw {

namespace {
// Long enough for a command that saves state or waits for a scan to be queued.
constexpr auto kReplyTimeout = std::chrono::seconds(30);

void AddSimple(CLI::App& ctl, CtlInvocation& inv, const std::string& name, const std::string& help) {
  // name is captured by value because the caller's string may be a temporary; inv is captured by
  // reference and must outlive parsing.
  ctl.add_subcommand(name, help)->callback([&inv, name] { inv.request = control::MakeRequest(name); });
}

// The instance runs elsewhere: a path given here is made absolute (links
// resolved) before it travels.
std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  // Both calls share ec, and if either fails the text given on the command line is used unchanged.
  auto absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  // Trailing slashes are then trimmed but a lone "/" is kept, so "/data/photos/" becomes
  // "/data/photos".
  std::string text = ec ? path : absolute.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// What the backup sub-commands read from the command line; kept alive by their callbacks.
struct BackupCtlOptions {
  std::string path;
  std::optional<int> copies;
  int copy_count = 0;
  bool encrypt = false;
  std::string password;
  std::string hint;
};

void AddBackupPathCommand(CLI::App& backup, CtlInvocation& inv, std::shared_ptr<BackupCtlOptions> options,
                          const std::string& name, const std::string& help) {
  CLI::App* command = backup.add_subcommand(name, help);
  command->add_option("path", options->path, "File or folder")->required();
  command->callback([&inv, options, name] {
    inv.request = control::MakeRequest("backup_" + name, {{"path", AbsolutePath(options->path)}});
  });
}

void AddBackupCommand(CLI::App& ctl, CtlInvocation& inv) {
  CLI::App* backup = ctl.add_subcommand("backup", "Network backup items");
  backup->require_subcommand(1);
  // CLI11 binds raw references into this one object for every backup leaf, and the callbacks'
  // copies of the shared_ptr keep it alive as long as they are.
  auto options = std::make_shared<BackupCtlOptions>();

  backup->add_subcommand("list", "List the backup items with their state, files and size")->callback([&inv] {
    inv.request = control::MakeRequest("backup_list");
  });
  AddBackupPathCommand(*backup, inv, options, "show", "Show a folder's file list or a file's copies");

  CLI::App* add = backup->add_subcommand("add", "Back up a folder or file to the group");
  add->add_option("path", options->path, "File or folder")->required();
  // std::optional lets an absent --copies leave the copies key out of the request entirely.
  add->add_option("--copies", options->copies, "Copies on other computers (default: the settings)");
  CLI::Option* encrypt = add->add_flag("--encrypt", options->encrypt, "Encrypt the copies with a password");
  CLI::Option* password = add->add_option("--password", options->password, "The encryption password");
  CLI::Option* hint = add->add_option("--hint", options->hint, "A hint for the password");
  // --encrypt and --password each require the other, and --hint requires --password, so CLI11
  // rejects a hint or a password given alone.
  encrypt->needs(password);
  password->needs(encrypt);
  hint->needs(password);
  add->callback([&inv, options] {
    control::Json args{{"path", AbsolutePath(options->path)}};
    if (options->copies) args["copies"] = *options->copies;
    // Password and hint travel only with encryption, and the hint may be empty.
    if (options->encrypt) {
      args["encrypt"] = true;
      args["password"] = options->password;
      args["hint"] = options->hint;
    }
    inv.request = control::MakeRequest("backup_add", std::move(args));
  });

  AddBackupPathCommand(*backup, inv, options, "remove", "Stop backing up an item");
  AddBackupPathCommand(*backup, inv, options, "enable", "Treat an item as found on disk");
  AddBackupPathCommand(*backup, inv, options, "disable", "Treat an item as missing until a scan finds it");

  CLI::App* copies = backup->add_subcommand("copies", "Change an item's number of copies");
  copies->add_option("path", options->path, "The item")->required();
  copies->add_option("count", options->copy_count, "Copies on other computers")->required();
  copies->callback([&inv, options] {
    inv.request = control::MakeRequest("backup_copies",
                                       {{"path", AbsolutePath(options->path)}, {"copies", options->copy_count}});
  });

  backup->add_subcommand("now", "Scan every item and back up what changed (Back Up Now)")->callback([&inv] {
    inv.request = control::MakeRequest("backup_now");
  });
}
}  // namespace

CLI::App* AddCtlCommand(CLI::App& app, CtlInvocation& inv) {
  CLI::App* ctl = app.add_subcommand("ctl", "Control a running instance");
  ctl->add_option("--data-dir", inv.data_folder, "Data folder of the instance (default: the per-user one)");
  // Exactly one sub-command must follow ctl, so a bare "ctl" fails parsing instead of sending an
  // empty request.
  ctl->require_subcommand(1);
  AddSimple(*ctl, inv, "status", "Show the state, computer ID, name, data folder, version and network mode");
  AddSimple(*ctl, inv, "peers", "List the computers of the group this instance knows");
  AddSimple(*ctl, inv, "transfers", "List the transfer roots with their counts, sizes and rows");
  AddSimple(*ctl, inv, "exit", "Ask the instance to save and exit");
  AddSimple(*ctl, inv, "show", "Ask the instance to show its main window");
  AddBackupCommand(*ctl, inv);
  return ctl;
}

int RunCtl(const CtlInvocation& inv) {
  // An empty --data-dir means the per-user default folder, which also decides which socket is
  // tried.
  const std::string folder = inv.data_folder.empty() ? platform::DefaultDataFolder() : inv.data_folder;
  auto reply = control::SendControlRequest(control::ControlSocketPath(folder), inv.request, kReplyTimeout);
  // An empty result from SendControlRequest gives status 2.
  if (!reply) {
    std::cerr << "No Hoardwell instance is answering for the data folder " << folder << "\n";
    return 2;
  }
  // Anything but a boolean true under ok counts as refusal, including a missing key. The
  // instance's error text is printed when present.
  if (reply->value("ok", false) != true) {
    std::cerr << reply->value("error", std::string("The instance refused the request")) << "\n";
    return 1;
  }
  // ok is dropped before printing, so {"ok":true,"state":"Exiting"} prints as {"state": "Exiting"}
  // indented by two spaces.
  reply->erase("ok");
  std::cout << reply->dump(2) << "\n";
  return 0;
}

}  // namespace hw
