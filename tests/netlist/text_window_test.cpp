// The text window: its staged tool buttons, the programs they run, the
// memo's lines, saving, the window list, and the main window's commands
// that show it.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>
#include <QToolBar>
#include <cstdio>

#include "build2/second_profile.h"
#include "files/file_commands.h"
#include "netlist/analysis_run.h"
#include "netlist/analysis_test_support.h"
#include "platform/text_codec.h"

namespace {

class TextWindow : public vemu::test::AnalysisFixture {
 protected:
  // Fixture for the text window, built over the analysis fixture with a program profile. The
  // default is the full profile; TextWindowSecond passes the second profile so the shared check
  // runs under both. Each test starts with four fake programs and one element, R1 of type 19 with
  // value 10, whose netlist Tag 4 builds.
  explicit TextWindow(const ProgramProfile& profile = FullProgramProfile()) : AnalysisFixture(profile) {
    // Each fake program records how it was called and writes its result.
    program("kostrel.exe", "echo \"kostrel $#$1\" > called\ncat cir > seen\necho out-of-kostrel > out\n", true);
    // "$#$1" writes the argument count directly followed by the first argument. So a "called" file
    // reading "ozmarek 1cir" means one argument, "cir", and "vandimo 0" means none.
    program("ozmarek.exe", "echo \"ozmarek $#$1\" > called\necho out-of-ozmarek > out\n", true);
    program("vandimo.exe", "echo \"vandimo $#$1\" > called\necho out-of-vandimo > out\n", true);
    // kostrel copies "cir" into "seen" and brelunt copies "out" into "seen". That lets a test read
    // exactly what the window wrote before the program ran.
    program("brelunt.exe", "echo \"brelunt $#$1\" > called\ncat out > seen\necho clc-of-brelunt > clc\n", true);
    // Gives the netlist line "R1  1  0    10" expected after Tag 4.
    element(19, "R1", "10");
  }
  // Looks the button up by its "Tag" property, not by its member name. A tag no button carries
  // returns nullptr, which press and enables then dereference.
  QToolButton* button(int tag) {
    for (QToolButton* b : {text().ToolButton1, text().ToolButton2, text().ToolButton3, text().ToolButton4,
                           text().ToolButton5, text().ToolButton6, text().ToolButton7})
      if (b->property("Tag").toInt() == tag) return b;
    return nullptr;
  }
  // Every tag goes through the one handler ToolButton1Click, and the button passed to it decides
  // which stage runs.
  void press(int tag) { text().ToolButton1Click(button(tag)); }
  // One character per tag, 1 to 7: "1111001" means only tags 5 and 6 are disabled.
  std::string enables() {
    std::string s;
    for (int tag = 1; tag <= 7; ++tag) s += button(tag)->isEnabled() ? '1' : '0';
    return s;
  }
  // A netlist longer than the window shows, imported: whatever writes the
  // window's text writes every line of the file; once the user changed
  // that text, nothing is written and nothing runs.
  void ImportedNetlistIsWrittenWhole() {
    // The file is written with LF ends, while crlf is what every write by the window must give.
    // 100,001 element lines plus "big" and ".END" exceed the 100,000 lines the memo shows, so the
    // memo ends in the shortened-file notice.
    std::string lf = "big\n", crlf = "big\r\n";
    for (int k = 1; k <= 100001; ++k) {
      const std::string line = "R" + std::to_string(k) + " 1 0 10";
      lf += line + "\n";
      crlf += line + "\r\n";
    }
    folder.write("big.cir", lf + ".END\n");
    crlf += ".END\r\n";
    dialogs.fileAnswers = {path("big.cir"), path("saved.cir")};
    form().CreateFromCir1Click();
    ASSERT_EQ(memo().back(), vemu::netlist::ShortenedFileLine(path("big.cir"), 100000));
    text().SaveThisCIRfile1Click();
    EXPECT_TRUE(folder.read("saved.cir") == crlf);  // no diff of 100,000 lines on failure
    // Computation type 0 runs kostrel, which copies "cir" into "seen" and so exposes what Tag 5
    // wrote.
    settings().BoxBat = 0;
    press(5);
    EXPECT_TRUE(folder.read("seen") == crlf);
    press(1);  // "cir" loaded, then changed by the user
    // 100,000 shown lines plus the one notice line.
    ASSERT_EQ(memo().size(), 100001u);
    // After this edit the memo no longer stands for the whole file, so Tag 5 must refuse to
    // overwrite "cir".
    text().Memo1->textCursor().insertText("x");
    // Removing "seen" lets the next check prove that kostrel did not run.
    std::remove(path("seen").c_str());
    press(5);
    EXPECT_FALSE(exists("seen"));
    EXPECT_TRUE(folder.read("cir") == crlf);
    EXPECT_EQ(dialogs.texts().back(), vemu::netlist::ShownInPartRefusal(path("cir"), true));
  }
};

class TextWindowSecond : public TextWindow {
 protected:
  TextWindowSecond() : TextWindow(SecondProgramProfile()) {}
};

// Only buttons with a "Tag" property are collected, in the order findChildren yields them. The
// tooltips are compared as spelled, "Comput" included.
TEST_F(TextWindow, ToolBarInDesignOrderWithPictures) {
  std::vector<std::string> order;
  for (QToolButton* b : text().ToolBar1->findChildren<QToolButton*>())
    if (b->property("Tag").isValid()) order.push_back(b->toolTip().toStdString());
  EXPECT_EQ(order, (std::vector<std::string>{"Compute CIR", "Load CIR-file", "Comput OUT from CIR", "Load OUT-file",
                                             "Compute CLC from OUT", "Load CLC-file", "Load values to circuit"}));
  // Tags 5 and 6 start disabled, since nothing has been computed or loaded yet.
  EXPECT_EQ(enables(), "1111001");  // Tags 1 to 7
  for (int tag = 1; tag <= 7; ++tag) EXPECT_FALSE(button(tag)->icon().pixmap(32, 32).isNull());
  EXPECT_EQ(text().windowTitle().toStdString(), "Cir file");
  // The window opens 40 pixels below the main window's position.
  EXPECT_EQ(text().pos(), form().pos() + QPoint(0, 40));
}

TEST_F(TextWindow, EachButtonEnablesTheNextStageOnly) {
  settings().BoxBat = 0;
  // Tags 1 and 4 enable tag 5 and disable 6. Tags 2 and 5 enable 6 and disable 5. Tags 3, 6 and 7
  // disable both. Tags 1 to 4 and 7 stay enabled throughout.
  const std::pair<int, const char*> cases[] = {{1, "1111101"}, {4, "1111101"}, {2, "1111011"},
                                               {5, "1111011"}, {3, "1111001"}, {6, "1111001"},
                                               {7, "1111001"}};
  for (const auto& [tag, expected] : cases) {
    SCOPED_TRACE(tag);
    press(tag);
    EXPECT_EQ(enables(), expected);
    EXPECT_EQ(text().windowTitle(), button(tag)->toolTip());  // also after Tag 4's build set a path
    EXPECT_TRUE(text().isVisible());
  }
  press(4);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
  QApplication::sendEvent(text().Memo1, &esc);
  EXPECT_FALSE(text().isVisible());
  EXPECT_EQ(enables(), "1111101");  // Esc keeps the states
  // From "0011101" here, the double-click restores tags 1 and 2 and disables tag 5, giving the
  // starting states.
  for (QToolButton* b : {text().ToolButton1, text().ToolButton2}) b->setEnabled(false);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(text().Memo1->viewport(), &dbl);
  EXPECT_EQ(enables(), "1111001");
}

TEST_F(TextWindow, ComputeOutRunsTheAnalysisProgramOfTheComputationType) {
  struct Case {
    int index;
    const char* called;  // name, number of arguments, first argument
    const char* out;
  } cases[] = {{0, "kostrel 1cir", "out-of-kostrel"}, {1, "ozmarek 1cir", "out-of-ozmarek"},
               {2, "vandimo 0", "out-of-vandimo"}, {3, "kostrel 1cir", "out-of-kostrel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    settings().BoxBat = c.index;
    text().SetMemoLines({"edited", ".END"});
    press(5);
    EXPECT_EQ(folder.read("called"), std::string(c.called) + "\n");
    // The edited memo is written to "cir" with CRLF ends before the program starts.
    EXPECT_EQ(folder.read("cir"), "edited\r\n.END\r\n");
    // The memo holds one fixed waiting line followed by the contents of "out" written by the
    // program.
    EXPECT_EQ(memo(), (std::vector<std::string>{vemu::platform::utf8ToCp1251("Вычисляется OUT файл, подождите."), c.out}));
  }
}

TEST_F(TextWindow, ComputeClcOnlyForTheFirstComputationType) {
  // For any type but 0, Tag 6 only shows MSG63: no file is written and the memo is left as it was.
  settings().BoxBat = 1;
  text().SetMemoLines({"as edited"});
  press(6);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"MSG63"});
  EXPECT_FALSE(exists("out"));
  EXPECT_EQ(memo(), std::vector<std::string>{"as edited"});
  settings().BoxBat = 0;
  press(6);
  // With type 0 the memo is first saved as "out", which brelunt copies into "seen". brelunt is
  // then called with "out", and its "clc" replaces the memo.
  EXPECT_EQ(folder.read("seen"), "as edited\r\n");
  EXPECT_EQ(folder.read("called"), "brelunt 1out\n");
  EXPECT_EQ(memo(), std::vector<std::string>{"clc-of-brelunt"});
}

