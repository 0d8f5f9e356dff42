/*
 * Checks the language switch as a whole and in its parts: which pack a menu tag picks, and the
 * copy of that pack's two files over IMAGES/language1.txt and language2.txt. It also checks the
 * reload of the registered message list and the patch of setup.sym's output-language line. The
 * fixture builds a scratch program folder and sends every dialog to ScriptedDialogs, so each test
 * reads the boxes that would have appeared. The failure tests fix the order of the steps:
 * setup.sym is patched before the pack is looked for, a missing setup.sym is only reported, and a
 * file that cannot be written leaves setup.sym, both language files and the message list as they
 * were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "catalogue/language_switch.h"
#include "platform/scripted_dialogs.h"
#include "platform/text_file.h"
#include "support/scratch_folder.h"

using namespace vemu::catalogue;
using vemu::platform::MsgButtons;
using vemu::platform::MsgIcon;
using vemu::platform::ScopedDialogs;
using vemu::platform::ScriptedDialogs;
using vemu::test::ScratchFolder;

namespace {

// The exact line the patch looks for. The line after it holds the output language: "1" for a
// non-Russian pack and "0" for the Russian one, since PatchSetupSymLines with its flag true writes
// "0".
const std::string kMarker = "Output \"s\" (1) or \"p\" (0)";

// The whole setup.sym text, with the value on the line after the marker. Tests compare files to it
// as strings, so every CRLF ending, the last one included, is part of the check.
std::string SetupSym(const std::string& value) {
  return "Title \"analysis\"\r\n" + kMarker + "\r\n" + value + "\r\nLast line\r\n";
}

// A program folder with the current language files, packs for English and
// Russian, setup.sym, and the current messages registered.
class LanguageSwitch : public ::testing::Test {
 protected:
  // Starts setup.sym at "0" and gives the current language files contents that differ from every
  // pack, so a test can tell whether a copy happened.
  void SetUp() override {
    folder.write("IMAGES/language1.txt", "Cannot find file:\r\nold one\r\n");
    folder.write("IMAGES/language2.txt", "old captions\r\n");
    folder.write("IMAGES/L1e.txt", "Cannot find the file:\r\nEnglish one\r\nEnglish two\r\n");
    folder.write("IMAGES/L2e.txt", "English captions\r\nsecond\r\n");
    // Russian messages in code page 1251: "Нет файла:" and "один".
    folder.write("IMAGES/L1r.txt", "\xCD\xE5\xF2 \xF4\xE0\xE9\xEB\xE0:\r\n\xEE\xE4\xE8\xED\r\n");
    folder.write("IMAGES/L2r.txt", "Russian captions\r\n");
    folder.write("setup.sym", SetupSym("0"));
    // Mirrors the two lines of language1.txt, so a test can show after a failed switch that the
    // list was not reloaded. It is registered for GetMsg here and released through the same
    // pointer in TearDown.
    messages = {"Cannot find file:", "old one"};
    SetMessageSource(&messages);
  }
  void TearDown() override { ReleaseMessageSource(&messages); }

  ScratchFolder folder;
  ScriptedDialogs dialogs;
  // Declared after dialogs, so it is built after the recorder it routes dialogs to and destroyed
  // before it.
  ScopedDialogs scope{dialogs};
  MessageList messages;
};

}  // namespace

// Tag 1 is the only Russian pack, and tags 2 and 3 have their own files. Every other tag,
// including 0, negatives and out-of-range values, falls back to the "g" files.
TEST(LanguagePacks, TagChoosesThePack) {
  EXPECT_EQ(LanguagePackOfTag(1).messageFile, "L1r.txt");
  EXPECT_EQ(LanguagePackOfTag(1).captionsFile, "L2r.txt");
  EXPECT_TRUE(LanguagePackOfTag(1).russian);
  EXPECT_EQ(LanguagePackOfTag(2).messageFile, "L1e.txt");
  EXPECT_EQ(LanguagePackOfTag(2).captionsFile, "L2e.txt");
  EXPECT_FALSE(LanguagePackOfTag(2).russian);
  EXPECT_EQ(LanguagePackOfTag(3).messageFile, "L1p.txt");
  EXPECT_EQ(LanguagePackOfTag(3).captionsFile, "L2p.txt");
  for (int tag : {4, 0, -1, 99}) {
    EXPECT_EQ(LanguagePackOfTag(tag).messageFile, "L1g.txt") << tag;
    EXPECT_EQ(LanguagePackOfTag(tag).captionsFile, "L2g.txt") << tag;
    EXPECT_FALSE(LanguagePackOfTag(tag).russian);
  }
}

// Either file of the pack being absent gives PackMissing, yet setup.sym has already gone from "0"
// to "1". The single box lists both full pack paths joined by " or ", although only L2g.txt is
// missing.
TEST_F(LanguageSwitch, MissingPackFileChangesNothingButSetupSym) {
  folder.write("IMAGES/L1g.txt", "German\r\n");  // L2g.txt is missing
  EXPECT_EQ(SwitchLanguage(4, messages), SwitchResult::PackMissing);
  EXPECT_EQ(folder.read("setup.sym"), SetupSym("1")) << "patched before the pack is looked at";
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  const std::string images = folder.path() + "IMAGES/";
  EXPECT_EQ(dialogs.boxes[0].text,
            "Cannot find file: " + images + "L1g.txt or " + images + "L2g.txt");
  EXPECT_EQ(folder.read("IMAGES/language1.txt"), "Cannot find file:\r\nold one\r\n");
  EXPECT_EQ(folder.read("IMAGES/language2.txt"), "old captions\r\n");
  EXPECT_EQ(messages, (MessageList{"Cannot find file:", "old one"}));
}

// With the current language files removed, a missing pack must not create them; reading a missing
// file gives an empty string here.
TEST_F(LanguageSwitch, MissingPackWithoutCurrentFilesCreatesNone) {
  folder.write("IMAGES/L2p.txt", "Polish captions\r\n");  // L1p.txt is missing
  std::remove(folder.file("IMAGES/language1.txt").c_str());
  std::remove(folder.file("IMAGES/language2.txt").c_str());
  EXPECT_EQ(SwitchLanguage(3, messages), SwitchResult::PackMissing);
  EXPECT_TRUE(folder.read("IMAGES/language1.txt").empty());
  EXPECT_TRUE(folder.read("IMAGES/language2.txt").empty());
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_NE(dialogs.boxes[0].text.find("L1p.txt or "), std::string::npos);
}

// GetMsg counts from zero into the reloaded list, so 2 is its third line, and index 3 of a
// three-line list gives the placeholder "MSG3". A second switch to the same pack leaves the copies
// and the three messages as they were.
TEST_F(LanguageSwitch, SwitchingCopiesThePackAndReloadsMessages) {
  EXPECT_EQ(SwitchLanguage(2, messages), SwitchResult::Switched);
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(folder.read("IMAGES/language1.txt"), folder.read("IMAGES/L1e.txt"));
  EXPECT_EQ(folder.read("IMAGES/language2.txt"), folder.read("IMAGES/L2e.txt"));
  EXPECT_EQ(messages, (MessageList{"Cannot find the file:", "English one", "English two"}));
  EXPECT_EQ(GetMsg(2), "English two");
  EXPECT_EQ(GetMsg(3), "MSG3");
  EXPECT_EQ(folder.read("setup.sym"), SetupSym("1"));
  // The packs themselves stay.
  EXPECT_EQ(folder.read("IMAGES/L1e.txt"), "Cannot find the file:\r\nEnglish one\r\nEnglish two\r\n");

  // Choosing the same language again changes nothing.
  EXPECT_EQ(SwitchLanguage(2, messages), SwitchResult::Switched);
  EXPECT_EQ(folder.read("IMAGES/language1.txt"), folder.read("IMAGES/L1e.txt"));
  EXPECT_EQ(messages.size(), 3u);
  EXPECT_TRUE(dialogs.boxes.empty());
}

// The Russian pack turns setup.sym's "1" into "0". Its messages are read from code page 1251 into
// UTF-8, while language1.txt is copied unchanged.
TEST_F(LanguageSwitch, RussianPackSetsOutputLanguageZeroAndDecodesMessages) {
  folder.write("setup.sym", SetupSym("1"));
  EXPECT_EQ(SwitchLanguage(1, messages), SwitchResult::Switched);
  EXPECT_EQ(folder.read("setup.sym"), SetupSym("0"));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "\xD0\xBE\xD0\xB4\xD0\xB8\xD0\xBD");  // "один" in UTF-8
  EXPECT_EQ(folder.read("IMAGES/language1.txt"), folder.read("IMAGES/L1r.txt")) << "copied byte for byte";
}

// A missing setup.sym gives an information box with an OK button and does not stop the copy or the
// reload; the file is not created either.
TEST_F(LanguageSwitch, MissingSetupSymIsReportedAndTheSwitchGoesOn) {
  std::remove(folder.file("setup.sym").c_str());
  EXPECT_EQ(SwitchLanguage(2, messages), SwitchResult::Switched);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Cannot find " + folder.path() + "setup.sym");
  EXPECT_EQ(dialogs.boxes[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(dialogs.boxes[0].icon, MsgIcon::Information);
  EXPECT_EQ(messages[1], "English one");
  EXPECT_TRUE(folder.read("setup.sym").empty()) << "not created";
}

TEST_F(LanguageSwitch, AFileThatCannotBeReplacedLeavesAllThreeAsTheyWere) {
  // A read-only file or a folder is found before anything is written; a link
  // into a missing folder only by its write, after which the files written
  // are put back (a message file that was not there is removed again, also
  // where a link that led nowhere named it).
  enum Way { ReadOnly, Folder, LinkIntoNowhere };
  // Six cases: read-only on each of the three files, then language2.txt as a folder, as a link
  // into a missing folder, and that link again with language1.txt itself a dangling link.
  const struct { const char* name; Way way; bool messageFileNowhere; } cases[] = {
      {"setup.sym", ReadOnly, false},           {"IMAGES/language1.txt", ReadOnly, false},
      {"IMAGES/language2.txt", ReadOnly, false}, {"IMAGES/language2.txt", Folder, false},
      {"IMAGES/language2.txt", LinkIntoNowhere, false}, {"IMAGES/language2.txt", LinkIntoNowhere, true}};
  for (const auto& c : cases) {
    const std::string blocked = folder.file(c.name);
    if (c.messageFileNowhere) std::remove(folder.file("IMAGES/language1.txt").c_str());
    // The link's relative target resolves inside IMAGES, so a write through it would create
    // IMAGES/made.txt; a check below shows the rollback left no such file.
    if (c.messageFileNowhere) ::symlink("made.txt", folder.file("IMAGES/language1.txt").c_str());
    if (c.way == ReadOnly) ::chmod(blocked.c_str(), 0444);
    if (c.way != ReadOnly) std::remove(blocked.c_str());
    if (c.way == Folder) folder.makeDir(c.name);
    if (c.way == LinkIntoNowhere) ::symlink(folder.file("NOFOLDER/x").c_str(), blocked.c_str());
    struct stat before {}, after {};
    ::stat(folder.file("setup.sym").c_str(), &before);
    dialogs.boxes.clear();
    EXPECT_EQ(SwitchLanguage(2, messages), SwitchResult::Failed) << blocked;
    ASSERT_EQ(dialogs.boxes.size(), 1u) << blocked;
    const std::string& text = dialogs.boxes[0].text;
    EXPECT_EQ(dialogs.boxes[0].icon, MsgIcon::Error);
    EXPECT_TRUE(text.starts_with("Cannot ") && text.find(blocked + ": ") != std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("; nothing was switched")) << text;
    EXPECT_TRUE(c.way != ReadOnly || text.ends_with(": Permission denied (the file is read-only); nothing was switched"));
    EXPECT_EQ(folder.read("setup.sym"), SetupSym("0")) << blocked;
    ::stat(folder.file("setup.sym").c_str(), &after);
    EXPECT_TRUE(c.way == LinkIntoNowhere || after.st_ino == before.st_ino) << "not even rewritten: " << blocked;
    EXPECT_EQ(folder.read("IMAGES/language1.txt"), c.messageFileNowhere ? "" : "Cannot find file:\r\nold one\r\n");
    EXPECT_FALSE(vemu::platform::nameExists(folder.file("IMAGES/made.txt"))) << blocked;
    EXPECT_TRUE(c.way != ReadOnly || folder.read("IMAGES/language2.txt") == "old captions\r\n") << blocked;
    EXPECT_EQ(messages, (MessageList{"Cannot find file:", "old one"})) << blocked;
    ::chmod(blocked.c_str(), 0644);
    if (c.way == Folder) folder.removeDir(c.name);
    if (c.way != ReadOnly) std::remove(blocked.c_str());
    std::remove(folder.file("IMAGES/language1.txt").c_str());
    folder.write("IMAGES/language1.txt", "Cannot find file:\r\nold one\r\n");
    folder.write("IMAGES/language2.txt", "old captions\r\n");
  }
}

// Flag false writes "1" and flag true writes "0" on the line right after the marker, whatever that
// line held. All other lines stay, an empty last line included.
TEST(SetupSymLines, LineAfterTheExactMarkerIsReplaced) {
  const std::vector<std::string> lines{"a", kMarker, "0", "b"};
  EXPECT_EQ(PatchSetupSymLines(lines, false), (std::vector<std::string>{"a", kMarker, "1", "b"}));
  EXPECT_EQ(PatchSetupSymLines(lines, true), (std::vector<std::string>{"a", kMarker, "0", "b"}));
  // Whatever stood there is replaced.
  EXPECT_EQ(PatchSetupSymLines({kMarker, "something else", ""}, true),
            (std::vector<std::string>{kMarker, "0", ""}));
}

// A leading or trailing blank, a changed letter case or a doubled blank means the line is not the
// marker, so the lines come back unchanged. An empty vector stays empty.
TEST(SetupSymLines, MarkerMustMatchExactly) {
  for (const std::string& near : {kMarker + " ", " " + kMarker, std::string("output \"s\" (1) or \"p\" (0)"),
                                   std::string("Output \"s\" (1) or \"p\"  (0)")}) {
    const std::vector<std::string> lines{near, "0", "x"};
    EXPECT_EQ(PatchSetupSymLines(lines, false), lines) << near;
  }
  EXPECT_EQ(PatchSetupSymLines({}, false), std::vector<std::string>{});
}

// Only the line after the first marker is rewritten. When two markers stand next to each other,
// the second sits in the value slot and is overwritten.
TEST(SetupSymLines, OnlyTheFirstMarkerCounts) {
  const std::vector<std::string> lines{kMarker, "0", "mid", kMarker, "0", "end"};
  EXPECT_EQ(PatchSetupSymLines(lines, false),
            (std::vector<std::string>{kMarker, "1", "mid", kMarker, "0", "end"}));
  // A marker right after the marker is the replaced line itself.
  EXPECT_EQ(PatchSetupSymLines({kMarker, kMarker, "z"}, false),
            (std::vector<std::string>{kMarker, "1", "z"}));
}

// With nothing after the marker, the value is added as a new last line.
TEST(SetupSymLines, MarkerAsLastLineGetsTheValueAppended) {
  EXPECT_EQ(PatchSetupSymLines({"a", kMarker}, true), (std::vector<std::string>{"a", kMarker, "0"}));
  EXPECT_EQ(PatchSetupSymLines({kMarker}, false), (std::vector<std::string>{kMarker, "1"}));
}

// Reading accepts LF endings and a last line without one, and the rewrite ends every line with
// CRLF. A file with no marker still counts as Patched and keeps its text; a missing file gives
// NoFile and an information box.
TEST(SetupSymFile, RewrittenWithCrLfOrReportedMissing) {
  ScratchFolder folder;
  ScriptedDialogs dialogs;
  ScopedDialogs scope(dialogs);
  folder.write("setup.sym", "first\n" + kMarker + "\n0\nlast");
  EXPECT_EQ(PatchSetupSym(false), PatchResult::Patched);
  EXPECT_EQ(folder.read("setup.sym"), "first\r\n" + kMarker + "\r\n1\r\nlast\r\n");
  EXPECT_TRUE(dialogs.boxes.empty());

  folder.write("setup.sym", "no marker here\r\n");
  EXPECT_EQ(PatchSetupSym(true), PatchResult::Patched);
  EXPECT_EQ(folder.read("setup.sym"), "no marker here\r\n");

  std::remove(folder.file("setup.sym").c_str());
  EXPECT_EQ(PatchSetupSym(true), PatchResult::NoFile);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Cannot find " + folder.path() + "setup.sym");
  EXPECT_EQ(dialogs.boxes[0].icon, MsgIcon::Information);
}
