// Handles of containers with parts of their own: forms (with the main menu's
// bar), page controls (tabs above the active sheet) and group boxes (with
// the items of radio and check groups).
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>

#include "lcl/comctrls.h"
#include "lcl/forms.h"
#include "lcl/layout.h"
#include "lcl/menus.h"
#include "lcl/stringlist.h"
#include "qtextrawidgets.h"
#include "qthandle.h"
#include "qtstdwidgets.h"
#include "qtwidgetset.h"

namespace lcl::qt {

namespace {

// Mirrors the item tree recursively: items are added to Menu when it is non-null and to Bar
// otherwise, and recursion always passes a menu. Hidden items are skipped unless designing. A "-"
// caption becomes a separator inside menus but is dropped on the bar. Items with children become
// submenus.
void AddMenuItems(QMenu* Menu, QMenuBar* Bar, const TMenuItem* Item) {
  for (int I = 0; I < Item->Count(); ++I) {
    const TMenuItem* Sub = Item->Items(I);
    if (!GetBoolProp(Sub, "Visible", true) && !Sub->HasState(csDesigning)) continue;
    QString Caption = QStr(Sub->Caption());
    if (Caption == QLatin1String("-")) {
      if (Menu) Menu->addSeparator();
      continue;
    }
    if (Sub->Count() > 0) {
      QMenu* M = Menu ? Menu->addMenu(Caption) : Bar->addMenu(Caption);
      AddMenuItems(M, nullptr, Sub);
    } else {
      QAction* A = Menu ? Menu->addAction(Caption) : Bar->addAction(Caption);
      // An item is made checkable only when it is checked, so an unchecked item shows no check
      // mark at all.
      A->setCheckable(GetBoolProp(Sub, "Checked"));
      A->setChecked(GetBoolProp(Sub, "Checked"));
      A->setEnabled(GetBoolProp(Sub, "Enabled", true));
    }
  }
}

// The form's handle is a plain QWidget; its main menu appears as a QMenuBar child across the top.
class TFormHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() { Init(new QWidget); }
  // The model's offset, so children sit where ClientOrigin says they are.
  QPoint ClientOffset() const override {
    // Children are pushed down by the model's menu bar height, which is 0 when there is no bar.
    return {0, TLayoutEngine::MenuBarHeight(static_cast<const TWinControl*>(FControl))};
  }

 protected:
  void SyncKind() override {
    FWidget->setWindowTitle(QStr(FControl->Caption()));
    // Only a TMainMenu with at least one item gets a bar; otherwise any existing bar is removed.
    auto* Menu = dynamic_cast<TMainMenu*>(static_cast<TCustomForm*>(FControl)->Menu());
    if (!Menu || Menu->Items()->Count() == 0) {
      // Deleting through QPointer also nulls FBar, and deleting a null pointer does nothing.
      delete FBar.data();
      return;
    }
    // The bar is created once and then cleared and refilled on every sync.
    if (!FBar) {
      FBar = new QMenuBar(FWidget);
      // A non-native bar stays inside the form's widget and is not moved to a platform menu bar.
      FBar->setNativeMenuBar(false);
      FBar->setStyle(DesignStyle());
      FBar->setProperty("lclMenuBar", true);
    }
    FBar->clear();
    FBar->setFont(FWidget->font());
    AddMenuItems(nullptr, FBar, Menu->Items());
    // The bar spans the form's width, with at least 1 pixel.
    FBar->setGeometry(0, 0, std::max(1, FControl->Width()), TLayoutEngine::MainMenuBarHeight());
    FBar->show();
    GuardInner(FBar);
  }

 public:
  void PropertyChanged(std::string_view Name) override {
    // A new window is needed for these; it is made embedded again.
    if (Name == "BorderStyle" || Name == "BorderIcons" || Name == "FormStyle") {
      FControl->RecreateHandle();
      return;
    }
    TQtHandle::PropertyChanged(Name);
  }
  void BoundsChanged() override {
    TQtHandle::BoundsChanged();
    // The bar keeps its height and follows the form's new width.
    if (FBar) FBar->setGeometry(0, 0, std::max(1, FControl->Width()), FBar->height());
  }

