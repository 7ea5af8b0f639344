// Numbers as text, independent of the locale: "." is always the decimal
// separator when writing. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hw {

// General form with up to 15 significant digits and no trailing zeros
// ("1.5", "1024", "0.001", "1e+20"). Non-finite values are written as "0":
// no reader of ours accepts them.
std::string FormatNumber(double value);

// The whole text as a finite number: optional sign, digits with "." or ","
// as decimal separator, optional exponent. No spaces, no thousands separators.
std::optional<double> ParseNumber(std::string_view text);

// The whole text as a 64-bit integer: optional sign, then decimal digits only.
std::optional<std::int64_t> ParseInt(std::string_view text);

}  // namespace hw
