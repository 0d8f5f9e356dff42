// Loading "out" and "clc" into the text window and the results into the circuit.
#include <algorithm>
#include <chrono>
#include <random>

#include "netlist/analysis_run.h"
#include "netlist/analysis_test_support.h"

namespace {

using vemu::model::TheNode;

// ResultLoader builds a circuit with R1, U1 and I1 and writes the two result files into the test
// folder. Each test then calls SpeedButton1Click and checks the memo, the element values, status
// panel 2 and the backup count.
class ResultLoader : public vemu::test::AnalysisFixture {
 protected:
  // By default, values are written on the circuit and BoxBat is 0, so both files are shown and the
  // window is titled by "clc". Tests that need other settings change them before clicking.
  ResultLoader() {
    settings().CheckUpdateDigitsOnCircuit = true;
    settings().BoxBat = 0;
    r1 = element(19, "R1", "10");
    u1 = element(6, "U1", "old");
    i1 = element(5, "I1", "old");
  }
  // Both files are overwritten on each call, so one test can load several times in a row with new
  // contents.
  void results(const std::string& out, const std::string& clc) {
    folder.write("out", out);
    folder.write("clc", clc);
  }
  TheNode* r1;
  TheNode* u1;
  TheNode* i1;
};

// A line that opens with the key, after leading blanks, beats an earlier line that only holds the
// key inside. So U1 reads 5 from " U1= 5.000000e+00" and not 7 from "XU1= 7...". "out" is searched
// before "clc", so clc's 9.9 is also ignored. U2's "1.5e+003" becomes 1500 with three decimals.
TEST_F(ResultLoader, LineOpeningWithTheKeyWinsOutBeforeClc) {
  vemu::test::DecimalCommaLocale comma;
  TheNode *u2 = element(6, "U2", "old"), *u3 = element(6, "U3", "old"), *u4 = element(6, "U4", "old");
  results("Analysis\r\nXU1= 7.000000e+00\r\n U1= 5.000000e+00\r\nU2= 1.5e+003\r\n",
          "AI1= 2.0e+00\r\nI1= -2.5e-02\r\nU1= 9.9e+00\r\nU3= 12.5e+00\r\nlog: U4= 3.3e+00 V\r\n");
  form().SpeedButton1Click();
  EXPECT_EQ(memo(), (std::vector<std::string>{"Analysis", "XU1= 7.000000e+00", " U1= 5.000000e+00", "U2= 1.5e+003",
                                              "AI1= 2.0e+00", "I1= -2.5e-02", "U1= 9.9e+00", "U3= 12.5e+00",
                                              "log: U4= 3.3e+00 V"}));
  // Values are formatted with the locale's decimal separator, so the expected text depends on
  // whether the comma locale actually took effect.
  const std::string point = comma.switched() ? "," : ".";
  // I1 not from "AI1= ", which only holds the key; no line opens with U4: read after the key where it stands.
  for (const auto& [node, units, decimals] : {std::tuple{u1, "5", "000"}, {u2, "1500", "000"}, {u3, "12", "500"},
                                              {i1, "-0", "025"}, {u4, "3", "300"}})
    EXPECT_EQ(node->Value, units + point + decimals) << node->Name.str();
  EXPECT_EQ(r1->Value, "10");  // a value of the user's own
  EXPECT_EQ(text().windowTitle().toStdString(), path("clc"));
  EXPECT_TRUE(text().isVisible());
  EXPECT_FALSE(form().RunButton->isEnabled());
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_NE(form().StatusText(2), "MSG29");
  // Past the 5 MB the memo shows, a result line is still found.
  std::string longOut;
  // 60000 lines of 102 bytes make about 6.1 MB, past the memo's limit. The memo therefore shows
  // the single ShortenedFileLine for "out", yet U1 on the line after them is still read.
  for (int k = 0; k < 60000; ++k) longOut += std::string(100, '-') + "\r\n";
  results(longOut + "U1= 2.5e+00\r\n", "I1= 1.0e+00");
  form().SpeedButton1Click();
  const auto shown = [&](const std::string& line) { return std::ranges::count(memo(), line) == 1; };
  EXPECT_TRUE(shown(vemu::netlist::ShortenedFileLine(path("out"))));
  EXPECT_EQ(u1->Value, "2" + point + "500");
  // The saved file starts with the full "out" text followed by "clc", not the shortened memo.
  // rfind at position 0 checks it as a prefix.
  ASSERT_TRUE(text().SaveMemoToFile(path("both")));  // "out" written whole, then "clc"
  EXPECT_EQ(folder.read("both").rfind(longOut + "U1= 2.5e+00\r\nI1= 1.0e+00\r\n", 0), 0u);
  // 200000 empty lines exceed the 100,000-line limit, so the shortened line is the form that takes
  // the line count.
  results(std::string(200000, '\n') + "U1= 3.5e+00\r\n", "I1= 1.0e+00");  // and past the 100,000 lines it shows
  form().SpeedButton1Click();
  EXPECT_TRUE(shown(vemu::netlist::ShortenedFileLine(path("out"), 100000)));
  EXPECT_EQ(u1->Value, "3" + point + "500");
  // A text that is no number is never written: the value is emptied, as without a line.
  results("U1= =1.000e+00\r\n", "I1= 1.0e+00\r\n");
  form().SpeedButton1Click();
  EXPECT_TRUE(shown("U1=  Abnormal value <=1.000e+00> "));
  EXPECT_EQ(memo().back(), "MSG30");
  EXPECT_EQ(form().StatusText(2), "MSG29");
  EXPECT_EQ(u1->Value, "");
}

// Only the U1 line varies; each case adds a valid I1 line. Text longer than 64 characters is cut
// with "...". A number ends at a blank. "- 1,5 V" reads -1.500. Runtime markers such as #INF or
// #IND are abnormal. 1e999 fits the value but is shown in exponent form. With the search box off,
// "log: XU1= 7" is not found, but a later line opening with blanks and a tab is.
TEST_F(ResultLoader, TheNumberAfterTheKeyAndTheLinesTheSearchBoxAllows) {
  struct Case {
    bool anywhere;
    const char* clc;
    const char* u1;
    const char* abnormal;  // U1's memo line; "": none, and panel 2 is cleared
  };
  const std::string word(64, 'x'), line = "U1= " + word, shown = "U1=  Abnormal value <" + word + "> ";
  const std::string longer = line + " y", shownPart = "U1=  Abnormal value <" + word + "...> ";
  const Case cases[] = {{true, line.c_str(), "", shown.c_str()}, {true, longer.c_str(), "", shownPart.c_str()},  // 64 shown
               {true, "U1= 1.0e+00 2.0e+00", "1.000", ""},
               {true, "U1=  - 1,5 V", "-1.500", ""},
               {true, "U1= 1.#INF00e+000", "", "U1=  Abnormal value <1.#INF00e+000> "},
               {true, "U1= 1,#INF00e+000", "", "U1=  Abnormal value <1,#INF00e+000> "}, {true, "U1= 1e999", "1.000E+999", ""},
               {true, "U1= -1,#IND", "", "U1=  Abnormal value <-1,#IND> "}, {true, "U1= -7.25e+300 V", "-7.250E+300", ""},
               {true, "log: XU1= 7", "7.000", ""},
               {false, "log: XU1= 7", "", "U1=  Abnormal value <No value> "},
               {false, "log: XU1= 7\r\n \tU1= 2.5e+00", "2.500", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clc);
    settings().CheckLoadDigitAnywere = c.anywhere;
    results("", std::string(c.clc) + "\r\nI1= 1.0e+00\r\n");
    form().SpeedButton1Click();
    EXPECT_EQ(u1->Value, c.u1);
    EXPECT_EQ(std::ranges::count(memo(), std::string(*c.abnormal ? c.abnormal : "-")), *c.abnormal ? 1 : 0);
    const auto anyAbnormal = [](const std::string& line) { return line.find("Abnormal value") != std::string::npos; };
    EXPECT_EQ(std::ranges::count_if(memo(), anyAbnormal), *c.abnormal ? 1 : 0);  // and no other
    EXPECT_EQ(form().StatusText(2), *c.abnormal ? "MSG29" : "");
  }
}

// With BoxBat 2, only "out" is shown and titles the window, and values stay. With updates off,
// both files are shown and nothing changes. Without CheckAutoLoadOutFile, "out" is neither shown
// nor searched, so U1 is emptied. In the last two cases, one backup is added.
TEST_F(ResultLoader, SettingsDecideWhatIsShownAndWhetherValuesChange) {
  struct Case {
    const char* name;
    int boxBat;
    bool update;
    bool autoLoadOut;
    std::vector<std::string> memo;
    const char* u1;
    bool snapshot;
  } cases[] = {
      {"computation type 2: out only", 2, true, true, {"U1= 1.0e+00"}, "old", false},
      {"updates off", 0, false, true, {"U1= 1.0e+00", "I1= 2.0e+00"}, "old", false},
      {"out not loaded: not searched", 0, true, false, {"I1= 2.0e+00", "U1=  Abnormal value <No value> ", "MSG30"}, "", true},
      {"updates on", 0, true, true, {"U1= 1.0e+00", "I1= 2.0e+00"}, "1.000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings().BoxBat = c.boxBat;
    settings().CheckUpdateDigitsOnCircuit = c.update;
    settings().CheckAutoLoadOutFile = c.autoLoadOut;
    // Resetting U1 and counting backups per round keeps each case independent of the one before.
    u1->Value = "old";
    const int snapshots = form().Backup.BackupCount;
    results("U1= 1.0e+00\r\n", "I1= 2.0e+00\r\n");
    form().SpeedButton1Click();
    EXPECT_EQ(memo(), c.memo);
    EXPECT_EQ(u1->Value, c.u1);
    EXPECT_EQ(form().Backup.BackupCount, snapshots + (c.snapshot ? 1 : 0));
    EXPECT_EQ(text().windowTitle().toStdString(), path(c.boxBat == 2 ? "out" : "clc"));
  }
}

// With neither file present, each path gets an MSG0 line and each result element gets a "No value"
// line. MSG42 appears once as a dialog, and both values are emptied.
TEST_F(ResultLoader, MissingFilesAndMissingResults) {
  form().SpeedButton1Click();
  EXPECT_EQ(memo(), (std::vector<std::string>{"MSG0 " + path("out"), "MSG0 " + path("clc"),
                                              "U1=  Abnormal value <No value> ",
                                              "I1=  Abnormal value <No value> ", "MSG30"}));
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"MSG42"});
  EXPECT_EQ(form().StatusText(2), "MSG29");
  EXPECT_EQ(u1->Value, "");
  EXPECT_EQ(i1->Value, "");
}

