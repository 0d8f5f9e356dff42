// Text files: reading whole files and lines, and the writer that replaces
// a file only when everything was written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <grp.h>
#include <acl/libacl.h>
#include <sys/acl.h>

#include <filesystem>

#include "files/file_size_limit.h"
#include "platform/first_lines.h"
#include "platform/text_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace vemu::platform;

// A file's access control list and mode bits as text, "none" for a list
// where it has none beyond its mode.
std::string accessOf(const std::string& path) {
  // acl_extended_file gives 1 only when the file has entries beyond the three its mode bits stand
  // for; for any other answer the list stays null and the text is "none", so two files compare
  // equal when both have plain modes.
  const acl_t list = acl_extended_file(path.c_str()) == 1 ? acl_get_file(path.c_str(), ACL_TYPE_ACCESS) : nullptr;
  char* const text = list ? acl_to_any_text(list, nullptr, ',', TEXT_ABBREVIATE) : nullptr;
  // The mode is printed as a decimal number, so 0644 shows as "420" and a plain 0644 file gives
  // "none 420".
  const std::string shown = std::string(text ? text : "none") + " " + std::to_string(int(fs::status(path).permissions()));
  acl_free(text);
  acl_free(list);
  return shown;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  // Names are sorted so comparisons do not depend on the order the directory lists its entries in.
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TextFileRead, WholeFileComesBackByteForByte) {
  vemu::test::ScratchFolder folder(false);
  std::string bytes;
  // Seven is odd, so i * 7 % 256 runs through all 256 byte values, zero included, and the file
  // checks that no byte is dropped or changed.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7 % 256);
  folder.write("a.bin", bytes);
  EXPECT_EQ(readFileBytes(folder.file("a.bin"), kCircuitReadLimit), bytes);
  folder.write("empty", "");
  EXPECT_EQ(readFileBytes(folder.file("empty"), kCircuitReadLimit), std::string());
}

TEST(TextFileRead, MissingFileFolderAndDeviceGiveNothing) {
  vemu::test::ScratchFolder folder(false);
  EXPECT_FALSE(readFileBytes(folder.file("missing.txt"), kCircuitReadLimit).has_value());
  EXPECT_FALSE(readFileBytes(folder.path(), kCircuitReadLimit).has_value());
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
  // Opening a FIFO for reading with no writer blocks under POSIX, so getting here at all shows the
  // reader does not wait on such a node.
  EXPECT_FALSE(readFileBytes(folder.file("pipe"), kCircuitReadLimit).has_value());  // and does not block
  EXPECT_FALSE(readLines(folder.file("missing.txt"), kCircuitReadLimit).has_value());
  EXPECT_FALSE(LineReader::open(folder.file("missing.txt"), kCircuitReadLimit).has_value());
}

TEST(TextFileRead, LinesEndInCrLfLfOrCr) {
  // CR LF is one line end, and a lone CR or LF each end a line; a final end adds no empty line.
  // For example "\r\r\n" is CR then CR LF, giving two empty lines, and "" gives none.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}}, {"a\r\n\r\n\n\rb\r\n", {"a", "", "", "", "b"}}, {"\n", {""}}, {"", {}},
      {"x\r", {"x"}}, {std::string("a\0b\n", 4), {std::string("a\0b", 3)}}, {"\r", {""}}, {"\r\r\n", {"", ""}},
      {"\n\r\n\r", {"", "", ""}}, {"a\r\rb", {"a", "", "b"}}, {"\n\n", {"", ""}}};
  // countLines must agree with the size of what splitLines returns for every case.
  for (const auto& [text, lines] : cases)
    EXPECT_EQ(std::make_pair(splitLines(text), countLines(text)), std::make_pair(lines, lines.size())) << text;
}

