/*
 * Drives TXmlDocSaveThread against a real state file in a temporary app-data folder. LoadDocument
 * reads or replaces the file, Start runs the thread and AddChange queues XML commands. Saves
 * happen on request, after enough queued commands, when the interval passes, or when a started
 * thread is destroyed. Results are checked by parsing the file back and by reading the Log folder.
 * Some tests pass a writer hook that blocks or fails the first write, to reach the timing and
 * failure paths, and every wait is bounded by kHangGuard.
 */
#include "core/xml_store/xml_doc_save_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/change_queue/queue_test_support.h"
#include "core/util/app_paths.h"
#include "core/xml_store/state_file_text.h"
#include "core/xml_store/temp_folder.h"
#include "core/xml_store/xml_util.h"
#include "platform/file_system.h"

namespace hw {
namespace {

using testing_support::Command;
using testing_support::Counting;
using testing_support::Event;
using testing_support::kHangGuard;
using testing_support::Tally;

// An hour never passes during a test, so only explicit requests, the command count or destruction
// can trigger a save.
constexpr auto kNoPeriodicSave = std::chrono::hours(1);

// An XML command that adds a peer record with a name.
ChangePtr AddPeer(const std::string& id, const std::string& name = "pc") {
  // id and name are captured by value because the command runs later on the save thread, when the
  // caller's strings may be gone.
  return Command([id, name] {
    MyXmlUtil::AddChild(MyXmlUtil::AddListChild(MyXmlNodes.NetPcHash, id), "pn", name);
  });
}

class SaveThreadTest : public ::testing::Test {
 protected:
  // Points the app data path at the temp folder, so the Log folder that LogText reads is inside it
  // too.
  void SetUp() override { MyAppDataPath::Set(folder_.path(), false); }

  std::string StatePath() const { return folder_ / "HoardwellInfo.dat"; }

  void WriteState(const std::string& text) const {
    ASSERT_TRUE(platform::AtomicReplaceFile(StatePath(), text));
  }

  // Peer IDs in the state file, in document order; empty if unreadable.
  std::vector<std::string> PeersOnDisk() const {
    std::vector<std::string> ids;
    auto bytes = platform::ReadWholeFile(StatePath());
    if (!bytes) return ids;
    pugi::xml_document document;
    if (!ParseStateText(*bytes, document).ok) return ids;
    // Follows bc/mnpi/nph, the list that AddPeer writes to, and takes the k attribute of each
    // item.
    for (pugi::xml_node item : document.child("bc").child("mnpi").child("nph").children()) {
      ids.emplace_back(item.attribute("k").value());
    }
    return ids;
  }

  std::string LogText() const {
    std::string all;
    std::vector<platform::DirEntry> entries;
    platform::ListDirectory(folder_ / "Log", entries);
    for (const auto& entry : entries) {
      // A file that cannot be read adds nothing instead of failing the test.
      all += platform::ReadWholeFile(folder_ / ("Log/" + entry.name)).value_or("");
    }
    return all;
  }

