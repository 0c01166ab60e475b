// Common controls with parent relations of their own: tab sheets live in a
// page control (which keeps an active page), tool buttons in a tool bar;
// status bars and header controls keep their panels and sections in
// collections.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "binaryblocks.h"
#include "controls.h"

namespace lcl {

class TCollection;
class TCustomTabControl;

// { pages }

class TCustomPage : public TWinControl {
  LCL_DECLARE_CLASS(TCustomPage)

 public:
  using TWinControl::TWinControl;

  TCustomTabControl* PageControl() const;
  void SetPageControl(TCustomTabControl* Value);
  // Position among the pages of its page control; -1 outside one.
  int PageIndex() const;
  void SetPageIndex(int Value);

 protected:
  void CheckNewParent(TWinControl* NewParent) override;
};

class TTabSheet : public TCustomPage {
  LCL_DECLARE_CLASS(TTabSheet)

 public:
  using TCustomPage::TCustomPage;
  explicit TTabSheet(TComponent* AOwner) : TCustomPage(AOwner, &StaticClass()) {}
};

class TCustomTabControl : public TWinControl {
  LCL_DECLARE_CLASS(TCustomTabControl)

 public:
  using TWinControl::TWinControl;

  int PageCount() const;
  TCustomPage* Pages(int Index) const;
  int IndexOfPage(const TCustomPage* Page) const;
  // The first page that joins becomes the active one; when the active page
  // goes, a neighbour takes its place.
  TCustomPage* ActivePage() const { return FActivePage; }
  void SetActivePage(TCustomPage* Value);
  int TabIndex() const { return FActivePage ? IndexOfPage(FActivePage) : -1; }
  void SetTabIndex(int Value);
  // Only the active page is shown; the others wait behind their tabs.
  bool ShowsChild(const TControl* Child) const override;

  void Loaded() override;
  bool ClearReferencesTo(const TComponent* Component) override;

 protected:
  void ControlInserted(TControl* AControl) override;
  void ControlRemoved(TControl* AControl) override;

 private:
  friend class TCustomPage;
  TCustomPage* FActivePage = nullptr;
  int FLoadedTabIndex = -1;
};

class TPageControl : public TCustomTabControl {
  LCL_DECLARE_CLASS(TPageControl)

 public:
  using TCustomTabControl::TCustomTabControl;
  explicit TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner, &StaticClass()) {}
};

// { tool bars }

class TToolButton : public TGraphicControl {
  LCL_DECLARE_CLASS(TToolButton)

 public:
  using TGraphicControl::TGraphicControl;
  explicit TToolButton(TComponent* AOwner) : TGraphicControl(AOwner, &StaticClass()) {}

  // Separators and dividers keep the size across the bar's direction.
  bool IsSpacer() const;
  bool IsWidthStored() const;
  bool IsHeightStored() const;
  // Position among the buttons of its tool bar; -1 outside one.
  int Index() const;
};

class TToolBar : public TCustomControl {
  LCL_DECLARE_CLASS(TToolBar)

 public:
  using TCustomControl::TCustomControl;
  explicit TToolBar(TComponent* AOwner) : TCustomControl(AOwner, &StaticClass()) {}

  int ButtonCount() const;
  TToolButton* Buttons(int Index) const;
  // Side by side along the height: by alignment, or by shape when unaligned.
  bool IsVertical() const;
};

// { collections of parts }

class TStatusBar : public TWinControl {
  LCL_DECLARE_CLASS(TStatusBar)

 public:
  using TWinControl::TWinControl;
  explicit TStatusBar(TComponent* AOwner) : TWinControl(AOwner, &StaticClass()) {}
  TCollection* Panels();
};

class THeaderControl : public TCustomControl {
  LCL_DECLARE_CLASS(THeaderControl)

 public:
  using TCustomControl::TCustomControl;
  explicit THeaderControl(TComponent* AOwner) : TCustomControl(AOwner, &StaticClass()) {}
  TCollection* Sections();
};

// A tree's nodes and a list view's items: the binary defined properties the
// class declares, kept as the stream had them (itemdata.h decodes them).
class TStreamedItems : public TPersistent {
 public:
  explicit TStreamedItems(const TClassInfo* Class) : TPersistent(Class) {}
  void DefineProperties(TFiler* Filer) override;
  const std::string* Block(std::string_view Name) const { return FBlocks.Find(Name); }
  // An empty block is not written. The view hears of a change.
  void SetBlock(std::string_view Name, std::string Bytes);
  void Assign(const TPersistent* Source) override;

 private:
  TBinaryBlocks FBlocks;
};

void RegisterComCtrls();

}  // namespace lcl
