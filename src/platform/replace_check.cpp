#include "platform/replace_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vemu::platform {

std::string replaceRefusal(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  const std::string refused = "Cannot replace file " + path + ": ";
  if (S_ISDIR(st.st_mode)) return refused + std::strerror(EISDIR);
  if (!S_ISREG(st.st_mode)) return refused + "it is not a regular file";
  if (::geteuid() == 0) {
    // The system lets the superuser write anything; the writer does not.
    const mode_t bits = st.st_uid == 0 ? S_IWUSR : S_IWUSR | S_IWGRP | S_IWOTH;
    return (st.st_mode & bits) != 0 ? std::string() : refused + "Permission denied (the file is read-only)";
  }
  // The system's answer for this user, its groups and the file's access list.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return {};
  return refused + (errno == EACCES ? "Permission denied (the file is read-only)" : std::strerror(errno));
}

}  // namespace vemu::platform
