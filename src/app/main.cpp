// Process entry: "hoardwell [h] [--data-dir DIR] [--headless]" runs an instance;
// "hoardwell ctl ..." talks to a running one.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/app_entry.h"
#include "app/ctl_command.h"
#ifdef HW_WITH_SHELL
#include "app/desktop_shell.h"
#endif

int main(int argc, char** argv) {
  CLI::App app{"Hoardwell: back up and exchange files among the computers of a group"};
  app.set_version_flag("--version", HW_VERSION);

  std::string start_word;
  std::string data_folder;
  bool headless = false;
  // The positional word may only be "h"; any other word fails the parse, and leaving it out starts
  // the instance visible.
  app.add_option("mode", start_word, "\"h\": start hidden in the notification area")
      ->check(CLI::IsMember({"h"}));
  app.add_option("--data-dir", data_folder, "Folder holding this instance's settings, state and default folders");
  app.add_flag("--headless", headless, "Run without the desktop shell");

  hw::CtlInvocation ctl;
  CLI::App* ctl_cmd = hw::AddCtlCommand(app, ctl);

  // CLI11_PARSE returns from main itself on --help, --version or a parse error.
  CLI11_PARSE(app, argc, argv);
  // With the ctl subcommand, the instance options are unused and the process exits with RunCtl's
  // status.
  if (ctl_cmd->parsed()) return hw::RunCtl(ctl);

  hw::AppOptions options;
  options.start_hidden = start_word == "h";
  options.headless = headless;
  options.data_folder = data_folder;
#ifdef HW_WITH_SHELL
  auto shell = hw::MakeDesktopShellRunner();
  return hw::RunApp(options, shell.get());
#else
  return hw::RunApp(options);
#endif
}
