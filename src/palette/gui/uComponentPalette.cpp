/*
 * Builds the component palette. Each notebook page, found by its object name, gets a tool bar
 * holding a pointer button, a separator and one checkable button per registered class, all in one
 * exclusive group. Clicks go to a handler supplied by the caller. PaletteButtonClick records the
 * chosen button in the single process-wide TToolComponentSelection. That selection holds one tool
 * across all pages; when the tool moves to another page or back to the pointer, it re-checks the
 * previous page's pointer so no page is left showing a pressed class button.
 */
#include "uComponentPalette.h"

#include <QButtonGroup>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "palette/gui/uResImagesIntf.h"
#include "palette/uComponents.h"

namespace {

constexpr int ToolBarHeight = 36;
constexpr int ButtonSize = 32;
constexpr int ImageSize = 24;
constexpr int ToolBarTopSpacing = 3;
constexpr int SeparatorWidth = 20;
// Id of each page's pointer within its button group. SelectTool finds the pointer by this id, and
// class buttons are numbered 1, 2, ... after it.
constexpr int PointerId = 0;

// The gap between the pointer and the class buttons, drawn like a tool bar's
// own separator but with the palette's fixed width.
class TPaletteSeparator : public QWidget {
 public:
  explicit TPaletteSeparator(QWidget* Parent) : QWidget(Parent) {
    setFixedWidth(SeparatorWidth);
    // Mouse events pass through to the tool bar beneath, so the separator never takes clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    QStyleOption Opt;
    Opt.initFrom(this);
    Opt.state |= QStyle::State_Horizontal;
    // A strip 6 pixels wide, centred in the 20-pixel width and inset 4 pixels at the top and
    // bottom.
    Opt.rect = QRect(width() / 2 - 3, 4, 6, height() - 8);
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &Opt, &P, this);
  }
};

QString PageName(const QString& Caption) {
  QString Name = Caption;
  // Only the first blank is removed: "Standard Controls" gives "tsComponentsStandardControls",
  // while "A B C" gives "tsComponentsAB C".
  if (const qsizetype Blank = Name.indexOf(u' '); Blank >= 0) Name.remove(Blank, 1);
  return QStringLiteral("tsComponents") + Name;
}

void Connect(TPaletteButton* B, const TPaletteClickHandler& OnClick) {
  // The lambda captures B so the handler learns its sender; a null handler leaves the button
  // unconnected.
  if (OnClick) QObject::connect(B, &QToolButton::clicked, B, [B, OnClick] { OnClick(B); });
}

TPaletteButton* AsPaletteButton(QToolButton* B) {
  return qobject_cast<TPaletteButton*>(B);
}

}  // namespace

// { TPaletteButton }

TPaletteButton::TPaletteButton(const lcl::TClassInfo* AClass, QWidget* Parent)
    : QToolButton(Parent), FClass(AClass) {
  setCheckable(true);
  setAutoRaise(true);
  setFixedSize(ButtonSize, ButtonSize);
  setIconSize(QSize(ImageSize, ImageSize));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setFocusPolicy(Qt::NoFocus);
}

intptr_t TPaletteButton::Tag() const {
  // The class pointer itself serves as the tag, and a null class (the pointer button) yields -1
  // rather than 0.
  return FClass ? reinterpret_cast<intptr_t>(FClass) : -1;
}

void TPaletteButton::SetImageIndex(int Index) {
  FImageIndex = Index;
  setIcon(ResImages().Icon(Index, ImageSize));
}

// { palette }

void BuildComponentPalette(QTabWidget* Notebook, TPaletteClickHandler OnClick) {
  if (!Notebook) return;
  for (const TPalettePage& Page : PalettePages())
    AddPalettePage(Notebook, QString::fromUtf8(Page.Caption.data(), Page.Caption.size()),
                   Page.ClassNames, OnClick);
  // Pages that were missing or already filled are skipped by AddPalettePage, so the current index
  // may point at a page without a bar.
  if (Notebook->count() > 0) Notebook->setCurrentIndex(0);
}

QWidget* FindPalettePage(QTabWidget* Notebook, const QString& Caption) {
  if (!Notebook) return nullptr;
  const QString Name = PageName(Caption);
  for (int I = 0; I < Notebook->count(); ++I)
    if (QWidget* Page = Notebook->widget(I); Page->objectName() == Name) return Page;
  return nullptr;
}

