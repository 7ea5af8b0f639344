/*
 * Starts a ControlServer on a socket in a fresh temporary folder and answers three client
 * requests. The socket must be readable and writable by its owner alone, and once the server is
 * destroyed the socket file is gone and requests fail.
 */
#include "control/control_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "control/control_client.h"

namespace hw::control {
namespace {

std::string TempSocketPath() {
  char templ[] = "/tmp/hwctlXXXXXX";
  // mkdtemp fills in the X's and creates the folder, and the socket is placed inside it.
  const char* dir = mkdtemp(templ);
  return std::string(dir) + "/control.sock";
}

TEST(ControlServer, ServesRequestsUntilStoppedAndRemovesItsSocket) {
  ControlDispatcher d;
  d.Register("status", [](const Json&) { return OkReply({{"state", "Running"}}); });
  const std::string path = TempSocketPath();
  {
    ControlServer server(path, d);
    ASSERT_TRUE(server.Start());
    for (int i = 0; i < 3; ++i) {
      auto reply = SendControlRequest(path, MakeRequest("status"), std::chrono::seconds(5));
      ASSERT_TRUE(reply.has_value());
      EXPECT_EQ((*reply)["state"], "Running");
    }
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  // Destroying the server at the end of the scope removed the socket file.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(SendControlRequest(path, MakeRequest("status"), std::chrono::seconds(1)).has_value());
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

}  // namespace
}  // namespace hw::control
