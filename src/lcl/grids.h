// Grids: column widths and row heights set one by one are streamed as the
// defined properties ColWidths and RowHeights (lists of integers), a string
// grid's non-empty cells as Cells (count, then column, row, text).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "controls.h"

namespace lcl {

class TCustomGrid : public TCustomControl {
  LCL_DECLARE_CLASS(TCustomGrid)

 public:
  using TCustomControl::TCustomControl;

  virtual int32_t ColCount() const;
  virtual int32_t RowCount() const;
  int32_t DefaultColWidth() const;
  int32_t DefaultRowHeight() const;
  // A width or height of its own, else the default.
  int32_t ColWidths(int32_t Col) const;
  void SetColWidths(int32_t Col, int32_t Value);
  int32_t RowHeights(int32_t Row) const;
  void SetRowHeights(int32_t Row, int32_t Value);

  void DefineProperties(TFiler* Filer) override;

 private:
  bool HasOwnWidths() const;
  bool HasOwnHeights() const;
  std::vector<int32_t> FColWidths, FRowHeights;  // -1: the default
};

class TCustomStringGrid : public TCustomGrid {
  LCL_DECLARE_CLASS(TCustomStringGrid)

 public:
  using TCustomGrid::TCustomGrid;

  std::string Cells(int32_t Col, int32_t Row) const;
  void SetCells(int32_t Col, int32_t Row, const std::string& Value);
  void DefineProperties(TFiler* Filer) override;

 private:
  std::map<std::pair<int32_t, int32_t>, std::string> FCells;  // (col, row), non-empty only
};

// A two-column key/value grid; its constructor sizes the columns.
class TValueListEditor : public TCustomStringGrid {
  LCL_DECLARE_CLASS(TValueListEditor)

 public:
  TValueListEditor(TComponent* AOwner, const TClassInfo* Class);
  explicit TValueListEditor(TComponent* AOwner) : TValueListEditor(AOwner, &StaticClass()) {}
  // Key and value: the column count is not published, it is always two.
  int32_t ColCount() const override { return 2; }
};

void RegisterGrids();

}  // namespace lcl
