// IMAGES/nodesinfo.txt written from the type table and its picture names read back.
#include <gtest/gtest.h>

#include "catalogue/node_type_table.h"
#include "catalogue/nodes_info_file.h"
#include "catalogue/picture_files.h"
#include "platform/text_file.h"
#include "support/scratch_folder.h"

using namespace vemu::catalogue;

namespace {

// A table of types 0 to 38 with empty pictures. Type 3 gets a description and a picture name, so
// its block has values to check.
NodeTypeTable FullTable() {
  NodeTypeTable table;
  InitNodeTypeTable(table, 39, [](int) { return QImage(); });
  SetDescription(table[3], "\"R\" Резистор");
  table[3].filename = "r.bmp";
  return table;
}

// The file holds three header lines plus nine per type: 3 + 39 × 9 = 354. So type n's block starts
// at 3 + 9n, which is 30 for type 3 and 39 for type 4. A CR-LF pair becomes one blank, and a lone
// CR or LF one blank each: "a\r\nb.bmp" is written "a b.bmp" and "c\nd\re" is written "c d e".
TEST(NodesInfoFile, WritesNineLinesPerTypeAfterTheHeader) {
  vemu::test::ScratchFolder folder;
  std::string error;
  NodeTypeTable table = FullTable();
  table[4].filename = "a\r\nb.bmp";  // line breaks become blanks: one line each
  table[4].Uinfo = "c\nd\re";
  ASSERT_TRUE(WriteNodesInfo(table, NodesInfoPath(), error)) << error;
  const auto lines = vemu::platform::readLines(folder.file("IMAGES/nodesinfo.txt"), vemu::platform::kSettingsReadLimit);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 354u);
  EXPECT_EQ((*lines)[0], "*** Vemu3.exe file");
  EXPECT_EQ((*lines)[1], "*** ");
  EXPECT_EQ((*lines)[2], "*** 0..38 units");
  const std::vector<std::string> type3(lines->begin() + 30, lines->begin() + 39);
  EXPECT_EQ(type3, (std::vector<std::string>{"[3].UseInfoLink=0", "[3].L_in=1", "[3].L_out=1", "[3].UseValue=1",
                                             "[3].Name=1", "[3].Flag_Arrow=0", "[3].TwoChars=0",
                                             "[3].FileName=r.bmp", "[3].Info=\"R\" \xD0\xE5\xE7\xE8\xF1\xF2\xEE\xF0"}));
  EXPECT_EQ((*lines)[39 + 7] + (*lines)[39 + 8], "[4].FileName=a b.bmp[4].Info=c d e");
  EXPECT_EQ(lines->back(), "[38].Info=");
  EXPECT_EQ(folder.read("IMAGES/nodesinfo.txt").substr(0, 20), "*** Vemu3.exe file\r\n");
}

TEST(NodesInfoFile, AFailedWriteNamesTheFile) {
  vemu::test::ScratchFolder folder;
  std::string error;
  EXPECT_FALSE(WriteNodesInfo(FullTable(), folder.file("NOFOLDER/nodesinfo.txt"), error));
  EXPECT_NE(error.find("NOFOLDER/nodesinfo.txt"), std::string::npos) << error;
}

// Each report line gives the key, the index of the line where it was found and the value read. The
// line put in front shifts every index by one, so type 0's FileName at 10 reports 11 and type 1's
// at 19 reports 20. A key matches in any letter case and its first line wins. A value is cut to 30
// characters in the table, and a type without the key reports -1 and keeps its name.
TEST(NodesInfoFile, ReadsPictureNamesByKeyWithoutRegardToCase) {
  NodeTypeTable table = FullTable();
  table[5].filename = "kept.bmp";
  std::vector<std::string> lines = NodesInfoLines(table);
  lines[30 + 7] = "[3].filename=x.bmp";                     // lower-case key
  lines[12 + 7] = "[1].FileName=" + std::string(34, 'L');   // over 30 characters
  lines[48 + 7] = "[5].Picture=none";                       // type 5 has no key
  lines.insert(lines.begin(), "[2].FILENAME=first.bmp");    // the first line of a key counts
  const auto report = LoadPictureNames(table, lines);
  ASSERT_EQ(report.size(), 39u);
  EXPECT_EQ(report[0], "[0].FileName,11 {)");
  EXPECT_EQ(report[1], "[1].FileName," + std::to_string(13 + 7) + " {" + std::string(34, 'L') + ")");
  EXPECT_EQ(report[2], "[2].FileName,0 {first.bmp)");
  EXPECT_EQ(report[3], "[3].FileName,38 {x.bmp)");
  EXPECT_EQ(report[5], "[5].FileName,-1 {)");
  EXPECT_EQ(table[1].filename.str(), std::string(30, 'L'));
  EXPECT_EQ(table[2].filename.str(), "first.bmp");
  EXPECT_EQ(table[3].filename.str(), "x.bmp");
  EXPECT_EQ(table[5].filename.str(), "kept.bmp");
  // Written back, the key takes its usual spelling again.
  EXPECT_EQ(NodesInfoLines(table)[30 + 7], "[3].FileName=x.bmp");
}

// Only regular files whose names end in .bmp, in any case, are listed: no directory, no bare "bmp"
// and no name with a line break. A missing folder gives an empty list. PictureNameOf keeps 30
// single bytes, so 9 leading characters plus 30 z become 9 bytes plus 21 z.
TEST(PictureFiles, ListsRegularBitmapFilesInAnyCase) {
  vemu::test::ScratchFolder folder;
  for (const char* name : {"IMAGES/a.bmp", "IMAGES/B.BMP", "IMAGES/c.Bmp", "IMAGES/d.png", "IMAGES/bmp", "IMAGES/e\nf.bmp"})
    folder.write(name, "x");
  folder.makeDir("IMAGES/dir.bmp");
  auto names = ListBitmapFiles(folder.file("IMAGES"));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"B.BMP", "a.bmp", "c.Bmp"}));
  EXPECT_TRUE(ListBitmapFiles(folder.file("NONE")).empty());
  EXPECT_EQ(PictureNameOf("Картинка-" + std::string(30, 'z')), "\xCA\xE0\xF0\xF2\xE8\xED\xEA\xE0-" + std::string(21, 'z'));
}

}  // namespace
