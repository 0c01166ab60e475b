/*
 * Shows the editors of a selection as rows of a two-column tree, and the value column is edited
 * through TOIValueDelegate. BuildRows makes top-level rows from GetPersistentProperties, and
 * ExpandRow adds sub-rows only when a row is first expanded or a path search passes through it.
 * Built-in edit triggers are off, so editing opens only from keys, clicks, Tab and the filter
 * through EditCurrent. Every change goes through CommitValue, RunEdit or RevertRow inside Guarded,
 * which reports failures later through OnError. It then queues one refresh of all values, which
 * goes to OnRefreshNeeded when that is set.
 */
#include "uOIPropertyGrid.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <limits>

#include "editors/uImageListEditor.h"
#include "lcl/qt/qtwidgetset.h"

namespace {

QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

// One line per row: line breaks show as a symbol, the dialog shows them all.
QString ShownText(const std::string& S) {
  // A "\r\n" pair is replaced first so it becomes one symbol; replacing the single characters
  // first would turn "a\r\nb" into two symbols.
  QString T = Q(S);
  T.replace(QLatin1String("\r\n"), QString(QChar(0x23CE)));
  T.replace(QLatin1Char('\n'), QChar(0x23CE));
  T.replace(QLatin1Char('\r'), QChar(0x23CE));
  return T;
}

QIcon SwatchIcon(int64_t Color) {
  // A 14-pixel square whose frame, drawn from 0 to 13 with a one-pixel pen, fits inside the
  // pixmap.
  QPixmap Pix(14, 14);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  P.setPen(Qt::black);
  P.setBrush(lcl::qt::ColorToQColor(lcl::TColor(Color), Qt::transparent));
  P.drawRect(0, 0, 13, 13);
  return QIcon(Pix);
}

// The picture a value stands for (an image index), or none.
QIcon ValueImage(const TPropertyEditor* E, const std::string& Value) {
  // Editors without paImagePreview get no icon, so GetImage is asked only when the attribute is
  // set.
  if (!(E->GetAttributes() & paImagePreview)) return {};
  const auto [List, Index] = E->GetImage(Value);
  if (!List || Index < 0) return {};
  const QPixmap Pix = ImageListPixmap(List, Index);
  return Pix.isNull() ? QIcon()
                      : QIcon(Pix.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

// The item owns its editor, so the editor is destroyed with the row when clear() or a parent's
// deletion removes it.
struct TOIPropertyGrid::TRow : QTreeWidgetItem {
  using QTreeWidgetItem::QTreeWidgetItem;
  std::unique_ptr<TPropertyEditor> Editor;
  // Set by ExpandRow once the sub-rows exist, so a row that is expanded again does not get a
  // second set of children.
  bool ChildrenBuilt = false;
};

// { TOIValueDelegate }

TOIValueDelegate::TOIValueDelegate(TOIPropertyGrid* Grid)
    : QStyledItemDelegate(Grid), FGrid(Grid) {}

QWidget* TOIValueDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                                        const QModelIndex& Index) const {
  QTreeWidgetItem* Row = FGrid->itemFromIndex(Index);
  TPropertyEditor* E = FGrid->EditorOf(Row);
  // Only the value column of a row that has an editor can be edited; any other cell gets no
  // editor.
  if (!E || Index.column() != 1) return nullptr;
  const uint32_t A = E->GetAttributes();
  const bool HasBreak = E->GetValue().find_first_of("\r\n") != std::string::npos;
  // A value with line breaks is changed in its dialog, never flattened.
  const bool ReadOnly = (A & paReadOnly) || ((A & paMultiLine) && HasBreak);
  QLineEdit* Line = nullptr;
  QWidget* Result = nullptr;
  // A value list becomes a combo box unless the row is read-only with a dialog. Such a row gets a
  // read-only line edit, which still carries the "..." action.
  if ((A & paValueList) && !(ReadOnly && (A & paDialog))) {
    auto* Combo = new QComboBox(Parent);
    Combo->setObjectName(QStringLiteral("ValueCombo"));
    std::vector<std::string> Values;
    E->GetValues(Values);
    QStringList Items;
    for (const std::string& V : Values) Items << Q(V);
    if (A & paSortList) Items.sort(Qt::CaseInsensitive);
    // The combo is read-only when the whole row is. NoInsert keeps typed text from being added to
    // the list.
    Combo->setEditable(!ReadOnly);
    Combo->setInsertPolicy(QComboBox::NoInsert);
    for (const QString& V : Items) {
      if (A & paColorSwatch)
        Combo->addItem(SwatchIcon(E->GetSwatchColor(V.toStdString())), V);
      else
        Combo->addItem(ValueImage(E, V.toStdString()), V);
    }
    // Without a completer, typed text is not completed to a list entry. Line is the combo's own
    // line edit, so the length limit, filter and "..." action below also apply to it.
    if (Combo->isEditable()) {
      Combo->setCompleter(nullptr);
      Line = Combo->lineEdit();
    }
    Result = Combo;
  } else {
    Line = new QLineEdit(Parent);
    Line->setObjectName(QStringLiteral("ValueEdit"));
    Line->setReadOnly(ReadOnly);
    Line->setFrame(false);
    Result = Line;
  }
  // Qt's line edits stop at 32,767 characters; a longer value must come
  // back whole, or an editor left alone would cut it.
  if (Line) Line->setMaxLength(std::numeric_limits<int>::max());
  // The grid filters the editor's events so that a double-click in an open editor can be turned
  // into the row's double-click action (see eventFilter).
  if (Line) Line->installEventFilter(FGrid);
  if (auto* Combo = qobject_cast<QComboBox*>(Result)) Combo->installEventFilter(FGrid);
  if ((A & paDialog) && Line) {
    QAction* Dots = Line->addAction(QIcon(), QLineEdit::TrailingPosition);
    Dots->setObjectName(QStringLiteral("actValueDialog"));
    Dots->setText(QStringLiteral("..."));
    Dots->setToolTip(tr("Edit in a dialog (Ctrl+Enter)"));
    QPixmap Pix(16, 16);
    Pix.fill(Qt::transparent);
    QPainter P(&Pix);
    P.setPen(Line->palette().color(QPalette::Text));
    P.drawText(Pix.rect(), Qt::AlignCenter, QStringLiteral("..."));
    P.end();
    Dots->setIcon(QIcon(Pix));
    QTreeWidgetItem* R = Row;
    TOIPropertyGrid* G = FGrid;
    // Closing with RevertModelCache emits no commitData, so text typed into the editor is dropped
    // before the dialog runs. The dialog is queued so it starts after the editor has gone.
    connect(Dots, &QAction::triggered, G, [G, R, Result] {
      // The editor closes first; the dialog opens once it is gone.
      emit G->itemDelegateForColumn(1)->closeEditor(Result,
                                                    QAbstractItemDelegate::RevertModelCache);
      QTimer::singleShot(0, G, [G, R] { G->RunEdit(R); });
    });
  }
  // Remembered so that EditCurrent and DoubleClickRow can reach the editor the view just opened.
  const_cast<TOIValueDelegate*>(this)->LastEditor = Result;
  return Result;
}

void TOIValueDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
  TPropertyEditor* E = FGrid->EditorOf(FGrid->itemFromIndex(Index));
  // Only once: a refresh of the row while it is edited must not take away
  // what the user typed.
  if (!E || Editor->property("pvFilled").toBool()) return;
  // The mark is a dynamic property on the editor widget, so it lives and dies with that editor.
  Editor->setProperty("pvFilled", true);
  // With several objects whose values differ, the editor starts empty.
  const QString Value = E->AllEqual() ? Q(E->GetValue()) : QString();
  auto* This = const_cast<TOIValueDelegate*>(this);
  // PendingText is used once and then cleared, so a later refresh of the same editor cannot reuse
  // the typed text.
  const QString Typed = This->PendingText;
  This->PendingText.clear();
  if (auto* Combo = qobject_cast<QComboBox*>(Editor)) {
    // MatchFixedString compares without letter case, so "true" finds "True" in the list.
    const int I = Combo->findText(Value, Qt::MatchFixedString);
    if (I >= 0) Combo->setCurrentIndex(I);
    if (Combo->isEditable()) {
      Combo->setEditText(Typed.isEmpty() ? Value : Typed);
      if (Typed.isEmpty()) Combo->lineEdit()->selectAll();
    }
  } else if (auto* Line = qobject_cast<QLineEdit*>(Editor)) {
    // A read-only line always shows the stored value, even when text was typed. Without typed
    // text, the whole value is selected so the next key replaces it.
    Line->setText(Typed.isEmpty() || Line->isReadOnly() ? Value : Typed);
    if (Typed.isEmpty()) Line->selectAll();
  }
}

void TOIValueDelegate::setModelData(QWidget* Editor, QAbstractItemModel*,
                                    const QModelIndex& Index) const {
  QTreeWidgetItem* Row = FGrid->itemFromIndex(Index);
  TPropertyEditor* E = FGrid->EditorOf(Row);
  if (!E) return;
  QString Text;
  bool ReadOnly = false;
  if (auto* Combo = qobject_cast<QComboBox*>(Editor))
    Text = Combo->currentText();
  else if (auto* Line = qobject_cast<QLineEdit*>(Editor)) {
    Text = Line->text();
    ReadOnly = Line->isReadOnly();
  }
  // Leaving a row unchanged records nothing.
  if (ReadOnly || (E->AllEqual() && Text == Q(E->GetValue()))) return;
  // When values differ and the user leaves the editor empty, nothing is set, so each object keeps
  // its own value.
  if (!E->AllEqual() && Text.isEmpty()) return;
  FGrid->CommitValue(Row, Text);
}

void TOIValueDelegate::updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                                            const QModelIndex&) const {
  // The editor covers the whole value cell.
  Editor->setGeometry(Option.rect);
}

