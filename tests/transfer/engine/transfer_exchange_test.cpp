// A sender and a receiver over a real loopback connection running the whole
// exchange: chunking, resume, MD5 checks, encryption, refusals and losses.
#include <atomic>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "core/settings/settings_singletons.h"
#include "net/tcp/my_socket_util.h"
#include "transfer/crypt/data_buf_util.h"
#include "transfer/crypt/transfer_util.h"
#include "transfer/download/rev_backup_file_handle.h"
#include "transfer/download/rev_file_handle.h"
#include "transfer/exchange/partial_file.h"
#include "transfer/exchange/transfer_words.h"
#include "transfer/upload/send_backup_file_handle.h"
#include "transfer/upload/send_file_handle.h"
#include "transfer_test_support.h"

namespace hw {
namespace {

using namespace transfer_test;
namespace W = TransferWords;
using std::chrono::milliseconds;

// Chunk-sized boundaries drive the edge sizes, the resume cases and the decryption loop below.
constexpr std::int64_t kChunk = TransferUtil::kChunkSize;

// A two-second line wait makes stalled exchanges end quickly instead of hanging the test.
TTransferLimits ShortLimits() {
  TTransferLimits limits;
  limits.line_wait = milliseconds(2000);
  return limits;
}

// PendPath and LoadPath are both set to the one path, so the same shape of info serves the sending
// and the receiving side.
TTransferFileInfo Info(const std::string& path, std::int64_t size, std::int64_t position = 0,
                       std::string type = std::string(W::kTypeBackup)) {
  TTransferFileInfo info;
  info.PcID = "0A0B0C0D0E0F";
  info.FileSize = size;
  info.Position = position;
  info.FileTime = FixedTime();
  info.FileType = std::move(type);
  info.PendPath = path;
  info.LoadPath = path;
  return info;
}

// Forwards both directions between two connections; can damage bytes going
// from the sender to the receiver by their offset in that stream.
class Relay {
 public:
  using Damage = std::function<bool(std::int64_t offset)>;

  // Two threads pump the two directions; a_ is the sender's side, so only bytes going from a_ to
  // b_ can be damaged.
  Relay(platform::TcpSocket sender_side, platform::TcpSocket receiver_side, Damage damage)
      : a_(std::move(sender_side)), b_(std::move(receiver_side)), damage_(std::move(damage)) {
    forward_ = std::thread([this] { Pump(a_, b_, true); });
    backward_ = std::thread([this] { Pump(b_, a_, false); });
  }
  // Shutting both sockets ends the pumps' reads, so the joins return even while a pump is blocked.
  ~Relay() {
    a_.Shutdown();
    b_.Shutdown();
    forward_.join();
    backward_.join();
  }

 private:
  // Reads up to 64 KiB at a time; any result other than Ok, including a 3-second timeout, ends the
  // pump.
  void Pump(platform::TcpSocket& from, platform::TcpSocket& to, bool forward) {
    std::string buffer(65536, '\0');
    std::int64_t offset = 0;
    for (;;) {
      std::size_t got = 0;
      const auto result = from.ReadSome(buffer.data(), buffer.size(), got, milliseconds(3000));
      if (result != platform::ReadResult::Ok) break;
      if (forward && damage_) {
        for (std::size_t i = 0; i < got; ++i) {
          // offset counts across reads, so damage_ sees the absolute position in the sender's
          // stream; a damaged byte is XORed with 0x5A.
          if (damage_(offset + static_cast<std::int64_t>(i))) buffer[i] = static_cast<char>(buffer[i] ^ 0x5A);
        }
      }
      offset += static_cast<std::int64_t>(got);
      if (!to.SendAll(std::string_view(buffer.data(), got))) break;
    }
    // Closing both sockets when one direction ends makes the other pump and both peers see the
    // loss.
    to.Shutdown();
    from.Shutdown();
  }