 private:
  // QPointer becomes null by itself if the bar is destroyed elsewhere.
  QPointer<QMenuBar> FBar;
};

// A QWidget holding a raised frame for the active page and a QTabBar. FPages maps tab indexes to
// pages, since hidden tabs are skipped and a tab's index can differ from its page's index.
class TPageControlHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    auto* W = new QWidget;
    // The raised panel the pages sit in, below everything else.
    FFrame = new QFrame(W);
    FFrame->setFrameShape(QFrame::StyledPanel);
    FFrame->setFrameShadow(QFrame::Raised);
    FFrame->lower();
    FTabs = new QTabBar(W);
    FTabs->setDrawBase(false);
    FTabs->setExpanding(false);
    // A tab change is written back to the model as the active page; the range check also covers
    // -1, which Qt reports when no tab is current.
    QObject::connect(FTabs, &QTabBar::currentChanged, FTabs, [this](int I) {
      WriteBack([&] {
        auto* P = static_cast<TCustomTabControl*>(FControl);
        if (I >= 0 && I < int(FPages.size())) P->SetActivePage(FPages[size_t(I)]);
        PlaceChildren();
      });
    });
    Init(W);
  }
  QRect ChildGeometry(const TControl* Child) const override {
    if (!Child->InheritsFrom("TCustomPage")) return TQtHandle::ChildGeometry(Child);
    // A sheet fills the client area the layout gives: beside the tabs,
    // inside the frame.
    const TRect R = static_cast<const TWinControl*>(FControl)->GetClientRect();
    // Negative client sizes are clamped to 0.
    return QRect(R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height()));
  }
  bool ChildShown(const TControl* Child) const override {
    if (Child->InheritsFrom("TCustomPage"))
      return static_cast<TCustomTabControl*>(FControl)->ShowsChild(Child);
    return TQtHandle::ChildShown(Child);
  }
  void BoundsChanged() override {
    TQtHandle::BoundsChanged();
    PlaceTabs();
    PlaceChildren();
  }
  void ChildChanged(TControl* Child, std::string_view Name) override {
    // A page's caption, tab visibility or image is on this control's tabs.
    if (FWidget && Child->InheritsFrom("TCustomPage") &&
        (Name.empty() || Name == "Caption" || Name == "TabVisible" || Name == "ImageIndex"))
      Sync();
  }
  TControl* TabChildAt(const TPoint& Screen) const override {
    if (!FTabs || !FTabs->isVisible()) return nullptr;
    // The screen point is mapped into the tab bar's own coordinates before the hit test.
    const int I = FTabs->tabAt(FTabs->mapFromGlobal(QPoint(Screen.X, Screen.Y)));
    return I >= 0 && I < int(FPages.size()) ? FPages[size_t(I)] : nullptr;
  }

 protected:
  void SyncKind() override {
    auto* P = static_cast<TCustomTabControl*>(FControl);
    // Tabs and FPages are rebuilt from scratch on each sync, so their indexes always match.
    FPages.clear();
    while (FTabs->count()) FTabs->removeTab(0);
    for (int I = 0; I < P->PageCount(); ++I) {
      TCustomPage* Page = P->Pages(I);
      // Pages with hidden tabs still get a tab at design time.
      if (!GetBoolProp(Page, "TabVisible", true) && !Designing()) continue;
      FPages.push_back(Page);
      FTabs->addTab(QStr(Page->Caption()));
    }
    // If the active page has no tab, the current tab stays as Qt left it when the tabs were added.
    for (size_t I = 0; I < FPages.size(); ++I)
      if (FPages[I] == P->ActivePage()) FTabs->setCurrentIndex(int(I));
    FTabs->setFont(FWidget->font());
    PlaceTabs();
    if (Designing()) GuardInner(FFrame);
    FWidget->update();
  }

  // The tab row and the frame around the client area, on the tab side the
  // layout chose (TabPosition).
  void PlaceTabs() {
    const TRect R = static_cast<const TWinControl*>(FControl)->GetClientRect();
    const int W = std::max(1, FControl->Width()), H = std::max(1, FControl->Height());
    const int F = 2;  // the frame around a page
    QRect Frame(R.Left - F, R.Top - F, R.Width() + 2 * F, R.Height() + 2 * F);
    // The frame is cut to the control's bounds.
    FFrame->setGeometry(Frame.intersected(QRect(0, 0, W, H)));
    FFrame->setVisible(!FPages.empty());
    QTabBar::Shape Shape = QTabBar::RoundedNorth;
    QRect Tabs(F, 0, W - 2 * F, std::max(1, R.Top - F));
    // The tab side is read from the space the client rect leaves: north unless the top holds no
    // tabs, then south, west or east, whichever first has room. Example: client top 2 and bottom
    // 80 in a height of 100 leaves 20 below, so the tabs go south at y 82, 18 high.
    if (R.Top <= F && H - R.Bottom > F) {
      Shape = QTabBar::RoundedSouth;
      Tabs = QRect(F, R.Bottom + F, W - 2 * F, std::max(1, H - R.Bottom - F));
    } else if (R.Top <= F && R.Left > F) {
      Shape = QTabBar::RoundedWest;
      Tabs = QRect(0, F, std::max(1, R.Left - F), H - 2 * F);
    } else if (R.Top <= F && W - R.Right > F) {
      Shape = QTabBar::RoundedEast;
      Tabs = QRect(R.Right + F, F, std::max(1, W - R.Right - F), H - 2 * F);
    }
    if (FTabs->shape() != Shape) FTabs->setShape(Shape);
    // The row reaches a pixel into the frame, so the current tab can cover
    // the pane's edge and open into it.
    const QMargins Into = Shape == QTabBar::RoundedNorth   ? QMargins(0, 0, 0, 1)
                          : Shape == QTabBar::RoundedSouth ? QMargins(0, 1, 0, 0)
                          : Shape == QTabBar::RoundedWest  ? QMargins(0, 0, 1, 0)
                                                           : QMargins(1, 0, 0, 0);
    FTabs->setGeometry(Tabs.marginsAdded(Into));
    // The row is hidden when there are no pages or ShowTabs is false.
    FTabs->setVisible(!FPages.empty() && GetBoolProp(FControl, "ShowTabs", true));
    // Raised above the frame so the 1-pixel overlap lands on top of it.
    FTabs->raise();
  }

 private:
  QTabBar* FTabs = nullptr;
  QFrame* FFrame = nullptr;
  std::vector<TCustomPage*> FPages;
};

