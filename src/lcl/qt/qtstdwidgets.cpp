// Handles over Qt's standard widgets: buttons, check boxes, edits, lists,
// combo boxes, bars, trees and date pickers. At run time each writes what
// the user changes back into the model.
#include "qtstdwidgets.h"

#include <functional>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <functional>

#include "lcl/collection.h"
#include "lcl/itemdata.h"
#include "lcl/picture.h"
#include "lcl/stringlist.h"
#include "qthandle.h"
#include "qtwidgetset.h"

namespace lcl::qt {

namespace {

QStringList Lines(const TStrings* S) {
  QStringList L;
  if (!S) return L;
  for (int I = 0; I < S->Count(); ++I) L << QStr(S->Strings(I));
  return L;
}

Qt::Alignment HAlign(const std::string& A) {
  if (A == "taRightJustify") return Qt::AlignRight;
  if (A == "taCenter") return Qt::AlignHCenter;
  return Qt::AlignLeft;
}

int ClampInt(int64_t V) {
  // Values are clamped to half of the 32-bit range, so that Max - Min and similar sums cannot
  // overflow an int.
  return int(std::clamp<int64_t>(V, INT32_MIN / 2, INT32_MAX / 2));
}

// { buttons }

class TButtonHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    auto* B = new QPushButton;
    FButton = B;
    // Only toggle boxes keep a checked state. For plain buttons toggled never fires, so nothing is
    // written back.
    B->setCheckable(FControl->InheritsFrom("TToggleBox"));
    QObject::connect(B, &QPushButton::toggled, B,
                     [this](bool On) { WriteBack([&] { SetOrdProp(FControl, "Checked", On); }); });
    Init(B);
  }

 protected:
  void SyncKind() override {
    FButton->setText(QStr(FControl->Caption()));
    if (FButton->isCheckable()) FButton->setChecked(GetBoolProp(FControl, "Checked"));
    // Default is synced from the model on each call.
    FButton->setDefault(GetBoolProp(FControl, "Default"));
    QIcon Icon;
    if (auto* P = dynamic_cast<TPicture*>(GetObjectProp(FControl, "Glyph")); P && !P->Empty()) {
      std::string_view B = P->Graphic()->ImageBytes();
      QPixmap Pix;
      if (Pix.loadFromData(reinterpret_cast<const uchar*>(B.data()), uint(B.size()))) {
        // A glyph strip holds NumGlyphs states side by side; show the first.
        int N = std::max<int>(1, int(GetOrdProp(FControl, "NumGlyphs", 1)));
        // For a 32 px strip with NumGlyphs=2, the icon is the left 16 px. A glyph that cannot be
        // decoded leaves the icon empty.
        Icon = QIcon(Pix.copy(0, 0, Pix.width() / N, Pix.height()));
      }
    }
    // A bit button with no glyph of its own gets the current style's standard icon for its Kind.
    // Kinds not listed, and non-bit buttons, end with an empty icon, which clears any earlier one.
    if (Icon.isNull() && FControl->InheritsFrom("TCustomBitBtn")) {
      static const std::pair<const char*, QStyle::StandardPixmap> Kinds[] = {
          {"bkOK", QStyle::SP_DialogOkButton},          {"bkCancel", QStyle::SP_DialogCancelButton},
          {"bkHelp", QStyle::SP_DialogHelpButton},      {"bkYes", QStyle::SP_DialogYesButton},
          {"bkNo", QStyle::SP_DialogNoButton},          {"bkClose", QStyle::SP_DialogCloseButton},
          {"bkAbort", QStyle::SP_BrowserStop},          {"bkRetry", QStyle::SP_BrowserReload},
          {"bkIgnore", QStyle::SP_DialogDiscardButton}, {"bkAll", QStyle::SP_DialogApplyButton}};
      std::string K = GetEnumProp(FControl, "Kind");
      for (auto& [Name, Pixmap] : Kinds)
        if (K == Name) Icon = DesignStyle()->standardIcon(Pixmap);
    }
    FButton->setIcon(Icon);
  }

