#include "platform/file_in_use.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace hw::platform {

bool IsFileInUse(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on (and breaking) another holder's lease.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Refused because another process holds a lease on it: it has the file open.
    return errno == EWOULDBLOCK;
  }
  bool in_use = false;
  if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
  } else {
    in_use = errno == EAGAIN || errno == EBUSY;
  }
  ::close(fd);
  return in_use;
}

}  // namespace hw::platform
