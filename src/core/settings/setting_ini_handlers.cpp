/*
 * Moves the settings form to and from the settings file. Each plain field lives under its key in
 * the form section, and each list entry lives in its own numbered section. Loading reads every
 * group with a fallback, checks or clamps values as it goes, and ends with ClampSettingForm.
 * Saving writes the same keys back and replaces the numbered sections wholesale. Passwords and the
 * cloud ID go through ReadEncrypted and WriteEncrypted; every other value uses the ordinary
 * string, integer and bool calls.
 */
#include "core/settings/setting_ini_handlers.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "core/settings/computer_id.h"
#include "core/settings/setting_ini_keys.h"
#include "core/util/app_paths.h"
#include "core/util/net_identity.h"

namespace hw {

namespace keys = setting_keys;

namespace {

constexpr const char* kForm = keys::kFormSection;

int ReadClamped(const TSettingsIni& ini, const char* key, int fallback, int low, int high) {
  // The clamp is done in 64 bits before the cast to int, so a stored value beyond int's range
  // lands on low or high instead of wrapping. Example: a stored 5000000000 for a range 1..10 gives
  // 10.
  return static_cast<int>(std::clamp<std::int64_t>(ini.ReadInteger(kForm, key, fallback), low, high));
}

// An empty value is as good as none for these: the program cannot run with it.
std::string ReadNonEmpty(const TSettingsIni& ini, const char* key, const std::string& fallback) {
  // Reading with an empty default makes a missing key and an empty value take the same fallback.
  std::string value = ini.ReadString(kForm, key, "");
  return value.empty() ? fallback : value;
}

// Plain concatenation: the name is appended to the base as it is, with nothing inserted between
// them.
std::string DefaultFolder(const char* name) { return MyAppDataPath::getDefaultFolderBase() + name; }

// How many numbered sections to look at: the stored count, but never more
// than the file has sections, whatever a damaged count says.
std::size_t EntryCount(const TSettingsIni& ini, const char* count_key) {
  const std::int64_t stored = ini.ReadInteger(kForm, count_key, 0);
  const auto sections = static_cast<std::int64_t>(ini.SectionNames().size());
  // Example: a stored 1000 in a file with 12 sections gives 12, and a stored -3 gives 0.
  return static_cast<std::size_t>(std::clamp<std::int64_t>(stored, 0, sections));
}

bool IsNumberedSection(const std::string& name, const std::string& prefix) {
  // Requiring the name to be longer than the prefix means at least one digit must follow, and
  // std::equal never reads past the name's end.
  if (name.size() <= prefix.size()) return false;
  const bool same_prefix = std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  // The prefix is compared without regard to case and must be followed only by digits. For a
  // prefix "Item", "item3" and "ITEM12" match, while "Item" and "Item3x" do not.
  return same_prefix && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

void EraseNumberedSections(TSettingsIni& ini, const std::string& prefix) {
  // Every matching section goes, including any beyond the stored count. Writing a shorter list
  // therefore leaves no stale entries for a later load to pick up.
  for (const std::string& name : ini.SectionNames()) {
    if (IsNumberedSection(name, prefix)) ini.EraseSection(name);
  }
}

}  // namespace

// ---- load ----

void TFormSettingLoadIni::HandlePc() {
  // The computer ID is never read from the file; it always comes from MyComputerID.
  Form.edtPcID = MyComputerID::get();
  Form.edtPcName = ReadNonEmpty(Ini, keys::kPcName, MyComputerName::get());
  // The address list is taken from this computer at load time. Only the index comes from the file,
  // and one outside the list falls back to 0 (two addresses and a stored 5 give 0).
  Form.cbbIPItems = MyIpList::get();
  const std::int64_t index = Ini.ReadInteger(kForm, keys::kIp, 0);
  const bool in_list = index >= 0 && index < static_cast<std::int64_t>(Form.cbbIPItems.size());
  Form.cbbIP = in_list ? static_cast<int>(index) : 0;
  Form.edtPort = Ini.ReadString(kForm, keys::kPort, keys::kDefaultPort);
  // An unusable port is replaced by the default, not kept.
  if (!MyParseHost::IsPortStr(Form.edtPort)) Form.edtPort = keys::kDefaultPort;
  Form.edtLanIp = Ini.ReadString(kForm, keys::kLanIpText, "");
  // An unparsable typed address is cleared so that the selected list entry is used instead.
  if (!MyParseHost::IsIpStr(Form.edtLanIp)) Form.edtLanIp.clear();
  Form.edtListenIp = Ini.ReadString(kForm, keys::kListenIp, keys::kDefaultListenIp);
  if (!MyParseHost::IsIpStr(Form.edtListenIp)) Form.edtListenIp = keys::kDefaultListenIp;
  // The UDP port and broadcast address are not checked here. ClampSettingForm in AfterGroups
  // replaces them if they do not parse.
  Form.edtUdpPort = Ini.ReadString(kForm, keys::kUdpPort, keys::kDefaultUdpPort);
  Form.edtBroadcastIp = Ini.ReadString(kForm, keys::kBroadcastIp, keys::kDefaultBroadcastIp);
  Form.edtWebServiceUrl = Ini.ReadString(kForm, keys::kWebServiceUrl, "");
  Form.chkUpnp = Ini.ReadBool(kForm, keys::kUpnp, true);
}

void TFormSettingLoadIni::HandleStandardNetwork() {
  // Clearing first makes a load replace the list rather than append to it.
  Form.lvStandard.clear();
  const std::size_t count = EntryCount(Ini, keys::kAccountCount);
  for (std::size_t i = 0; i < count; ++i) {
    // Only sections numbered 0 up to count minus 1 are read, so an entry stored under a higher
    // number is ignored.
    const std::string section = keys::kAccountSectionPrefix + std::to_string(i);
    TRemoteAccountInfo account;
    account.AccountName = Ini.ReadString(section, keys::kAccountName, "");
    account.Password = Ini.ReadEncrypted(section, keys::kAccountPassword);
    // Incomplete entries are skipped, so the list can be shorter than the count while keeping file
    // order. A password that reads as empty, for example one that cannot be deciphered, drops its
    // account too.
    if (account.AccountName.empty() || account.Password.empty()) continue;
    Form.lvStandard.push_back(std::move(account));
  }
}

void TFormSettingLoadIni::HandleAdvanceNetwork() {
  Form.lvAdvance.clear();
  const std::size_t count = EntryCount(Ini, keys::kInternetCount);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string section = keys::kInternetSectionPrefix + std::to_string(i);
    TRemoteInternetInfo address;
    address.Domain = Ini.ReadString(section, keys::kInternetDomain, "");
    address.Port = Ini.ReadString(section, keys::kInternetPort, "");
    // An address needs both a domain and a port; otherwise it is skipped.
    if (address.Domain.empty() || address.Port.empty()) continue;
    Form.lvAdvance.push_back(std::move(address));
  }
}

void TFormSettingLoadIni::HandleTransfer() {
  // The speed levels are 0 to 2 and the thread counts 1 to 10, with the same limits
  // ClampSettingForm applies.
  Form.trbDownSpeed = ReadClamped(Ini, keys::kDownSpeed, 2, 0, 2);
  Form.trbUpSpeed = ReadClamped(Ini, keys::kUpSpeed, 2, 0, 2);
  Form.seUploadThread = ReadClamped(Ini, keys::kUploadThread, 5, 1, 10);
  Form.seDownloadThread = ReadClamped(Ini, keys::kDownloadThread, 5, 1, 10);
}

void TFormSettingLoadIni::HandleTransferSafe() {
  Form.chkMD5 = Ini.ReadBool(kForm, keys::kMD5, false);
  Form.chkShowRemote = Ini.ReadBool(kForm, keys::kShowRemote, false);
}

void TFormSettingLoadIni::HandleBackupFileSafe() {
  Form.seCopyCount = ReadClamped(Ini, keys::kCopyCount, 1, 1, 100);
  // The lost-connection time is kept as days 0..365, hours 0..23 and minutes 0..59.
  Form.seLostConnDay = ReadClamped(Ini, keys::kLostConnDay, 5, 0, 365);
  Form.seLostConnHour = ReadClamped(Ini, keys::kLostConnHour, 0, 0, 23);
  Form.seLostConnMin = ReadClamped(Ini, keys::kLostConnMin, 0, 0, 59);
}

// At least one minute, so a stored 0 or a negative value becomes 1.
void TFormSettingLoadIni::HandleSyncTime() { Form.seSyncTime = ReadClamped(Ini, keys::kSyncTime, 60, 1, 99999); }

void TFormSettingLoadIni::HandleBackupFileEncrypt() {
  Form.chkIsEncrypt = Ini.ReadBool(kForm, keys::kIsEncrypt, false);
  Form.edtEncPassword = Ini.ReadEncrypted(kForm, keys::kEncPassword);
  // The retype field is never stored; copying the password into it keeps the pair in agreement
  // after a load.
  Form.edtEncRetypePassword = Form.edtEncPassword;
  Form.edtEncPasswordHint = Ini.ReadString(kForm, keys::kEncPasswordHint, "");
}

void TFormSettingLoadIni::HandleShare() {
  Form.chkIsShare = Ini.ReadBool(kForm, keys::kIsShare, true);
  Form.edtSharePath = ReadNonEmpty(Ini, keys::kSharePath, DefaultFolder(keys::kDefaultShareFolder));
  // The space values are clamped in 64 bits rather than through ReadClamped, which would narrow
  // them to int.
  Form.edtMinSpace =
      std::clamp<std::int64_t>(Ini.ReadGroupedInteger(kForm, keys::kMinSpace, 1024), 0, kMaxSpaceMegabytes);
  Form.edtMaxSpace =
      std::clamp<std::int64_t>(Ini.ReadGroupedInteger(kForm, keys::kMaxSpace, 10240), 0, kMaxSpaceMegabytes);
}

void TFormSettingLoadIni::HandleCloudSafe() {
  Form.chkIsCloudID = Ini.ReadBool(kForm, keys::kIsCloudID, false);
  // The cloud ID number is stored enciphered, like the passwords.
  Form.edtCloudIDNum = Ini.ReadEncrypted(kForm, keys::kCloudIDNum);
}

void TFormSettingLoadIni::HandleFileVisible() {
  Form.chkIsFileInvisible = Ini.ReadBool(kForm, keys::kIsFileInvisible, false);
  Form.edtIvPassword = Ini.ReadEncrypted(kForm, keys::kIvPassword);
  // As with encryption, the retype field is filled from the one stored password.
  Form.edtIvRetypePassword = Form.edtIvPassword;
}

void TFormSettingLoadIni::HandleApplication() {
  Form.chkRunAppStartup = Ini.ReadBool(kForm, keys::kRunAppStartup, false);
  Form.chkShowAppExistDialog = Ini.ReadBool(kForm, keys::kShowAppExistDialog, true);
}

void TFormSettingLoadIni::HandleFileReceive() {
  Form.chkIsReceiveFile = Ini.ReadBool(kForm, keys::kIsReceiveFile, true);
  // The default paths are built under the application data base folder.
  Form.edtRecevicePath = ReadNonEmpty(Ini, keys::kRecevicePath, DefaultFolder(keys::kDefaultReceiveFolder));
}

void TFormSettingLoadIni::HandleFileSearchDown() {
  Form.chkIsSelectDownloadPath = Ini.ReadBool(kForm, keys::kIsSelectDownloadPath, false);
  Form.edtDownloadPath = ReadNonEmpty(Ini, keys::kDownloadPath, DefaultFolder(keys::kDefaultDownloadFolder));
}

// This runs once every group is read. It checks the fields left unchecked above and re-clamps the
// rest, so the numbers in the form end within their ranges.
void TFormSettingLoadIni::AfterGroups() { ClampSettingForm(Form); }

// ---- save ----

void TFormSettingSaveIni::HandlePc() {
  // The computer ID is not written, since a load always takes it from MyComputerID.
  Ini.WriteString(kForm, keys::kPcName, Form.edtPcName);
  // The index is stored, not the address. A load applies it to the address list of that moment,
  // and an index past that list's end falls back to 0.
  Ini.WriteInteger(kForm, keys::kIp, Form.cbbIP);
  Ini.WriteString(kForm, keys::kPort, Form.edtPort);
  Ini.WriteString(kForm, keys::kLanIpText, Form.edtLanIp);
  Ini.WriteString(kForm, keys::kListenIp, Form.edtListenIp);
  Ini.WriteString(kForm, keys::kUdpPort, Form.edtUdpPort);
  Ini.WriteString(kForm, keys::kBroadcastIp, Form.edtBroadcastIp);
  Ini.WriteString(kForm, keys::kWebServiceUrl, Form.edtWebServiceUrl);
  Ini.WriteBool(kForm, keys::kUpnp, Form.chkUpnp);
}

void TFormSettingSaveIni::HandleStandardNetwork() {
  // Old numbered sections are erased before the new ones are written, so the sections on file are
  // exactly those of the current list.
  EraseNumberedSections(Ini, keys::kAccountSectionPrefix);
  // The count written is the list size, and the entries below use indices 0 up to count minus 1,
  // which is exactly what a load walks.
  Ini.WriteInteger(kForm, keys::kAccountCount, static_cast<std::int64_t>(Form.lvStandard.size()));
  for (std::size_t i = 0; i < Form.lvStandard.size(); ++i) {
    const std::string section = keys::kAccountSectionPrefix + std::to_string(i);
    Ini.WriteString(section, keys::kAccountName, Form.lvStandard[i].AccountName);
    // Only the password is enciphered; the account name is written as an ordinary string.
    Ini.WriteEncrypted(section, keys::kAccountPassword, Form.lvStandard[i].Password);
  }
}

void TFormSettingSaveIni::HandleAdvanceNetwork() {
  EraseNumberedSections(Ini, keys::kInternetSectionPrefix);
  Ini.WriteInteger(kForm, keys::kInternetCount, static_cast<std::int64_t>(Form.lvAdvance.size()));
  for (std::size_t i = 0; i < Form.lvAdvance.size(); ++i) {
    const std::string section = keys::kInternetSectionPrefix + std::to_string(i);
    Ini.WriteString(section, keys::kInternetDomain, Form.lvAdvance[i].Domain);
    Ini.WriteString(section, keys::kInternetPort, Form.lvAdvance[i].Port);
  }
}

void TFormSettingSaveIni::HandleTransfer() {
  Ini.WriteInteger(kForm, keys::kDownSpeed, Form.trbDownSpeed);
  Ini.WriteInteger(kForm, keys::kUpSpeed, Form.trbUpSpeed);
  Ini.WriteInteger(kForm, keys::kUploadThread, Form.seUploadThread);
  Ini.WriteInteger(kForm, keys::kDownloadThread, Form.seDownloadThread);
}

void TFormSettingSaveIni::HandleTransferSafe() {
  Ini.WriteBool(kForm, keys::kMD5, Form.chkMD5);
  Ini.WriteBool(kForm, keys::kShowRemote, Form.chkShowRemote);
}

void TFormSettingSaveIni::HandleBackupFileSafe() {
  Ini.WriteInteger(kForm, keys::kCopyCount, Form.seCopyCount);
  Ini.WriteInteger(kForm, keys::kLostConnDay, Form.seLostConnDay);
  Ini.WriteInteger(kForm, keys::kLostConnHour, Form.seLostConnHour);
  Ini.WriteInteger(kForm, keys::kLostConnMin, Form.seLostConnMin);
}

void TFormSettingSaveIni::HandleSyncTime() { Ini.WriteInteger(kForm, keys::kSyncTime, Form.seSyncTime); }

void TFormSettingSaveIni::HandleBackupFileEncrypt() {
  Ini.WriteBool(kForm, keys::kIsEncrypt, Form.chkIsEncrypt);
  // The retype field is not written, because a load refills it from this password.
  Ini.WriteEncrypted(kForm, keys::kEncPassword, Form.edtEncPassword);
  Ini.WriteString(kForm, keys::kEncPasswordHint, Form.edtEncPasswordHint);
}

void TFormSettingSaveIni::HandleShare() {
  Ini.WriteBool(kForm, keys::kIsShare, Form.chkIsShare);
  Ini.WriteString(kForm, keys::kSharePath, Form.edtSharePath);
  // The space values are written with WriteInteger and read back through ReadGroupedInteger.
  Ini.WriteInteger(kForm, keys::kMinSpace, Form.edtMinSpace);
  Ini.WriteInteger(kForm, keys::kMaxSpace, Form.edtMaxSpace);
}

void TFormSettingSaveIni::HandleCloudSafe() {
  Ini.WriteBool(kForm, keys::kIsCloudID, Form.chkIsCloudID);
  Ini.WriteEncrypted(kForm, keys::kCloudIDNum, Form.edtCloudIDNum);
}

void TFormSettingSaveIni::HandleFileVisible() {
  Ini.WriteBool(kForm, keys::kIsFileInvisible, Form.chkIsFileInvisible);
  // As with encryption, only the one password is stored, and the retype field is refilled on load.
  Ini.WriteEncrypted(kForm, keys::kIvPassword, Form.edtIvPassword);
}

void TFormSettingSaveIni::HandleApplication() {
  Ini.WriteBool(kForm, keys::kRunAppStartup, Form.chkRunAppStartup);
  Ini.WriteBool(kForm, keys::kShowAppExistDialog, Form.chkShowAppExistDialog);
}

void TFormSettingSaveIni::HandleFileReceive() {
  Ini.WriteBool(kForm, keys::kIsReceiveFile, Form.chkIsReceiveFile);
  Ini.WriteString(kForm, keys::kRecevicePath, Form.edtRecevicePath);
}

void TFormSettingSaveIni::HandleFileSearchDown() {
  Ini.WriteBool(kForm, keys::kIsSelectDownloadPath, Form.chkIsSelectDownloadPath);
  Ini.WriteString(kForm, keys::kDownloadPath, Form.edtDownloadPath);
}

}  // namespace hw