// { TOIPropertyGrid }

TOIPropertyGrid::TOIPropertyGrid(bool Events, QWidget* Parent)
    : QTreeWidget(Parent), FEvents(Events), FDelegate(new TOIValueDelegate(this)) {
  setObjectName(Events ? QStringLiteral("EventGrid") : QStringLiteral("PropertyGrid"));
  setColumnCount(2);
  setHeaderLabels({tr("Property"), tr("Value")});
  // The events page replaces the labels set just before.
  if (Events) setHeaderLabels({tr("Event"), tr("Handler")});
  header()->setSectionResizeMode(0, QHeaderView::Interactive);
  header()->setStretchLastSection(true);
  header()->resizeSection(0, 130);
  setAlternatingRowColors(true);
  setUniformRowHeights(true);
  setRootIsDecorated(true);
  setIndentation(12);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // The view opens no editor by itself; keyPressEvent, mousePressEvent, closeEditor and
  // EditCurrent decide when one opens.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setItemDelegateForColumn(1, FDelegate);
  // Expanding a row is the point at which its sub-rows are first built.
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* Row) { ExpandRow(Row); });
}

TOIPropertyGrid::~TOIPropertyGrid() = default;

TPropertyEditor* TOIPropertyGrid::EditorOf(QTreeWidgetItem* Item) const {
  // Items that are not TRow, and a null item, give no editor, so callers can pass currentItem() or
  // itemAt() unchecked.
  auto* Row = dynamic_cast<TRow*>(Item);
  return Row ? Row->Editor.get() : nullptr;
}

