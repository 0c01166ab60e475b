// A tree view's nodes and a list view's items: decoded and encoded as the
// platform streams them, checked on every such block of the real designs,
// damaged data refused, and the blocks carried by the components' streams.
#include "lcl/itemdata.h"

#include <gtest/gtest.h>

#include <cstring>

#include "lcl/classes.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/streams.h"
#include "lcl/streaming/writer.h"
#include "lcl/sysutils.h"
#include "lcl/typinfo.h"
#include "picture_testsupport.h"

using namespace lcl;

namespace {

// Builds three roots holding six nodes in all: the first has two children, and its second child
// has one more below it. It mixes non-ASCII text, an empty text and fields left at their defaults,
// so each of these goes through the encoder.
std::vector<TTreeNodeData> SampleTree() {
  TTreeNodeData A{.Text = "Fruit", .ImageIndex = 0, .SelectedIndex = 1, .Expanded = true};
  A.Children = {{.Text = "Äpfel", .ImageIndex = 2}, {.Text = "Pears", .StateIndex = 3}};
  A.Children[1].Children = {{.Text = "Conference", .OverlayIndex = 1, .Height = 20}};
  return {A, {.Text = ""}, {.Text = "Vegetables"}};
}

// Three items: one whose sub-items and sub-item images are paired, one with an empty caption and
// no sub-items, and one with a Cyrillic caption and a single empty sub-item.
std::vector<TListItemData> SampleItems() {
  return {{.Caption = "One", .ImageIndex = 1, .SubItems = {"a", "b"}, .SubItemImages = {-1, 4}},
          {.Caption = "", .StateIndex = 2},
          {.Caption = "Три", .OverlayIndex = 0, .SubItems = {""}, .SubItemImages = {-1}}};
}

}  // namespace

TEST(ItemData, RealDesignsItemsDecodeAndEncodeToTheSameBytes) {
  auto Props = picturetest::CorpusBinaryProps();
  if (Props.empty()) GTEST_SKIP() << "the shared corpus is absent";
  int Trees = 0, Lists = 0;
  for (const auto& P : Props) {
    SCOPED_TRACE(P.File + " " + P.Object + "." + P.Name);
    // A tree block is an Items.Data property that starts with this four-byte marker; any other
    // Items.Data property is not checked here.
    if (P.Name == "Items.Data" && P.Bytes.starts_with("\xF9\xFF\xFF\xFF")) {
      ++Trees;
      auto Nodes = DecodeTreeNodes(P.Bytes);
      EXPECT_FALSE(Nodes.empty());
      EXPECT_EQ(EncodeTreeNodes(Nodes), P.Bytes);
    } else if (P.Name == "Items.LazData") {
      ++Lists;
      EXPECT_EQ(EncodeListItems(DecodeListItems(P.Bytes)), P.Bytes);
    }
  }
  // Both counts must be above zero, so a pass means the corpus really held blocks of each kind.
  EXPECT_GT(Trees, 0);
  EXPECT_GT(Lists, 0);
  std::printf("[ItemData] %d tree blocks and %d list blocks round-trip\n", Trees, Lists);
}

TEST(ItemData, TreesAndListsRoundTripWithEveryField) {
  auto Tree = SampleTree();
  // Six counts nodes at every depth: three roots, two children and one grandchild.
  EXPECT_EQ(CountTreeNodes(Tree), 6u);
  EXPECT_EQ(DecodeTreeNodes(EncodeTreeNodes(Tree)), Tree);
  auto Items = SampleItems();
  EXPECT_EQ(DecodeListItems(EncodeListItems(Items)), Items);
  // Without sub-items nothing follows the captions: the platform's smallest list.
  std::vector<TListItemData> One = {{.Caption = " "}};
  // Twenty-nine bytes is the whole encoded size of one item with a one-space caption and no
  // sub-items.
  EXPECT_EQ(EncodeListItems(One).size(), 29u);
}

