/*
 * Checks starting at log-on, kept as a desktop file in the autostart subfolder of the given config
 * folder: turning it on writes the entry, turning it off deletes it, and the program path is
 * quoted for the Exec key. Each test uses its own temporary folder, so the user's real
 * configuration is not touched.
 */
#include "platform/autostart.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/temp_folder.h"

namespace hw::platform {
namespace {

TEST(Autostart, OnWritesAnEntryAndOffRemovesIt) {
  testing::TempFolder temp;
  const std::string config = temp / "config";  // not there yet
  EXPECT_FALSE(IsStartAtLogOn(config));

  // The config folder does not exist yet, so turning it on must create it.
  ASSERT_TRUE(SetStartAtLogOn(true, "/usr/bin/hoardwell", config));
  EXPECT_TRUE(IsStartAtLogOn(config));
  EXPECT_EQ(ReadWholeFile(config + "/autostart/hoardwell.desktop"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Hoardwell\n"
            "Exec=\"/usr/bin/hoardwell\" h\n"
            "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n");

  EXPECT_TRUE(SetStartAtLogOn(false, "/usr/bin/hoardwell", config));
  EXPECT_FALSE(IsStartAtLogOn(config));
  EXPECT_TRUE(SetStartAtLogOn(false, "/usr/bin/hoardwell", config));  // absent is fine
}

TEST(Autostart, QuotesTheProgramPathForTheExecKey) {
  // Expected file text: a double quote, dollar sign or backquote gets two backslashes before it, a
  // backslash becomes four, a percent sign is doubled, and a newline is written as the two
  // characters backslash and n.
  const struct {
    std::string exe;
    std::string exec_line;
  } cases[] = {
      {"/opt/My Apps/hoardwell", "Exec=\"/opt/My Apps/hoardwell\" h"},
      {"/opt/a\"b/hw", "Exec=\"/opt/a\\\\\"b/hw\" h"},
      {"/opt/a\\b/hw", "Exec=\"/opt/a\\\\\\\\b/hw\" h"},
      {"/opt/$HOME/`x`/hw", "Exec=\"/opt/\\\\$HOME/\\\\`x\\\\`/hw\" h"},
      {"/opt/100%/hw", "Exec=\"/opt/100%%/hw\" h"},
      {"/opt/line\nbreak/hw", "Exec=\"/opt/line\\nbreak/hw\" h"},
  };
  for (const auto& c : cases) {
    testing::TempFolder temp;
    ASSERT_TRUE(SetStartAtLogOn(true, c.exe, temp.path()));
    const auto entry = ReadWholeFile(temp / "autostart/hoardwell.desktop");
    ASSERT_TRUE(entry.has_value());
    EXPECT_NE(entry->find("\n" + c.exec_line + "\n"), std::string::npos) << *entry;
  }
}

TEST(Autostart, RefusesAnEmptyProgram) {
  testing::TempFolder temp;
  // An empty program path fails and leaves nothing enabled.
  EXPECT_FALSE(SetStartAtLogOn(true, "", temp.path()));
  EXPECT_FALSE(IsStartAtLogOn(temp.path()));
}

}  // namespace
}  // namespace hw::platform