QTreeWidgetItem* TOIPropertyGrid::AddRow(QTreeWidgetItem* Parent,
                                         std::unique_ptr<TPropertyEditor> Editor) {
  auto* Row = Parent ? new TRow(Parent) : new TRow(this);
  Row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  Row->setText(0, Q(Editor->GetName()));
  Row->setToolTip(0, Q(Editor->GetPath()));
  // The expand arrow is shown before any children exist, so the user can expand the row; ExpandRow
  // removes the arrow if the row has no sub-properties.
  if (Editor->GetAttributes() & paSubProperties)
    Row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  Row->Editor = std::move(Editor);
  ShowValue(Row);
  return Row;
}

void TOIPropertyGrid::ShowValue(QTreeWidgetItem* Item) {
  TPropertyEditor* E = EditorOf(Item);
  if (!E) return;
  const uint32_t A = E->GetAttributes();
  const bool Equal = E->AllEqual();
  const std::string Value = Equal ? E->GetValue() : std::string();
  // The note is asked for only when all selected objects share one value.
  const QString Note = ValueNote && Equal ? ValueNote(*E, Value) : QString();
  QFont F = font();
  // Bold marks a non-default shared value. It is never used on the events page.
  F.setBold(Equal && !FEvents && E->IsNotDefault());
  F.setItalic(!Note.isEmpty());
  Item->setFont(1, F);
  // Mixed values show as partially checked; otherwise only the exact text "True" counts as
  // checked.
  if (A & paCheckBox) {
    Item->setData(1, Qt::CheckStateRole,
                  !Equal            ? Qt::PartiallyChecked
                  : Value == "True" ? Qt::Checked
                                    : Qt::Unchecked);
  }
  Item->setText(1, ShownText(Value));
  // The tip shows the whole value with its real line breaks, followed by the note on its own line.
  Item->setToolTip(1, Note.isEmpty() ? Q(Value) : Q(Value) + QStringLiteral("\n") + Note);
  if ((A & paColorSwatch) && Equal)
    Item->setIcon(1, SwatchIcon(E->GetSwatchColor(Value)));
  else if (A & paImagePreview)
    Item->setIcon(1, Equal ? ValueImage(E, Value) : QIcon());
}

