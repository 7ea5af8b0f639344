#include "platform/local_socket.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/file_system.h"
#include "platform/temp_folder.h"

namespace hw::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kPatience = 5s;  // bound for waits that should end at once

TEST(LocalSocket, EchoesLinesBothWays) {
  testing::TempFolder temp;
  const std::string path = temp / "control.sock";
  auto listener = LocalListener::Listen(path);
  ASSERT_TRUE(listener.has_value());
  EXPECT_EQ(fs::symlink_status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);

  std::thread server([&listener] {
    auto stream = listener->Accept(kPatience);
    if (!stream) return;
    while (auto line = stream->ReadLine(kPatience, 1024)) {
      if (!stream->WriteAll("echo:" + *line + "\n")) return;
    }
  });
  {
    auto client = LocalStream::Connect(path);
    ASSERT_TRUE(client.has_value());
    // Two lines in one write, then one split over two writes.
    EXPECT_TRUE(client->WriteAll("one\ntwo\n"));
    EXPECT_TRUE(client->WriteAll("thr"));
    EXPECT_TRUE(client->WriteAll("ee\n"));
    EXPECT_EQ(client->ReadLine(kPatience, 1024), "echo:one");
    EXPECT_EQ(client->ReadLine(kPatience, 1024), "echo:two");
    EXPECT_EQ(client->ReadLine(kPatience, 1024), "echo:three");
  }  // closing ends the server's loop
  server.join();

  listener.reset();
  EXPECT_FALSE(PathExists(path));
  EXPECT_FALSE(LocalStream::Connect(path).has_value());
}

TEST(LocalSocket, ReadsAndAcceptsGiveUpAtTheirLimits) {
  testing::TempFolder temp;
  const std::string path = temp / "control.sock";
  auto listener = LocalListener::Listen(path);
  ASSERT_TRUE(listener.has_value());
  EXPECT_FALSE(listener->Accept(10ms).has_value());

  auto client = LocalStream::Connect(path);
  ASSERT_TRUE(client.has_value());
  auto server = listener->Accept(kPatience);
  ASSERT_TRUE(server.has_value());

  EXPECT_FALSE(server->ReadLine(10ms, 64).has_value());  // nothing sent
  ASSERT_TRUE(client->WriteAll("part"));
  EXPECT_FALSE(server->ReadLine(10ms, 64).has_value());  // no end of line yet
  ASSERT_TRUE(client->WriteAll("ial\n"));
  EXPECT_EQ(server->ReadLine(kPatience, 64), "partial");  // nothing was lost

  ASSERT_TRUE(client->WriteAll("12345678\n"));
  EXPECT_EQ(server->ReadLine(kPatience, 8), "12345678");  // exactly the limit
  ASSERT_TRUE(client->WriteAll(std::string(10'000, 'x') + "\n"));
  EXPECT_FALSE(server->ReadLine(kPatience, 64).has_value());

  client.reset();
  ASSERT_TRUE(server.has_value());
}

TEST(LocalSocket, EndOfStreamBeforeTheNewlineIsNoLine) {
  testing::TempFolder temp;
  auto listener = LocalListener::Listen(temp / "s");
  ASSERT_TRUE(listener.has_value());
  auto client = LocalStream::Connect(temp / "s");
  ASSERT_TRUE(client.has_value());
  auto server = listener->Accept(kPatience);
  ASSERT_TRUE(server.has_value());
  ASSERT_TRUE(client->WriteAll("cut"));
  client.reset();
  EXPECT_FALSE(server->ReadLine(kPatience, 64).has_value());
  EXPECT_FALSE(server->WriteAll("reply\n"));  // and no SIGPIPE kills us
}

TEST(LocalSocket, ListenReplacesOnlyAStaleSocket) {
  testing::TempFolder temp;
  const std::string path = temp / "control.sock";

  // A stale socket file: its listener is gone but the file stayed.
  {
    auto old = LocalListener::Listen(temp / "old.sock");
    ASSERT_TRUE(old.has_value());
    ASSERT_TRUE(RenamePath(temp / "old.sock", path));
  }
  auto listener = LocalListener::Listen(path);
  ASSERT_TRUE(listener.has_value());

  // A live one is not taken over.
  EXPECT_FALSE(LocalListener::Listen(path).has_value());
  EXPECT_TRUE(LocalStream::Connect(path).has_value());

  // Nor is a file of another kind.
  std::ofstream(temp / "plain") << "keep";
  EXPECT_FALSE(LocalListener::Listen(temp / "plain").has_value());
  EXPECT_EQ(ReadWholeFile(temp / "plain"), "keep");
}

TEST(LocalSocket, PathTooLongForASocketAddressIsRefused) {
  testing::TempFolder temp;
  const std::string path = temp / std::string(120, 'a');
  EXPECT_FALSE(LocalListener::Listen(path).has_value());
  EXPECT_FALSE(PathExists(path.substr(0, 107)));  // nothing made under a cut name
  EXPECT_FALSE(LocalStream::Connect(path).has_value());
}

}  // namespace
}  // namespace hw::platform
