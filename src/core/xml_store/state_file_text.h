// Converting between the state document and the bytes of the state file. The
// file is written as UTF-8 with an encoding declaration; files written by other
// tools load whatever encoding they declare (UTF-8/16/32 with or without a byte
// order mark, ISO-8859-1, windows-1252). Thread-safe (no shared state).
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace hw {

struct StateTextParse {
  bool ok = false;
  std::string problem;  // why the text is not a usable document, for messages
};

// Replaces `document` with the parsed text.
StateTextParse ParseStateText(std::string_view bytes, pugi::xml_document& document);

std::string StateDocumentText(const pugi::xml_document& document);

}  // namespace hw