 private:
  QPushButton* FButton = nullptr;
};

class TCheckHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    FRadio = FControl->InheritsFrom("TRadioButton");
    QAbstractButton* B;
    if (FRadio) {
      B = new QRadioButton;
      // Radio buttons of one parent exclude each other in the model, not in Qt.
      B->setAutoExclusive(false);
    } else {
      auto* C = new QCheckBox;
      QObject::connect(C, &QCheckBox::stateChanged, C, [this](int S) {
        WriteBack([&] {
          // The model's State uses 0 for unchecked, 1 for checked and 2 for grayed. Checked is
          // true only for the fully checked state.
          SetOrdProp(FControl, "State", S == Qt::Checked ? 1 : S == Qt::PartiallyChecked ? 2 : 0);
          SetOrdProp(FControl, "Checked", S == Qt::Checked);
        });
      });
      B = C;
    }
    FButton = B;
    if (FRadio)
      QObject::connect(B, &QAbstractButton::toggled, B, [this](bool On) {
        WriteBack([&] {
          SetOrdProp(FControl, "Checked", On);
          // Turning one radio button on turns off every sibling radio button under the same parent
          // and re-syncs their handles. Turning one off touches nothing else.
          if (On && FControl->Parent())
            for (TControl* Sib : FControl->Parent()->ControlList())
              if (Sib != FControl && Sib->InheritsFrom("TRadioButton")) {
                SetOrdProp(Sib, "Checked", 0);
                if (TQtHandle* H = HandleOf(Sib)) H->Sync();
              }
        });
      });
    Init(B);
  }

 protected:
  bool Transparent() const override { return FControl->Color() == clDefault; }
  void SyncKind() override {
    FButton->setText(QStr(FControl->Caption()));
    if (auto* C = dynamic_cast<QCheckBox*>(FButton.data())) {
      C->setTristate(GetBoolProp(FControl, "AllowGrayed"));
      std::string S = GetEnumProp(FControl, "State");
      // A State of cbChecked or cbGrayed wins; any other State falls back to the Checked property.
      C->setCheckState(S == "cbChecked"                   ? Qt::Checked
                       : S == "cbGrayed"                  ? Qt::PartiallyChecked
                       : GetBoolProp(FControl, "Checked") ? Qt::Checked
                                                          : Qt::Unchecked);
    } else {
      FButton->setChecked(GetBoolProp(FControl, "Checked"));
    }
    // taLeftJustify is mapped to right-to-left layout, which puts the indicator after the text.
    FButton->setLayoutDirection(
        GetEnumProp(FControl, "Alignment") == "taLeftJustify" ? Qt::RightToLeft : Qt::LeftToRight);
  }

 private:
  QPointer<QAbstractButton> FButton;
  bool FRadio = false;
};

// { edits }

class TEditHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    FEdit = new QLineEdit;
    QWidget* W = FEdit;
    // For button edits, the outer widget is a plain container holding the line edit and a "..."
    // tool button. FEdit is the inner edit and W is what the handle shows.
    if (FControl->InheritsFrom("TCustomEditButton")) {
      // The edit with its button beside it (directory, time edits).
      W = new QWidget;
      auto* L = new QHBoxLayout(W);
      L->setContentsMargins(0, 0, 0, 0);
      L->setSpacing(0);
      FEdit->setParent(W);
      L->addWidget(FEdit, 1);
      auto* B = new QToolButton(W);
      B->setText(QStringLiteral("..."));
      L->addWidget(B);
    }
    // textEdited fires only for user typing, not for setText, so syncing from the model does not
    // write back into it.
    QObject::connect(FEdit, &QLineEdit::textEdited, FEdit, [this](const QString& T) {
      WriteBack([&] { FControl->SetText(T.toStdString()); });
    });
    Init(W);
  }

 protected:
  TColor DefaultColor() const override { return clWindow; }
  void SyncKind() override {
    QString T = QStr(FControl->Text());
    // The text is set only when it differs, so a sync does not move the cursor or undo stack of an
    // unchanged edit.
    if (FEdit->text() != T) FEdit->setText(T);
    FEdit->setReadOnly(GetBoolProp(FControl, "ReadOnly"));
    FEdit->setAlignment(HAlign(GetEnumProp(FControl, "Alignment")) | Qt::AlignVCenter);
    FEdit->setPlaceholderText(QStr(GetStrProp(FControl, "TextHint")));
    int64_t Pw = GetOrdProp(FControl, "PasswordChar");
    std::string Echo = GetEnumProp(FControl, "EchoMode");
    // Any nonzero PasswordChar masks input, whatever EchoMode says.
    FEdit->setEchoMode(Pw || Echo == "emPassword" ? QLineEdit::Password
                       : Echo == "emNone"         ? QLineEdit::NoEcho
                                                  : QLineEdit::Normal);
    int64_t Max = GetOrdProp(FControl, "MaxLength");
    // MaxLength of zero or below means no limit, shown as 32767, the length QLineEdit uses by
    // default.
    FEdit->setMaxLength(Max > 0 ? ClampInt(Max) : 32767);
    FEdit->setFrame(GetEnumProp(FControl, "BorderStyle") != "bsNone");
    // The palette and font are copied from FWidget onto the edit itself, so they also reach the
    // line edit inside the button-edit container.
    FEdit->setPalette(FWidget->palette());
    FEdit->setFont(FWidget->font());
  }

 private:
  QLineEdit* FEdit = nullptr;
};

class TSpinHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    // Only TCustomSpinEdit and TSpinEditEx get an integer spin box; every other class sent here
    // gets the floating-point one.
    FFloat = !FControl->InheritsFrom("TCustomSpinEdit") && !FControl->InheritsFrom("TSpinEditEx");
    if (FFloat) {
      auto* S = new QDoubleSpinBox;
      QObject::connect(S, &QDoubleSpinBox::valueChanged, S, [this](double V) {
        WriteBack([&] {
          // Value is written with SetFloatProp through its property info. If the control has no
          // Value property, nothing is written.
          if (const TPropInfo* P = GetPropInfo(FControl, "Value")) SetFloatProp(FControl, P, V);
        });
      });
      FSpin = S;
    } else {
      auto* S = new QSpinBox;
      QObject::connect(S, &QSpinBox::valueChanged, S,
                       [this](int V) { WriteBack([&] { SetOrdProp(FControl, "Value", V); }); });
      FSpin = S;
    }
    Init(FSpin);
  }

 protected:
  TColor DefaultColor() const override { return clWindow; }
  void SyncKind() override {
    auto Num = [&](std::string_view N, double Def) {
      TPropValue V;
      // Properties that are missing or not numeric give Def; ordinal values are read as floats as
      // well.
      if (!TryGetPropValue(FControl, N, V)) return Def;
      bool Numeric = V.Family() == TValueFamily::vfOrdinal || V.Family() == TValueFamily::vfFloat;
      return Numeric ? double(V.AsFloat()) : Def;
    };
    double Min = Num("MinValue", 0), Max = Num("MaxValue", 100), V = Num("Value", 0);
    if (!std::isfinite(Min)) Min = -1e9;
    if (!std::isfinite(Max)) Max = 1e9;
    if (!std::isfinite(V)) V = 0;
    // The platform ignores the limits while MaxValue <= MinValue.
    if (Max <= Min) Min = -1e9, Max = 1e9;
    if (auto* S = dynamic_cast<QDoubleSpinBox*>(FSpin.data())) {
      // DecimalPlaces defaults to 2 and is kept within 0..10.
      S->setDecimals(int(std::clamp<int64_t>(GetOrdProp(FControl, "DecimalPlaces", 2), 0, 10)));
      S->setRange(Min, Max);
      S->setValue(V);
    } else if (auto* I = dynamic_cast<QSpinBox*>(FSpin.data())) {
      // The ±2e9 clamp keeps the conversion within int, whose limit is about 2.147e9.
      I->setRange(int(std::clamp(Min, -2e9, 2e9)), int(std::clamp(Max, -2e9, 2e9)));
      I->setValue(int(std::clamp(V, -2e9, 2e9)));
    }
    FSpin->setReadOnly(GetBoolProp(FControl, "ReadOnly"));
  }

 private:
  QPointer<QAbstractSpinBox> FSpin;
  bool FFloat = false;
};

class TMemoHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    FMemo = new QPlainTextEdit;
    // textChanged fires for every change, including the setPlainText in SyncKind. That call is
    // skipped when the text is unchanged, so a sync only writes back when it changes the text.
    QObject::connect(FMemo, &QPlainTextEdit::textChanged, FMemo, [this] {
      WriteBack([&] {
        if (TStrings* L = dynamic_cast<TStrings*>(GetObjectProp(FControl, "Lines")))
          L->SetText(FMemo->toPlainText().toStdString());
      });
    });
    Init(FMemo);
  }

 protected:
  TColor DefaultColor() const override { return clWindow; }
  void SyncKind() override {
    QString T =
        Lines(dynamic_cast<TStrings*>(GetObjectProp(FControl, "Lines"))).join(QLatin1Char('\n'));
    if (FMemo->toPlainText() != T) FMemo->setPlainText(T);
    FMemo->setReadOnly(GetBoolProp(FControl, "ReadOnly"));
    FMemo->setLineWrapMode(GetBoolProp(FControl, "WordWrap", true) ? QPlainTextEdit::WidgetWidth
                                                                   : QPlainTextEdit::NoWrap);
    std::string SB = GetEnumProp(FControl, "ScrollBars");
    // H and V force a bar on, AH and AV show it only when needed, and any other value, such as
    // ssNone, hides it.
    bool H = SB == "ssHorizontal" || SB == "ssBoth", V = SB == "ssVertical" || SB == "ssBoth";
    bool AH = SB == "ssAutoHorizontal" || SB == "ssAutoBoth";
    bool AV = SB == "ssAutoVertical" || SB == "ssAutoBoth";
    FMemo->setHorizontalScrollBarPolicy(H    ? Qt::ScrollBarAlwaysOn
                                        : AH ? Qt::ScrollBarAsNeeded
                                             : Qt::ScrollBarAlwaysOff);
    FMemo->setVerticalScrollBarPolicy(V    ? Qt::ScrollBarAlwaysOn
                                      : AV ? Qt::ScrollBarAsNeeded
                                           : Qt::ScrollBarAlwaysOff);
    FMemo->setFrameShape(GetEnumProp(FControl, "BorderStyle") == "bsNone" ? QFrame::NoFrame
                                                                          : QFrame::StyledPanel);
  }

 private:
  QPlainTextEdit* FMemo = nullptr;
};

// { lists }

QStringList ColorNames() {
  // The 16 basic colour names. The displayed text drops the "cl" prefix through mid(2).
  return {"clBlack", "clMaroon",  "clGreen",  "clOlive", "clNavy", "clPurple",
          "clTeal",  "clGray",    "clSilver", "clRed",   "clLime", "clYellow",
          "clBlue",  "clFuchsia", "clAqua",   "clWhite"};
}

QIcon Swatch(const QString& Name) {
  TColor C = clBlack;
  // A name IdentToColor does not know leaves C black.
  IdentToColor(Name.toStdString(), C);
  QPixmap P(14, 12);
  P.fill(ColorToQColor(C, Qt::black));
  return QIcon(P);
}

class TListBoxHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    FList = new QListWidget;
    QObject::connect(FList, &QListWidget::currentRowChanged, FList, [this](int Row) {
      WriteBack([&] { SetOrdProp(FControl, "ItemIndex", Row); });
    });
    Init(FList);
  }

 protected:
  TColor DefaultColor() const override { return clWindow; }
  void SyncKind() override {
    bool Colors = FControl->InheritsFrom("TCustomColorListBox");
    QStringList Items =
        Colors ? ColorNames() : Lines(dynamic_cast<TStrings*>(GetObjectProp(FControl, "Items")));
    bool Check = FControl->InheritsFrom("TCustomCheckListBox");
    // The list is rebuilt only when the items differ from the last ones shown (FShown). Each
    // rebuild resets check-list boxes to unchecked.
    if (Items != FShown) {
      FList->clear();
      for (const QString& S : Items) {
        auto* It = new QListWidgetItem(Colors ? Swatch(S) : QIcon(), Colors ? S.mid(2) : S, FList);
        if (Check) It->setCheckState(Qt::Unchecked);
      }
      FShown = Items;
    }
    int64_t I = GetOrdProp(FControl, "ItemIndex", -1);
    // An ItemIndex outside the shown items clears the selection.
    FList->setCurrentRow(I >= 0 && I < FList->count() ? int(I) : -1);
    int Cols = int(std::clamp<int64_t>(GetOrdProp(FControl, "Columns"), 0, 100));
    FList->setFlow(Cols > 0 ? QListView::TopToBottom : QListView::TopToBottom);
    // Wrapping is turned on whenever Columns is greater than zero.
    FList->setWrapping(Cols > 0);
  }

 private:
  QListWidget* FList = nullptr;
  QStringList FShown;
};

class TComboHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    FCombo = new QComboBox;
    QObject::connect(FCombo, &QComboBox::currentIndexChanged, FCombo, [this](int I) {
      WriteBack([&] {
        SetOrdProp(FControl, "ItemIndex", I);
        if (I >= 0) FControl->SetText(FCombo->itemText(I).toStdString());
      });
    });
    Init(FCombo);
  }

 protected:
  TColor DefaultColor() const override { return clWindow; }
  void SyncKind() override {
    bool Colors = FControl->InheritsFrom("TCustomColorBox");
    std::string Style = GetEnumProp(FControl, "Style");
    // Colour boxes and the list-only or owner-drawn styles are not editable; every other Style is.
    bool Editable = !Colors && Style != "csDropDownList" && Style != "csOwnerDrawFixed" &&
                    Style != "csOwnerDrawVariable";
    if (FCombo->isEditable() != Editable) {
      FCombo->setEditable(Editable);
      if (Editable) {
        QObject::connect(
            FCombo->lineEdit(), &QLineEdit::textEdited, FCombo,
            [this](const QString& T) { WriteBack([&] { FControl->SetText(T.toStdString()); }); });
        // The line edit exists only after setEditable(true), so its signal is connected here, once
        // per switch to editable.
        GuardInner(FCombo);
      }
    }
    QStringList Items =
        Colors ? ColorNames() : Lines(dynamic_cast<TStrings*>(GetObjectProp(FControl, "Items")));
    if (Items != FShown) {
      FCombo->clear();
      for (const QString& S : Items)
        if (Colors)
          FCombo->addItem(Swatch(S), S.mid(2));
        else
          FCombo->addItem(S);
      FShown = Items;
    }
    int64_t I = GetOrdProp(FControl, "ItemIndex", -1);
    FCombo->setCurrentIndex(I >= 0 && I < FCombo->count() ? int(I) : -1);
    // A colour box always has a selection, falling back to the first colour.
    if (Colors && FCombo->currentIndex() < 0) FCombo->setCurrentIndex(0);
    // The edit text is set after the index, so the model's Text wins over the text of the selected
    // item.
    if (Editable) FCombo->setEditText(QStr(FControl->Text()));
  }

 private:
  QComboBox* FCombo = nullptr;
  QStringList FShown;
};

// { bars }

class TRangeHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    // A progress bar has no user input, so it gets no write-back. SyncKind then takes its own
    // early branch.
    if (FControl->InheritsFrom("TCustomProgressBar")) {
      FProgress = new QProgressBar;
      FProgress->setTextVisible(false);
      Init(FProgress);
      return;
    }
    QAbstractSlider* S;
    if (FControl->InheritsFrom("TCustomTrackBar")) {
      auto* T = new QSlider;
      T->setTickPosition(QSlider::TicksBelow);
      S = T;
    } else {
      S = new QScrollBar;
    }
    FSlider = S;
    QObject::connect(S, &QAbstractSlider::valueChanged, S,
                     [this](int V) { WriteBack([&] { SetOrdProp(FControl, "Position", V); }); });
    Init(S);
  }

 protected:
  void SyncKind() override {
    int Min = ClampInt(GetOrdProp(FControl, "Min")),
        Max = ClampInt(GetOrdProp(FControl, "Max", 100));
    int Pos = ClampInt(GetOrdProp(FControl, "Position"));
    // Any of the three orientation properties can make the bar vertical, whichever the control
    // has.
    bool Vertical = GetEnumProp(FControl, "Kind") == "sbVertical" ||
                    GetEnumProp(FControl, "Orientation") == "trVertical" ||
                    GetEnumProp(FControl, "Orientation") == "pbVertical";
    Qt::Orientation O = Vertical ? Qt::Vertical : Qt::Horizontal;
    if (FProgress) {
      FProgress->setOrientation(O);
      // Reversed limits are swapped, and the progress position is clamped into them.
      FProgress->setRange(std::min(Min, Max), std::max(Min, Max));
      FProgress->setValue(std::clamp(Pos, std::min(Min, Max), std::max(Min, Max)));
      FProgress->setTextVisible(GetBoolProp(FControl, "BarShowText"));
      return;
    }
    FSlider->setOrientation(O);
    FSlider->setRange(std::min(Min, Max), std::max(Min, Max));
    FSlider->setPageStep(std::max(1, ClampInt(GetOrdProp(FControl, "PageSize", 1))));
    FSlider->setValue(Pos);
    if (auto* T = dynamic_cast<QSlider*>(FSlider.data()))
      // Qt draws every tick: a huge range with Frequency 1 would never finish.
      T->setTickInterval(std::max({1, ClampInt(GetOrdProp(FControl, "Frequency", 1)),
                                   int((int64_t(Max) - Min) / 500 + 1)}));
  }

 private:
  QPointer<QProgressBar> FProgress;
  QPointer<QAbstractSlider> FSlider;
};

// { trees and list views }

class TTreeHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    FTree = new QTreeWidget;
    Init(FTree);
  }

 protected:
  TColor DefaultColor() const override { return clWindow; }
  void SyncKind() override {
    bool ListView = FControl->InheritsFrom("TCustomListView");
    std::string View = GetEnumProp(FControl, "ViewStyle");
    // Only a list view in vsReport shows a header. Trees never do, and list views never draw root
    // decoration.
    bool Report = ListView && View == "vsReport";
    FTree->setRootIsDecorated(!ListView && GetBoolProp(FControl, "ShowRoot", true));
    FTree->setHeaderHidden(!Report || !GetBoolProp(FControl, "ShowColumnHeaders", true));
    QStringList Headers;
    QList<int> Widths;
    if (auto* Cols = dynamic_cast<TCollection*>(GetObjectProp(FControl, "Columns")))
      for (int I = 0; I < Cols->Count(); ++I) {
        Headers << QStr(GetStrProp(Cols->Items(I), "Caption"));
        Widths << int(std::clamp<int64_t>(GetOrdProp(Cols->Items(I), "Width", 50), 0, 4000));
      }
    // There is always at least one column, so items have somewhere to show their captions.
    if (Headers.isEmpty()) Headers << QString();
    FTree->setColumnCount(int(Headers.size()));
    FTree->setHeaderLabels(Headers);
    for (int I = 0; I < Widths.size(); ++I) FTree->setColumnWidth(I, Widths[I]);
    FTree->setFrameShape(GetEnumProp(FControl, "BorderStyle") == "bsNone" ? QFrame::NoFrame
                                                                          : QFrame::StyledPanel);
    ShowItems(ListView, Report);
  }

 private:
  // What the surface can show of a long list; the stored items stay whole.
  static constexpr int MaxShownItems = 2000;

  // Rebuilds every item on each sync. The budget counts every node shown at any depth; once 2000
  // are placed, the rest are skipped.
  void ShowItems(bool ListView, bool Report) {
    FTree->clear();
    int Budget = MaxShownItems;
    try {
      if (ListView) {
        for (const TListItemData& It : ListItemsOf(FControl)) {
          if (Budget-- <= 0) break;
          QStringList Cells{QStr(It.Caption)};
          if (Report)
            for (const std::string& S : It.SubItems) Cells << QStr(S);
          new QTreeWidgetItem(FTree, Cells);
        }
        return;
      }
      std::function<void(QTreeWidgetItem*, const std::vector<TTreeNodeData>&)> Add =
          [&](QTreeWidgetItem* Parent, const std::vector<TTreeNodeData>& Nodes) {
            for (const TTreeNodeData& N : Nodes) {
              if (Budget-- <= 0) return;
              auto* Item = Parent ? new QTreeWidgetItem(Parent, {QStr(N.Text)})
                                  : new QTreeWidgetItem(FTree, {QStr(N.Text)});
              Add(Item, N.Children);
              // A node is expanded after its children are added.
              Item->setExpanded(N.Expanded);
            }
          };
      Add(nullptr, TreeNodesOf(FControl));
    } catch (const Exception&) {
      // Items in a format we do not decode are kept in the design, not shown.
    }
  }

  QTreeWidget* FTree = nullptr;
};

class TDateHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    if (FControl->InheritsFrom("TCustomCalendar")) {
      auto* C = new QCalendarWidget;
      C->setGridVisible(false);
      C->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
      Init(C);
      return;
    }
    FEdit = new QDateTimeEdit;
    FEdit->setCalendarPopup(true);
    Init(FEdit);
  }

 protected:
  TColor DefaultColor() const override { return clWindow; }
  void SyncKind() override {
    // A calendar never has FEdit, so it keeps Qt's own date and is not synced.
    if (!FEdit) return;
    bool Time = GetEnumProp(FControl, "Kind") == "dtkTime";
    FEdit->setDisplayFormat(Time ? QStringLiteral("HH:mm:ss") : QStringLiteral("dd.MM.yyyy"));
    // TDateTime counts days from 1899-12-30.
    double D = double(GetFloatProp(FControl, Time ? "Time" : "Date", 0));
    // For example, D=1.5 shows 1899-12-31 12:00, and a time of 0.5 shows 12:00:00.
    QDateTime Base(QDate(1899, 12, 30), QTime(0, 0));
    // A value of zero, a non-finite value, or one of 3e6 days or more shows 2000-01-01 instead.
    if (std::isfinite(D) && std::fabs(D) < 3e6 && D != 0)
      FEdit->setDateTime(Base.addMSecs(qint64(D * 86400000.0)));
    else
      FEdit->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
  }

 private:
  QPointer<QDateTimeEdit> FEdit;
};

}  // namespace

// Each name maps a catalogue class to a handle factory. Each handle's Create then checks the
// control's ancestry to pick the exact Qt widget.
void RegisterStdHandles(THandleKinds& Kinds) {
  // A toggle box is a check box to the platform but looks like a button.
  for (const char* N : {"TCustomButton", "TToggleBox"}) Kinds.Register(N, Make<TButtonHandle>);
  Kinds.Register("TCustomCheckBox", Make<TCheckHandle>);
  Kinds.Register("TCustomMemo", Make<TMemoHandle>);
  for (const char* N : {"TCustomFloatSpinEdit", "TSpinEditEx"})
    Kinds.Register(N, Make<TSpinHandle>);
  for (const char* N : {"TCustomEdit", "TCustomEditButton"}) Kinds.Register(N, Make<TEditHandle>);
  Kinds.Register("TCustomListBox", Make<TListBoxHandle>);
  Kinds.Register("TCustomComboBox", Make<TComboHandle>);
  for (const char* N : {"TCustomScrollBar", "TCustomTrackBar", "TCustomProgressBar"})
    Kinds.Register(N, Make<TRangeHandle>);
  for (const char* N : {"TCustomTreeView", "TCustomListView"}) Kinds.Register(N, Make<TTreeHandle>);
  for (const char* N : {"TCustomDateTimePicker", "TCustomCalendar"})
    Kinds.Register(N, Make<TDateHandle>);
}

}  // namespace lcl::qt
