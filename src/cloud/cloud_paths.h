// Where a copy kept for another computer lives, on disk and in the cloud model.
// A copy is named by (cloud path, owner ID, owner's own path X):
//   disk:  cloud path / owner ID / storage name of X     (confined below the cloud path)
//   model: cloud path + sep + owner ID + sep + X         (X verbatim, so "C:\a" or "/home/a")
// The model key is split back by taking the owner ID as the component after the
// cloud path (IDs never hold a separator) and the rest as X. X is read as a
// root ("C:\", "\\srv" or "/") followed by plain names. Everything from outside
// (peers, the state file, names found on disk) passes through these checks.
// Thread-safe (pure functions).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

// An owner's copy named by its parts.
struct TCloudCopyName {
  std::string OwnerID;
  std::string SourcePath;  // the owner's own path X; empty for the owner folder itself

  bool operator==(const TCloudCopyName&) const = default;
};

// The separator of paths below `cloud_path` ("/" here; "\" for a Windows-form cloud path).
char CloudSeparator(std::string_view cloud_path);

// Whether `cloud_path` can be a cloud folder: absolute, without control
// characters or "." and ".." components (a state file may hold anything).
bool IsUsableCloudPath(std::string_view cloud_path);

// Whether `owner_id` has the form of a computer ID.
bool IsCloudOwnerID(std::string_view owner_id);

// The components of an owner's path: its root ("C:\", "\\srv", "/") then plain
// names. nullopt for an empty or relative path, an empty, "." or ".." name, a
// control character, a name holding a separator of either form, or a drive
// letter that is not a letter. A trailing separator is allowed ("C:\a\").
std::optional<std::vector<std::string>> SplitOwnerPath(std::string_view source_path);

// Components joined back into the owner's path; the inverse of SplitOwnerPath.
std::string JoinOwnerPath(const std::vector<std::string>& components);

// The disk file of a copy, confined below cloud_path/owner_id. nullopt for a
// malformed owner ID or source path, or an empty cloud path.
std::optional<std::string> CloudCopyDiskPath(const std::string& cloud_path, std::string_view owner_id,
                                             std::string_view source_path);

// The model key of the same copy; nullopt when CloudCopyDiskPath would refuse it.
std::optional<std::string> CloudCopyKey(const std::string& cloud_path, std::string_view owner_id,
                                        std::string_view source_path);

// The model key of an owner's folder: cloud path + sep + owner ID.
std::optional<std::string> CloudOwnerKey(const std::string& cloud_path, std::string_view owner_id);

// The parts of a model key below `cloud_path`. A key equal to the owner folder
// gives an empty SourcePath. nullopt when the key is not below the cloud path
// or its parts are malformed.
std::optional<TCloudCopyName> SplitCloudKey(std::string_view cloud_path, std::string_view key);

// The parts of a disk path below `cloud_path` (for the cloud scan): the owner
// folder's name and the owner's path read back from the storage name. nullopt
// for anything not confined below the cloud path or malformed.
std::optional<TCloudCopyName> CloudCopyFromDiskPath(const std::string& cloud_path, std::string_view disk_path);

}  // namespace hw