QToolBar* AddPalettePage(QTabWidget* Notebook, const QString& Caption,
                         std::span<const std::string_view> ClassNames,
                         const TPaletteClickHandler& OnClick) {
  QWidget* Page = FindPalettePage(Notebook, Caption);
  if (!Page) return nullptr;
  // Any direct child widget means the page was filled before, so a second call adds no duplicate
  // bar.
  if (!Page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) return nullptr;

  auto* Bar = new QToolBar(Page);
  Bar->setFixedHeight(ToolBarHeight);
  Bar->setIconSize(QSize(ImageSize, ImageSize));
  Bar->setMovable(false);
  Bar->setFloatable(false);
  Bar->setContextMenuPolicy(Qt::PreventContextMenu);
  // No edge borders and no background of its own: the page shows through.
  Bar->setStyleSheet(QStringLiteral("QToolBar { border: none; background: transparent; }"));
  Bar->setContentsMargins(0, 0, 0, 0);

  QLayout* Layout = Page->layout();
  // A page without a layout gets a vertical one with a small top gap; an existing layout is reused
  // as it is.
  if (!Layout) {
    Layout = new QVBoxLayout(Page);
    Layout->setContentsMargins(0, ToolBarTopSpacing, 0, 0);
    Layout->setSpacing(0);
  }
  Layout->addWidget(Bar);
  // In a box layout the stretch keeps the bar pinned to the top of the page.
  if (auto* Box = qobject_cast<QBoxLayout*>(Layout)) Box->addStretch(1);

  // One exclusive group per page: the pointer and the page's class buttons.
  auto* Group = new QButtonGroup(Bar);
  Group->setExclusive(true);

  auto* Pointer = new TPaletteButton(nullptr, Bar);
  Pointer->SetImageIndex(ResImages().GetPointerImageIndex(ImageSize));
  // The pointer starts checked, so each new page begins with no class button pressed.
  Pointer->setChecked(true);
  Group->addButton(Pointer, PointerId);
  Connect(Pointer, OnClick);
  Bar->addWidget(Pointer);
  Bar->addWidget(new TPaletteSeparator(Bar));

  // Ids grow only for classes that resolve, so skipped names leave no gaps in the numbering.
  int Id = PointerId;
  for (std::string_view ClassName : ClassNames) {
    const lcl::TClassInfo* Class = GetRegisteredClass(ClassName);
    if (!Class) continue;  // nothing to place
    const QString Name = QString::fromUtf8(ClassName.data(), ClassName.size());
    auto* B = new TPaletteButton(Class, Bar);
    B->setToolTip(Name);
    B->setStatusTip(Name);
    B->setAccessibleName(Name);
    int Image = ResImages().GetImageIndex(Name, ImageSize);
    // A class without an image of its own shows the default image.
    if (Image < 0) Image = ResImages().GetDefaultImageIndex(ImageSize);
    B->SetImageIndex(Image);
    B->setObjectName(QStringLiteral("Component_") + Name);
    Group->addButton(B, ++Id);
    Connect(B, OnClick);
    Bar->addWidget(B);
  }
  return Bar;
}

void PaletteButtonClick(QToolButton* Sender) {
  if (!Sender) return;
  // Checking the sender also unchecks the other buttons on its page, through the exclusive group.
  Sender->setChecked(true);
  TPaletteButton* B = AsPaletteButton(Sender);
  // The pointer maps to null, so ToolClass then reports no tool.
  ToolSelection().SelectTool(B && B->IsPointer() ? nullptr : Sender);
}

// { TToolComponentSelection }

void TToolComponentSelection::SelectTool(QToolButton* B) {
  // Choosing the same button again does nothing, which also covers pointer to pointer (null to
  // null).
  if (B == FToolButton) return;
  if (FToolButton) {
    QButtonGroup* Previous = FToolButton->group();
    if (Previous && (!B || B->group() != Previous))
      if (QAbstractButton* Pointer = Previous->button(PointerId)) Pointer->setChecked(true);
  }
  FToolButton = B;
}

const lcl::TClassInfo* TToolComponentSelection::ToolClass() const {
  // The cast yields null for a plain QToolButton, or when QPointer has cleared a destroyed button,
  // so no class is returned.
  const TPaletteButton* B = qobject_cast<const TPaletteButton*>(FToolButton.data());
  return B ? B->ComponentClass() : nullptr;
}

TToolComponentSelection& ToolSelection() {
  // One selection for the whole process, created on first use and shared by every page.
  static TToolComponentSelection Selection;
  return Selection;
}