TEST_F(TextWindow, LoadButtonsShowTheFileOrSayItIsMissing) {
  // An empty middle line is kept, and a last line without a line end still counts.
  folder.write("out", "o1\r\n\r\no3");
  press(2);
  EXPECT_EQ(memo(), (std::vector<std::string>{"o1", "", "o3"}));
  press(3);
  // A missing file shows "MSG0 " and its path in the memo instead of its text.
  EXPECT_EQ(memo(), std::vector<std::string>{"MSG0 " + path("clc")});
  press(4);  // the netlist of the small circuit, saved as "cir"
  // Building the netlist also enables the main window's RunButton.
  EXPECT_TRUE(form().RunButton->isEnabled());
  const std::vector<std::string> netlist{"noname.dag", ".AC LOG 5 10100", "R1  1  0    10", ".END"};
  EXPECT_EQ(folder.read("cir"), "noname.dag\r\n.AC LOG 5 10100\r\nR1  1  0    10\r\n.END\r\n");
  press(1);
  EXPECT_EQ(memo(), netlist);
  // A long file shows its first 5 MB and says so; saving the memo back
  // (the calculator stage) leaves the whole file.
  const std::string longOut = std::string(6 << 20, 'o') + "\r\nlast\r\n";
  folder.write("out", std::string(100, 'a') + "\r\n" + longOut);
  press(2);
  EXPECT_EQ(memo(), (std::vector<std::string>{std::string(100, 'a'), vemu::netlist::ShortenedFileLine(path("out"))}));
  settings().BoxBat = 0;
  press(6);
  // Although the memo held only part of "out", writing it for Tag 6 leaves the whole original
  // file.
  EXPECT_EQ(folder.read("seen"), std::string(100, 'a') + "\r\n" + longOut);
  press(2);
  dialogs.fileAnswers = {path("copy.cir")};
  text().SaveThisCIRfile1Click();
  EXPECT_EQ(folder.read("copy.cir"), std::string(100, 'a') + "\r\n" + longOut);
  std::string lines;  // at most 100,000 lines are shown, however short
  for (int k = 0; k < 100000; ++k) lines += "l\r\n";
  // Writes "clc" and loads it with Tag 3, returning the memo lines.
  const auto shown = [&](const std::string& clc) { folder.write("clc", clc); press(3); return memo(); };
  // Exactly 100,000 lines fit with no notice.
  EXPECT_EQ(shown(lines), std::vector<std::string>(100000, "l"));
  // One trailing "\r" makes the file one line longer, so the notice follows the 100,000 shown
  // lines.
  const std::vector<std::string> more = shown(lines + "\r");
  EXPECT_EQ(std::vector(more.begin() + 100000, more.end()), std::vector{vemu::netlist::ShortenedFileLine(path("clc"), 100000)});
}

