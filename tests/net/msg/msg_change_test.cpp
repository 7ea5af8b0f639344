/*
 * Tests the message queue that turns received envelope lines into posted change objects, and the
 * per-type handler table those objects run. CapturingQueue overrides AddChange, so AddMsg's
 * decode-and-claim path can be checked without queue threads running the result. SpyFactory
 * records which type the queue asked it to build. The dispatch tests cover factory order, lines no
 * factory makes, bad content and concurrent senders. The handler tests register on the shared
 * MsgHandlers table and remove their entries in TearDown, so registrations don't leak from one
 * test to the next.
 */
#include "net/msg/msg_change.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/msg/msg_factories.h"
#include "net/msg/msg_handlers.h"
#include "net/msg/msg_util.h"
#include "net/msg/msgs_file_share.h"
#include "net/msg/msgs_pc_status.h"
#include "net/msg/msgs_search.h"
#include "net/msg/msgs_send_client.h"

namespace hw {
namespace {

// Keeps what the queue would post instead of running it.
class CapturingQueue : public TMyMsgChange {
 public:
  using TMyMsgChange::TMyMsgChange;

  // Replaces the posting step, so the commands AddMsg builds are stored here instead of going to
  // queue threads; the mutex is needed because one test calls AddMsg from four threads at once.
  void AddChange(ChangePtr command) override {
    std::lock_guard lock(lock_);
    posted.push_back(std::move(command));
  }

  template <class T>
  T* Posted(std::size_t index) {
    std::lock_guard lock(lock_);
    // Returns null both for an index past the end and for a command of another class, so one
    // ASSERT_NE checks presence and type together.
    return index < posted.size() ? dynamic_cast<T*>(posted[index].get()) : nullptr;
  }

  // Public so tests can read size and contents directly; they read it without the lock, and only
  // after every writer has finished.
  std::vector<ChangePtr> posted;

 private:
  std::mutex lock_;
};

// Claims every type containing its word and notes each type it is asked to make.
class SpyFactory : public TMsgFactory {
 public:
  SpyFactory(std::string word, std::vector<std::string>& asked) : TMsgFactory(std::move(word)), asked_(asked) {}
  // Records the factory word and the requested type, e.g. "Sleep:Deep_Sleep", then always returns
  // an offline message so the claim succeeds.
  std::unique_ptr<TMsgBase> get() const override {
    asked_.push_back(getFactoryType() + ":" + getMsgType());
    return std::make_unique<TPcOfflineMsg>();
  }

 private:
  std::vector<std::string>& asked_;
};

// Adds a space after every word, so the expected strings end in a space.
std::string FactoryWords(const TMsgFactoryList& list) {
  std::string words;
  for (const auto& factory : list) words += factory->getFactoryType() + " ";
  return words;
}

TEST(MsgFactories, ClientAndServerClaimInTheirFixedOrder) {
  // Order matters because the first factory whose word occurs in a type decides alone, as a later
  // test shows.
  EXPECT_EQ(FactoryWords(MakeClientFactories()),
            "PcStatus PcAddPend PcSearch CloudPc AdvancePc FileRemove FileOnlineCheck FileTransfer FileShare ");
  EXPECT_EQ(FactoryWords(MakeServerFactories()), "SendClientMsg ");
}

TEST(MsgDispatch, PostsTheDecodedMessageOfItsClass) {
  TClientSendShareListMsg sent;
  sent.iPcID = "p1";
  sent.iFilePath = "/data/x.txt";
  sent.iFileSize = 42;
  sent.iIsFolder = true;
  CapturingQueue queue(MakeClientFactories());
  ASSERT_TRUE(queue.AddMsg(sent.getMsg()));
  const auto* read = queue.Posted<TClientSendShareListMsg>(0);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->iPcID, "p1");
  EXPECT_EQ(read->iFilePath, "/data/x.txt");
  EXPECT_EQ(read->iFileSize, 42);
  EXPECT_TRUE(read->iIsFolder);
}

TEST(MsgDispatch, DropsLinesNoFactoryCanMake) {
  TPcOfflineMsg offline;
  TSendClientAllMsg relay;
  relay.iSendMsgStr = offline.getMsg();
  // Each line fails at a different stage: not parseable as an envelope, an empty type, a type
  // containing no factory word, a relay type the client list doesn't claim, a client type on the
  // server list, and a claimed family that can't make the type.
  const struct {
    const char* label;
    bool client;
    std::string line;
  } cases[] = {
      {"not an envelope", true, "PcStatus_Online"},
      {"empty type", true, MsgUtil::getMsg("", offline.getMsgStr())},
      {"no family word", true, MsgUtil::getMsg("Nothing_Known", offline.getMsgStr())},
      {"relay on a client", true, relay.getMsg()},
      {"client type on the master", false, offline.getMsg()},
      {"family word, unknown type", true, MsgUtil::getMsg("PcStatus_Sleeping", offline.getMsgStr())},
  };
  for (const auto& c : cases) {
    // A fresh queue for each case, so a message posted by an earlier case can't hide a later
    // failure.
    CapturingQueue queue(c.client ? MakeClientFactories() : MakeServerFactories());
    EXPECT_FALSE(queue.AddMsg(c.line)) << c.label;
    EXPECT_TRUE(queue.posted.empty()) << c.label;
  }
}

TEST(MsgDispatch, TheFirstFactoryWhoseWordOccursDecidesAlone) {
  std::vector<std::string> asked;
  CapturingQueue queue(MakeClientFactories());
  // Added after the client factories, so the built-in PcStatus factory comes first and this spy
  // with the same word is never asked.
  queue.AddMsgFactory(std::make_unique<SpyFactory>("PcStatus", asked));
  queue.AddMsgFactory(std::make_unique<SpyFactory>("Sleep", asked));

  // "PcStatus" claims it and cannot make it; the later factories never see it.
  EXPECT_FALSE(queue.AddMsg(MsgUtil::getMsg("PcStatus_Sleeping", "{}")));
  EXPECT_TRUE(asked.empty());

  // The word may stand anywhere in the type; of two matching factories the earlier one wins.
  EXPECT_TRUE(queue.AddMsg(MsgUtil::getMsg("Deep_Sleep", "{}")));
  // Deep_Sleep contains no built-in word, so the "Sleep" spy is the first match and the only one
  // asked.
  EXPECT_EQ(asked, std::vector<std::string>{"Sleep:Deep_Sleep"});
  // Here Sleep is added before Deep, and Sleep wins even though Deep stands first in the type, so
  // list order decides, not position in the type.
  CapturingQueue ordered;
  ordered.AddMsgFactory(std::make_unique<SpyFactory>("Sleep", asked));
  ordered.AddMsgFactory(std::make_unique<SpyFactory>("Deep", asked));
  EXPECT_TRUE(ordered.AddMsg(MsgUtil::getMsg("Deep_Sleep", "{}")));
  EXPECT_EQ(asked.back(), "Sleep:Deep_Sleep");
  // Two records in all, one from each queue: the Deep spy was never asked.
  EXPECT_EQ(asked.size(), 2u);
}

TEST(MsgDispatch, BadContentStillPostsAMessageWithDefaults) {
  CapturingQueue queue(MakeClientFactories());
  // Content that isn't JSON still posts a message with default fields, unlike the envelope and
  // type failures above, which post nothing.
  ASSERT_TRUE(queue.AddMsg(MsgUtil::getMsg("PcSearch_ResultSource", "not json")));
  const auto* read = queue.Posted<TSourceFileSearchResultMsg>(0);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->iPcID, "");
  EXPECT_EQ(read->iFileSize, 0);
}