// Both elements named U1 end empty. The second one does not read the abnormal line written to the
// memo for the first.
TEST_F(ResultLoader, AnElementNeverFindsTheLineAddedForAnotherOfItsName) {
  TheNode* twin = element(6, "U1", "old");
  results("", "I1= 2.0e+00\r\n");
  form().SpeedButton1Click();
  EXPECT_EQ(u1->Value, "");
  EXPECT_EQ(twin->Value, "");  // not 0.000 from "U1=  Abnormal value ..."
  EXPECT_EQ(i1->Value, "2.000");
}

// V1, A1, X1, E2 and K2 all have lines in "clc" yet keep their values; only U1 changes. One
// Undo1Click brings back "old". U1 is looked up again by name rather than through the old pointer.
TEST_F(ResultLoader, OnlyResultElementsChangeAndOneUndoRestoresThem) {
  TheNode* voltmeter = element(7, "V1", "v");
  TheNode* ammeter = element(8, "A1", "a");
  TheNode* sub = element(29, "X1", "x");
  TheNode* receiver = element(11, "E2", "r");  // controlled by K2: it gets no netlist line
  TheNode* generator = element(12, "K2", "2");
  // This links K2 to E2 by an alControl line, which makes E2 the controlled receiver.
  graph().AddLine(-2, generator, receiver, vemu::model::alControl);
  results("", "V1= 1.0e+00\r\nA1= 1.0e+00\r\nX1= 1.0e+00\r\nE2= 1.0e+00\r\nK2= 1.0e+00\r\n"
              "U1= 3.0e+00\r\nI1= 4.0e+00\r\n");
  form().SpeedButton1Click();
  for (TheNode* n : {voltmeter, ammeter, sub, receiver, generator})
    EXPECT_NE(n->Value, "1.000") << n->Name.str();
  EXPECT_EQ(u1->Value, "3.000");
  form().Undo1Click();
  TheNode* restored = vemu::model::FindNodeByName(graph(), "U1");
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->Value, "old");
}