TEST(ItemData, DamagedOrForeignDataIsRefused) {
  const std::string Tree = EncodeTreeNodes(SampleTree());
  const std::string List = EncodeListItems(SampleItems());
  // Writes V over four bytes of a copy of S, starting at offset At, in host byte order. The case
  // names below tell which field each offset holds.
  auto Patched = [](std::string S, size_t At, int32_t V) {
    std::memcpy(S.data() + At, &V, 4);
    return S;
  };
  struct TCase {
    const char* What;
    std::string Bytes;
    bool IsTree;
  } Cases[] = {
      {"truncated tree", Tree.substr(0, Tree.size() - 3), true},
      {"tree without its marker", Tree.substr(4), true},
      {"tree counting more nodes than it holds", Patched(Tree, 6, 4), true},
      {"tree with a huge node count", Patched(Tree, 6, 1000000000), true},
      {"negative text length", Patched(Tree, 10 + 25, -5), true},
      {"huge child count", Patched(Tree, 10 + 16, 0x7fffffff), true},
      {"truncated list", List.substr(0, List.size() - 1), false},
      {"list size past the data", Patched(List, 0, int32_t(List.size() + 1)), false},
      {"huge item count", Patched(List, 4, 0x7fffffff), false},
      {"negative sub-item count", Patched(List, 8 + 12, -1), false},
  };
  // Each damaged block must end in EReadError rather than a crash or a partly decoded result.
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    if (C.IsTree)
      EXPECT_THROW(DecodeTreeNodes(C.Bytes), EReadError);
    else
      EXPECT_THROW(DecodeListItems(C.Bytes), EReadError);
  }
  // Deep nesting is refused instead of exhausting the stack.
  TTreeNodeData Deep{.Text = "d"};
  // Each pass wraps the previous tree as the only child of a new node. After 2000 passes the tree
  // is 2001 levels deep, and the whole round trip must end in EReadError.
  for (int I = 0; I < 2000; ++I) Deep = TTreeNodeData{.Text = "d", .Children = {Deep}};
  EXPECT_THROW(DecodeTreeNodes(EncodeTreeNodes({Deep})), EReadError);
}

// The items travel with the component through the binary stream, and an
// emptied list writes no block at all, as the platform does.
TEST(ItemData, ComponentsCarryTheirItemsThroughTheStream) {
  // Writes C as a root component, rewinds the stream so the reader starts at its first byte, and
  // reads it into a new component of the same class. It returns that copy with the bytes written,
  // and the caller must free the copy.
  auto RoundTrip = [](TComponent* C) {
    TMemoryStream S;
    TWriter W(S);
    W.WriteRootComponent(C);
    S.SetPosition(0);
    TComponent* Copy = C->ClassType()->CreateComponent(nullptr);
    TReader R(S);
    R.ReadRootComponent(Copy);
    return std::pair(Copy, std::string(S.View()));
  };
  TComponent* Tree = ClassInfoOf("TTreeView").CreateComponent(nullptr);
  TComponent* List = ClassInfoOf("TListView").CreateComponent(nullptr);
  Tree->SetName("Tree");
  List->SetName("List");
  SetTreeNodes(Tree, SampleTree());
  SetListItems(List, SampleItems());
  auto [Tree2, TreeBytes] = RoundTrip(Tree);
  auto [List2, ListBytes] = RoundTrip(List);
  EXPECT_EQ(TreeNodesOf(Tree2), SampleTree());
  EXPECT_EQ(ListItemsOf(List2), SampleItems());
  EXPECT_NE(ListBytes.find("Items.LazData"), std::string::npos);
  SetTreeNodes(Tree, {});
  SetListItems(List, {});
  auto [Tree3, EmptyTree] = RoundTrip(Tree);
  auto [List3, EmptyList] = RoundTrip(List);
  // Once emptied, neither component writes its items property at all, so neither name appears in
  // the bytes.
  EXPECT_EQ(EmptyTree.find("Items.Data"), std::string::npos);
  EXPECT_EQ(EmptyList.find("LazData"), std::string::npos);
  // Each of the six components, the copies included, is owned by no one else and is freed here.
  for (TComponent* C : {Tree, Tree2, Tree3, List, List2, List3}) C->Free();
}
