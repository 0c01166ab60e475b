// TStringList and TCollection on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcl/collection.h"
#include "lcl/stringlist.h"
#include "streamtest.h"

using namespace lcl;
using namespace streamtest;

// Checks TStringList's splitting of text into lines, its editing, search, sorting and duplicate
// rules, and TCollection's item ids, moves, copies and clearing, each on a bare object with no
// streaming involved.
TEST(StringList, TextFollowsThePlatformLineBreakRules) {
  struct TCase {
    const char* Text;
    std::vector<std::string> Lines;
  } Cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"a\rb\n\rc", {"a", "b", "", "c"}},
  };
  // One list is reused for every case, so each SetText must replace the lines of the case before
  // it.
  TStringList L;
  for (const TCase& C : Cases) {
    L.SetText(C.Text);
    std::vector<std::string> Got;
    for (int I = 0; I < L.Count(); ++I) Got.push_back(L.Strings(I));
    EXPECT_EQ(Got, C.Lines) << C.Text;
  }
  // With a CRLF break set, a bare LF in the input still splits lines, and Text ends every line,
  // the last one too, with the set break.
  L.SetLineBreak("\r\n");
  L.SetText("x\ny");
  EXPECT_EQ(L.Text(), "x\r\ny\r\n");
}

TEST(StringList, EditingSortingAndNotification) {
  TStringList L;
  int Changes = 0;
  L.OnChange = [&](TStrings&) { ++Changes; };
  L.BeginUpdate();
  L.Add("b");
  L.Add("A");
  L.Insert(0, "c");
  L.EndUpdate();
  EXPECT_EQ(Changes, 1);
  // Insert put c first, so the order is c, b, A and the case-insensitive match for a is at index
  // 2.
  EXPECT_EQ(L.IndexOf("a"), 2);  // case-insensitive by default
  L.SetCaseSensitive(true);
  EXPECT_EQ(L.IndexOf("a"), -1);
  L.SetSorted(true);
  EXPECT_EQ(L.Text(), L.LineBreak() == "\n" ? "A\nb\nc\n" : "A\r\nb\r\nc\r\n");
  // A sorted list refuses Insert at a chosen position.
  EXPECT_THROW(L.Insert(0, "x"), EStringListError);
  EXPECT_EQ(L.Add("b"), 1);  // duplicates ignored
  EXPECT_EQ(L.Count(), 3);
  // Under dupError an existing string throws on Add, and Delete(3) is past the last of three
  // items.
  L.SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(L.Add("c"), EStringListError);
  EXPECT_THROW(L.Delete(3), EStringListError);
  L.SetSorted(false);
  L.SetValues("key", "v");
  EXPECT_EQ(L.Values("key"), "v");
  EXPECT_EQ(L.Names(L.Count() - 1), "key");
  TStringList Copy;
  Copy.Assign(&L);
  EXPECT_TRUE(Copy.Equals(L));
}

TEST(Collection, ItemsKeepIdsAndMove) {
  TestClass("");
  TCollection C(&ItemsInfo);
  TCollectionItem* A = C.Add();
  TCollectionItem* B = C.Add();
  TCollectionItem* X = C.Insert(0);
  EXPECT_EQ(X->Index(), 0);
  // Ids count creations rather than positions: X is the third item made, so it gets id 2 although
  // it sits at index 0.
  EXPECT_EQ(X->ID(), 2);
  B->SetIndex(0);
  EXPECT_EQ(C.Items(0), B);
  // Ids stay with their items after moves; A, created first, is still found by id 0.
  EXPECT_EQ(C.FindItemID(0), A);
  C.Delete(0);
  EXPECT_EQ(C.Count(), 2);
  // Delete(0) removed B, leaving X and A, so index 2 is past the end.
  EXPECT_THROW(C.Items(2), EListError);
  SetStrProp(A, ItemInfo.FindProp("Caption"), "a");
  TCollection D(&ItemsInfo);
  D.Assign(&C);
  ASSERT_EQ(D.Count(), 2);
  EXPECT_EQ(GetStrProp(D.Items(1), ItemInfo.FindProp("Caption")), "a");
  int Updates = 0;
  D.OnUpdate = [&](TCollection&, TCollectionItem*) { ++Updates; };
  D.Clear();
  // Clear raises OnUpdate once for the whole clear, not once per item.
  EXPECT_EQ(Updates, 1);
  delete A;  // an item freed on its own leaves its collection
  EXPECT_EQ(C.Count(), 1);
}