// With MainNode null, loading reports MSG29 in panel 2, leaves U1 as "old" and takes no backup.
TEST_F(ResultLoader, NoShownLevelWritesNoValues) {
  graph().MainNode = nullptr;
  results("", "U1= 3.0e+00\r\n");
  form().SpeedButton1Click();
  EXPECT_EQ(form().StatusText(2), "MSG29");
  EXPECT_EQ(u1->Value, "old");
  EXPECT_EQ(form().Backup.BackupCount, 0);
}

// Each input is written to both files. Every load must finish within 20 seconds and leave
// something in the memo.
TEST_F(ResultLoader, FilesOfAnyBytesNeitherCrashNorStall) {
  const std::string binary = [] {
    std::mt19937 random(3);
    std::string s(1 << 20, '\0');
    for (char& c : s) c = static_cast<char>(random());
    return s;
  }();
  // 1<<20 sevens with e+01 give about 7.7e1048577, far beyond the long double range, so U1 is
  // emptied rather than written.
  const std::string longLine = "U1= " + std::string(1 << 20, '7') + "e+01";
  // 200,000 copies of "= " make 400,000 bytes with a key end at every other character, and no line
  // end.
  const std::string manyKeys = [] {
    std::string s;
    for (int i = 0; i < 200000; ++i) s += "= ";
    return s;
  }();
  for (const std::string* bytes : {&binary, &manyKeys, &longLine}) {
    results(*bytes, *bytes);
    const auto start = std::chrono::steady_clock::now();
    form().SpeedButton1Click();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(memo().empty());
  }
  EXPECT_EQ(u1->Value, "");  // a million digits: too large for the value
}

}  // namespace
