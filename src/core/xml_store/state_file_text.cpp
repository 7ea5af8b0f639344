/*
 * Parses state-file bytes into a pugixml document and writes the document back as indented UTF-8
 * text. If the declaration names windows-1252, the bytes are first converted byte by byte to
 * UTF-8. Every other input is left to pugixml's encoding detection.
 */
#include "core/xml_store/state_file_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace hw {

namespace {

// Keeps text that is only whitespace when it is an element's whole content (a
// value of spaces), while indentation between elements is still dropped.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The encoding named by an 8-bit "<?xml ... encoding='...'?>" declaration, lower case.
std::string DeclaredEncoding(std::string_view bytes) {
  // Only a declaration at the very first byte is read. Text with a byte order mark, or text in
  // UTF-16, gives an empty result and goes to auto-detection.
  if (bytes.substr(0, 5) != "<?xml") return {};
  const auto end = bytes.find("?>");
  if (end == std::string_view::npos) return {};
  std::string_view declaration = bytes.substr(0, end);
  auto at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  at = declaration.find_first_of("\"'", at);
  if (at == std::string_view::npos) return {};
  const auto close = declaration.find(declaration[at], at + 1);
  if (close == std::string_view::npos) return {};
  // For <?xml version="1.0" encoding='Windows-1252'?> the first quote after "encoding" is ', its
  // match closes the value, and the result is windows-1252.
  return Lower(declaration.substr(at + 1, close - at - 1));
}

bool IsWindows1252(const std::string& encoding) {
  return encoding == "windows-1252" || encoding == "cp1252" || encoding == "x-cp1252";
}

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  // 0x80..0x9F; the rest of the code page equals ISO-8859-1.
  static constexpr std::array<std::uint16_t, 32> kHigh{
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (unsigned char c : bytes) {
    // Bytes 0x80..0x9F are looked up in the table, and every other byte is its own code point.
    AppendUtf8(out, c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c);
  }
  return out;
}

class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override {
    out_.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out_;
};

}  // namespace

StateTextParse ParseStateText(std::string_view bytes, pugi::xml_document& document) {
  document.reset();
  pugi::xml_parse_result result;
  if (IsWindows1252(DeclaredEncoding(bytes))) {
    // load_buffer copies the buffer, so the converted string may go out of scope after the call.
    const std::string utf8 = Windows1252ToUtf8(bytes);
    result = document.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8);
  } else {
    result = document.load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
  }
  StateTextParse parse;
  if (!result) {
    // Reset again so that a failed parse never leaves partly built nodes for the caller.
    document.reset();
    // Gives texts such as "<description> at byte 17".
    parse.problem = std::string(result.description()) + " at byte " + std::to_string(result.offset);
    return parse;
  }
  parse.ok = true;
  return parse;
}

std::string StateDocumentText(const pugi::xml_document& document) {
  // The declaration is written here because format_no_declaration stops pugixml from writing one.
  // The content below is UTF-8, which matches it.
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  StringWriter writer(text);
  document.save(writer, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return text;
}

}  // namespace hw
