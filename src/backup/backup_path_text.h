// Path comparisons of the backup model on the item's own separator, written to
// allocate nothing: they run for every file command of a large scan.
// Thread-safe (no state).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hw::BackupPathText {

// `path` without one trailing separator, except where it is the root ("/", "C:\").
std::string_view TrimSeparator(std::string_view path, char separator);

// Equal, ignoring one trailing separator on either side.
bool SamePath(std::string_view a, std::string_view b, char separator);

// Equal to `item`, or below it on a component boundary.
bool IsEqualOrBelow(std::string_view path, std::string_view item, char separator);

// The components of `path` below `item` (which it must be equal to or below);
// empty components are skipped.
std::vector<std::string_view> RelativeComponents(std::string_view path, std::string_view item, char separator);

// `base` + separator + `name`, with no doubled separator after a root.
std::string Join(std::string_view base, std::string_view name, char separator);

}  // namespace hw::BackupPathText
