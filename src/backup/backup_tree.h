// The mirror tree of one backup item: folders and files as the last scan saw
// them, each file with its copies, each node with its backup status. Every
// folder counts its children per status, so a changed child re-derives its
// folder in O(1) and a roll-up costs O(depth), however wide the folders are.
// Owned by the backup model and changed only under its data lock; not thread-safe.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "backup/backup_words.h"
#include "core/file_tree/file_base_info.h"

namespace hw {

class TBackupFolderInfo;

class TBackupFileBaseInfo : public TFileBaseInfo {
 public:
  explicit TBackupFileBaseInfo(std::string name) : TFileBaseInfo(std::move(name)) {}
  TBackupFileBaseInfo(const TBackupFileBaseInfo&) = delete;
  TBackupFileBaseInfo& operator=(const TBackupFileBaseInfo&) = delete;

  TBackupStatus BackupStatus = TBackupStatus::Empty;
  TBackupFolderInfo* Parent = nullptr;  // null for an item's root node
};

struct TCopyInfo {
  std::string CopyOwner;  // computer ID of the holder
  TCopyStatus CopyStatus = TCopyStatus::Pending;
};

class TBackupFileInfo : public TBackupFileBaseInfo {
 public:
  explicit TBackupFileInfo(std::string name) : TBackupFileBaseInfo(std::move(name)) {
    BackupStatus = TBackupStatus::Incompleted;
  }

  // One entry per holder; a file has a handful at most, so a flat list costs
  // less than a table and is as fast.
  std::vector<TCopyInfo> CopyInfoHash;

  TCopyInfo* FindCopy(std::string_view owner);
  const TCopyInfo* FindCopy(std::string_view owner) const;
  // Adds the copy or changes its status; returns the previous status, if any.
  std::optional<TCopyStatus> SetCopy(const std::string& owner, TCopyStatus status);
  // Removes the copy; returns its status, if there was one.
  std::optional<TCopyStatus> RemoveCopy(std::string_view owner);
  int LoadedCount() const;
};

// Children of one kind keyed by their own FileName, so a name is stored once.
template <class Node>
class TBackupNodeTable {
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    std::size_t operator()(const std::unique_ptr<Node>& node) const noexcept { return (*this)(node->FileName); }
  };
  struct NameEqual {
    using is_transparent = void;
    static std::string_view Name(std::string_view name) { return name; }
    static std::string_view Name(const std::unique_ptr<Node>& node) { return node->FileName; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const noexcept {
      return Name(a) == Name(b);
    }
  };
  using Set = std::unordered_set<std::unique_ptr<Node>, NameHash, NameEqual>;

 public:
  Node* Find(std::string_view name) const {
    auto it = nodes_.find(name);
    return it == nodes_.end() ? nullptr : it->get();
  }
  // The caller has checked that the name is free.
  Node& Add(std::unique_ptr<Node> node) { return **nodes_.insert(std::move(node)).first; }
  std::unique_ptr<Node> Take(std::string_view name) {
    auto it = nodes_.find(name);
    if (it == nodes_.end()) return nullptr;
    auto handle = nodes_.extract(it);
    return std::move(handle.value());
  }
  std::size_t Count() const { return nodes_.size(); }
  bool Empty() const { return nodes_.empty(); }
  void Clear() { nodes_.clear(); }
  auto begin() const { return nodes_.begin(); }
  auto end() const { return nodes_.end(); }

 private:
  Set nodes_;
};

class TBackupFolderInfo : public TBackupFileBaseInfo {
 public:
  explicit TBackupFolderInfo(std::string name) : TBackupFileBaseInfo(std::move(name)) {}
  ~TBackupFolderInfo();

  // FileSize (inherited) is the bytes of all files beneath; FileCount their number.
  std::int32_t FileCount = 0;
  TBackupNodeTable<TBackupFileInfo> BackupFileHash;
  TBackupNodeTable<TBackupFolderInfo> BackupFolderHash;

  // Adds a folder ("Empty") or a file ("Incompleted") unless a child of that
  // kind has the name; an existing child is left as it is.
  TBackupFolderInfo& AddFolder(std::string_view name);
  TBackupFileInfo& AddFile(std::string_view name);
  // Removes the name from both tables.
  void RemoveChild(std::string_view name);
  void ClearChildren();
  // Size of the named subfolder or, failing that, the named file; else 0.
  std::int64_t ReadChildSize(std::string_view name) const;

  // "Empty" when no child has a status, the children's common status when
  // they agree, else "Partially completed".
  TBackupStatus ChildrenStatus() const;
  std::int32_t ChildCount(TBackupStatus status) const { return child_status_count_[Index(status)]; }

  // The root of a "File" item: its file table holds the one file.
  bool IsRootFile() const { return is_root_file_; }

 protected:
  bool is_root_file_ = false;

 private:
  friend void SetBackupStatus(TBackupFileBaseInfo& node, TBackupStatus status);
  static std::size_t Index(TBackupStatus status) { return static_cast<std::size_t>(status); }
  void CountChild(TBackupStatus status, int delta) { child_status_count_[Index(status)] += delta; }

  std::array<std::int32_t, kBackupStatusCount> child_status_count_{};
};

class TRootBackupFileInfo : public TBackupFolderInfo {
 public:
  explicit TRootBackupFileInfo(std::string name) : TBackupFolderInfo(std::move(name)) { is_root_file_ = true; }
};

// Stores `status` in `node` and keeps its parent's per-status counts current.
void SetBackupStatus(TBackupFileBaseInfo& node, TBackupStatus status);

}  // namespace hw
