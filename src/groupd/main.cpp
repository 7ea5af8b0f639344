// hoardwell-groupd: the group web service of "Standard" mode.
//   hoardwell-groupd --accounts FILE [--listen ADDR:PORT]
//   hoardwell-groupd add-account --accounts FILE NAME   (password on stdin)
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "core/util/net_identity.h"
#include "groupd/group_account_store.h"
#include "groupd/group_accounts.h"
#include "groupd/group_http_server.h"
#include "groupd/group_service.h"
#include "platform/file_system.h"
#include "platform/stop_signals.h"

namespace {

// Default listen address, also printed as the example when --listen is malformed.
constexpr const char* kDefaultListen = "127.0.0.1:8080";

// Returns 2 for a bad name or password and 1 when hashing or writing the file fails. Both inputs
// are checked before the file is touched.
int AddAccount(const std::string& path, const std::string& name) {
  std::string password;
  std::getline(std::cin, password);
  // Drops a trailing carriage return, so a password piped from a file with CRLF line endings
  // matches one typed at a terminal.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  if (!hw::GroupAccounts::IsValidName(name)) {
    std::cerr << "The account name must be 1 to " << hw::GroupAccounts::kMaxNameBytes
              << " bytes without control characters.\n";
    return 2;
  }
  if (!hw::GroupAccounts::IsValidPassword(password)) {
    std::cerr << "The password (first line of standard input) must be 1 to " << hw::GroupAccounts::kMaxPasswordBytes
              << " bytes.\n";
    return 2;
  }
  const auto account = hw::GroupAccounts::MakeAccount(name, password);
  if (!account) {
    std::cerr << "Cannot derive the password hash.\n";
    return 1;
  }
  bool replaced = false;
  std::string error;
  // AddToFile sets replaced when an account with that name already existed, and the message below
  // then reports a new password instead of a new account.
  if (!hw::GroupAccounts::AddToFile(path, *account, replaced, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << "Account " << name << (replaced ? " has a new password.\n" : " added.\n");
  return 0;
}

int Serve(const std::string& path, const std::string& listen) {
  const std::size_t colon = listen.rfind(':');
  const std::string host = colon == std::string::npos ? "" : listen.substr(0, colon);
  const std::string port_text = colon == std::string::npos ? "" : listen.substr(colon + 1);
  // Port "0" is accepted explicitly. Bind then returns the port actually bound, which is what the
  // startup line prints.
  if (!hw::MyParseHost::IsIpStr(host) || (port_text != "0" && !hw::MyParseHost::IsPortStr(port_text))) {
    std::cerr << "--listen wants ADDRESS:PORT with an IPv4 address, e.g. " << kDefaultListen << "\n";
    return 2;
  }
  const auto text = hw::platform::ReadWholeFile(path);
  if (!text) {
    std::cerr << "Cannot read the accounts file " << path << "\n";
    return 1;
  }
  std::string error;
  auto accounts = hw::GroupAccounts::Parse(*text, error);
  if (!accounts) {
    std::cerr << "The accounts file " << path << " is broken at " << error << "\n";
    return 1;
  }
  // Service holds the store and server holds the service, so all three must stay in this scope
  // until Listen returns.
  const hw::TGroupAccountStore store(std::move(*accounts));
  hw::TGroupService service(store);
  hw::TGroupHttpServer server(service);
  // A stop signal calls server.Stop. The watcher captures server by reference and is declared
  // after it, so it is destroyed first.
  hw::platform::StopSignalWatcher stop_watcher([&server] { server.Stop(); });
  const int port = server.Bind(host, std::stoi(port_text));
  if (port < 0) {
    std::cerr << "Cannot listen on " << listen << "\n";
    return 1;
  }
  std::cout << "hoardwell-groupd listening on " << host << ":" << port << " with " << store.size() << " account(s)"
            << std::endl;
  return server.Listen() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"hoardwell-groupd: the group web service of Standard mode"};
  // Zero or one subcommand is allowed; with none, the top-level options run the server.
  app.require_subcommand(0, 1);
  std::string accounts_path;
  std::string listen = kDefaultListen;
  app.add_option("--accounts", accounts_path, "Accounts file");
  app.add_option("--listen", listen, "Address and port to listen on")->capture_default_str();

  CLI::App* add = app.add_subcommand("add-account", "Add an account or give it a new password (read from stdin)");
  std::string add_path;
  std::string name;
  add->add_option("--accounts", add_path, "Accounts file")->required();
  add->add_option("name", name, "Account name")->required();

  CLI11_PARSE(app, argc, argv);
  // add-account has its own --accounts option, so on this path the top-level accounts_path is
  // ignored.
  if (add->parsed()) return AddAccount(add_path, name);
  // The top-level --accounts cannot be marked required because add-account does not use it, so its
  // absence is checked here instead.
  if (accounts_path.empty()) {
    std::cerr << "--accounts FILE is required\n";
    return 2;
  }
  return Serve(accounts_path, listen);
}
