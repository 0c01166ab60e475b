/*
 * Runs the quick edit tool window. There is one form, kept by Instance(), which the ShowQuickEdit
 * function creates the first time it is needed. ShowQuickEdit loads a component's name, Caption or
 * Text, Align, BorderSpacing and Color into the widgets. A TWatch free notification clears
 * FComponent if that component is destroyed while the window is open. Apply collects only the
 * values that differ into closures and runs them all in one ChangeComponents call on the design
 * hook. The window hides itself when it is deactivated, except while FBusy marks a dialog or
 * message box of its own. ShowPage stacks the visible rows, then puts the chosen page below them
 * and fixes the window size to fit.
 */
#include "uQuickEdit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <exception>
#include <functional>
#include <vector>

#include "ideintf/propedits.h"
#include "lcl/controls.h"
#include "lcl/controlsubobjects.h"
#include "lcl/graphics.h"
#include "lcl/typinfo.h"
#include "uColorDialog.h"
#include "uEditorDialogs.h"

namespace {

// The window is never narrower than this, whether it shows no page or a page narrower than this
// width.
constexpr int MinClientWidth = 310;

// A static QPointer, so it reads as null once the form is destroyed. The constructor assigns it,
// which lets ShowQuickEdit find the form later.
QPointer<TfrmQuickEdit>& Instance() {
  static QPointer<TfrmQuickEdit> Form;
  return Form;
}

// A null component counts as having no property at all.
bool HasProp(const lcl::TComponent* C, const char* Name) {
  return C && lcl::GetPropInfo(C, Name) != nullptr;
}

// The colours the box lists, as a colour box shows its standard, extended
// and system colours.
const char* const ListedColors[] = {
    "clBlack",         "clMaroon",
    "clGreen",         "clOlive",
    "clNavy",          "clPurple",
    "clTeal",          "clGray",
    "clSilver",        "clRed",
    "clLime",          "clYellow",
    "clBlue",          "clFuchsia",
    "clAqua",          "clWhite",
    "clMoneyGreen",    "clSkyBlue",
    "clCream",         "clMedGray",
    "clNone",          "clDefault",
    "clScrollBar",     "clBackground",
    "clActiveCaption", "clInactiveCaption",
    "clMenu",          "clWindow",
    "clWindowFrame",   "clMenuText",
    "clWindowText",    "clCaptionText",
    "clActiveBorder",  "clInactiveBorder",
    "clAppWorkspace",  "clHighlight",
    "clHighlightText", "clBtnFace",
    "clBtnShadow",     "clGrayText",
    "clBtnText",       "clInactiveCaptionText",
    "clBtnHighlight",  "cl3DDkShadow",
    "cl3DLight",       "clInfoText",
    "clInfoBk",        "clForm",
};

// Builds a 16x16 icon filled with the colour, passing transparent as the second argument of
// TColorToQColor.
QIcon Swatch(int64_t Color) {
  QPixmap P(16, 16);
  P.fill(TColorToQColor(Color, Qt::transparent));
  return QIcon(P);
}

// Makes checkable, auto-raised tool buttons, used both for the page toggles and for the align
// choices.
QToolButton* ToggleButton(QWidget* Parent, const QString& Text, const char* Name) {
  auto* B = new QToolButton(Parent);
  B->setObjectName(QLatin1String(Name));
  B->setText(Text);
  B->setCheckable(true);
  B->setAutoRaise(true);
  return B;
}

// The validator accepts only digits, and also empty text, so no negative spacing can be typed. An
// empty box falls through to SpacingOf's default.
QLineEdit* DigitsEdit(QWidget* Parent, const char* Name) {
  auto* E = new QLineEdit(Parent);
  E->setObjectName(QLatin1String(Name));
  E->setAlignment(Qt::AlignCenter);
  E->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), E));
  return E;
}

// The number in a spacing box; anything else gives the platform's 3.
int32_t SpacingOf(const QLineEdit* E) {
  // toInt fails on empty text. So a cleared box and Apply write 3, not 0, while "12" gives 12.
  bool Ok = false;
  const int V = E->text().toInt(&Ok);
  return Ok ? V : 3;
}

}  // namespace

// { TWatch }