TEST_F(TextWindow, AFileShownInPartIsWrittenWhole) { ImportedNetlistIsWrittenWhole(); }
TEST_F(TextWindowSecond, AFileShownInPartIsWrittenWhole) { ImportedNetlistIsWrittenWhole(); }

TEST_F(TextWindow, APartWithoutItsWholeTextIsNotWritten) {
  text().ClearLog();
  text().AddText("shown");
  text().AddText("[cut]");
  text().NoteShownInPart(path("huge"), 1);
  // The memo is marked as part of "huge", but its text was added, not loaded, so there is no whole
  // file to write; nothing is created and the refusal is shown.
  EXPECT_FALSE(text().SaveMemoToFile(path("copy")));
  EXPECT_FALSE(exists("copy"));
  EXPECT_EQ(dialogs.texts().back(), vemu::netlist::ShownInPartRefusal(path("huge"), false));
  press(4);  // a netlist built into the window is written as it stands
  // Building the netlist replaces the partial state, so "cir" is written from the memo.
  EXPECT_EQ(folder.read("cir"), "noname.dag\r\n.AC LOG 5 10100\r\nR1  1  0    10\r\n.END\r\n");
}

TEST_F(TextWindow, CancelledProgramLeavesNoOutput) {
  settings().BoxBat = 0;
  program("kostrel.exe", "echo stale > out\nsleep 30\n", true);
  // The first wait is cancelled while the program sleeps. The memo shows only the cancel line,
  // never the "stale" output it had already written.
  wait.cancels = {true};
  press(5);
  EXPECT_EQ(memo(), std::vector<std::string>{"Run cancelled: " + path("kostrel.exe")});
}

