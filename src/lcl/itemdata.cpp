/*
 * Decodes and encodes the binary item blocks of tree and list views, and reads or writes them on a
 * component through its "Items" property. A bounds-checked reader walks the bytes and throws
 * EReadError on any short read, or on any count the remaining bytes cannot hold. Put and PutText
 * append the same little-endian fields in the order the decoders read them. Tree data is a marker,
 * a version and a top-level count, then the nodes depth-first, each record followed by its
 * children. List data is a size-prefixed body of item records, optionally followed by one image
 * index per sub-item in item order.
 */
#include "itemdata.h"

#include <cstring>

#include "comctrls.h"
#include "sysutils.h"
#include "typinfo.h"

namespace lcl {

namespace {

// The platform's own tree format starts with this marker and version.
constexpr int32_t TreeStreamId = -7;
constexpr uint16_t TreeStreamVersion = 2;
// Deeper nesting than any real tree: damaged data must not exhaust the stack.
constexpr int MaxTreeDepth = 1000;

class TItemReader {
 public:
  // Only views the bytes, so the caller's buffer must outlive the reader.
  explicit TItemReader(std::string_view B) : FB(B) {}
  size_t Pos() const { return FPos; }
  size_t Left() const { return FB.size() - FPos; }
  template <typename T>
  T Read() {
    // Checked before the copy, so a short buffer throws instead of reading past its end.
    Need(sizeof(T));
    T V;
    std::memcpy(&V, FB.data() + FPos, sizeof(T));
    FPos += sizeof(T);
    return V;  // the stream is little-endian, as is every supported host
  }
  std::string Text() {
    int32_t L = Read<int32_t>();
    // A negative length fails here, and Need rejects a length longer than what is left.
    if (L < 0) Fail();
    Need(size_t(L));
    std::string S(FB.substr(FPos, size_t(L)));
    FPos += size_t(L);
    return S;
  }
  [[noreturn]] static void Fail() { throw EReadError("Invalid item data"); }