TEST(TextFileRead, LineReaderGivesEmptyLinesPastTheEnd) {
  vemu::test::ScratchFolder folder(false);
  folder.write("t.txt", "one\r\ntwo\r\n");
  auto reader = LineReader::open(folder.file("t.txt"), kCircuitReadLimit);
  ASSERT_TRUE(reader.has_value());
  EXPECT_EQ(reader->next(), "one");
  EXPECT_FALSE(reader->atEnd());
  EXPECT_EQ(reader->next(), "two");
  EXPECT_TRUE(reader->atEnd());
  // Past the end next() keeps returning empty lines, and lineNumber still counts each call: four
  // calls give 4.
  EXPECT_EQ(reader->next(), "");
  EXPECT_EQ(reader->next(), "");
  EXPECT_EQ(reader->lineNumber(), 4u);
}

TEST(SafeFileWriterTest, WritesExactlyWhatWasGivenWithCrLfLines) {
  vemu::test::ScratchFolder folder(false);
  // Every line, the last one too, gets CR LF; the bytes of the third line pass through
  // unconverted.
  ASSERT_TRUE(writeLines(folder.file("t.txt"), {"first", "", "\xC0\xC1"}));
  EXPECT_EQ(folder.read("t.txt"), "first\r\n\r\n\xC0\xC1\r\n");

  SafeFileWriter w(folder.file("b.txt"));
  w.write(std::string_view("a\nb"));
  w.write(std::string("c\0d", 3));
  w.write("e");
  w.writeLine("f");
  ASSERT_TRUE(w.commit()) << w.error();
  // write keeps embedded NUL bytes and adds no line end; only writeLine appends CR LF, so the file
  // is 10 bytes.
  EXPECT_EQ(folder.read("b.txt"), std::string("a\nbc\0def\r\n", 10));
  // Only the two targets remain, so a commit leaves no temporary file behind.
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"b.txt", "t.txt"}));
}

TEST(SafeFileWriterTest, NothingIsWrittenWithoutCommit) {
  vemu::test::ScratchFolder folder(false);
  folder.write("t.txt", "old");
  {
    // The writer is destroyed without commit, which must leave the old content and no temporary
    // file.
    SafeFileWriter w(folder.file("t.txt"));
    w.write("new");
  }
  EXPECT_EQ(folder.read("t.txt"), "old");
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"t.txt"}));
}

TEST(SafeFileWriterTest, MissingFolderFailsWithoutCreatingAnything) {
  vemu::test::ScratchFolder folder(false);
  std::string error;
  EXPECT_FALSE(writeLines(folder.file("no/t.txt"), {"x"}, &error));
  // The error names the full target path, not just the file name.
  EXPECT_NE(error.find(folder.file("no/t.txt")), std::string::npos) << error;
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST(SafeFileWriterTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  vemu::test::ScratchFolder folder(false);
  folder.write("t.txt", "the old content");
  SafeFileWriter w(folder.file("t.txt"));
  w.write(std::string(100000, 'n'));
  bool committed = true;
  {
    // The scoped limit of 4096 bytes makes the 100000-byte commit fail; the block ends the limit
    // before the checks run.
    vemu::test::FileSizeLimit diskFull(4096);
    committed = w.commit();
  }
  EXPECT_FALSE(committed);
  EXPECT_NE(w.error().find("t.txt"), std::string::npos) << w.error();
  EXPECT_EQ(folder.read("t.txt"), "the old content");
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"t.txt"}));
}

