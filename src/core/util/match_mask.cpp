/*
 * Matches a whole name against a wildcard mask, ignoring case for common letters. Check decodes
 * both texts to code points, and ParseMask turns the mask into a list of tokens: literal, one
 * character, run and set. A single greedy scan then walks the name against the tokens and calls
 * Matches for each character. Fold supplies the case mapping both for literal comparison and for
 * set ranges. The mask is parsed again on every Check call, and no state is kept between calls.
 */
#include <optional>
#include <vector>

#include "core/util/path_text.h"
#include "core/util/utf8_text.h"

namespace hw::MyMatchMask {
namespace {

// Simple case folding for the scripts people name files in; no locale involved.
char32_t Fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;             // Latin-1
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x178 &&
      c != 0x17F) {  // Latin Extended-A
    const bool odd_pairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // In this block the two cases alternate. The even code point, or the odd one inside the
    // odd_pairs runs, maps to the next code point (0x100 -> 0x101). The other member of each pair
    // is returned unchanged.
    if (odd_pairs ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
  // This block lies below the main Cyrillic range and folds 80 places up, past the 32-wide block:
  // 0x400 becomes 0x450.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

struct Range {
  char32_t low;
  char32_t high;
};

// A parsed mask element. literal is read only for Literal tokens; negated and ranges are read only
// for Set tokens.
struct Token {
  enum class Kind { Literal, AnyOne, AnyRun, Set };
  explicit Token(Kind token_kind) : kind(token_kind) {}
  Kind kind;
  char32_t literal = 0;
  bool negated = false;
  std::vector<Range> ranges;
};

bool InRange(char32_t c, const Range& range) {
  // The raw bounds are tried first, so a range of non-letters works unchanged. Only then are the
  // character and both bounds folded, so "[A-Z]" also takes "q".
  if (c >= range.low && c <= range.high) return true;
  const char32_t folded = Fold(c);
  return folded >= Fold(range.low) && folded <= Fold(range.high);
}

// AnyRun never consumes a character here, because Check handles "*" before it calls Matches.
bool Matches(const Token& token, char32_t c) {
  switch (token.kind) {
    case Token::Kind::Literal:
      return Fold(c) == Fold(token.literal);
    case Token::Kind::AnyOne:
      return true;
    case Token::Kind::AnyRun:
      return false;
    case Token::Kind::Set: {
      bool found = false;
      for (const Range& range : token.ranges) found = found || InRange(c, range);
      // Comparing against negated turns the result around, so a "[!...]" set matches exactly the
      // characters that none of its ranges take.
      return found != token.negated;
    }
  }
  return false;
}

std::optional<std::vector<Token>> ParseMask(const std::u32string& mask) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < mask.size()) {
    const char32_t c = mask[i];
    if (c == U'*') {
      // Runs of "*" behave as one; keeping one also bounds the matching work.
      if (tokens.empty() || tokens.back().kind != Token::Kind::AnyRun) tokens.emplace_back(Token::Kind::AnyRun);
      ++i;
    } else if (c == U'?') {
      tokens.emplace_back(Token::Kind::AnyOne);
      ++i;
    } else if (c == U'[') {
      Token set(Token::Kind::Set);
      ++i;
      if (i < mask.size() && mask[i] == U'!') {
        set.negated = true;
        ++i;
      }
      while (i < mask.size() && mask[i] != U']') {
        const char32_t low = mask[i];
        // A "-" makes a range only between two members. Right before the closing "]" it stands for
        // itself, so "[a-]" holds both "a" and "-".
        if (i + 2 < mask.size() && mask[i + 1] == U'-' && mask[i + 2] != U']') {
          const char32_t high = mask[i + 2];
          if (high < low) return std::nullopt;
          set.ranges.push_back({low, high});
          i += 3;
        } else {
          set.ranges.push_back({low, low});
          ++i;
        }
      }
      // A "]" right after "[" or "[!" leaves the set empty, which makes the mask invalid. Reaching
      // the end without a "]" does the same.
      if (i >= mask.size() || set.ranges.empty()) return std::nullopt;
      ++i;  // the closing "]"
      tokens.push_back(std::move(set));
    } else {
      Token literal(Token::Kind::Literal);
      literal.literal = c;
      tokens.push_back(std::move(literal));
      ++i;
    }
  }
  return tokens;
}

}  // namespace

bool Check(std::string_view name, std::string_view mask) {
  const std::optional<std::vector<Token>> tokens = ParseMask(utf8::DecodeLenient(mask));
  // An invalid mask rejects every name, even an empty one.
  if (!tokens) return false;
  const std::u32string text = utf8::DecodeLenient(name);

  // Greedy with one back-tracking point at the latest "*": linear in practice,
  // quadratic at worst, never exponential.
  std::size_t t = 0;
  std::size_t n = 0;
  std::optional<std::size_t> star_token;
  std::size_t star_name = 0;
  while (n < text.size()) {
    if (t < tokens->size() && (*tokens)[t].kind == Token::Kind::AnyRun) {
      star_token = t++;
      star_name = n;
    } else if (t < tokens->size() && Matches((*tokens)[t], text[n])) {
      ++t;
      ++n;
    } else if (star_token) {
      t = *star_token + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (t < tokens->size() && (*tokens)[t].kind == Token::Kind::AnyRun) ++t;
  // Once the name is used up, only trailing "*" tokens may remain. So an empty name matches "*"
  // but not "?".
  return t == tokens->size();
}

}  // namespace hw::MyMatchMask