// A QGroupBox. Radio and check groups add a grid of buttons that is rebuilt only when the items or
// the column count change.
class TGroupHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    FBox = new QGroupBox;
    Init(FBox);
  }

 protected:
  void SyncKind() override {
    FBox->setTitle(QStr(FControl->Caption()));
    bool Radio = FControl->InheritsFrom("TCustomRadioGroup");
    bool Check = FControl->InheritsFrom("TCustomCheckGroup");
    // A plain group box only updates its title.
    if (!Radio && !Check) return;
    QStringList Items;
    if (TStrings* S = dynamic_cast<TStrings*>(GetObjectProp(FControl, "Items")))
      for (int I = 0; I < S->Count(); ++I) Items << QStr(S->Strings(I));
    // Columns is clamped to 1..64.
    int Cols = int(std::clamp<int64_t>(GetOrdProp(FControl, "Columns", 1), 1, 64));
    int Index = int(GetOrdProp(FControl, "ItemIndex", -1));
    if (Items != FShown || Cols != FCols) {
      qDeleteAll(FItems);
      FItems.clear();
      // The old layout is deleted first, since a widget holds only one layout and the new
      // QGridLayout installs itself on FBox.
      delete FBox->layout();
      auto* L = new QGridLayout(FBox);
      L->setContentsMargins(6, 2, 6, 2);
      // Items fill column by column. Example: 5 items in 2 columns gives 3 rows, so item 3 goes to
      // row 0 of column 1.
      int Rows = (int(Items.size()) + Cols - 1) / Cols;
      for (int I = 0; I < Items.size(); ++I) {
        QAbstractButton* B = Radio ? static_cast<QAbstractButton*>(new QRadioButton(Items[I]))
                                   : new QCheckBox(Items[I]);
        // Auto-exclusion is off, so a sync can leave every radio unchecked when ItemIndex is -1;
        // exclusion is done by hand in the handler below.
        B->setAutoExclusive(false);
        B->setStyle(DesignStyle());
        L->addWidget(B, I % std::max(1, Rows), I / std::max(1, Rows));
        QObject::connect(B, &QAbstractButton::toggled, B, [this, I, Radio](bool On) {
          WriteBack([&] {
            // Only a radio being checked writes back; check groups write nothing here.
            if (Radio && On) SetOrdProp(FControl, "ItemIndex", I);
          });
          // Other radios are unchecked only on user changes; during a sync each button is set
          // directly below.
          if (Radio && On && !Syncing())
            for (int J = 0; J < FItems.size(); ++J)
              if (J != I) FItems[J]->setChecked(false);
        });
        FItems << B;
      }
      FShown = Items;
      FCols = Cols;
      GuardInner(FBox);
    }
    for (int I = 0; I < FItems.size(); ++I) {
      FItems[I]->setFont(FWidget->font());
      // Check-group buttons keep their current state, since only radios are set from ItemIndex.
      if (Radio) FItems[I]->setChecked(I == Index);
    }
  }

 private:
  QGroupBox* FBox = nullptr;
  QList<QAbstractButton*> FItems;
  QStringList FShown;
  int FCols = 0;
};

}  // namespace

// Binds each base class name to the factory for its handle.
void RegisterContainerHandles(THandleKinds& Kinds) {
  Kinds.Register("TCustomForm", Make<TFormHandle>);
  Kinds.Register("TCustomTabControl", Make<TPageControlHandle>);
  Kinds.Register("TCustomGroupBox", Make<TGroupHandle>);
}

THandleKind FindHandleKind(const TClassInfo* Class) {
  // The registry is filled once, even across threads, by call_once; TControl's paint handle is
  // registered before the rest.
  static THandleKinds Kinds;
  static std::once_flag Once;
  std::call_once(Once, [] {
    Kinds.Register("TControl", CreatePaintHandle);
    RegisterContainerHandles(Kinds);
    RegisterStdHandles(Kinds);
    RegisterExtraHandles(Kinds);
  });
  // CreatePaintHandle is passed as the default for classes that match nothing.
  return Kinds.Find(Class, CreatePaintHandle);
}

TQtHandle* CreateQtHandle(TControl* C) {
  // Non-visual classes never reach here: only controls have handles.
  return FindHandleKind(C->ClassType())(C);
}

}  // namespace lcl::qt
