/*
 * Keeps per-column widths and per-row heights as sparse vectors in which -1 means the default, and
 * streams them through DefineProperties as the ColWidths and RowHeights integer lists. Each list
 * is stored only when some column or row below the count has a value of its own. The string grid
 * adds a map holding only non-empty cells, streamed as Cells: a count, then column, row and text
 * for each cell. The value list editor sizes its two columns when it is built. RegisterGrids links
 * class names to their factories and registers the stored-functions that decide whether columns,
 * title fonts and column properties are written.
 */
#include "grids.h"

#include "collection.h"
#include "controlprops.h"
#include "graphics.h"
#include "lcl/streaming/filer.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/writer.h"

namespace lcl {

namespace {

// Records one slot and grows the vector with -1 as needed; a negative index is ignored and any
// negative value is stored as -1. Example: on an empty vector, SetSlot(V, 3, 50) gives {-1, -1,
// -1, 50}.
void SetSlot(std::vector<int32_t>& V, int32_t Index, int32_t Value) {
  if (Index < 0) return;
  if (size_t(Index) >= V.size()) V.resize(size_t(Index) + 1, -1);
  V[size_t(Index)] = Value < 0 ? -1 : Value;
}

// Passes each integer of a streamed list to Set with its position as the index, so the first value
// goes to column or row 0.
void ReadIntegers(TReader& R, const std::function<void(int32_t, int32_t)>& Set) {
  R.ReadListBegin();
  for (int32_t I = 0; !R.EndOfList(); ++I) Set(I, R.ReadInteger());
  R.ReadListEnd();
}

}  // namespace

// { TCustomGrid }

int32_t TCustomGrid::ColCount() const {
  return int32_t(GetOrdProp(this, "ColCount", 5));
}
int32_t TCustomGrid::RowCount() const {
  return int32_t(GetOrdProp(this, "RowCount", 5));
}
int32_t TCustomGrid::DefaultColWidth() const {
  return int32_t(GetOrdProp(this, "DefaultColWidth", 64));
}
int32_t TCustomGrid::DefaultRowHeight() const {
  return int32_t(GetOrdProp(this, "DefaultRowHeight", 20));
}

// Falls back to DefaultColWidth for a negative or out-of-range column and for a slot still at -1.
int32_t TCustomGrid::ColWidths(int32_t Col) const {
  if (Col >= 0 && size_t(Col) < FColWidths.size() && FColWidths[size_t(Col)] >= 0)
    return FColWidths[size_t(Col)];
  return DefaultColWidth();
}

void TCustomGrid::SetColWidths(int32_t Col, int32_t Value) {
  SetSlot(FColWidths, Col, Value);
}

int32_t TCustomGrid::RowHeights(int32_t Row) const {
  if (Row >= 0 && size_t(Row) < FRowHeights.size() && FRowHeights[size_t(Row)] >= 0)
    return FRowHeights[size_t(Row)];
  return DefaultRowHeight();
}

void TCustomGrid::SetRowHeights(int32_t Row, int32_t Value) {
  SetSlot(FRowHeights, Row, Value);
}

// Only columns below ColCount are checked, so widths kept past the column count do not make
// ColWidths stored.
bool TCustomGrid::HasOwnWidths() const {
  int32_t N = ColCount();
  for (int32_t I = 0; I < N && size_t(I) < FColWidths.size(); ++I)
    if (FColWidths[size_t(I)] >= 0) return true;
  return false;
}

bool TCustomGrid::HasOwnHeights() const {
  int32_t N = RowCount();
  for (int32_t I = 0; I < N && size_t(I) < FRowHeights.size(); ++I)
    if (FRowHeights[size_t(I)] >= 0) return true;
  return false;
}

void TCustomGrid::DefineProperties(TFiler* Filer) {
  TCustomControl::DefineProperties(Filer);
  // The writer emits ColWidths(I) for every column below ColCount, defaults included, so after a
  // read every one of those columns holds a width of its own. The last argument makes the property
  // stored only when some column already has one.
  Filer->DefineProperty(
      "ColWidths",
      [this](TReader& R) { ReadIntegers(R, [this](int32_t I, int32_t V) { SetColWidths(I, V); }); },
      [this](TWriter& W) {
        W.WriteListBegin();
        for (int32_t I = 0, N = ColCount(); I < N; ++I) W.WriteInteger(ColWidths(I));
        W.WriteListEnd();
      },
      HasOwnWidths());
  Filer->DefineProperty(
      "RowHeights",
      [this](TReader& R) {
        ReadIntegers(R, [this](int32_t I, int32_t V) { SetRowHeights(I, V); });
      },
      [this](TWriter& W) {
        W.WriteListBegin();
        for (int32_t I = 0, N = RowCount(); I < N; ++I) W.WriteInteger(RowHeights(I));
        W.WriteListEnd();
      },
      HasOwnHeights());
}

// { TCustomStringGrid }

std::string TCustomStringGrid::Cells(int32_t Col, int32_t Row) const {
  // A cell that is missing from the map reads as the empty string.
  auto It = FCells.find({Col, Row});
  return It == FCells.end() ? std::string() : It->second;
}

void TCustomStringGrid::SetCells(int32_t Col, int32_t Row, const std::string& Value) {
  // Empty text erases the entry, so the map never holds empty cells and the written count equals
  // the non-empty ones.
  if (Value.empty())
    FCells.erase({Col, Row});
  else
    FCells[{Col, Row}] = Value;
}

void TCustomStringGrid::DefineProperties(TFiler* Filer) {
  TCustomGrid::DefineProperties(Filer);
  // Column by column, each column's rows in order: the map's order.
  Filer->DefineProperty(
      "Cells",
      [this](TReader& R) {
        R.ReadListBegin();
        // The leading count bounds the loop, and EndOfList ends it early when fewer triples follow
        // than claimed; an empty string that is read erases its cell through SetCells.
        int32_t Count = R.ReadInteger();
        for (int32_t I = 0; I < Count && !R.EndOfList(); ++I) {
          int32_t Col = R.ReadInteger();
          int32_t Row = R.ReadInteger();
          SetCells(Col, Row, R.ReadString());
        }
        R.ReadListEnd();
      },
      [this](TWriter& W) {
        W.WriteListBegin();
        W.WriteInteger(int64_t(FCells.size()));
        for (const auto& [Key, Text] : FCells) {
          W.WriteInteger(Key.first);
          W.WriteInteger(Key.second);
          W.WriteString(Text);
        }
        W.WriteListEnd();
      },
      !FCells.empty());
}

// { TValueListEditor }

TValueListEditor::TValueListEditor(TComponent* AOwner, const TClassInfo* Class)
    : TCustomStringGrid(AOwner, Class) {
  // The key column keeps the default width, the value column the rest.
  SetColWidths(0, DefaultColWidth());
  // A Width smaller than the default width gives a negative value, which SetSlot stores as -1, so
  // the value column then reads the default width.
  SetColWidths(1, Width() - DefaultColWidth());
}

void RegisterGrids() {
  // Columns of one's own, and a title font changed from the default.
  RegisterStoredFunc("TCustomGrid", "Columns", [](const TPersistent* I, const TPropInfo* P) {
    // Columns is stored only when the owned object is a collection with at least one item; when no
    // owned object is found, nothing is stored.
    auto* Cols = dynamic_cast<TCollection*>(I->Store().FindOwnedObject(P));
    return Cols && Cols->Count() > 0;
  });
  // Used for TitleFont and for each column's and title's Font: stored only when a font exists and
  // differs from its defaults.
  auto FontChanged = [](const TPersistent* I, const TPropInfo* P) {
    auto* F = dynamic_cast<TFont*>(I->Store().FindOwnedObject(P));
    return F && !F->IsDefault();
  };
  RegisterStoredFunc("TCustomGrid", "TitleFont", FontChanged);
  // A grid column and its title store what was set on them.
  for (const char* Class : {"TGridColumn", "TGridColumnTitle"}) {
    for (const char* N : {"Caption", "Color", "Visible", "Width"})
      RegisterStoredFunc(Class, N, StoredWhenChanged);
    RegisterStoredFunc(Class, "Font", FontChanged);
  }
  // Each factory builds the class registered under its name and passes the owner and the class
  // info on.
  RegisterComponentFactory("TCustomGrid", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TCustomGrid(O, C);
  });
  RegisterComponentFactory("TCustomStringGrid",
                           [](TComponent* O, const TClassInfo* C) -> TComponent* {
                             return new TCustomStringGrid(O, C);
                           });
  RegisterComponentFactory(
      "TValueListEditor",
      [](TComponent* O, const TClassInfo* C) -> TComponent* { return new TValueListEditor(O, C); });
}

}  // namespace lcl
