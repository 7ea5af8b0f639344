/*
 * Checks TTcpConnInfo's JSON line in both directions. getMsgStr writes ConnEdiiton as the string
 * "13" first and includes the nonce, time and proof members only when they are set. SetMsgStr
 * reads a line back, tolerating a missing or malformed edition.
 */
#include "net/tcp/tcp_conn_info.h"

#include <gtest/gtest.h>

namespace hw {
namespace {

TEST(TTcpConnInfo, WritesTheFixedWireText) {
  TTcpConnInfo info;
  info.ConnType = "UploadFile";
  EXPECT_EQ(info.getMsgStr(), R"({"ConnEdiiton":"13","ConnType":"UploadFile"})");

  info.ConnType = "a\"b\\c/d\te\x01";
  EXPECT_EQ(info.getMsgStr(), R"({"ConnEdiiton":"13","ConnType":"a\"b\\c\/d\te\u0001"})");

  info.ConnType = "Server";
  info.ConnNonce = "00ff";
  info.ConnTime = "1700000000";
  info.ConnProof = "abcd";
  EXPECT_EQ(info.getMsgStr(),
            R"({"ConnEdiiton":"13","ConnType":"Server","ConnNonce":"00ff","ConnTime":"1700000000","ConnProof":"abcd"})");
}

TEST(TTcpConnInfo, ReadsWhatPeersSend) {
  struct Case {
    const char* line;
    int edition;
    const char* type;
  };
  const Case cases[] = {
      {R"({"ConnEdiiton":"13","ConnType":"Server"})", 13, "Server"},
      {R"({"ConnEdiiton":"12","ConnType":"Server"})", 12, "Server"},
      {R"({"ConnType":"Server"})", 0, "Server"},                     // missing edition
      {R"({"ConnEdiiton":"","ConnType":"Server"})", 0, "Server"},    // empty edition
      {R"({"ConnEdiiton":"13x","ConnType":"Server"})", 0, "Server"}, // not a number
      {R"({"ConnEdiiton":13,"ConnType":"Server"})", 13, "Server"},   // number, not string
      {R"({"ConnEdiiton":"13","ConnType":"a\/b"})", 13, "a/b"},
      {"not json", 0, ""},
      {R"(["13","Server"])", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // An edition that is missing, empty or not a whole number reads as 0, while one sent as a bare
    // number still counts. \/ is read back as /, and anything but a JSON object gives edition 0
    // and an empty type.
    const TTcpConnInfo info = TTcpConnInfo::SetMsgStr(c.line);
    EXPECT_EQ(info.ConnEdiiton, c.edition);
    EXPECT_EQ(info.ConnType, c.type);
  }
}

TEST(TTcpConnInfo, ProofMembersSurviveTheRoundTrip) {
  TTcpConnInfo sent;
  sent.ConnType = "DownloadFile";
  sent.ConnNonce = "0123456789abcdef0123456789abcdef";
  sent.ConnTime = "1700000000";
  sent.ConnProof = "feed";
  // Reading back what getMsgStr wrote gives edition 13 and every member unchanged.
  const TTcpConnInfo read = TTcpConnInfo::SetMsgStr(sent.getMsgStr());
  EXPECT_EQ(read.ConnEdiiton, 13);
  EXPECT_EQ(read.ConnType, sent.ConnType);
  EXPECT_EQ(read.ConnNonce, sent.ConnNonce);
  EXPECT_EQ(read.ConnTime, sent.ConnTime);
  EXPECT_EQ(read.ConnProof, sent.ConnProof);
}

}  // namespace
}  // namespace hw
