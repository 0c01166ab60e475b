// A tree view's nodes and a list view's items as the platform streams them:
// binary defined properties ("Data" of TTreeNodes, "LazData" of TListItems),
// decoded for the items editors and the surface, encoded back byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lcl {

class TComponent;

struct TTreeNodeData {
  std::string Text;
  int32_t ImageIndex = -1, SelectedIndex = -1, StateIndex = -1, OverlayIndex = -1;
  int32_t Height = 0;
  bool Expanded = false;
  std::vector<TTreeNodeData> Children;
  bool operator==(const TTreeNodeData&) const = default;
};

struct TListItemData {
  std::string Caption;
  int32_t ImageIndex = -1, StateIndex = -1, OverlayIndex = -1;
  std::vector<std::string> SubItems;
  // One per sub-item; -1 where none was stored.
  std::vector<int32_t> SubItemImages;
  bool operator==(const TListItemData&) const = default;
};

// EReadError on data that is not the platform's current format (or damaged).
std::vector<TTreeNodeData> DecodeTreeNodes(std::string_view Bytes);
std::string EncodeTreeNodes(const std::vector<TTreeNodeData>& Nodes);
std::vector<TListItemData> DecodeListItems(std::string_view Bytes);
std::string EncodeListItems(const std::vector<TListItemData>& Items);

// Nodes in the whole tree, children included.
size_t CountTreeNodes(const std::vector<TTreeNodeData>& Nodes);

// The "Items" of a tree or list view. Reading gives an empty list when there
// is none; EReadError when the stored data cannot be decoded (an older
// format), so an editor refuses rather than dropping it.
std::vector<TTreeNodeData> TreeNodesOf(TComponent* TreeView);
void SetTreeNodes(TComponent* TreeView, const std::vector<TTreeNodeData>& Nodes);
std::vector<TListItemData> ListItemsOf(TComponent* ListView);
void SetListItems(TComponent* ListView, const std::vector<TListItemData>& Items);

}  // namespace lcl
