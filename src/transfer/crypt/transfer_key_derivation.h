// The 8-byte DES key of an encrypted backup, derived from its password. Copies
// already stored by any installation depend on every bit of this derivation, so
// it never changes. Thread-safe (pure functions).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hw {

using TDesKey = std::array<std::uint8_t, 8>;

namespace TransferKeyDerivation {

// The key text as UTF-16 code units; invalid UTF-8 bytes count as the
// characters of the same value, as everywhere else in the program.
std::u16string KeyTextUnits(std::string_view key_text);

// The DES key of `key_text` (UTF-8). Only the first n bytes of its UTF-16LE
// form take part, n being its number of code units: stored copies rely on it.
TDesKey DeriveDesKey(std::string_view key_text);
TDesKey DeriveDesKeyFromUnits(std::u16string_view units);

// The first 256 bytes of the fractional part of pi, the digest's seed.
const std::array<std::uint8_t, 256>& PiSeed();

}  // namespace TransferKeyDerivation
}  // namespace hw
