/*
 * Wraps one file descriptor for positioned block reads and writes. OpenRead and OpenWrite both go
 * through OpenNoFollow, which refuses a symbolic link at the last path component and anything that
 * is not a regular file. The descriptor goes to a TransferFile, which a move hands over and which
 * the destructor or move-assignment closes. ReadAt and WriteAt use pread and pwrite, which leave
 * the file position alone.
 */
#include "platform/transfer_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace hw::platform {
namespace {

int OpenNoFollow(const std::string& path, int flags) {
  int fd = -1;
  do {
    // The open is retried only when a signal interrupted it; the 0644 mode applies only when
    // O_CREAT creates the file.
    fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st {};
  // Refuses a folder, device or pipe that did open, closing its descriptor so none leaks.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<TransferFile> TransferFile::OpenRead(const std::string& path) {
  const int fd = OpenNoFollow(path, O_RDONLY);
  if (fd < 0) return std::nullopt;
  return TransferFile(fd);
}

std::optional<TransferFile> TransferFile::OpenWrite(const std::string& path) {
  const int fd = OpenNoFollow(path, O_RDWR | O_CREAT);
  if (fd < 0) return std::nullopt;
  return TransferFile(fd);
}

TransferFile::TransferFile(TransferFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TransferFile& TransferFile::operator=(TransferFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

TransferFile::~TransferFile() { Close(); }

void TransferFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TransferFile::ReadAt(std::int64_t offset, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  if (fd_ < 0 || offset < 0) return false;
  while (got < size) {
    const ssize_t n = ::pread(fd_, buffer + got, size - got, static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // End of file: a short count is still success, e.g. 100 bytes asked at offset 950 of a
    // 1000-byte file gives got 50.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

bool TransferFile::WriteAt(std::int64_t offset, const char* buffer, std::size_t size, std::size_t& written) {
  written = 0;
  if (fd_ < 0 || offset < 0) return false;
  while (written < size) {
    const ssize_t n =
        ::pwrite(fd_, buffer + written, size - written, static_cast<off_t>(offset + static_cast<std::int64_t>(written)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write that takes nothing would loop forever, so it fails, and `written` tells how far it
    // got.
    if (n == 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

bool TransferFile::Truncate(std::int64_t size) {
  return fd_ >= 0 && size >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool TransferFile::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

std::int64_t TransferFile::Size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool SyncParentFolder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // "a/b.txt" gives "a", "/b.txt" gives "/", and "b.txt" gives the current folder ".".
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace hw::platform
