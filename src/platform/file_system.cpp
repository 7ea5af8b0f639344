#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace hw::platform {
namespace {

// Closes a descriptor when it goes out of scope.
class FdCloser {
 public:
  explicit FdCloser(int fd) : fd_(fd) {}
  FdCloser(const FdCloser&) = delete;
  FdCloser& operator=(const FdCloser&) = delete;
  ~FdCloser() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded (a failed close can
  // mean lost written data on some file systems).
  bool CloseChecked() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

class DirCloser {
 public:
  explicit DirCloser(DIR* dir) : dir_(dir) {}
  DirCloser(const DirCloser&) = delete;
  DirCloser& operator=(const DirCloser&) = delete;
  ~DirCloser() {
    if (dir_ != nullptr) ::closedir(dir_);
  }

 private:
  DIR* dir_;
};

EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Directory;
  if (S_ISLNK(mode)) return EntryKind::Symlink;
  return EntryKind::Other;
}

DirEntry EntryFromStat(std::string name, const struct stat& st) {
  DirEntry entry;
  entry.name = std::move(name);
  entry.kind = KindOf(st.st_mode);
  entry.size = entry.kind == EntryKind::File ? static_cast<std::int64_t>(st.st_size) : 0;
  // tv_sec is already the floor of the time, since tv_nsec is never negative.
  entry.last_write = FileTime{std::chrono::seconds{st.st_mtim.tv_sec}};
  return entry;
}

bool WriteFully(int fd, std::string_view content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string RandomSuffix() {
  std::random_device device;
  std::uniform_int_distribution<unsigned long long> digits;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", digits(device));
  return text;
}

// Splits "a/b/c" into "a/b" and "c"; a bare name lives in ".".
void SplitParent(const std::string& path, std::string& folder, std::string& name) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    folder = ".";
    name = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

void SyncFolder(const std::string& folder) {
  FdCloser dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The new content is already in place when this runs; a file system that
  // cannot flush folders only weakens durability after a power cut, so the
  // result is not treated as a failed replace.
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

bool ListDirectory(const std::string& folder, std::vector<DirEntry>& out) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  DirCloser closer(dir);
  const int dir_fd = ::dirfd(dir);
  for (;;) {
    errno = 0;
    const dirent* item = ::readdir(dir);
    if (item == nullptr) return errno == 0;
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::fstatat(dir_fd, item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // Removed between reading the name and its status: it is simply gone.
      if (errno == ENOENT) continue;
      return false;
    }
    out.push_back(EntryFromStat(name, st));
  }
}

std::optional<DirEntry> StatPath(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  std::string folder, name;
  SplitParent(path, folder, name);
  return EntryFromStat(name, st);
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MakeDirectories(const std::string& folder, unsigned mode) {
  if (folder.empty()) return false;
  // Parents may be links to folders (e.g. a linked home), so they are followed here.
  auto is_folder = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  };
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = folder.find('/', pos + 1);
    const std::string part = folder.substr(0, pos);
    if (part.empty() || part.back() == '/') continue;  // "//" inside the path
    if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
      // A parent we may not write to can still exist already.
      if (!is_folder(part)) return false;
    }
  }
  return is_folder(folder);
}

bool AtomicReplaceFile(const std::string& path, std::string_view content, unsigned mode) {
  std::string folder, name;
  SplitParent(path, folder, name);
  if (name.empty()) return false;
  // Cut long names so the temporary name stays within the file-name limit.
  const std::string temp =
      (folder == "/" ? "" : folder) + "/." + name.substr(0, 200) + ".tmp-" + RandomSuffix();

  FdCloser file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (file.get() < 0) return false;
  const bool written = WriteFully(file.get(), content) && ::fsync(file.get()) == 0 &&
                       ::fchmod(file.get(), static_cast<mode_t>(mode & 07777)) == 0;
  if (!file.CloseChecked() || !written || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  FdCloser file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return std::nullopt;
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) return content;
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

bool RenamePath(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RemoveEmptyDirectory(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

bool SetLastWriteTime(const std::string& path, FileTime time) {
  struct timespec times[2] {};
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(time.time_since_epoch().count());
  times[1].tv_nsec = 0;
  return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

bool IsWritableDirectory(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // Creating a file needs search permission as well as write permission.
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool SetMode(const std::string& path, unsigned mode) {
  // chmod would change the target of a link; links are never written through.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return false;
  return ::chmod(path.c_str(), static_cast<mode_t>(mode & 07777)) == 0;
}

}  // namespace hw::platform
