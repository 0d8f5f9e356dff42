// Asking before a write whether a file can be replaced, for a command that
// writes several files and must change all of them or none.
#pragma once

#include <string>

namespace vemu::platform {

// Why SafeFileWriter would refuse to replace `path` as it stands now, in the
// writer's words ("Cannot replace file NAME: ..."); empty when nothing is in
// the way: nothing has the name yet (the write makes it), or it is a regular
// file (links followed) that this user may write. As with the writer, the
// superuser is held to the permission bits. A write may still fail for
// reasons found only while writing (a full disk, a folder that takes no
// files): the caller puts back what it wrote before.
std::string replaceRefusal(const std::string& path);

}  // namespace vemu::platform
