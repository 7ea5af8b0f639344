/*
 * Checks the login protocol text: parsing a reply into a result word and a list of PC entries,
 * building that text back, splitting on separators, finding separators in values, and the field
 * order of the login form. A reply puts the result word before <Result/>, separates entries with
 * <Pc/>, and separates an entry's six fields with <PcPro/>: ID, name, LAN address, LAN port,
 * public address and public port.
 */
#include "net/web/standard_protocol.h"

#include <gtest/gtest.h>

namespace hw {
namespace {

using Result = TStandardLoginResult;

constexpr const char* kAnnEntry =
    "00AABBCCDDEE<PcPro/>ann<PcPro/>192.168.1.5<PcPro/>9595<PcPro/>203.0.113.9<PcPro/>15155";
// Bob has no public address or port, so the last two fields are empty and the entry ends with a
// separator.
constexpr const char* kBobEntry = "001122334455<PcPro/>bob<PcPro/>192.168.1.6<PcPro/>9595<PcPro/><PcPro/>";

const TStandardPcInfo kAnn{"00AABBCCDDEE", "ann", "192.168.1.5", "9595", "203.0.113.9", "15155"};
const TStandardPcInfo kBob{"001122334455", "bob", "192.168.1.6", "9595", "", ""};

// One parsing case: the raw reply, the expected result, and the entries expected to survive
// checking, in order.
struct ReplyCase {
  std::string reply;
  Result result;
  std::vector<TStandardPcInfo> pcs;
};

class LoginReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(LoginReplyTest, ReadsTheReply) {
  const TStandardLoginReply reply = StandardProtocol::ParseLoginReply(GetParam().reply);
  EXPECT_EQ(reply.Result, GetParam().result);
  EXPECT_EQ(reply.Pcs, GetParam().pcs);
}

// Only the exact word before <Result/> decides the result: Fail, an HTML page, empty text and OKAY
// all read as Unexpected, and for Fail the entries after it are not returned.
INSTANTIATE_TEST_SUITE_P(
    Replies, LoginReplyTest,
    ::testing::Values(
        ReplyCase{"ConnError", Result::ConnError, {}}, ReplyCase{"CompanyNotFind", Result::CompanyNotFind, {}},
        ReplyCase{"PasswordError", Result::PasswordError, {}},
        // Line ends a service may add do not change the word.
        ReplyCase{"PasswordError\r\n", Result::PasswordError, {}},
        // Logged in, but nobody listed.
        ReplyCase{"OK", Result::OK, {}}, ReplyCase{"OK<Result/>", Result::OK, {}},
        ReplyCase{std::string("OK<Result/>") + kAnnEntry + "<Pc/>" + kBobEntry, Result::OK, {kAnn, kBob}},
        // Five and seven parts are skipped, the good entry stays.
        ReplyCase{std::string("OK<Result/>") + "00AABBCCDDEE<PcPro/>ann<PcPro/>192.168.1.5<PcPro/>9595<PcPro/>x" +
                      "<Pc/>" + kBobEntry + "<Pc/>" + kAnnEntry + "<PcPro/>extra",
                  Result::OK,
                  {kBob}},
        // Addresses and IDs that cannot be used are not trusted.
        ReplyCase{std::string("OK<Result/>") + "nothex000000<PcPro/>x<PcPro/>192.168.1.5<PcPro/>9595<PcPro/><PcPro/>" +
                      "<Pc/>00AABBCCDDEE<PcPro/>x<PcPro/>192.168.1.500<PcPro/>9595<PcPro/><PcPro/>" +
                      "<Pc/>00AABBCCDDEE<PcPro/>x<PcPro/>192.168.1.5<PcPro/>70000<PcPro/><PcPro/>",
                  Result::OK,
                  {}},
        // A broken public address is dropped; the LAN address still serves.
        ReplyCase{"OK<Result/>001122334455<PcPro/>bob<PcPro/>192.168.1.6<PcPro/>9595<PcPro/>evil.example<PcPro/>1",
                  Result::OK,
                  {kBob}},
        ReplyCase{std::string("OK<Result/>") + kBobEntry + "<Pc/>", Result::OK, {kBob}},
        ReplyCase{"Fail<Result/>" + std::string(kAnnEntry), Result::Unexpected, {}},
        ReplyCase{"<html><body>Proxy login</body></html>", Result::Unexpected, {}},
        ReplyCase{"", Result::Unexpected, {}}, ReplyCase{"OKAY", Result::Unexpected, {}}));

TEST(StandardProtocolTest, AListMadeByTheServiceReadsBackTheSame) {
  const std::vector<TStandardPcInfo> pcs{kBob, kAnn};
  // The built text must list entries in the order given, and parsing it back must give the same
  // vector.
  const std::string reply = StandardProtocol::MakeLoginReply(pcs);
  EXPECT_EQ(reply, std::string("OK<Result/>") + kBobEntry + "<Pc/>" + kAnnEntry);
  EXPECT_EQ(StandardProtocol::ParseLoginReply(reply).Pcs, pcs);
  // An empty list still produces the OK word and the <Result/> marker.
  EXPECT_EQ(StandardProtocol::MakeLoginReply({}), "OK<Result/>");
}

TEST(StandardProtocolTest, SplitKeepsEmptyPieces) {
  using V = std::vector<std::string>;
  // Adjacent and trailing separators each yield an empty piece, so three separators give four
  // pieces; text without a separator, even empty text, gives one piece.
  EXPECT_EQ(StandardProtocol::SplitExact("a<Pc/><Pc/>b<Pc/>", "<Pc/>"), (V{"a", "", "b", ""}));
  EXPECT_EQ(StandardProtocol::SplitExact("", "<Pc/>"), (V{""}));
  EXPECT_EQ(StandardProtocol::SplitExact("abc", "<Pc/>"), (V{"abc"}));
}

TEST(StandardProtocolTest, SeparatorsInAValueAreFound) {
  // Any of the three full markers anywhere in a value counts; partial markers and other
  // angle-bracket text, including <PC> in another case, do not.
  for (const char* value : {"a<Pc/>b", "<PcPro/>", "x<Result/>"}) EXPECT_TRUE(StandardProtocol::HasSeparator(value));
  for (const char* value : {"", "a<b>c", "<Pc", "Pro/>", "Ann's <PC>"})
    EXPECT_FALSE(StandardProtocol::HasSeparator(value));
}

TEST(StandardProtocolTest, TheFormKeepsItsFieldOrderAndEncodesValues) {
  // Values holding &, =, +, % and an apostrophe show each field is URL-encoded, and empty fields
  // still appear as Name= so every field is always sent.
  TStandardLoginForm form;
  form.CompanyName = "Smith & Sons";
  form.Password = "p=w+d%";
  form.Pc = {"00AABBCCDDEE", "Ann's PC", "192.168.1.5", "9595", "", ""};
  form.CloudIDNumber = "";
  EXPECT_EQ(MyHttp::FormBody(form.Fields()),
            "CompanyName=Smith%20%26%20Sons&Password=p%3Dw%2Bd%25&PcID=00AABBCCDDEE&PcName=Ann%27s%20PC"
            "&LanIp=192.168.1.5&LanPort=9595&InternetIp=&InternetPort=&CloudIDNumber=");
}

}  // namespace
}  // namespace hw
