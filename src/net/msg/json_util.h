// The one encoder and decoder of message contents: a JSON object with one string
// member per published property, in wire order. Thread-safe for distinct objects.
#pragma once

#include <string>
#include <string_view>

#include "net/msg/published_props.h"

namespace hw::JsonUtil {

// Integers as decimal, Booleans as "True"/"False", date-times as a day count
// with up to 15 significant digits and "." whatever the locale.
std::string getJsonStr(const TPublishedProps& object);

// Sets every published property from `text`. Invalid JSON changes nothing. A
// missing member reads as empty text, and empty reads as 0 (False) for numbers,
// date-times and Booleans. A value that does not convert leaves its property
// unchanged; the others are still read.
void SetJsobStr(TPublishedProps& object, std::string_view text);

}  // namespace hw::JsonUtil