  platform::TcpSocket a_;
  platform::TcpSocket b_;
  Damage damage_;
  std::thread forward_;
  std::thread backward_;
};

struct Outcome {
  std::string sent_result;
  std::string received_result;
  std::int64_t sent_bytes = 0;
};

// Links the two handles through two socket pairs and a Relay; the receiver runs on its own thread
// and the sender on this one.
Outcome RunExchange(TSendFileHandle& sender, const TTransferFileInfo& send_info, TRevFileHandle& receiver,
            const TTransferFileInfo& rev_info, Relay::Damage damage = {}) {
  auto [s_end, relay_a] = SocketPair();
  auto [relay_b, r_end] = SocketPair();
  std::optional<Relay> relay;
  // The relay lives until the function returns, after the outcome has been read from both handles.
  relay.emplace(std::move(relay_a), std::move(relay_b), std::move(damage));
  sender.SetTcpSocket(s_end);
  sender.SetTransferFileInfo(send_info);
  sender.SetLimits(ShortLimits());
  sender.SetSpeedLevel(TransferSpeedLevel::Fast);
  receiver.SetTcpSocket(r_end);
  receiver.SetTransferFileInfo(rev_info);
  receiver.SetLimits(ShortLimits());
  receiver.SetSpeedLevel(TransferSpeedLevel::Fast);
  // The receiver's own MD5 switch is off, so whether chunks are checked is decided by the sender's
  // setting alone.
  receiver.SetMD5Setting(false);
  std::thread receiving([&] { receiver.Update(); });
  sender.Update();
  receiving.join();
  return {sender.getTransResult(), receiver.getTransResult(), sender.getAllSendSize()};
}

class TransferExchange : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::string source = dir / "src/file.bin";
  std::string target = dir / "cloud/owner/file.bin";
};

TEST_F(TransferExchange, MovesFilesOfChunkEdgeSizesWholeAndTimed) {
  // Sizes 0, 1, one chunk, one chunk plus one and two chunks plus 4000 cover the empty file, a
  // short final chunk and an exact chunk boundary.
  for (const std::int64_t size : {std::int64_t{0}, std::int64_t{1}, kChunk, kChunk + 1, 2 * kChunk + 4000}) {
    for (const bool md5 : {false, true}) {
      SCOPED_TRACE("size " + std::to_string(size) + (md5 ? " md5" : ""));
      // The size seeds the bytes, so every size moves different content.
      const std::string bytes = MakeBytes(static_cast<std::size_t>(size), static_cast<unsigned>(size));
      WriteTimedFile(source, bytes);
      // The target is removed so that each round starts with no old copy.
      platform::RemoveFile(target);
      TSendFileHandle sender;
      sender.SetMD5Setting(md5);
      TRevFileHandle receiver;
      const auto outcome = RunExchange(sender, Info(source, size), receiver, Info(target, size));
      EXPECT_EQ(outcome.sent_result, W::kOK);
      EXPECT_EQ(outcome.received_result, W::kOK);
      EXPECT_EQ(receiver.getIsMD5Check(), md5);
      EXPECT_EQ(ReadFile(target), bytes);
      EXPECT_EQ(FileTimeOf(target), FixedTime());
      // A finished copy leaves no partial file behind.
      EXPECT_FALSE(platform::PathExists(PartialFile::PathOf(target)));
    }
  }
}

TEST_F(TransferExchange, ResumesFromWholeChunksOfThePartialFile) {
  // The file is two whole chunks and 70000 bytes more, so resuming at chunk 2 sends exactly 70000
  // bytes.
  const std::int64_t size = 2 * kChunk + 70000;
  const std::string bytes = MakeBytes(static_cast<std::size_t>(size));
  struct Case {
    const char* name;
    std::optional<std::string> partial;
    std::int64_t expected_sent;
  };
  // A partial of one chunk plus 200000 bytes floors to one chunk, and one longer than the file is
  // first cut to the file size and then floored to two chunks, as ResumePosition shows.
  const Case cases[] = {
      {"one MiB: the third chunk", bytes.substr(0, 2 * kChunk), size - 2 * kChunk},
      {"unaligned with a torn tail: from the first whole chunk",
       bytes.substr(0, kChunk) + std::string(200000, 'x'), size - kChunk},
      {"longer than the file: cut to whole chunks", bytes + std::string(kChunk, 'y'), size - 2 * kChunk},
      {"vanished: from the start", std::nullopt, size},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTimedFile(source, bytes);
    platform::RemoveFile(target);
    const std::string partial = PartialFile::PathOf(target);
    platform::RemoveFile(partial);
    if (c.partial) WriteFile(partial, *c.partial);
    TSendFileHandle sender;
    sender.SetMD5Setting(true);
    TRevFileHandle receiver;
    // The job believes more has arrived than the receiver kept: the receiver's figure wins.
    const auto outcome = RunExchange(sender, Info(source, size, 2 * kChunk), receiver, Info(target, size, 2 * kChunk));
    EXPECT_EQ(outcome.received_result, W::kOK);
    // sent_bytes counts only what was sent after the resume position, so it shows where the
    // receiver chose to resume.
    EXPECT_EQ(outcome.sent_bytes, c.expected_sent);
    EXPECT_EQ(ReadFile(target), bytes);
  }
}

TEST_F(TransferExchange, AnIdenticalTargetIsAnsweredAndNothingSent) {
  const std::string bytes = MakeBytes(3000);
  WriteTimedFile(source, bytes);
  WriteTimedFile(target, bytes);
  TSendFileHandle sender;
  TRevFileHandle receiver;
  const auto outcome = RunExchange(sender, Info(source, 3000), receiver, Info(target, 3000));
  // A target of the same bytes and time is answered as already present on both sides, and no byte
  // is sent.
  EXPECT_EQ(outcome.sent_result, W::kDownloadFileExists);
  EXPECT_EQ(outcome.received_result, W::kDownloadFileExists);
  EXPECT_EQ(outcome.sent_bytes, 0);
  EXPECT_FALSE(platform::PathExists(PartialFile::PathOf(target)));
}

TEST_F(TransferExchange, ADamagedChunkIsSentAgainAndEndlessDamageIsALostConnection) {
  const std::int64_t size = 5000;
  const std::string bytes = MakeBytes(size);
  // Sender to receiver: "-1" (MD5 switch) and "OK" lines, then the chunk, then its digest line.
  const std::int64_t data_start = 8;
  // A round is the 5000-byte chunk plus its 32-character digest line with its 2 bytes, so 5034
  // bytes.
  const std::int64_t round = size + 34;
  struct Case {
    const char* name;
    Relay::Damage damage;
    const char* result;
  };
  const Case cases[] = {
      {"once", [&](std::int64_t offset) { return offset == data_start + 100; }, "OK"},
      {"every time",
       [&](std::int64_t offset) { return offset >= data_start && (offset - data_start - 100) % round == 0; },
       "Lost Connection"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTimedFile(source, bytes);
    platform::RemoveFile(target);
    TSendFileHandle sender;
    sender.SetMD5Setting(true);
    TRevFileHandle receiver;
    const auto outcome = RunExchange(sender, Info(source, size), receiver, Info(target, size), c.damage);
    EXPECT_EQ(outcome.sent_result, c.result);
    EXPECT_EQ(outcome.received_result, c.result);
    if (std::string(c.result) == "OK") {
      EXPECT_EQ(ReadFile(target), bytes);
      // sent_bytes equals the file size even though the chunk went twice, so a resend is not
      // counted again.
      EXPECT_EQ(outcome.sent_bytes, size);  // the repeated bytes are not counted twice
    } else {
      // After the resends run out no target is created.
      EXPECT_FALSE(platform::PathExists(target));
    }
  }
}

TEST_F(TransferExchange, EncryptedCopyHasTheSizeButNotTheBytesAndDecryptsBack) {
  const std::int64_t size = kChunk + 10;
  const std::string bytes = MakeBytes(static_cast<std::size_t>(size));
  WriteTimedFile(source, bytes);
  // The backup sender encrypts each chunk with the item's password before sending it.
  TSendBackupFileHandle sender;
  TBackupSourceReads reads;
  reads.Password = [](const std::string&) { return std::string("s3cret pass"); };
  reads.ItemExists = [](const std::string&) { return true; };
  reads.IsLanPeer = [](const std::string&) { return true; };
  sender.SetSourceReads(reads);
  TRevFileHandle receiver;
  const auto outcome = RunExchange(sender, Info(source, size), receiver, Info(target, size));
  ASSERT_EQ(outcome.received_result, W::kOK);
  auto copy = ReadFile(target);
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->size(), bytes.size());
  // The copy keeps the source's size but its bytes differ, so the file is stored encrypted.
  EXPECT_NE(copy->substr(0, kChunk), bytes.substr(0, kChunk));
  TChunkCipher cipher("s3cret pass");
  // Decrypts chunk by chunk in file order, the last one being only 10 bytes long.
  for (std::int64_t at = 0; at < size; at += kChunk) {
    const int length = static_cast<int>(std::min<std::int64_t>(kChunk, size - at));
    cipher.Decrypt(reinterpret_cast<std::uint8_t*>(copy->data() + at), length);
  }
  EXPECT_EQ(*copy, bytes);
}

TEST_F(TransferExchange, ABackupStopsWhenItsItemGoesOrRemoteBackupIsForbidden) {
  TSettingRecords settings;
  // The settings record lives for the whole test, so every case runs with remote backup forbidden.
  settings.TransferSafe.set({false, true});  // remote backup forbidden
  const std::string bytes = MakeBytes(3000);
  struct Case {
    const char* name;
    bool item_exists;
    bool lan_peer;
    std::string_view result;
  };
  const Case cases[] = {
      {"item removed", false, true, W::kBackupItemNotExist},
      {"peer outside the LAN", true, false, W::kRemoteBackupForbidden},
      {"peer on the LAN", true, true, W::kOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTimedFile(source, bytes);
    platform::RemoveFile(target);
    TSendBackupFileHandle sender;
    TBackupSourceReads reads;
    reads.Password = [](const std::string&) { return std::string(); };
    reads.ItemExists = [&](const std::string&) { return c.item_exists; };
    reads.IsLanPeer = [&](const std::string&) { return c.lan_peer; };
    sender.SetSourceReads(reads);
    TRevFileHandle receiver;
    const auto outcome = RunExchange(sender, Info(source, 3000), receiver, Info(target, 3000));
    EXPECT_EQ(outcome.sent_result, c.result);
    // The target exists only in the case that succeeded.
    EXPECT_EQ(platform::PathExists(target), c.result == W::kOK);
  }
}

TEST_F(TransferExchange, ACopyBeyondTheGrantedSpaceIsRefusedAndLeavesNoPartialFile) {
  WriteTimedFile(source, MakeBytes(3000));
  TSendFileHandle sender;
  TRevBackupFileHandle receiver;
  std::int64_t reservation = -1;
  receiver.SetSpaceReader([&](std::int64_t own) {
    reservation = own;
    // 2999 is one byte less than the 3000-byte file, so the copy is refused.
    return std::int64_t{2999};
  });
  const auto outcome = RunExchange(sender, Info(source, 3000), receiver, Info(target, 3000));
  EXPECT_EQ(outcome.sent_result, W::kDownloadSpaceInsufficient);
  EXPECT_EQ(outcome.received_result, W::kDownloadSpaceInsufficient);
  EXPECT_EQ(reservation, 3000);  // its own announced size does not count against it
  EXPECT_FALSE(platform::PathExists(target));
  // A refusal for space leaves neither a target nor a partial file.
  EXPECT_FALSE(platform::PathExists(PartialFile::PathOf(target)));
}

// Touches its source once the first chunk has been read.
class TouchingSender : public TSendFileHandle {
 protected:
  std::string ReadChunkStep() override {
    // reads_ is 1 on the second read, after the first chunk went out, so the source's time moves
    // an hour forward in the middle of the transfer.
    if (reads_++ == 1) platform::SetLastWriteTime(UpFilePath, FixedTime() + std::chrono::hours(1));
    return TSendFileHandle::ReadChunkStep();
  }

 private:
  int reads_ = 0;
};

TEST_F(TransferExchange, TheOldCopyStaysWholeUntilTheNewOneIsComplete) {
  // Two chunks ensure there is a second read, at which the source changes.
  const std::int64_t size = 2 * kChunk;
  const std::string bytes = MakeBytes(static_cast<std::size_t>(size));
  WriteTimedFile(target, "the old copy");
  WriteTimedFile(source, bytes);
  {
    TouchingSender sender;
    TRevFileHandle receiver;
    const auto outcome = RunExchange(sender, Info(source, size), receiver, Info(target, size));
    EXPECT_EQ(outcome.sent_result, W::kUploadChanged);
    EXPECT_EQ(outcome.received_result, W::kUploadChanged);
    // The old copy is untouched because the new one is written apart and never finished.
    EXPECT_EQ(ReadFile(target), "the old copy");
  }
  // Rewriting the source restores its fixed time, so the second run sees an unchanged source.
  WriteTimedFile(source, bytes);
  TSendFileHandle sender;
  TRevFileHandle receiver;
  const auto outcome = RunExchange(sender, Info(source, size), receiver, Info(target, size));
  EXPECT_EQ(outcome.received_result, W::kOK);
  EXPECT_EQ(ReadFile(target), bytes);
  // A user's file is moved aside, never overwritten.
  EXPECT_EQ(ReadFile(dir / "cloud/owner/file(1).bin"), "the old copy");
}

TEST_F(TransferExchange, ASilentPeerIsALostConnection) {
  const std::string bytes = MakeBytes(4000);
  WriteTimedFile(source, bytes);
  TTransferLimits limits;
  // A 200 ms line wait makes each silent peer count as lost quickly.
  limits.line_wait = milliseconds(200);
  {
    auto [mine, silent] = SocketPair();
    TSendFileHandle sender;
    sender.SetTcpSocket(mine);
    sender.SetTransferFileInfo(Info(source, 4000));
    sender.SetLimits(limits);
    // The peer never answers the preparation, so the sender gives up after the line wait.
    sender.Update();
    EXPECT_EQ(sender.getTransResult(), W::kLostConnection);
  }
  {
    // The peer takes a chunk and its digest but gives no verdict: not a resend.
    auto [mine, peer] = SocketPair();
    TSendFileHandle sender;
    sender.SetTcpSocket(mine);
    sender.SetTransferFileInfo(Info(source, 4000));
    sender.SetLimits(limits);
    sender.SetMD5Setting(true);
    std::thread sending([&] { sender.Update(); });
    MySocketUtil::SendString(peer, "OK");
    // The sender announces MD5 with BoolText(true), "-1", and then its first read result.
    EXPECT_EQ(MySocketUtil::RevData(peer, milliseconds(2000)), "-1");
    EXPECT_EQ(MySocketUtil::RevData(peer, milliseconds(2000)), "OK");
    std::string chunk(4000, '\0');
    for (std::size_t have = 0, got = 0; have < chunk.size(); have += got) {
      ASSERT_EQ(peer.ReadSome(chunk.data() + have, chunk.size() - have, got, milliseconds(2000)),
                platform::ReadResult::Ok);
    }
    // The digest line is 32 hex digits; after it the peer stays silent instead of answering
    // whether the chunk was good.
    EXPECT_EQ(MySocketUtil::RevData(peer, milliseconds(2000)).size(), 32u);
    sending.join();
    EXPECT_EQ(sender.getTransResult(), W::kLostConnection);
    // The whole 4000-byte chunk went out before the silence, so it is counted as sent.
    EXPECT_EQ(sender.getAllSendSize(), 4000);
  }
  {
    // The peer answers the preparation, then stops in the middle of a chunk.
    auto [mine, peer] = SocketPair();
    TRevFileHandle receiver;
    receiver.SetTcpSocket(mine);
    // The search type makes this receiver answer the preparation with "OK" and then send its own
    // MD5 switch "0".
    receiver.SetTransferFileInfo(Info(target, 4000, 0, std::string(W::kTypeSearch)));
    receiver.SetLimits(limits);
    std::thread receiving([&] { receiver.Update(); });
    EXPECT_EQ(MySocketUtil::RevData(peer, milliseconds(2000)), "OK");
    EXPECT_EQ(MySocketUtil::RevData(peer, milliseconds(2000)), "0");
    MySocketUtil::SendString(peer, "OK");
    peer.SendAll(bytes.substr(0, 1000));
    receiving.join();
    EXPECT_EQ(receiver.getTransResult(), W::kLostConnection);
    EXPECT_FALSE(platform::PathExists(target));
    // A loss in the middle of a chunk keeps the 1000 bytes received as a partial file, not as the
    // target.
    EXPECT_TRUE(platform::PathExists(PartialFile::PathOf(target)));
  }
}

TEST(TransferPartialFile, ResumePositionTrustsOnlyWholeChunksWithinTheFile) {
  struct Case {
    std::int64_t partial, file_size, expected;
  };
  const Case cases[] = {
      {-5, 100, 0}, {0, 100, 0}, {100, 100, 0}, {kChunk, 3 * kChunk, kChunk},
      {kChunk + 1, 3 * kChunk, kChunk}, {5 * kChunk, 2 * kChunk, 2 * kChunk}, {2 * kChunk, 2 * kChunk, 2 * kChunk},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PartialFile::ResumePosition(c.partial, c.file_size), c.expected) << c.partial << " of " << c.file_size;
  }
}

}  // namespace
}  // namespace hw