class TfrmQuickEdit::TWatch : public lcl::TComponent {
 public:
  // Has no owner. It registers a free notification on Watched, so Notification gets opRemove when
  // Watched is freed.
  TWatch(TfrmQuickEdit* Form, lcl::TComponent* Watched)
      : lcl::TComponent(nullptr), FForm(Form), FWatched(Watched) {
    FreeNotification(Watched);
  }
  ~TWatch() override {
    // Unregisters only while the component is still alive. Notification nulls FWatched, so a freed
    // component is never touched.
    if (FWatched) RemoveFreeNotification(FWatched);
  }
  void Notification(lcl::TComponent* AComponent, lcl::TOperation Operation) override {
    lcl::TComponent::Notification(AComponent, Operation);
    // Only the removal of the watched component counts. Any other notification passes through to
    // the base class only.
    if (Operation == lcl::TOperation::opRemove && AComponent == FWatched) {
      FWatched = nullptr;
      FForm->ComponentGone();
    }
  }

 private:
  TfrmQuickEdit* FForm;
  lcl::TComponent* FWatched;
};

// { TfrmQuickEdit }

TfrmQuickEdit::TfrmQuickEdit(QWidget* Parent) : QDialog(Parent, Qt::Tool) {
  setObjectName(QStringLiteral("frmQuickEdit"));
  setWindowTitle(tr("Quick Edit"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // Assigned here, so a form made by start-up is the one the free function ShowQuickEdit reuses.
  Instance() = this;

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(30);
  lblName = new QLabel(tr("Name"), Panel1);
  edtName = new QLineEdit(Panel1);
  edtName->setObjectName(QStringLiteral("edtName"));
  lblName->setBuddy(edtName);
  btnOk = new QToolButton(Panel1);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  btnOk->setToolTip(tr("Apply"));
  btnOk->setAutoRaise(true);
  SpeedButton2 = new QToolButton(Panel1);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  SpeedButton2->setToolTip(tr("Close"));
  SpeedButton2->setAutoRaise(true);
  // The Ok button and Enter in either edit box all apply. The close button hides without writing
  // anything.
  connect(btnOk, &QToolButton::clicked, this, [this] { Apply(); });
  connect(SpeedButton2, &QToolButton::clicked, this, &QWidget::hide);
  connect(edtName, &QLineEdit::returnPressed, this, [this] { Apply(); });

  pnlCaption = new QWidget(this);
  pnlCaption->setObjectName(QStringLiteral("pnlCaption"));
  pnlCaption->setFixedHeight(31);
  lbl_TextProp = new QLabel(tr("Caption"), pnlCaption);
  lbl_TextProp->setObjectName(QStringLiteral("lbl_TextProp"));
  edtCaption = new QLineEdit(pnlCaption);
  edtCaption->setObjectName(QStringLiteral("edtCaption"));
  lbl_TextProp->setBuddy(edtCaption);
  connect(edtCaption, &QLineEdit::returnPressed, this, [this] { Apply(); });

  Panel3 = new QWidget(this);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->setFixedHeight(29);
  btnAlign = ToggleButton(Panel3, tr("Align"), "btnAlign");
  btnLayout = ToggleButton(Panel3, tr("Layout"), "btnLayout");
  btnColor = ToggleButton(Panel3, tr("Color"), "btnColor");
  // One group, but a second click on the pressed one lets it up again.
  for (QToolButton* B : {btnAlign, btnLayout, btnColor})
    connect(B, &QToolButton::clicked, this, [this, B] { PageButtonClicked(B); });

  pnlAlign = new QWidget(this);
  pnlAlign->setObjectName(QStringLiteral("pnlAlign"));
  pnlAlign->resize(368, 176);
  // The group's ids are TAlign values cast to int. ShowQuickEdit checks a button by id(Align), and
  // Apply turns the checked button's id back into a TAlign.
  FAlignGroup = new QButtonGroup(this);
  FAlignGroup->setExclusive(true);
  struct TAlignButton {
    QToolButton** Button;
    const char* Name;
    QString Text;
    lcl::TAlign Value;
    QRect Place;
  };
  const TAlignButton AlignButtons[] = {
      {&btnAlignTop, "btnAlignTop", tr("Top"), lcl::TAlign::alTop, {8, 6, 352, 28}},
      {&btnAlignLeft, "btnAlignLeft", tr("Left"), lcl::TAlign::alLeft, {8, 38, 80, 96}},
      {&btnAlignClient, "btnAlignClient", tr("Client"), lcl::TAlign::alClient, {92, 38, 184, 96}},
      {&btnAlignRight, "btnAlignRight", tr("Right"), lcl::TAlign::alRight, {280, 38, 80, 96}},
      {&btnAlignBottom, "btnAlignBottom", tr("Bottom"), lcl::TAlign::alBottom, {8, 108, 352, 28}},
      {&btnAlignNone, "btnAlignNone", tr("None"), lcl::TAlign::alNone, {8, 142, 174, 28}},
      {&btnAlignCustom, "btnAlignCustom", tr("Custom"), lcl::TAlign::alCustom, {186, 142, 174, 28}},
  };
  // Unlike the page toggles, the align buttons are not auto-raised. For the left, client and right
  // buttons, the table's 96-pixel heights are replaced just below.
  for (const TAlignButton& A : AlignButtons) {
    QToolButton* B = ToggleButton(pnlAlign, A.Text, A.Name);
    B->setGeometry(A.Place);
    B->setAutoRaise(false);
    FAlignGroup->addButton(B, int(A.Value));
    *A.Button = B;
  }
  // The middle row sits between the top and bottom rows.
  btnAlignLeft->setGeometry(8, 38, 80, 66);
  btnAlignClient->setGeometry(92, 38, 184, 66);
  btnAlignRight->setGeometry(280, 38, 80, 66);

  pnlLayout = new QWidget(this);
  pnlLayout->setObjectName(QStringLiteral("pnlLayout"));
  pnlLayout->resize(294, 162);
  auto* Frame = new QFrame(pnlLayout);
  Frame->setFrameShape(QFrame::Box);
  Frame->setStyleSheet(QStringLiteral("QFrame { border: 1px dotted gray; }"));
  Frame->setGeometry(40, 36, 214, 90);
  auto* lblSpacing = new QLabel(tr("BorderSpacing"), pnlLayout);
  lblSpacing->setGeometry(8, 6, 278, 20);
  lblSpacing->setAlignment(Qt::AlignCenter);
  // One digits box per side, placed above, left of, right of and below the dotted frame.
  edtMarginsTop = DigitsEdit(pnlLayout, "edtMarginsTop");
  edtMarginsLeft = DigitsEdit(pnlLayout, "edtMarginsLeft");
  edtMarginsRight = DigitsEdit(pnlLayout, "edtMarginsRight");
  edtMarginsBottom = DigitsEdit(pnlLayout, "edtMarginsBottom");
  edtMarginsTop->setGeometry(117, 26, 60, 22);
  edtMarginsLeft->setGeometry(10, 70, 60, 22);
  edtMarginsRight->setGeometry(224, 70, 60, 22);
  edtMarginsBottom->setGeometry(117, 114, 60, 22);

  pnlColor = new QWidget(this);
  pnlColor->setObjectName(QStringLiteral("pnlColor"));
  pnlColor->resize(285, 74);
  cbbColor = new QComboBox(pnlColor);
  cbbColor->setObjectName(QStringLiteral("cbbColor"));
  cbbColor->setGeometry(8, 24, 200, 26);
  // Only the names IdentToColor knows are listed. Each item's data holds the colour value.
  // "Custom..." has no data, which tells ColorChosen to open the dialog and makes SelectedColor
  // fall back to clDefault.
  for (const char* Name : ListedColors) {
    lcl::TColor C;
    if (lcl::IdentToColor(Name, C))
      cbbColor->addItem(Swatch(C), QLatin1String(Name), QVariant::fromValue<qlonglong>(C));
  }
  cbbColor->addItem(tr("Custom..."));
  pnlColorPreview = new QFrame(pnlColor);
  pnlColorPreview->setObjectName(QStringLiteral("pnlColorPreview"));
  pnlColorPreview->setFrameShape(QFrame::Box);
  pnlColorPreview->setAutoFillBackground(true);
  pnlColorPreview->setGeometry(216, 10, 60, 54);
  // activated fires only on a user choice, so the dialog opens only then. currentIndexChanged also
  // fires for SelectColor, so the preview follows both.
  connect(cbbColor, &QComboBox::activated, this, &TfrmQuickEdit::ColorChosen);
  connect(cbbColor, &QComboBox::currentIndexChanged, this, [this] {
    QPalette P = pnlColorPreview->palette();
    P.setColor(QPalette::Window,
               TColorToQColor(SelectedColor(), palette().color(QPalette::Window)));
    pnlColorPreview->setPalette(P);
  });

  // Only the name row and the page-button row start visible. ShowPage(nullptr) sizes the window to
  // those two rows.
  for (QWidget* Page : {pnlAlign, pnlLayout, pnlColor}) Page->hide();
  pnlCaption->hide();
  ShowPage(nullptr);
}

TfrmQuickEdit::~TfrmQuickEdit() {
  // Frees the watch, so no free notification can reach a destroyed form.
  Watch(nullptr);
}

TfrmQuickEdit* QuickEditForm() {
  return Instance();
}

void ShowQuickEdit(lcl::TComponent* AComponent) {
  // The new form is parented to the active window. Its constructor stores it in Instance, so the
  // next line finds it.
  if (!Instance()) new TfrmQuickEdit(QApplication::activeWindow());
  Instance()->ShowQuickEdit(AComponent);
}

void TfrmQuickEdit::Watch(lcl::TComponent* AComponent) {
  // The old watch is freed before the new one is made. A null component leaves no watch and no
  // component.
  if (FWatch) FWatch->Free();
  FWatch = AComponent ? new TWatch(this, AComponent) : nullptr;
  FComponent = AComponent;
}

void TfrmQuickEdit::ComponentGone() {
  // Called from the component's destructor: the watch stays until the next
  // opening or the window's end.
  FComponent = nullptr;
  // The hide is queued, so it runs from the event loop after the component's destruction, not
  // inside the notification.
  QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
}

void TfrmQuickEdit::ShowQuickEdit(lcl::TComponent* AComponent) {
  // A null component is ignored and leaves the window as it was.
  if (!AComponent) return;
  Watch(AComponent);
  edtName->setText(QString::fromStdString(AComponent->Name()));
  pnlCaption->hide();
  // Every page toggle starts up, so ShowPage(nullptr) below matches the buttons.
  for (QToolButton* B : {btnAlign, btnLayout, btnColor}) B->setChecked(false);
  auto* Control = dynamic_cast<lcl::TControl*>(AComponent);
  if (Control) {
    if (QAbstractButton* B = FAlignGroup->button(int(Control->Align()))) B->setChecked(true);
    // A control without a border spacing object shows 0 on all four sides.
    const lcl::TControlBorderSpacing* S = Control->FindBorderSpacing();
    edtMarginsTop->setText(QString::number(S ? S->Top() : 0));
    edtMarginsLeft->setText(QString::number(S ? S->Left() : 0));
    edtMarginsRight->setText(QString::number(S ? S->Right() : 0));
    edtMarginsBottom->setText(QString::number(S ? S->Bottom() : 0));
    // Caption is preferred over Text. With neither property, the caption row stays hidden and
    // Apply skips the text.
    const char* TextProp = HasProp(Control, "Caption") ? "Caption"
                           : HasProp(Control, "Text")  ? "Text"
                                                       : nullptr;
    if (TextProp) {
      lbl_TextProp->setText(tr(TextProp));
      // The box reads Control->Text() whichever of the two property names the label shows.
      edtCaption->setText(QString::fromStdString(Control->Text()));
      pnlCaption->show();
    }
  }
  // A component that is not a control gets only the name row and, if it has a Color property, the
  // colour page.
  const bool HasColor = HasProp(AComponent, "Color");
  btnColor->setVisible(HasColor);
  if (HasColor) SelectColor(lcl::GetOrdProp(AComponent, "Color"));
  btnAlign->setVisible(Control != nullptr);
  btnLayout->setVisible(Control != nullptr);
  // Called after the rows and buttons change visibility, so the window height counts the caption
  // row when it is shown.
  ShowPage(nullptr);
  move(QCursor::pos());
  show();
  raise();
  activateWindow();
  edtName->setFocus();
  edtName->selectAll();
}

void TfrmQuickEdit::PageButtonClicked(QToolButton* Button) {
  // Exclusivity is kept by hand here rather than by a button group. Clicking the pressed button
  // leaves it unchecked, and Page stays null, so the page closes.
  for (QToolButton* B : {btnAlign, btnLayout, btnColor})
    if (B != Button) B->setChecked(false);
  QWidget* Page = nullptr;
  if (Button->isChecked())
    Page = Button == btnAlign ? pnlAlign : Button == btnLayout ? pnlLayout : pnlColor;
  ShowPage(Page);
}

int TfrmQuickEdit::RowsHeight() const {
  int H = 0;
  for (QWidget* Row : {Panel1, pnlCaption, Panel3})
    if (!Row->isHidden()) H += Row->height();
  return H;
}

void TfrmQuickEdit::LayoutRows() {
  int Top = 0;
  const int W = width();
  // Stacks the visible rows. With all three shown, the tops are 0, 30 and 61, and RowsHeight is
  // 90.
  for (QWidget* Row : {Panel1, pnlCaption, Panel3}) {
    if (Row->isHidden()) continue;
    Row->setGeometry(0, Top, W, Row->height());
    Top += Row->height();
  }
  const int H = Panel1->height();
  lblName->setGeometry(6, 0, 44, H);
  // Leaves 64 pixels at the right for the Ok and close buttons. The edit box is never narrower
  // than 60.
  edtName->setGeometry(52, 4, std::max(W - 52 - 64, 60), H - 8);
  btnOk->setGeometry(W - 60, 3, 26, H - 6);
  SpeedButton2->setGeometry(W - 30, 3, 26, H - 6);
  lbl_TextProp->setGeometry(6, 0, 44, pnlCaption->height());
  edtCaption->setGeometry(52, 4, std::max(W - 52 - 6, 60), pnlCaption->height() - 8);
  int X = 6;
  for (QToolButton* B : {btnAlign, btnLayout, btnColor}) {
    // Hidden page buttons are skipped, so the visible ones pack from the left at x = 6, 80, 154
    // with no gaps.
    if (B->isHidden()) continue;
    B->setGeometry(X, 2, 70, Panel3->height() - 4);
    X += 74;
  }
}

void TfrmQuickEdit::ShowPage(QWidget* Page) {
  for (QWidget* P : {pnlAlign, pnlLayout, pnlColor}) P->hide();
  // For example, the align page with the caption row shown goes at top 90. The window becomes
  // max(3+368, 310) = 371 wide and 90+176 = 266 high.
  const int Top = RowsHeight();
  if (Page) {
    Page->move(3, Top);
    setFixedSize(std::max(Page->x() + Page->width(), MinClientWidth), Top + Page->height());
    Page->show();
  } else {
    setFixedSize(MinClientWidth, Top);
  }
  // Resizable again within the user's reach, but never narrower than the page.
  setMinimumSize(width(), height());
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  LayoutRows();
}

// Lays the rows out again, so they follow the window's width when the user resizes it.
void TfrmQuickEdit::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  LayoutRows();
}

bool TfrmQuickEdit::event(QEvent* Event) {
  // A click anywhere else closes the window without applying.
  if (Event->type() == QEvent::WindowDeactivate && !FBusy && isVisible())
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!FBusy && !isActiveWindow()) hide();
        },
        Qt::QueuedConnection);
  return QDialog::event(Event);
}