TEST_F(TextWindow, MemoLinesKeepEveryLineAndEveryByte) {
  text().ClearLog();
  // An empty text still adds one empty line.
  text().AddText("");
  EXPECT_EQ(memo(), std::vector<std::string>{""});
  text().AddFileLines({"", "second"});
  EXPECT_EQ(memo(), (std::vector<std::string>{"", "", "second"}));
  std::string bytes;
  for (int c = 1; c < 256; ++c)
    if (c != '\r' && c != '\n' && c != 0x98) bytes += static_cast<char>(c);  // 0x98 is no letter
  // A NUL byte and a 1 MiB line without any line end must come back unchanged as a single line.
  folder.write("cir", bytes + '\0' + std::string(1 << 20, 'x'));  // no line end, a 1 MB line
  press(1);
  ASSERT_EQ(memo().size(), 1u);
  EXPECT_EQ(memo()[0], bytes + '\0' + std::string(1 << 20, 'x'));
}

TEST_F(TextWindow, SaveThisCirFileRefusesACircuitName) {
  text().SetMemoLines({"net", ".END"});
  dialogs.fileAnswers = {path("saved.cir"), path("circuit.dag")};
  text().SaveThisCIRfile1Click();
  EXPECT_EQ(folder.read("saved.cir"), "net\r\n.END\r\n");
  // The save dialog opens on filter index 2 of the circuit filters.
  EXPECT_EQ(dialogs.fileRequests.at(0).filterIndex, 2);
  EXPECT_EQ(dialogs.fileRequests.at(0).filters, vemu::files::CircuitDialogFilters());
  text().SaveThisCIRfile1Click();
  EXPECT_FALSE(exists("circuit.dag"));
  // A ".dag" name is refused with MSG30 and the path, and nothing is written.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"MSG30\r" + path("circuit.dag")});
  // "blocked.cir" becomes a folder, so writing it fails and the message begins with "Cannot write
  // " and the path.
  folder.makeDir("blocked.cir/x");
  EXPECT_FALSE(text().SaveMemoToFile(path("blocked.cir")));
  EXPECT_EQ(dialogs.texts().back().rfind("Cannot write " + path("blocked.cir"), 0), 0u);
}

TEST_F(TextWindow, CopyAndTheWindowList) {
  text().SetMemoLines({"abc", "def"});
  text().Memo1->selectAll();
  text().CopytoClipboard1Click();
  // The copied lines are joined with "\n", not CRLF.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "abc\ndef");
  text().setWindowTitle("Listed");
  text().ShowLog();
  // Button1Click lists the windows into the memo: the title set just before must appear, with no
  // empty line.
  text().Button1Click();
  const auto lines = memo();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Listed"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), ""), lines.end());
}

TEST_F(TextWindow, MainWindowCommandsShowIt) {
  EXPECT_FALSE(form().RunButton->isEnabled());
  form().CreateText1->trigger();  // the menu item and the tool button run the action
  EXPECT_TRUE(text().isVisible());
  text().hide();
  form().ToolButtonTextWin->click();
  EXPECT_TRUE(text().isVisible());
  form().SpeedButton1->click();
  // SpeedButton1 loads "out"; here it is missing, hence "MSG0 " and the path.
  EXPECT_EQ(memo().front(), "MSG0 " + path("out"));
  form().RunButton->setEnabled(false);
  form().MeMoEditClick();
  EXPECT_TRUE(text().isVisible());
  // MeMoEditClick shows the window and enables RunButton, SpeedButton1 and FromCtoMButton.
  EXPECT_TRUE(form().RunButton->isEnabled() && form().SpeedButton1->isEnabled() &&
              form().FromCtoMButton->isEnabled());
  form().CirEditBottonClick();
  // Unlike Tag 3, this missing-file message has no space after "MSG0".
  EXPECT_EQ(memo(), std::vector<std::string>{"MSG0" + path("cir")});
  folder.write("cir", "t\r\n.END\r\n");
  form().CirEditBottonClick();
  EXPECT_EQ(memo(), (std::vector<std::string>{"t", ".END"}));
  // Loaded through CirEditBottonClick, the window's title is the file's path.
  EXPECT_EQ(text().windowTitle().toStdString(), path("cir"));
  settings().CheckTreeActionByOnePress = false;
  // With CheckTreeActionByOnePress off, FromCtoMButton puts a netlist ending in ".END" into the
  // memo and enables RunButton.
  form().FromCtoMButton->click();
  EXPECT_EQ(memo().back(), ".END");
  EXPECT_TRUE(form().RunButton->isEnabled());
}

}  // namespace