TEST(MsgDispatch, LinesFromManyReceivingThreadsEachKeepTheirType) {
  CapturingQueue queue(MakeClientFactories());
  TPcOfflineMsg offline;
  offline.iPcID = "off";
  TFileSearchCancelMsg cancel;
  cancel.iPcID = "cancel";
  const std::string lines[] = {offline.getMsg(), cancel.getMsg()};
  constexpr int kPerThread = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      // (t + i) % 2 alternates the two lines, and neighbouring threads start on different ones, so
      // both types are decoded at the same time.
      for (int i = 0; i < kPerThread; ++i) queue.AddMsg(lines[(t + i) % 2]);
    });
  }
  for (auto& thread : threads) thread.join();
  // Every call must post: 4 threads × 300 = 1200 commands.
  ASSERT_EQ(queue.posted.size(), 4u * kPerThread);
  for (const auto& command : queue.posted) {
    const auto* message = dynamic_cast<TPcMsgBase*>(command.get());
    ASSERT_NE(message, nullptr);
    // Each message's content must match its own type, so no decode mixes one line's type with
    // another line's fields.
    EXPECT_EQ(message->iPcID, message->getMsgType() == TPcOfflineMsg::kMsgType ? "off" : "cancel");
  }
}

class MsgHandlersTest : public ::testing::Test {
 protected:
  // Handlers live in a shared table, so each test removes both types it may have set.
  void TearDown() override {
    MsgHandlers::Remove(TPcOfflineMsg::kMsgType);
    MsgHandlers::Remove(TPcOnlineMsg::kMsgType);
  }
};

TEST_F(MsgHandlersTest, UpdateRunsTheHandlerRegisteredForTheType) {
  std::vector<std::string> seen;
  MsgHandlers::Set<TPcOfflineMsg>([&](TPcOfflineMsg& message) { seen.push_back(message.iPcID); });
  TPcOfflineMsg offline;
  offline.iPcID = "gone";
  offline.Update();
  TPcOnlineMsg online;  // no handler for its type: nothing happens
  online.Update();
  EXPECT_EQ(seen, std::vector<std::string>{"gone"});

  // After removal Update runs nothing, so the count stays at one.
  MsgHandlers::Remove(TPcOfflineMsg::kMsgType);
  offline.Update();
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(MsgHandlersTest, AHandlerSeesOnlyItsOwnClass) {
  int calls = 0;
  // Registered under a type whose factory makes another class: never called with it.
  MsgHandlers::Set("PcStatus_Online", std::function<void(TPcBackOnlineMsg&)>([&](TPcBackOnlineMsg&) { ++calls; }));
  TPcOnlineMsg online;
  online.Update();
  EXPECT_EQ(calls, 0);
}

TEST_F(MsgHandlersTest, PostedMessagesRunOnTheQueueThreads) {
  std::atomic<int> calls{0};
  MsgHandlers::Set<TPcOfflineMsg>([&](TPcOfflineMsg& message) {
    if (message.iPcID == "p9") ++calls;
  });
  TPcOfflineMsg offline;
  offline.iPcID = "p9";
  {
    TMyMsgChange queue(MakeClientFactories());
    ASSERT_TRUE(queue.AddMsg(offline.getMsg()));
    // The thread starts after the message is queued; the loop only polls until the change count
    // reaches zero, with a ten-second limit so a stuck queue fails the test instead of hanging it.
    queue.AddThread(1);
    // Once the thread has taken the message, stopping the queue waits for it to run.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (queue.getChangeCount() > 0 && std::chrono::steady_clock::now() < give_up) std::this_thread::yield();
  }
  // Exactly one run: the handler counts only p9, so a second run or none at all fails.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace hw