int64_t TfrmQuickEdit::SelectedColor() const {
  // An item without data, meaning "Custom..." or an empty box, gives clDefault.
  const QVariant V = cbbColor->currentData();
  return V.isValid() ? V.toLongLong() : lcl::clDefault;
}

void TfrmQuickEdit::SelectColor(int64_t Color) {
  int I = cbbColor->findData(QVariant::fromValue<qlonglong>(Color));
  if (I < 0) {
    // Not a named colour: shown by its value before "Custom...".
    I = cbbColor->count() - 1;
    cbbColor->insertItem(I, Swatch(Color), QString::fromStdString(lcl::ColorToString(Color)),
                         QVariant::fromValue<qlonglong>(Color));
  }
  cbbColor->setCurrentIndex(I);
}

void TfrmQuickEdit::ColorChosen(int Index) {
  // Only the data-less "Custom..." item opens the dialog. The dialog starts from the component's
  // colour, or from white when there is none.
  if (cbbColor->itemData(Index).isValid()) return;
  int64_t Color = FComponent && HasProp(FComponent, "Color") ? lcl::GetOrdProp(FComponent, "Color")
                                                             : int64_t(lcl::clWhite);
  // FBusy stops the dialog's activation from hiding the window.
  FBusy = true;
  const bool Ok = EditColorDialog(this, tr("Color"), Color);
  FBusy = false;
  // On cancel, the component's own colour is selected again, so the box does not stay on
  // "Custom...".
  if (Ok)
    SelectColor(Color);
  else if (FComponent && HasProp(FComponent, "Color"))
    SelectColor(lcl::GetOrdProp(FComponent, "Color"));
  activateWindow();
}