void TOIPropertyGrid::BuildRows(const std::vector<lcl::TPersistent*>& Selection) {
  QString CurrentPath;
  // The current row is remembered by its dotted path, so the same property is current again after
  // the rows are rebuilt.
  if (TPropertyEditor* E = EditorOf(currentItem())) CurrentPath = Q(E->GetPath());
  FSelection = Selection;
  // Painting is held back while clear() and AddRow replace every row.
  setUpdatesEnabled(false);
  clear();
  if (!Selection.empty()) {
    TPropertyEditorList Editors = GetPersistentProperties(Selection, FHook, FEvents);
    for (auto& E : Editors) AddRow(nullptr, std::move(E));
  }
  // The filter is applied again because every row was just made anew.
  SetFilter(FFilter);
  if (!CurrentPath.isEmpty())
    if (QTreeWidgetItem* Row = RowOf(CurrentPath)) setCurrentItem(Row, 0);
  setUpdatesEnabled(true);
}

void TOIPropertyGrid::ExpandRow(QTreeWidgetItem* Item) {
  auto* Row = dynamic_cast<TRow*>(Item);
  if (!Row || Row->ChildrenBuilt) return;
  Row->ChildrenBuilt = true;
  TPropertyEditorList Sub;
  // Editor is always set here, because only AddRow makes TRow items and it moves an editor in.
  Row->Editor->GetProperties(Sub);
  for (auto& E : Sub) AddRow(Row, std::move(E));
  if (Sub.empty()) Row->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void TOIPropertyGrid::RefreshValues() {
  // Clearing the flag here makes a refresh that is still queued do nothing once the values have
  // already been shown.
  FRefreshQueued = false;
  for (QTreeWidgetItemIterator It(this); *It; ++It) ShowValue(*It);
}

void TOIPropertyGrid::RefreshLater() {
  // Many edits in one pass of the event loop lead to a single refresh.
  if (FRefreshQueued) return;
  FRefreshQueued = true;
  QTimer::singleShot(0, this, [this] {
    if (!FRefreshQueued) return;
    if (OnRefreshNeeded)
      OnRefreshNeeded();
    else
      RefreshValues();
  });
}

void TOIPropertyGrid::SetFilter(const QString& Filter) {
  // Only top-level rows are matched and hidden; sub-rows go with their parent.
  FFilter = Filter.trimmed();
  for (int I = 0; I < topLevelItemCount(); ++I) {
    QTreeWidgetItem* Row = topLevelItem(I);
    Row->setHidden(!FFilter.isEmpty() && !Row->text(0).contains(FFilter, Qt::CaseInsensitive));
  }
}

QTreeWidgetItem* TOIPropertyGrid::RowOf(const QString& Path) const {
  // For example, "Font.Style" finds the top-level row "Font", builds its sub-rows, then finds
  // "Style" among them; steps are compared without letter case.
  const QStringList Steps = Path.split(QLatin1Char('.'));
  QTreeWidgetItem* Found = nullptr;
  auto* Self = const_cast<TOIPropertyGrid*>(this);
  for (const QString& Step : Steps) {
    const int N = Found ? Found->childCount() : topLevelItemCount();
    // Sub-rows are built without expanding the row on screen, which is why a const method needs
    // the cast.
    if (Found) Self->ExpandRow(Found);
    QTreeWidgetItem* Next = nullptr;
    // The child count is read again after ExpandRow, so children built just now are searched.
    for (int I = 0; I < (Found ? Found->childCount() : N) && !Next; ++I) {
      QTreeWidgetItem* C = Found ? Found->child(I) : topLevelItem(I);
      if (C->text(0).compare(Step, Qt::CaseInsensitive) == 0) Next = C;
    }
    if (!Next) return nullptr;
    Found = Next;
  }
  return Found;
}

void TOIPropertyGrid::Guarded(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& Ex) {
    // Only std::exception is caught; its message is taken as UTF-8.
    const QString Message = QString::fromUtf8(Ex.what());
    // Not from inside the editor's commit: a message box there would take
    // the focus and commit again.
    QTimer::singleShot(0, this, [this, Message] {
      if (OnError) OnError(Message);
    });
  }
  // The refresh runs after failures as well, so a rejected value is shown again as it is stored.
  RefreshLater();
}

