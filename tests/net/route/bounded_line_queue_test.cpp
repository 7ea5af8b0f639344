/*
 * Checks the bounded line queue: first-in first-out order, refusal once either the line count or
 * the byte total would pass its limit, reuse of room freed by popping, and that Close wakes a
 * blocked consumer and refuses later pushes.
 */
#include "net/route/bounded_line_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace hw {
namespace {

using namespace std::chrono_literals;

TBoundedLineQueue::Line MakeLine(std::string text) { return std::make_shared<const std::string>(std::move(text)); }

TEST(BoundedLineQueueTest, KeepsOrderAndRefusesPastEitherLimit) {
  struct Case {
    const char* name;
    std::size_t max_lines;
    std::size_t max_bytes;
    int accepted_of_five_3_byte_lines;
  };
  // Each pushed line is three bytes (ab0 to ab4). With a 10-byte limit, three lines make 9 bytes
  // and a fourth would make 12. The 9-byte case shows that a total exactly at the limit is still
  // accepted.
  const Case cases[] = {
      {"line limit", 2, 1000, 2},
      {"byte limit", 100, 10, 3},
      {"byte limit exactly met", 100, 9, 3},
  };
  for (const Case& c : cases) {
    TBoundedLineQueue queue(c.max_lines, c.max_bytes);
    int accepted = 0;
    for (int i = 0; i < 5; ++i) accepted += queue.Push(MakeLine("ab" + std::to_string(i))) ? 1 : 0;
    EXPECT_EQ(accepted, c.accepted_of_five_3_byte_lines) << c.name;
    for (int i = 0; i < accepted; ++i) {
      const auto line = queue.Pop(0ms);
      ASSERT_NE(line, nullptr) << c.name;
      EXPECT_EQ(*line, "ab" + std::to_string(i)) << c.name;
    }
    EXPECT_EQ(queue.Pop(0ms), nullptr) << c.name;
    // Room freed by popping is usable again.
    EXPECT_TRUE(queue.Push(MakeLine("ab9"))) << c.name;
  }
}

TEST(BoundedLineQueueTest, CloseWakesAWaitingConsumerAndRefusesMore) {
  TBoundedLineQueue queue(10, 1000);
  std::thread consumer_waits([&] { EXPECT_EQ(queue.Pop(std::chrono::hours(1)), nullptr); });
  queue.Close();
  consumer_waits.join();
  EXPECT_TRUE(queue.IsClosed());
  EXPECT_FALSE(queue.Push(MakeLine("late")));
  EXPECT_EQ(queue.Size(), 0u);
}

}  // namespace
}  // namespace hw
