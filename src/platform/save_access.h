// Who may read and write a file that a save writes: the file that replaces
// another gets no more access than the replaced one gave, and a new file the
// access any program's new file gets.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace vemu::platform {

// Opens the file `name` in the folder open as `folder`, which a save is
// about to replace and which `seen` describes (a regular file), to read its
// access control list and extended attributes: for reading, else for
// writing (a file may be writable only), never blocking and never through a
// link. `seen` then describes the file opened (another writer may have put
// a new one in its place meanwhile). -1 with errno set when the system lets
// this user do neither (an access list may deny what the mode bits allow),
// or EAGAIN when the name no longer holds a regular file.
int openReplacedFile(int folder, const std::string& name, struct stat& seen);

// The mode bits of a file that replaces `old`, now owned as `made` says: the
// old ones, but no set-user-ID bit when the owner was not kept, and when the
// group was not kept no set-group-ID bit and for the new group no more than
// the old mode gave everyone (its group bits limited by its bits for others).
mode_t replacementMode(const struct stat& old, const struct stat& made);

// Gives the temporary file open as `temp`, written whole, what the replaced
// file (open as `replaced`, described by `old`) had: its owner and group as
// far as the system lets this user give them, its extended attributes and
// its access control list (exactly, or none where it had none), then its
// mode (replacementMode). Where the list cannot be carried over, the file
// keeps only the owner's bits, so nobody gains access.
void keepAccessOf(int replaced, const struct stat& old, int temp);

// Gives the temporary file open as `temp`, written whole, the access a new
// file made in the folder open as `folder` gets: the folder's default
// access control list limited to mode 0666 where it has one, else 0666 less
// the umask. Where neither can be learnt, it stays 0600.
void giveNewFileAccess(int folder, int temp);

// The process's umask, read without changing it (another thread may be
// making a file meanwhile); nothing where the system does not tell it.
std::optional<mode_t> currentUmask();

}  // namespace vemu::platform
