// Confinement of paths that come from outside (peers, state files): the one
// check that a name given to us stays inside the folder it belongs in, and that
// writing there does not follow a symbolic link. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hw {

// base_folder + "/" + the components of `relative` joined by "/". `relative` may
// use "/" or "\" separators. nullopt for an empty base or relative, an absolute
// relative ("/x", "\x", "C:x"), an empty, "." or ".." component, or a NUL or
// other control character anywhere.
std::optional<std::string> ConfinePath(const std::string& base_folder, std::string_view relative);

// Whether `path` lies strictly below `base` on a component boundary, with no
// "." or ".." component after the base ("/a/bc" is not below "/a/b").
bool IsPathBelow(const std::string& base, const std::string& path);

// Whether an existing component of `path` below `base` (the last one included)
// is a symbolic link. A path that is not below `base` counts as one: writers
// refuse both alike. Components that do not exist yet are not links.
bool HasSymlinkBetween(const std::string& base, const std::string& path);

}  // namespace hw