TEST(SafeFileWriterTest, TargetThatIsAFolderOrAnyOtherNodeButAFileIsLeftAlone) {
  vemu::test::ScratchFolder folder(false);
  folder.makeDir("t.txt");
  folder.write("t.txt/inside", "x");
  const auto at = [&](const std::string& name) { return folder.file(name); };
  const auto inode = [&](const std::string& n) { struct stat st {}; return ::stat(at(n).c_str(), &st) == 0 ? st.st_ino : 0; };
  const bool devices = ::mknod(at("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;  // not in every container
  sockaddr_un address{AF_UNIX, {}};
  // The comma operator copies the path into sun_path first and then makes the socket.
  const int sock = (at("sock").copy(address.sun_path, 100), ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // Each call returns 0 or -1, so the sum is 0 only when every node and link was made.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) + ::mkfifo(at("fifo").c_str(), 0600) +
            ::symlink("fifo", at("to-fifo").c_str()) + ::symlink("null", at("l").c_str()) + ::symlink(at("l").c_str(), at("l2").c_str()), 0);
  // Each entry is "name:kind". Links are reported by the node they end at: to-fifo by its FIFO and
  // l2 by l's target, null. A folder gets the system's own text, the other nodes the "not a
  // regular file" wording.
  for (const std::string c : {"t.txt:Is a directory", "fifo:a FIFO", "to-fifo:a FIFO", "sock:a socket", "null:a character device", "l2:a character device"}) {
    const std::string name = c.substr(0, c.find(':')), kind = c.substr(name.size() + 1);
    if (!devices && kind.ends_with("device")) continue;
    std::string said;
    // A replaced file would have a new inode, so an unchanged inode shows the same node is still
    // there.
    const auto before = inode(name);  // l2: a chain of links
    EXPECT_FALSE(writeLines(at(name), {"x"}, &said) || inode(name) != before) << name;  // the same node stays
    EXPECT_EQ(said, "Cannot replace file " + at(name) + ": " + (name == "t.txt" ? kind : "it is not a regular file (" + kind + ")"));
  }
  ::close(sock);
  EXPECT_EQ(folder.read("t.txt/inside"), "x");
  // With devices this is exactly the seven nodes made above, so any temporary file left would
  // raise the count.
  EXPECT_EQ(namesIn(folder.path()).size(), devices ? 7u : 5u);  // no temporary file
}

TEST(SafeFileWriterTest, ReplacedFileKeepsItsPermissionsAndOneWithoutWritePermissionIsKept) {
  vemu::test::ScratchFolder folder(false);
  // By the file's own bits, for the superuser too.
  const std::string t = folder.file("t.txt");
  // Of these modes only 0640 and 0200 have the owner's write bit; the others are refused even for
  // the superuser, who could write them anyway.
  for (const mode_t mode : {0640u, 0200u, 0444u, 0400u, 0044u}) {
    const bool replaced = (mode & S_IWUSR) != 0;
    folder.write("t.txt", "old");
    ::chmod(t.c_str(), mode);
    std::string error;
    EXPECT_EQ(writeLines(t, {"new"}, &error), replaced) << mode;
    EXPECT_EQ(fs::status(t).permissions(), fs::perms(mode));
    EXPECT_EQ(folder.read("t.txt"), replaced ? "new\r\n" : "old");
    EXPECT_EQ(error, replaced ? "" : "Cannot replace file " + t + ": Permission denied (the file is read-only)");
    ::chmod(t.c_str(), 0600);
  }
  // A new file: 0666 less the umask.
  for (const auto& [mask, made] : {std::pair{077u, 0600u}, {022u, 0644u}, {027u, 0640u}}) {
    const mode_t before = ::umask(mask);
    const bool saved = writeLines(folder.file("fresh.txt"), {"new"});
    // umask returns the mask it replaces, so getting mask back shows writeLines left the process
    // umask as it found it; a new file gets 0666 less the mask, as 022 gives 0644.
    EXPECT_TRUE(::umask(before) == mask && saved && fs::status(folder.file("fresh.txt")).permissions() == fs::perms(made));
    ::unlink(folder.file("fresh.txt").c_str());
  }
  // Another user's file keeps its owner, group and the set-id bits a change of owner clears (as superuser only).
  if (::geteuid() != 0 || ::chown(t.c_str(), 65534, 65534) + ::chmod(t.c_str(), 06640) != 0) return;
  struct stat st {};
  ASSERT_TRUE(writeLines(t, {"theirs"}) && ::stat(t.c_str(), &st) == 0);
  // As superuser, the replaced file must keep the other user's owner, group and the set-id bits
  // that a change of owner would clear.
  EXPECT_TRUE(st.st_uid == 65534 && st.st_gid == 65534 && (st.st_mode & 07777) == 06640) << st.st_mode;
  // A plain user without other groups, in a folder of his own, keeps neither: no set-id bit, no group access.
  const struct { const char* name; uid_t owner; mode_t mode, after; } cases[] = {
      {"g660", 65534, 0660, 0600}, {"g2770", 65534, 02770, 0700}, {"o4777", 4242, 04777, 0777}, {"o4776", 4242, 04776, 0766}};
  // Two levels up from the scratch folder; mode 0711 lets the child's user pass through it.
  const std::string top = fs::path(folder.path()).parent_path().parent_path();
  // The child's user owns the folder, so it may create and rename temporary files there.
  ASSERT_EQ(::chmod(top.c_str(), 0711) + ::chown(folder.path().c_str(), 65534, 65534), 0);
  for (const auto& c : cases)
    ASSERT_EQ((folder.write(c.name, "old"), ::chown(folder.file(c.name).c_str(), c.owner, 4242)) + ::chmod(folder.file(c.name).c_str(), c.mode), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // Groups and gid are dropped before uid, since after setresuid the child could no longer
    // change them.
    bool saved = ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0;
    // The && stops at the first failed save, and the exit code is 0 only if every save succeeded.
    for (const auto& c : cases) saved = saved && writeLines(folder.file(c.name), {"new"});
    ::_exit(saved ? 0 : 1);
  }
  int status = -1;
  ASSERT_TRUE(child > 0 && ::waitpid(child, &status, 0) == child && status == 0) << status;
  // The new file belongs to the child's user and group, so group rights given to another group and
  // the set-id bits go: 02770 becomes 0700.
  for (const auto& c : cases)
    EXPECT_TRUE(::stat(folder.file(c.name).c_str(), &st) == 0 && st.st_uid == 65534 && st.st_gid == 65534 &&
                (st.st_mode & 07777) == c.after) << c.name << " " << std::oct << st.st_mode;
}

TEST(SafeFileWriterTest, ReplacedFileKeepsItsAccessListAndAttributesAndANewOneTakesTheFolders) {
  vemu::test::ScratchFolder folder(false);
  const std::string t = folder.file("t.txt"), made = folder.file("made.txt");
  const auto setList = [](const std::string& path, const char* text, acl_type_t type = ACL_TYPE_ACCESS) {
    const acl_t list = acl_from_text(text);
    const bool set = acl_set_file(path.c_str(), type, list) == 0;
    acl_free(list);
    return set;
  };
  // A default list on the folder is what new files there would inherit; without support the test
  // cannot run.
  if (!setList(folder.path(), "u::rwx,u:4244:rwx,g::rx,m::rwx,o::-", ACL_TYPE_DEFAULT))
    GTEST_SKIP() << "the scratch folder's file system keeps no access control lists";
  // Entries for another user, one denying a user, none (in a folder with a default list): each stays as it was.
  for (const char* list : {"u::rw,u:4242:rw,g::-,m::rw,o::-", "u::rw,u:4243:-,g::r,m::r,o::r", "u::rw,g::r,o::r"}) {
    folder.write("t.txt", "old");
    // A user attribute is set to check that extended attributes move to the replacing file too.
    ASSERT_TRUE(setList(t, list) && ::setxattr(t.c_str(), "user.note", "kept", 4, 0) == 0) << list;
    const std::string before = accessOf(t);
    char note[8] = {};
    ASSERT_TRUE(writeLines(t, {"new"}));
    EXPECT_EQ(accessOf(t), before);
    // getxattr returns the value's size, 4; the zeroed 8-byte buffer keeps the text terminated.
    EXPECT_TRUE(::getxattr(t.c_str(), "user.note", note, sizeof note) == 4 && std::string(note) == "kept");
    ::unlink(t.c_str());
  }
  // A new file takes the folder's default list as any program's new file does.
  ASSERT_TRUE(writeLines(folder.file("new.txt"), {"new"}));
  ::close(::open(made.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666));
  // A file made by open with mode 0666 shows what the folder's default list gives any new file.
  EXPECT_EQ(accessOf(folder.file("new.txt")), accessOf(made));
}

TEST(SafeFileWriterTest, ConcurrentSavesOfOneFileEachTellTheTruthAndLeaveNoTemporaryFile) {
  vemu::test::ScratchFolder folder(false);
  constexpr int kWriters = 6, kSaves = 25;
  // Content starts with the save number, then 40000 copies of the writer's letter: save 24 of
  // writer 2 is "24" followed by 'c'.
  const auto content = [](int w, int s) { return std::to_string(s) + std::string(40000, static_cast<char>('a' + w)); };
  // Each child saves its own content again and again and exits with the
  // number of saves that failed; one more sweeps the folder meanwhile.
  std::vector<pid_t> children;
  // One child more than kWriters: the last one never commits and only sweeps the folder.
  for (int w = 0; w <= kWriters; ++w) {
    children.push_back(::fork());
    ASSERT_GE(children.back(), 0);
    if (children.back() > 0) continue;
    int failures = 0;
    // The sweeper runs 25 * 20 = 500 times, so its sweeps overlap the other children's saves.
    for (int s = 0; s < kSaves * (w == kWriters ? 20 : 1); ++s) {
      SafeFileWriter writer(folder.file("shared.txt"));
      writer.write(content(w, s));
      if (w == kWriters) removeLeftoverTemporaryFiles(folder.path());
      else failures += !writer.commit();
    }
    ::_exit(failures);
  }
  for (const pid_t pid : children) {
    int status = -1;
    // Status 0 means every commit in that child reported success.
    EXPECT_TRUE(::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  // The last rename wins: the file holds one writer's last save, whole.
  const std::string last = folder.read("shared.txt");
  // The last save number, 24, has two digits, so index 2 is the writer's first letter; the whole
  // file must match that writer's last save.
  EXPECT_EQ(last, content(last.at(2) - 'a', kSaves - 1)) << last.substr(0, 4) << ", " << last.size() << " bytes";
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"shared.txt"}));
}

TEST(FileHelpers, ExistsRemoveAndCopy) {
  vemu::test::ScratchFolder folder(false);
  folder.write("a.txt", "abc\r\n");
  EXPECT_TRUE(fileExists(folder.file("a.txt")));
  // fileExists is false for a folder, and directoryExists below is false for a file.
  EXPECT_FALSE(fileExists(folder.path()));
  EXPECT_TRUE(directoryExists(folder.path()));
  EXPECT_FALSE(directoryExists(folder.file("a.txt")));
  EXPECT_FALSE(fileExists(folder.file("b.txt")));

  ASSERT_TRUE(copyFile(folder.file("a.txt"), folder.file("b.txt"), kCircuitReadLimit));
  EXPECT_EQ(folder.read("b.txt"), "abc\r\n");
  std::string error;
  EXPECT_FALSE(copyFile(folder.file("none.txt"), folder.file("c.txt"), kCircuitReadLimit, &error));
  EXPECT_NE(error.find("none.txt"), std::string::npos);
  // A failed copy creates no destination file.
  EXPECT_FALSE(fileExists(folder.file("c.txt")));

  EXPECT_TRUE(removeFile(folder.file("b.txt")));
  EXPECT_FALSE(fileExists(folder.file("b.txt")));
  // Removing a file that is already gone reports false.
  EXPECT_FALSE(removeFile(folder.file("b.txt")));
}

}  // namespace