 private:
  void Need(size_t N) {
    if (N > Left()) Fail();
  }
  std::string_view FB;
  size_t FPos = 0;
};

template <typename T>
void Put(std::string& Out, T V) {
  char B[sizeof(T)];
  std::memcpy(B, &V, sizeof(T));
  Out.append(B, sizeof(T));
}

void PutText(std::string& Out, const std::string& S) {
  Put<int32_t>(Out, int32_t(S.size()));
  Out += S;
}

// Budget is shared by the whole tree and drops by one per node. For example, 290 bytes left after
// the top count allow 290 / 29 = 10 nodes however they nest, and depth is capped separately.
void ReadNode(TItemReader& C, TTreeNodeData& N, int Depth, size_t& Budget) {
  if (Depth > MaxTreeDepth || Budget == 0) TItemReader::Fail();
  --Budget;
  N.ImageIndex = C.Read<int32_t>();
  N.SelectedIndex = C.Read<int32_t>();
  N.StateIndex = C.Read<int32_t>();
  N.OverlayIndex = C.Read<int32_t>();
  int32_t Count = C.Read<int32_t>();
  N.Height = C.Read<int32_t>();
  N.Expanded = C.Read<uint8_t>() != 0;
  N.Text = C.Text();
  // Each child takes at least a node record: a count the data cannot hold is damage.
  if (Count < 0 || size_t(Count) > C.Left() / 29) TItemReader::Fail();
  N.Children.resize(size_t(Count));
  for (TTreeNodeData& Child : N.Children) ReadNode(C, Child, Depth + 1, Budget);
}

void WriteNode(std::string& Out, const TTreeNodeData& N) {
  Put<int32_t>(Out, N.ImageIndex);
  Put<int32_t>(Out, N.SelectedIndex);
  Put<int32_t>(Out, N.StateIndex);
  Put<int32_t>(Out, N.OverlayIndex);
  // The child count sits between OverlayIndex and Height, matching ReadNode; the two orders must
  // change together.
  Put<int32_t>(Out, int32_t(N.Children.size()));
  Put<int32_t>(Out, N.Height);
  Put<uint8_t>(Out, N.Expanded ? 1 : 0);
  PutText(Out, N.Text);
  for (const TTreeNodeData& Child : N.Children) WriteNode(Out, Child);
}

// Gives null for a null component, or when the "Items" object is not a TStreamedItems.
TStreamedItems* ItemsOf(TComponent* C) {
  return C ? dynamic_cast<TStreamedItems*>(GetObjectProp(C, "Items")) : nullptr;
}

}  // namespace

// Counts every level. Two top nodes, one holding three children, give 2 + 3 = 5.
size_t CountTreeNodes(const std::vector<TTreeNodeData>& Nodes) {
  size_t N = Nodes.size();
  for (const TTreeNodeData& Node : Nodes) N += CountTreeNodes(Node.Children);
  return N;
}

std::vector<TTreeNodeData> DecodeTreeNodes(std::string_view Bytes) {
  TItemReader C(Bytes);
  if (C.Read<int32_t>() != TreeStreamId || C.Read<uint16_t>() != TreeStreamVersion)
    throw EReadError("The tree's items are stored in an older format");
  int32_t Top = C.Read<int32_t>();
  // The top count is bounded the same way as child counts, before the vector is allocated.
  if (Top < 0 || size_t(Top) > C.Left() / 29) TItemReader::Fail();
  std::vector<TTreeNodeData> Nodes(static_cast<size_t>(Top));
  // Every node costs at least one record, which bounds damaged counts.
  size_t Budget = C.Left() / 29;
  for (TTreeNodeData& N : Nodes) ReadNode(C, N, 0, Budget);
  return Nodes;
}

std::string EncodeTreeNodes(const std::vector<TTreeNodeData>& Nodes) {
  std::string Out;
  Put<int32_t>(Out, TreeStreamId);
  Put<uint16_t>(Out, TreeStreamVersion);
  Put<int32_t>(Out, int32_t(Nodes.size()));  // the top level only
  for (const TTreeNodeData& N : Nodes) WriteNode(Out, N);
  return Out;
}

std::vector<TListItemData> DecodeListItems(std::string_view Bytes) {
  TItemReader C(Bytes);
  int32_t Size = C.Read<int32_t>();
  // Size covers the whole body, including its own four bytes and the count, hence the least value
  // of 8. Bytes past Size are ignored.
  if (Size < 8 || size_t(Size) > Bytes.size()) TItemReader::Fail();
  TItemReader Body(Bytes.substr(0, size_t(Size)));
  // Body starts at offset 0 again, so the size field is skipped here.
  Body.Read<int32_t>();
  int32_t Count = Body.Read<int32_t>();
  // 20 bytes is the smallest item: four int32 fields plus the caption's length prefix.
  if (Count < 0 || size_t(Count) > Body.Left() / 20) TItemReader::Fail();
  std::vector<TListItemData> Items(static_cast<size_t>(Count));
  size_t SubTotal = 0;
  for (TListItemData& It : Items) {
    It.ImageIndex = Body.Read<int32_t>();
    It.StateIndex = Body.Read<int32_t>();
    It.OverlayIndex = Body.Read<int32_t>();
    int32_t Subs = Body.Read<int32_t>();
    // Each sub-item needs at least its four-byte length prefix.
    if (Subs < 0 || size_t(Subs) > Body.Left() / 4) TItemReader::Fail();
    It.Caption = Body.Text();
    It.SubItems.resize(size_t(Subs));
    for (std::string& S : It.SubItems) S = Body.Text();
    // Stays -1 unless the image trailer is present and read below.
    It.SubItemImages.assign(size_t(Subs), -1);
    SubTotal += size_t(Subs);
  }
  // Sub-item images follow when the data has room for them.
  if (SubTotal > 0 && Body.Left() >= SubTotal * 4)
    for (TListItemData& It : Items)
      for (int32_t& Image : It.SubItemImages) Image = Body.Read<int32_t>();
  return Items;
}

std::string EncodeListItems(const std::vector<TListItemData>& Items) {
  std::string Out;
  Put<int32_t>(Out, 0);  // the size, patched below
  Put<int32_t>(Out, int32_t(Items.size()));
  bool AnySub = false;
  for (const TListItemData& It : Items) {
    Put<int32_t>(Out, It.ImageIndex);
    Put<int32_t>(Out, It.StateIndex);
    Put<int32_t>(Out, It.OverlayIndex);
    Put<int32_t>(Out, int32_t(It.SubItems.size()));
    PutText(Out, It.Caption);
    for (const std::string& S : It.SubItems) PutText(Out, S);
    AnySub = AnySub || !It.SubItems.empty();
  }
  // The trailer is written only when some item has sub-items. Images missing from SubItemImages
  // are written as -1.
  if (AnySub)
    for (const TListItemData& It : Items)
      for (size_t I = 0; I < It.SubItems.size(); ++I)
        Put<int32_t>(Out, I < It.SubItemImages.size() ? It.SubItemImages[I] : -1);
  // The size includes the field itself. One item with an empty caption and no sub-items gives 4 +
  // 4 + 16 + 4 = 28.
  int32_t Size = int32_t(Out.size());
  std::memcpy(Out.data(), &Size, sizeof Size);
  return Out;
}

std::vector<TTreeNodeData> TreeNodesOf(TComponent* TreeView) {
  TStreamedItems* Items = ItemsOf(TreeView);
  const std::string* B = Items ? Items->Block("Data") : nullptr;
  // An absent or empty block means no nodes rather than an error.
  return B && !B->empty() ? DecodeTreeNodes(*B) : std::vector<TTreeNodeData>{};
}

void SetTreeNodes(TComponent* TreeView, const std::vector<TTreeNodeData>& Nodes) {
  if (TStreamedItems* Items = ItemsOf(TreeView))
    Items->SetBlock("Data", Nodes.empty() ? std::string() : EncodeTreeNodes(Nodes));
}

std::vector<TListItemData> ListItemsOf(TComponent* ListView) {
  TStreamedItems* Items = ItemsOf(ListView);
  if (!Items) return {};
  // "LazData" is tried first. A non-empty "Data" on its own means the older format and throws.
  if (const std::string* B = Items->Block("LazData"); B && !B->empty()) return DecodeListItems(*B);
  if (const std::string* B = Items->Block("Data"); B && !B->empty())
    throw EReadError("The list's items are stored in an older format");
  return {};
}

void SetListItems(TComponent* ListView, const std::vector<TListItemData>& Items) {
  if (TStreamedItems* L = ItemsOf(ListView)) {
    // Clearing "Data" keeps ListItemsOf from later reporting the older format when "LazData" is
    // empty.
    L->SetBlock("Data", std::string());
    L->SetBlock("LazData", Items.empty() ? std::string() : EncodeListItems(Items));
  }
}

}  // namespace lcl
