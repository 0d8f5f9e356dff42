#include "platform/save_access.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/text_file.h"

namespace vemu::platform {

namespace {

// The path by which the system reaches the file open as `fd`, whatever
// kind of descriptor it is (also O_PATH).
std::string descriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Whether the system keeps no access control lists where the last call
// failed: then the mode bits say all there is.
bool listsUnsupported() { return errno == ENOTSUP || errno == ENOSYS; }

// Limits the owner's, the group class's (the mask, or the owning group's
// where there is no mask) and the others' entries of `list` to the bits of
// `mode`, as the system does for a file made with that mode in a folder with
// a default list.
void limitTo(acl_t list, mode_t mode) {
  acl_entry_t entry;
  acl_tag_t tag;
  bool masked = false;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(list, which, &entry) == 1; which = ACL_NEXT_ENTRY)
    masked = masked || (acl_get_tag_type(entry, &tag) == 0 && tag == ACL_MASK);
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(list, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    if (acl_get_tag_type(entry, &tag) != 0) continue;
    const bool groupClass = tag == ACL_MASK || (tag == ACL_GROUP_OBJ && !masked);
    const int shift = tag == ACL_USER_OBJ ? 6 : groupClass ? 3 : tag == ACL_OTHER ? 0 : -1;
    acl_permset_t perms;
    if (shift < 0 || acl_get_permset(entry, &perms) != 0) continue;
    for (const acl_perm_t perm : {ACL_READ, ACL_WRITE, ACL_EXECUTE})
      if (((mode >> shift) & perm) == 0) acl_delete_perm(perms, perm);
    acl_set_permset(entry, perms);
  }
}

// Puts the access control list of `replaced` on `temp`: the same entries,
// or none where it had none (a list `temp` took from its folder's default
// goes). Also true where the file system keeps no lists at all.
bool copyAccessList(int replaced, int temp) {
  const acl_t list = acl_get_fd(replaced);  // for a file without one, the list its mode stands for
  if (!list) return listsUnsupported();
  const bool copied = acl_set_fd(temp, list) == 0;
  acl_free(list);
  return copied;
}

// The extended attributes a replacement takes over: all that a copy of a
// file keeps (libattr's choice, from /etc/xattr.conf), less the access
// control lists, which go with the mode (copyAccessList), and less a
// program's capabilities, which belong to the bytes a save replaces.
int keepsAttribute(const char* name, struct error_context* context) {
  return attr_copy_check_permissions(name, context) && std::strcmp(name, "security.capability") != 0;
}

}  // namespace

int openReplacedFile(int folder, const std::string& name, struct stat& seen) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::openat(folder, name.c_str(), O_RDONLY | kFlags);
  if (fd < 0 && errno == EACCES) fd = ::openat(folder, name.c_str(), O_WRONLY | kFlags);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EAGAIN;
    return -1;
  }
  seen = st;
  return fd;
}

mode_t replacementMode(const struct stat& old, const struct stat& made) {
  mode_t mode = old.st_mode & 07777;
  if (made.st_uid != old.st_uid) mode &= ~S_ISUID;
  if (made.st_gid != old.st_gid) mode = (mode & ~(S_ISGID | S_IRWXG)) | (mode & (mode << 3) & S_IRWXG);
  return mode;
}

void keepAccessOf(int replaced, const struct stat& old, int temp) {
  // The owner first, since a change of owner clears the set-id bits. Only
  // the superuser may give a file to another user; any user may give it a
  // group he is in. What the system does not allow is left as made.
  const uid_t owner = ::geteuid() == 0 ? old.st_uid : static_cast<uid_t>(-1);
  [[maybe_unused]] const bool given = ::fchown(temp, owner, old.st_gid) == 0 ||
                                      (owner != static_cast<uid_t>(-1) &&
                                       ::fchown(temp, static_cast<uid_t>(-1), old.st_gid) == 0);
  struct stat made {};
  if (::fstat(temp, &made) != 0) {  // then neither counts as kept
    made.st_uid = static_cast<uid_t>(-1);
    made.st_gid = static_cast<gid_t>(-1);
  }
  mode_t mode = replacementMode(old, made);
  if (!copyAccessList(replaced, temp)) mode &= ~(S_IRWXG | S_IRWXO);
  // Attributes this user may not read or the file system refuses stay
  // behind; none of them gives access.
  attr_copy_fd("replaced file", replaced, "temporary file", temp, keepsAttribute, nullptr);
  // Last, as the list set its bits from its entries: the mode's group bits
  // are the list's mask, so the same mode leaves the list as it was, and the
  // set-id bits come back.
  ::fchmod(temp, mode);
}

void giveNewFileAccess(int folder, int temp) {
  const acl_t inherited = acl_get_file(descriptorPath(folder).c_str(), ACL_TYPE_DEFAULT);
  if (!inherited && !listsUnsupported()) return;  // not known: it stays 0600
  if (inherited && acl_entries(inherited) > 0) {
    // The file took the folder's list when it was made, limited to 0600;
    // now to the 0666 of any new file (the umask does not count here).
    limitTo(inherited, 0666);
    acl_set_fd(temp, inherited);
    acl_free(inherited);
    return;
  }
  if (inherited) acl_free(inherited);
  if (const auto mask = currentUmask()) ::fchmod(temp, 0666 & ~*mask);
}

std::optional<mode_t> currentUmask() {
  const auto status = readFileBytes("/proc/self/status", kSettingsReadLimit);
  constexpr std::string_view kField = "\nUmask:";
  const auto at = status ? status->find(kField) : std::string::npos;
  if (at == std::string::npos) return std::nullopt;
  const char* const digits = status->c_str() + at + kField.size();
  char* end = nullptr;
  const unsigned long mask = std::strtoul(digits, &end, 8);
  if (end == digits || mask > 0777) return std::nullopt;
  return static_cast<mode_t>(mask);
}

}  // namespace vemu::platform