  test::TempFolder folder_;
};

TEST_F(SaveThreadTest, CommandPostedBeforeStartIsAppliedAfterTheFileWasRead) {
  WriteState("<bc><mnpi><nph><cn k='old'><pn>before</pn></cn></nph></mnpi></bc>");
  TXmlDocSaveThread saver(StatePath(), {kNoPeriodicSave, {}});
  TMyChildXmlChange front(saver);

  const XmlLoadResult load = saver.LoadDocument();
  EXPECT_TRUE(load.existed);
  EXPECT_TRUE(load.message.empty());
  // The loader reads the kept document before the thread runs.
  MyXmlUtil::IniXml(saver.Document());
  EXPECT_EQ(MyXmlUtil::GetChildValue(MyXmlUtil::FindListChild(MyXmlNodes.NetPcHash, "old"), "pn"),
            "before");
  // These are posted before Start, so they wait in the queue and the file on disk still holds only
  // the loaded peer.
  front.AddChange(AddPeer("new"));
  front.AddChange(AddPeer("old", "after"));
  EXPECT_EQ(PeersOnDisk(), (std::vector<std::string>{"old"}));

  saver.Start();
  // After Start the queued commands run in order on the loaded document: "old" keeps its place and
  // gets its name replaced, and "new" is appended after it.
  saver.SaveXmlNow();
  ASSERT_TRUE(saver.WaitForSaveCount(1, kHangGuard));
  EXPECT_EQ(PeersOnDisk(), (std::vector<std::string>{"old", "new"}));
  // The state file is written readable and writable by its owner only.
  EXPECT_EQ(std::filesystem::status(StatePath()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SaveThreadTest, TenThousandWaitingCommandsTriggerASave) {
  TXmlDocSaveThread saver(StatePath(), {kNoPeriodicSave, {}});
  saver.LoadDocument();
  saver.Start();
  // There is no SaveXmlNow here, so reaching kSaveAtWaitingCommands queued commands must start a
  // save by itself.
  for (std::size_t i = 0; i < TXmlDocSaveThread::kSaveAtWaitingCommands; ++i) {
    saver.AddChange(AddPeer("pc" + std::to_string(i)));
  }
  ASSERT_TRUE(saver.WaitForSaveCount(1, kHangGuard));
  // One cycle took at least everything posted before the request.
  EXPECT_GE(PeersOnDisk().size(), TXmlDocSaveThread::kSaveAtWaitingCommands);
}

TEST_F(SaveThreadTest, SavesByItselfWhenTheIntervalPasses) {
  // A 20 ms interval and no save request, so the first save can only come from the timer.
  TXmlDocSaveThread saver(StatePath(), {std::chrono::milliseconds(20), {}});
  saver.LoadDocument();
  saver.Start();
  saver.AddChange(AddPeer("a"));
  ASSERT_TRUE(saver.WaitForSaveCount(1, kHangGuard));
  EXPECT_EQ(PeersOnDisk(), (std::vector<std::string>{"a"}));
}

TEST_F(SaveThreadTest, ThrowingCommandIsSkippedAndReportedAndTheRestSaved) {
  Tally thrower;
  TXmlDocSaveThread saver(StatePath(), {kNoPeriodicSave, {}});
  saver.LoadDocument();
  saver.Start();
  saver.AddChange(AddPeer("a"));
  // Counting records runs and frees in thrower. A frees count of 1 shows the throwing command was
  // still released, and its message must reach the log while a and b are saved around it.
  saver.AddChange(Counting(thrower, [] { throw std::runtime_error("no such node"); }));
  saver.AddChange(AddPeer("b"));
  saver.SaveXmlNow();
  ASSERT_TRUE(saver.WaitForSaveCount(1, kHangGuard));
  EXPECT_EQ(PeersOnDisk(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(thrower.frees, 1);
  EXPECT_NE(LogText().find("no such node"), std::string::npos);
}

TEST_F(SaveThreadTest, UnusableFileIsMovedAsideAndAFreshOneSaved) {
  // A truncated document, a document with another root element, and an empty file. Each must be
  // moved aside rather than loaded or overwritten.
  const std::vector<std::string> unusable{"<bc><mbi>broken", "<other><mbi/></other>", ""};
  for (const auto& content : unusable) {
    SCOPED_TRACE(content);
    WriteState(content);
    std::string aside;
    {
      TXmlDocSaveThread saver(StatePath(), {kNoPeriodicSave, {}});
      const XmlLoadResult load = saver.LoadDocument();
      EXPECT_FALSE(load.existed);  // a fresh start, like a first run
      aside = load.moved_aside_to;
      // The moved-aside name is the state path plus ".unreadable-" and a suffix, and the load
      // message must contain that name.
      ASSERT_EQ(aside.rfind(StatePath() + ".unreadable-", 0), 0u);
      EXPECT_NE(load.message.find(aside), std::string::npos);
      EXPECT_FALSE(saver.Document().first_child());
      saver.Start();
    }  // the final save writes a fresh file even without commands
    EXPECT_EQ(platform::ReadWholeFile(aside), content);
    auto fresh = platform::ReadWholeFile(StatePath());
    ASSERT_TRUE(fresh);
    pugi::xml_document document;
    ASSERT_TRUE(ParseStateText(*fresh, document).ok);
    // The fresh file holds the full tree that IniXml builds, and mspi/sfl is one node of it.
    EXPECT_TRUE(document.child("bc").child("mspi").child("sfl"));
    // Removes the moved-aside copy so the next round starts again with only the state file.
    platform::RemoveFile(aside);
  }
}

TEST_F(SaveThreadTest, DestructionOfAStartedThreadSavesEverythingQueued) {
  {
    TXmlDocSaveThread saver(StatePath(), {kNoPeriodicSave, {}});
    saver.LoadDocument();
    saver.Start();
    saver.AddChange(AddPeer("a"));
    saver.AddChange(AddPeer("b"));
  }
  EXPECT_EQ(PeersOnDisk(), (std::vector<std::string>{"a", "b"}));
}

// The thread never starts, so the command is freed without running and no file appears, even after
// SaveXmlNow and destruction.
TEST_F(SaveThreadTest, ThreadNeverStartedSavesNothingAndFreesItsCommands) {
  Tally tally;
  {
    TXmlDocSaveThread saver(StatePath(), {kNoPeriodicSave, {}});
    saver.LoadDocument();
    saver.AddChange(Counting(tally));
    saver.SaveXmlNow();
  }
  EXPECT_FALSE(platform::PathExists(StatePath()));
  EXPECT_EQ(tally.runs, 0);
  EXPECT_EQ(tally.frees, 1);
}

TEST_F(SaveThreadTest, SaveRequestedDuringASaveIsNotLost) {
  Event writing, release;
  std::atomic<int> writes{0};
  // The first write signals writing and then blocks until release; later writes go straight to
  // disk with mode 0600.
  auto writer = [&](const std::string& path, std::string_view content) {
    if (++writes == 1) {
      writing.Set();
      release.Wait();
    }
    return platform::AtomicReplaceFile(path, content, 0600);
  };
  TXmlDocSaveThread saver(StatePath(), {kNoPeriodicSave, writer});
  saver.LoadDocument();
  saver.Start();
  saver.AddChange(AddPeer("a"));
  saver.SaveXmlNow();
  ASSERT_TRUE(writing.Wait());
  saver.AddChange(AddPeer("b"));  // misses the cycle that is writing
  saver.SaveXmlNow();
  // Released only after b and the second request are queued, so saving b needs a second cycle.
  // Waiting for two saves proves that the request made during a write was kept.
  release.Set();

  ASSERT_TRUE(saver.WaitForSaveCount(2, kHangGuard));
  EXPECT_EQ(PeersOnDisk(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SaveThreadTest, FailedWriteKeepsTheChangesForTheNextSave) {
  Event failed;
  std::atomic<int> writes{0};
  // The first write reports failure without touching the disk.
  auto writer = [&](const std::string& path, std::string_view content) {
    if (++writes == 1) {
      failed.Set();
      return false;
    }
    return platform::AtomicReplaceFile(path, content, 0600);
  };
  TXmlDocSaveThread saver(StatePath(), {kNoPeriodicSave, writer});
  saver.LoadDocument();
  saver.Start();
  saver.AddChange(AddPeer("a"));
  saver.SaveXmlNow();
  ASSERT_TRUE(failed.Wait());
  EXPECT_FALSE(platform::PathExists(StatePath()));

  saver.SaveXmlNow();  // nothing new is queued; the retry still writes
  // A failed write is not counted, so one save means the retry succeeded. It still holds a, which
  // shows the failed cycle kept its changes.
  ASSERT_TRUE(saver.WaitForSaveCount(1, kHangGuard));
  EXPECT_EQ(PeersOnDisk(), (std::vector<std::string>{"a"}));
  EXPECT_NE(LogText().find("could not be written"), std::string::npos);
}

TEST_F(SaveThreadTest, SaveXmlNowReachesTheProcessSaveThread) {
  TXmlDocSaveThread saver(StatePath(), {kNoPeriodicSave, {}});
  saver.LoadDocument();
  saver.Start();
  // MyXmlSave is the process-wide save thread that MyXmlUtil::SaveXmlNow forwards to.
  MyXmlSave = &saver;
  saver.AddChange(AddPeer("a"));
  MyXmlUtil::SaveXmlNow();
  const bool saved = saver.WaitForSaveCount(1, kHangGuard);
  // Cleared while saver is still alive, so the global never points at a destroyed object.
  MyXmlSave = nullptr;
  EXPECT_TRUE(saved);
  MyXmlUtil::SaveXmlNow();  // no save thread: nothing happens
}

}  // namespace
}  // namespace hw
