/*
 * Checks ControlDispatcher::DispatchLine on single request lines. A line that is not JSON, has no
 * text command, names an unknown command, has non-object args or reaches a throwing handler gets
 * an ok=false reply with a specific error text. A good request passes its args object to the
 * handler, which gets an empty object when args is missing.
 */
#include "control/control_dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace hw::control {
namespace {

ControlDispatcher MakeDispatcher() {
  ControlDispatcher d;
  d.Register("echo", [](const Json& args) { return OkReply({{"echo", args}}); });
  // The exception's text ends up in the reply as "boom failed: disk gone".
  d.Register("boom", [](const Json&) -> Json { throw std::runtime_error("disk gone"); });
  return d;
}

TEST(ControlDispatcher, AnswersEveryBadRequestWithAClearError) {
  const ControlDispatcher d = MakeDispatcher();
  struct Case {
    std::string line;
    std::string error;
  };
  const Case cases[] = {
      {"not json", "Malformed request: not JSON"},
      {"[1,2]", "Malformed request: expected an object with a \"command\" text"},
      {R"({"command": 3})", "Malformed request: expected an object with a \"command\" text"},
      {R"({"command": "nope"})", "Unknown command: nope"},
      {R"({"command": "echo", "args": 5})", "Malformed request: \"args\" must be an object"},
      {R"({"command": "boom"})", "boom failed: disk gone"},
  };
  for (const auto& c : cases) {
    const Json reply = d.DispatchLine(c.line);
    EXPECT_EQ(reply["ok"], false) << c.line;
    EXPECT_EQ(reply["error"], c.error) << c.line;
  }
}

TEST(ControlDispatcher, PassesArgumentsAndDefaultsThemToAnObject) {
  const ControlDispatcher d = MakeDispatcher();
  // The args object reaches the handler unchanged and comes back under "echo".
  EXPECT_EQ(d.DispatchLine(R"({"command":"echo","args":{"a":1}})")["echo"]["a"], 1);
  const Json reply = d.DispatchLine(R"({"command":"echo"})");
  EXPECT_EQ(reply["ok"], true);
  EXPECT_TRUE(reply["echo"].is_object());
}

}  // namespace
}  // namespace hw::control