TEST(SafeFileWriterTest, LongestFileNameCanBeReplaced) {
  vemu::test::ScratchFolder folder(false);
  // A temporary name built by adding to this one would be too long, so the writer must shorten it.
  const std::string name(255, 'n');  // the longest name a folder entry may have
  folder.write(name, "old");
  EXPECT_TRUE(writeLines(folder.file(name), {"new"}));
  EXPECT_EQ(folder.read(name), "new\r\n");
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{name}));
}

TEST(SafeFileWriterTest, TemporaryFileIsEachWritersOwnAndNeverFollowsALink) {
  vemu::test::ScratchFolder folder(false);
  const std::string prefix = SafeFileWriter::TemporaryPrefixFor(folder.file("t.txt"));
  // The prefix is a hidden name in the same folder as the target.
  EXPECT_EQ(prefix, folder.file(".t.txt.vemu-new."));
  // Leftovers of writers that ended (also under the earlier single name)
  // are removed; one a live writer holds locked stays.
  folder.write(".t.txt.vemu-new", "stale");
  folder.write(".t.txt.vemu-new.99.0123abcd", "stale");
  folder.write(".t.txt.vemu-new.98.0123abcd", "being written");
  // flock works on a descriptor opened for reading only; this lock marks the file as held by a
  // live writer.
  const int live = ::open(folder.file(".t.txt.vemu-new.98.0123abcd").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  // Saving t.txt sweeps t.txt's own leftovers: the unsuffixed one and the unlocked one go, the
  // locked one stays.
  ASSERT_TRUE(writeLines(folder.file("t.txt"), {"one"}));
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{".t.txt.vemu-new.98.0123abcd", "t.txt"}));
  // The count of removed files is 0 while the only leftover is locked.
  EXPECT_EQ(removeLeftoverTemporaryFiles(folder.path()), 0);
  ::close(live);
  // A link planted under a temporary name is neither followed nor removed;
  // a save leaves other targets' leftovers to the folder's sweep.
  folder.write("victim", "keep");
  folder.write(".other.vemu-new.96.0123abcd", "stale");
  const std::string planted = prefix + "97.0123abcd";
  ASSERT_EQ(::symlink(folder.file("victim").c_str(), planted.c_str()), 0);
  // The link under t.txt's prefix is neither written through nor deleted by the save.
  ASSERT_TRUE(writeLines(folder.file("t.txt"), {"two"}));
  EXPECT_EQ(folder.read("victim"), "keep");
  // The sweep removes only the other target's leftover, counting 1; the planted link stays.
  EXPECT_EQ(removeLeftoverTemporaryFiles(folder.file("")), 1);
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{".t.txt.vemu-new.97.0123abcd", "t.txt", "victim"}));
  ::unlink(planted.c_str());
  // Saving onto a link replaces the file it points to; the link stays.
  ASSERT_EQ(::symlink("t.txt", folder.file("link.txt").c_str()), 0);
  ASSERT_TRUE(writeLines(folder.file("link.txt"), {"three"}));
  EXPECT_EQ(folder.read("t.txt"), "three\r\n");
  struct stat st {};
  // lstat, not stat, so the check sees the link itself rather than its target.
  ASSERT_EQ(::lstat(folder.file("link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // A name too long for the extras still gets a name of its own.
  const std::string longName(250, 'n');
  // The prefix must leave 20 bytes for the writer's own suffix within a 255-byte name; for a
  // 250-byte name it cannot simply add the dot and the marker.
  EXPECT_LE(SafeFileWriter::TemporaryPrefixFor(folder.file(longName)).size() - folder.path().size() + 20, 256u);
  // Names that differ only past the shortened part must still get different prefixes.
  EXPECT_NE(SafeFileWriter::TemporaryPrefixFor(folder.file(longName)),
            SafeFileWriter::TemporaryPrefixFor(folder.file(longName + "x")));
}

TEST(TextFileRead, AFileOverTheReadersLimitIsRefusedBeforeItIsRead) {
  vemu::test::ScratchFolder folder(false);
  folder.write("big", std::string(kSettingsReadLimit + 1, 'x'));
  std::string reason, error;
  EXPECT_FALSE(readLines(folder.file("big"), kSettingsReadLimit, &reason).has_value());
  // 16777217 is one byte over 16 MiB, as the expected text states.
  EXPECT_EQ(withSizeReason("Cannot open file x", reason), "Cannot open file x: too large: 16777217 bytes, more than 16 MiB");
  // The larger circuit limit accepts the same file, which has no line end and so is one line.
  EXPECT_EQ(readLines(folder.file("big"), kCircuitReadLimit)->at(0).size(), kSettingsReadLimit + 1);
  EXPECT_FALSE(copyFile(folder.file("big"), folder.file("copy"), kSettingsReadLimit, &error));
  EXPECT_EQ(error, "Cannot read file " + folder.file("big") + ": " + reason);
  EXPECT_FALSE(readFileBytes(folder.file("missing"), kCircuitReadLimit, &reason).has_value());
  EXPECT_EQ(withSizeReason("Cannot open file x", reason), "Cannot open file x");  // other reasons as before
  // A file that grows after its size is taken (a /proc file says 0 bytes, then gives more) stops at the limit.
  EXPECT_TRUE(!readFileBytes("/proc/self/status", 64, &reason) && isTooLarge(reason)) << reason;
  EXPECT_FALSE(readFirstLines("/proc/self/status", 1000, 100, 64, &error).has_value());
  // Reading stops one byte past the limit, so the reported size is 65.
  EXPECT_EQ(error, "too large: 65 bytes, more than 64 bytes");
}

TEST(SafeFileWriterTest, ALinkPlantedInASharedStickyFolderIsNeverFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link to another user";
  vemu::test::ScratchFolder folder(false);
  folder.makeDir("s");
  const std::string s = folder.file("s/");
  folder.write("victim", "keep");
  const auto link = [&](const char* name, const std::string& to, uid_t owner) {
    ASSERT_EQ(::symlink(to.c_str(), (s + name).c_str()), 0);
    ASSERT_EQ(::lchown((s + name).c_str(), owner, static_cast<gid_t>(-1)), 0);
  };
  link("planted", folder.file("victim"), 4321);
  link("dangling", folder.file("made"), 4321);
  // The superuser owns this link, but it leads on to one owned by user 4321.
  link("mine", s + "planted", 0);  // the user's own link, on to a planted one
  link("dir", folder.path(), 4321);  // folder links: planted, and the user's own
  link("own", folder.path(), 0);
  // Sticky and world-writable, so links there that belong to neither the folder owner nor the user
  // are refused.
  ASSERT_EQ(::chmod(s.c_str(), 01777), 0);
  for (const std::string name : {"planted", "dangling", "mine", "dir/victim", "own/s/dir/new"}) {
    std::string error;
    EXPECT_FALSE(writeLines(s + name, {"new"}, &error));
    // The error names the first refused link on the path: "mine" leads to planted, and both folder
    // paths meet s/dir, even after the user's own link "own".
    const std::string refused = name == "dangling" ? name : name.find("dir") != std::string::npos ? "dir" : "planted";
    EXPECT_EQ(error, "Cannot replace file " + s + refused + ": it is a link of another user");
  }
  EXPECT_EQ(folder.read("victim"), "keep");
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"s", "victim"}));
  // All five links are still there and nothing was added beside them.
  EXPECT_EQ(namesIn(s).size(), 5u);
  // A path through the user's own folder link alone is followed.
  EXPECT_TRUE(writeLines(s + "own/./victim", {"mine"}));
  EXPECT_EQ(folder.read("victim"), "mine\r\n");
  // The folder owner's links are followed, and so is any link in a folder that is not sticky.
  ASSERT_EQ(::chown(s.c_str(), 4321, 0), 0);
  EXPECT_TRUE(writeLines(s + "planted", {"new"}));
  ASSERT_EQ(::chown(s.c_str(), 0, 0) + ::chmod(s.c_str(), 0777), 0);
  // In a folder that is not sticky, even a dangling link of another user is followed and its
  // target created.
  EXPECT_TRUE(writeLines(s + "dangling", {"new"}));
  EXPECT_EQ(folder.read("victim") + folder.read("made"), "new\r\nnew\r\n");
}