bool TOIPropertyGrid::CommitValue(QTreeWidgetItem* Row, const QString& Text) {
  TPropertyEditor* E = EditorOf(Row);
  if (!E) return false;
  bool Taken = false;
  Guarded([&] {
    E->SetValue(Text.toStdString());
    // Reached only when SetValue did not throw, so the return value reports whether the editor
    // accepted the text.
    Taken = true;
  });
  return Taken;
}

void TOIPropertyGrid::RunEdit(QTreeWidgetItem* Row) {
  if (TPropertyEditor* E = EditorOf(Row)) Guarded([E] { E->Edit(); });
}

void TOIPropertyGrid::RevertRow(QTreeWidgetItem* Row) {
  if (TPropertyEditor* E = EditorOf(Row)) Guarded([E] { E->Revert(); });
}

bool TOIPropertyGrid::EditCurrent(const QString& Typed) {
  QTreeWidgetItem* Row = currentItem();
  if (!EditorOf(Row)) return false;
  // The delegate reads PendingText in setEditorData while editItem opens the editor; it is cleared
  // right after.
  FDelegate->PendingText = Typed;
  setCurrentItem(Row, 1);
  // LastEditor is reset so that a non-null value afterwards means editItem opened a new editor.
  FDelegate->LastEditor = nullptr;
  editItem(Row, 1);
  FDelegate->PendingText.clear();
  // The view selects a new line editor's whole text; typing goes on after it.
  if (!Typed.isEmpty() && FDelegate->LastEditor) {
    QLineEdit* Line = qobject_cast<QLineEdit*>(FDelegate->LastEditor);
    if (auto* Combo = qobject_cast<QComboBox*>(FDelegate->LastEditor)) Line = Combo->lineEdit();
    // end(false) puts the cursor after the typed text and clears the selection.
    if (Line && !Line->isReadOnly()) Line->end(false);
  }
  // False when no editor opened, for example a cell the delegate refused.
  return state() == QAbstractItemView::EditingState;
}

void TOIPropertyGrid::closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) {
  // The base class gets NoHint so it does not move on by itself; moving to the next row is done
  // below.
  QTreeWidget::closeEditor(Editor, QAbstractItemDelegate::NoHint);
  if (Hint != QAbstractItemDelegate::EditNextItem &&
      Hint != QAbstractItemDelegate::EditPreviousItem)
    return;
  // Tab moves to the next row's value, as in a form.
  QTreeWidgetItem* Row = currentItem();
  QTreeWidgetItem* Next =
      Hint == QAbstractItemDelegate::EditNextItem ? itemBelow(Row) : itemAbove(Row);
  if (!Next) return;
  setCurrentItem(Next, 1);
  // Editing the next row is queued until the current editor has finished closing.
  QTimer::singleShot(0, this, [this] { EditCurrent(); });
}