bool TfrmQuickEdit::Apply() {
  lcl::TComponent* C = FComponent;
  // With no component, for example after it was destroyed, the window just hides and reports that
  // it closed.
  if (!C) {
    hide();
    return true;
  }
  // Only what differs is written: writing an unchanged Color would drop
  // ParentColor, an unchanged Caption would drop its action link's.
  std::vector<std::function<void()>> Changes;
  // Leading and trailing spaces are trimmed from the name before it is compared.
  const std::string Name = edtName->text().trimmed().toStdString();
  if (Name != C->Name()) Changes.push_back([C, Name] { C->SetName(Name); });
  auto* Control = dynamic_cast<lcl::TControl*>(C);
  // Text is compared and written only when the caption row is shown, that is, when the control has
  // a Caption or Text property.
  if (Control && !pnlCaption->isHidden()) {
    const std::string Text = edtCaption->text().toStdString();
    if (Text != Control->Text()) Changes.push_back([Control, Text] { Control->SetText(Text); });
  }
  if (HasProp(C, "Color")) {
    const int64_t Color = SelectedColor();
    if (Color != lcl::GetOrdProp(C, "Color"))
      Changes.push_back([C, Color] { lcl::SetOrdProp(C, "Color", Color); });
  }
  if (Control) {
    lcl::TAlign Align = lcl::TAlign::alNone;
    // btnAlignNone is not in this list. When none of these is checked, Align stays alNone. The
    // group is exclusive, so the order of the list does not matter.
    for (QToolButton* B :
         {btnAlignLeft, btnAlignTop, btnAlignBottom, btnAlignRight, btnAlignClient, btnAlignCustom})
      if (B->isChecked()) {
        Align = lcl::TAlign(FAlignGroup->id(B));
        break;
      }
    if (Align != Control->Align())
      Changes.push_back([Control, Align] { Control->SetAlign(Align); });
    const lcl::TControlBorderSpacing* S = Control->FindBorderSpacing();
    const int32_t L = SpacingOf(edtMarginsLeft), T = SpacingOf(edtMarginsTop),
                  R = SpacingOf(edtMarginsRight), B = SpacingOf(edtMarginsBottom);
    // A control without a spacing object counts as all zeros. So boxes reading 0 add no change,
    // but cleared boxes mean 3 on each side, which does.
    const bool Same = S ? S->Left() == L && S->Top() == T && S->Right() == R && S->Bottom() == B
                        : L == 0 && T == 0 && R == 0 && B == 0;
    if (!Same)
      Changes.push_back([Control, L, T, R, B] {
        lcl::TControlBorderSpacing* Sp = Control->BorderSpacing();
        Sp->SetLeft(L);
        Sp->SetTop(T);
        Sp->SetRight(R);
        Sp->SetBottom(B);
      });
  }
  if (!Changes.empty()) {
    // The closures run in the order they were collected: name, text, colour, align, spacing. They
    // run as one ChangeComponents call labelled "Quick Edit", or directly when there is no design
    // hook.
    const auto Change = [&Changes] {
      for (const auto& Fn : Changes) Fn();
    };
    // FBusy is set here too, so an error box does not close the window.
    FBusy = true;
    try {
      if (TPropertyEditorHook* Hook = GlobalDesignHook()) {
        Hook->ChangeComponents("Quick Edit", {C}, Change);
      } else {
        Change();
      }
    } catch (const std::exception& E) {
      // The edit path put the design back; the window keeps what was typed.
      EditorDialogs().ShowError(this, QString::fromUtf8(E.what()));
      FBusy = false;
      activateWindow();
      // Returns false, so the caller knows the window stayed open.
      return false;
    }
    FBusy = false;
  }
  hide();
  return true;
}
