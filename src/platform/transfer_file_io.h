// Positioned reads and writes of one open file, for moving file data in large
// blocks: the transfer engine reads and writes whole chunks at an offset,
// truncates a partial file and flushes it before it is renamed into place.
// Move-only owner of its descriptor; one thread at a time. Never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace hw::platform {

class TransferFile {
 public:
  // Opens an existing regular file for reading; a symbolic link is refused.
  static std::optional<TransferFile> OpenRead(const std::string& path);
  // Opens for writing, creating the file (mode 0644) when missing; a symbolic
  // link at `path` is refused, so a write never lands outside its folder.
  static std::optional<TransferFile> OpenWrite(const std::string& path);

  TransferFile(TransferFile&& other) noexcept;
  TransferFile& operator=(TransferFile&& other) noexcept;
  TransferFile(const TransferFile&) = delete;
  TransferFile& operator=(const TransferFile&) = delete;
  ~TransferFile();

  // Reads up to `size` bytes at `offset`, fewer only at the end of the file.
  bool ReadAt(std::int64_t offset, char* buffer, std::size_t size, std::size_t& got);
  // Writes all `size` bytes at `offset`; `written` tells how far it came.
  bool WriteAt(std::int64_t offset, const char* buffer, std::size_t size, std::size_t& written);
  bool Truncate(std::int64_t size);
  // Flushes data and size to the disk.
  bool Sync();
  // -1 when it cannot be read.
  std::int64_t Size() const;

 private:
  explicit TransferFile(int fd) : fd_(fd) {}
  void Close();
  int fd_ = -1;
};

// Flushes the folder holding `path`, so a rename into it survives a crash.
bool SyncParentFolder(const std::string& path);

}  // namespace hw::platform
