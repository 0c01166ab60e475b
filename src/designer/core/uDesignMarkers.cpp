/*
 * Geometry of the design surface. It hit-tests and rubber-band selects controls and non-visual
 * components, names new components and draws the markers. Each non-visual component is a
 * MarkerSize square whose position is packed into its DesignInfo, X in the low 16 bits and Y in
 * the high 16 bits, both signed. ControlBoundsInForm maps each control into Form's client
 * coordinates, so ComponentAtPos and SelectComponentsInRect compare controls and markers in one
 * space.
 */
#include "uDesignMarkers.h"

#include <algorithm>
#include <cctype>

#include "lcl/graphics.h"

using namespace lcl;

namespace {

// Saturates rather than wraps: 40000 becomes 32767 and -40000 becomes -32768.
int16_t Clamp16(int64_t V) {
  return int16_t(std::clamp<int64_t>(V, INT16_MIN, INT16_MAX));
}

// Strict overlap: rectangles that only touch do not overlap.
bool Overlaps(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// Half-open test: a point on the Right or Bottom edge is outside, so two abutting rectangles never
// both contain it.
bool Contains(const TRect& R, TPoint P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

bool Selected(const std::vector<TPersistent*>& Selection, const TPersistent* P) {
  return std::find(Selection.begin(), Selection.end(), P) != Selection.end();
}

}  // namespace

// Empty for a null Root; the callback gets the list back through the void* Data argument and keeps
// only children that are not controls.
std::vector<TComponent*> NonVisualComponents(TComponent* Root) {
  std::vector<TComponent*> List;
  if (!Root) return List;
  Root->GetChildren(
      [](void* Data, TComponent* Child) {
        if (!dynamic_cast<TControl*>(Child))
          static_cast<std::vector<TComponent*>*>(Data)->push_back(Child);
      },
      &List, Root);
  return List;
}

// Of the markers under P, keeps the last one listed; null when P hits none.
TComponent* FindNonVisualAt(TComponent* Root, TPoint P) {
  TComponent* Found = nullptr;
  for (TComponent* C : NonVisualComponents(Root))
    if (Contains(MarkerRect(C), P)) Found = C;
  return Found;
}

// Each half is read as signed 16-bit: Info 0xFFFF0005 gives X 5 and Y -1.
TPoint MarkerPosition(const TComponent* C) {
  const uint32_t Info = uint32_t(C->DesignInfo());
  return {int16_t(Info & 0xFFFF), int16_t(Info >> 16)};
}

// Inverse of MarkerPosition after clamping: (70000, -3) stores X 32767 in the low half and 0xFFFD
// in the high half.
void SetMarkerPosition(TComponent* C, TPoint P) {
  C->SetDesignInfo(int32_t((uint32_t(uint16_t(Clamp16(P.Y))) << 16) | uint16_t(Clamp16(P.X))));
}

TRect MarkerRect(const TComponent* C) {
  const TPoint P = MarkerPosition(C);
  return {P.X, P.Y, P.X + MarkerSize, P.Y + MarkerSize};
}

// Shifts the control's Left/Top by its parent's client origin minus Form's, with saturating sums.
// With a parent origin of (120, 80), a form origin of (100, 50) and Left/Top (5, 7), the result
// starts at (25, 37); without a parent or Form, Left/Top stand as is.
TRect ControlBoundsInForm(const TControl* C, const TWinControl* Form) {
  TPoint Origin{0, 0};
  if (C->Parent() && Form) {
    const TPoint PO = C->Parent()->ClientOrigin(), FO = Form->ClientOrigin();
    Origin = {TRect::SatSum(PO.X, -int64_t(FO.X)), TRect::SatSum(PO.Y, -int64_t(FO.Y))};
  }
  const int32_t L = TRect::SatSum(C->Left(), Origin.X), T = TRect::SatSum(C->Top(), Origin.Y);
  return {L, T, TRect::SatSum(L, C->Width()), TRect::SatSum(T, C->Height())};
}

// Markers, when shown, win over controls. Controls are then tried from the last owned to the
// first, and only parented, visible ones count; a miss or a null Root yields Form.
TComponent* ComponentAtPos(TComponent* Root, TWinControl* Form, TPoint P, bool ShowNonVisual) {
  if (!Root) return Form;
  if (ShowNonVisual)
    if (TComponent* C = FindNonVisualAt(Root, P)) return C;
  const auto& Owned = Root->ComponentList();
  for (auto It = Owned.rbegin(); It != Owned.rend(); ++It) {
    auto* C = dynamic_cast<TControl*>(*It);
    if (C && C->Parent() && C->IsVisible() && Contains(ControlBoundsInForm(C, Form), P)) return C;
  }
  return Form;
}

// Normalises the rectangle first, so a drag from (50, 40) to (10, 20) tests {10, 20, 50, 40}. The
// selection is appended to, not cleared, and already-selected items are skipped.
bool SelectComponentsInRect(TComponent* Root, TWinControl* Form, TRect R,
                            std::vector<TPersistent*>& Selection) {
  R = {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
       std::max(R.Top, R.Bottom)};
  if (Root) {
    const auto& Owned = Root->ComponentList();
    for (auto It = Owned.rbegin(); It != Owned.rend(); ++It) {
      TComponent* C = *It;
      if (Selected(Selection, C)) continue;
      if (auto* Ctl = dynamic_cast<TControl*>(C)) {
        if (Ctl->Parent() && Ctl->IsVisible() && Overlaps(ControlBoundsInForm(Ctl, Form), R))
          Selection.push_back(C);
      } else if (!C->HasParent() && Overlaps(MarkerRect(C), R)) {
        Selection.push_back(C);
      }
    }
  }
  // Root and Form are dropped even if the caller had them selected, and the result also counts
  // entries that were there before the call.
  std::erase_if(Selection, [&](TPersistent* P) { return P == Root || (Form && P == Form); });
  return !Selection.empty();
}

// The first character of the class name is dropped, so "TButton" tries Button1, Button2 and so on.
// A name fails if Root finds it or if its lowercase form is in Reserved, so Reserved must hold
// lowercase names.
std::string CreateUniqueComponentName(const TComponent* Root, std::string_view ClassName,
                                      const std::unordered_set<std::string>* Reserved) {
  const std::string Base(ClassName.empty() ? ClassName : ClassName.substr(1));
  // No cap: a name is looked up in constant time, and a design holds
  // finitely many, so a free number comes.
  for (uint64_t I = 1;; ++I) {
    std::string Candidate = Base + std::to_string(I);
    if (Root && Root->FindComponent(Candidate)) continue;
    if (Reserved) {
      std::string Lower = Candidate;
      std::transform(Lower.begin(), Lower.end(), Lower.begin(),
                     [](unsigned char Ch) { return char(std::tolower(Ch)); });
      if (Reserved->count(Lower)) continue;
    }
    return Candidate;
  }
}

// Draws the markers in reverse list order and uses Icon24("") when a class has no icon, skipping a
// marker only when both fail. Unless Resizing, the name is centred under the box: a name 20 pixels
// wider than MarkerSize starts 10 pixels left of the marker.
void DrawNonVisualMarkers(TCanvas& Canvas, TComponent* Root,
                          const std::function<const TGraphic*(std::string_view ClassName)>& Icon24,
                          bool Resizing) {
  const std::vector<TComponent*> List = NonVisualComponents(Root);
  for (auto It = List.rbegin(); It != List.rend(); ++It) {
    TComponent* C = *It;
    const TGraphic* Icon = Icon24 ? Icon24(C->ClassName()) : nullptr;
    if (!Icon && Icon24) Icon = Icon24("");
    if (!Icon) continue;
    const TPoint P = MarkerPosition(C);
    // The canvas may come straight from a control's paint: set the marker's
    // own tools rather than trust what was left on it.
    Canvas.Pen()->SetColor(clBlack);
    Canvas.Pen()->SetWidth(1);
    Canvas.Pen()->SetStyle(TPenStyle::psSolid);
    Canvas.Brush()->SetColor(clWhite);
    Canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    Canvas.Rectangle(P.X - 1, P.Y - 1, P.X + MarkerSize + 1, P.Y + MarkerSize + 1);
    Canvas.Draw(P.X, P.Y, Icon);
    if (!Resizing) {
      const int32_t W = Canvas.TextWidth(C->Name());
      Canvas.TextOut(P.X - (W - MarkerSize) / 2, P.Y + MarkerSize + 2, C->Name());
    }
  }
}