void TOIPropertyGrid::keyPressEvent(QKeyEvent* Event) {
  QTreeWidgetItem* Row = currentItem();
  TPropertyEditor* E = EditorOf(Row);
  if (E && state() != QAbstractItemView::EditingState) {
    const uint32_t A = E->GetAttributes();
    // The keypad flag is removed, so keypad Enter without other modifiers is treated like Return.
    const Qt::KeyboardModifiers Mods = Event->modifiers() & ~Qt::KeypadModifier;
    switch (Event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Ctrl+Enter, a read-only row with a dialog, and any row on the events page run the
        // action; otherwise Enter opens the editor.
        if ((Mods & Qt::ControlModifier) || ((A & paDialog) && (A & paReadOnly)) || FEvents)
          RunEdit(Row);
        else
          EditCurrent();
        return;
      case Qt::Key_F2: EditCurrent(); return;
      case Qt::Key_Space:
        if (A & paCheckBox) {
          // Space flips a check box row between the two texts without opening an editor.
          CommitValue(Row,
                      E->GetValue() == "True" ? QStringLiteral("False") : QStringLiteral("True"));
          return;
        }
        break;
      default: break;
    }
    const QString Text = Event->text();
    if (!Text.isEmpty() && Text.at(0).isPrint() &&
        !(Mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !(A & paReadOnly)) {
      EditCurrent(Text);
      return;
    }
  }
  QTreeWidget::keyPressEvent(Event);
}

void TOIPropertyGrid::mousePressEvent(QMouseEvent* Event) {
  // The base class runs first so the clicked row is already current when EditCurrent opens it.
  QTreeWidget::mousePressEvent(Event);
  const QModelIndex Index = indexAt(Event->position().toPoint());
  QTreeWidgetItem* Row = itemFromIndex(Index);
  TPropertyEditor* E = EditorOf(Row);
  if (!E || Index.column() != 1 || Event->button() != Qt::LeftButton) return;
  const uint32_t A = E->GetAttributes();
  if (A & paCheckBox) {
    // The check box sits at the cell's start.
    const QRect Cell = visualRect(Index);
    // A left click within the first 22 pixels of the cell toggles the value; a click further right
    // opens the editor.
    if (Event->position().x() < Cell.left() + 22) {
      CommitValue(Row, E->GetValue() == "True" ? QStringLiteral("False") : QStringLiteral("True"));
      return;
    }
  }
  EditCurrent();
}

void TOIPropertyGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
  QTreeWidgetItem* Row = itemAt(Event->position().toPoint());
  // Rows without an editor keep the view's own double-click handling.
  if (!EditorOf(Row)) return QTreeWidget::mouseDoubleClickEvent(Event);
  DoubleClickRow(Row);
}

bool TOIPropertyGrid::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonDblClick && currentItem() &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
    // Both the grid and every editor it opened pass through here; the current row is the one that
    // editor belongs to.
    const uint32_t A = EditorOf(currentItem()) ? EditorOf(currentItem())->GetAttributes() : 0;
    // Text is still selected by a double-click where it can be typed.
    if (FEvents || (A & (paDialog | paValueList))) {
      QTreeWidgetItem* Row = currentItem();
      // The event is swallowed and the row's action runs after the event has been handled, so the
      // editor it closes is not the one still handling the event.
      QTimer::singleShot(0, this, [this, Row] { DoubleClickRow(Row); });
      return true;
    }
  }
  return QTreeWidget::eventFilter(Watched, Event);
}

void TOIPropertyGrid::DoubleClickRow(QTreeWidgetItem* Row) {
  TPropertyEditor* E = EditorOf(Row);
  if (!E) return;
  const uint32_t A = E->GetAttributes();
  // Whatever editor is open goes without committing.
  if (QWidget* W = FDelegate->LastEditor) {
    // The editor is closed only while one is actually open; LastEditor can still point at an
    // editor from an earlier edit.
    if (state() == QAbstractItemView::EditingState)
      emit FDelegate->closeEditor(W, QAbstractItemDelegate::RevertModelCache);
  }
  if (FEvents || (A & paDialog)) {
    RunEdit(Row);
    return;
  }
  if ((A & paValueList) && !(A & paCheckBox)) {
    // The next value, as the platform's inspector cycles them.
    std::vector<std::string> Values;
    E->GetValues(Values);
    if (Values.empty()) return;
    auto It = std::find(Values.begin(), Values.end(), E->GetValue());
    const std::string Next =
        (It == Values.end() || It + 1 == Values.end()) ? Values.front() : *(It + 1);
    CommitValue(Row, Q(Next));
  }
}

void TOIPropertyGrid::contextMenuEvent(QContextMenuEvent* Event) {
  QTreeWidgetItem* Row = itemAt(Event->pos());
  TPropertyEditor* E = EditorOf(Row);
  if (!E) return;
  QMenu Menu(this);
  QAction* Reset = Menu.addAction(tr("Reset to default"));
  Reset->setObjectName(QStringLiteral("actResetDefault"));
  // Reset is offered only on the properties page, for revertable rows that are not at their
  // default.
  Reset->setEnabled(!FEvents && (E->GetAttributes() & paRevertable) && E->IsNotDefault());
  connect(Reset, &QAction::triggered, this, [this, Row] { RevertRow(Row); });
  if (E->GetAttributes() & paDialog) {
    // The dialog entry runs the same action as "..." and Ctrl+Enter.
    QAction* Dialog = Menu.addAction(FEvents ? tr("Create handler") : tr("Edit..."));
    connect(Dialog, &QAction::triggered, this, [this, Row] { RunEdit(Row); });
  }
  Menu.exec(Event->globalPos());
}
