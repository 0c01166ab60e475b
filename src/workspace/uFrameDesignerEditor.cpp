/*
 * Builds one document tab's editor: a notebook with its tabs at the bottom whose designer page
 * holds the rulers and a scroll area, a status bar, and the design form embedded on the scroll
 * surface inside hatched bands. The editor owns the form, its designer and its session. The form's
 * rename and resize callbacks feed back into the tab title, the bands and the scroll range. The
 * form stays at (8, 8) on the surface, while the root's run-time place is kept in FStoredLeft and
 * FStoredTop and put back by TRunTimePosition around every write and save.
 */
#include "uFrameDesignerEditor.h"

#include <QPointer>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/uDesigner.h"
#include "document/uComponentManager.h"
#include "document/uDesignForm.h"
#include "lcl/forms.h"
#include "lcl/layout.h"
#include "lcl/qt/qtwidgetset.h"
#include "uDesignSurface.h"

namespace {

constexpr int FormOffset = 8;  // the design form's place in the scroll box

// Puts the design root at its run-time place while the design is written,
// and back on the surface afterwards; nothing is painted in between.
class TRunTimePosition {
 public:
  // The designer keeps the form at (8, 8) whatever moves it, except here.
  TRunTimePosition(TFormIDesigner* Designer, lcl::TControl* Root, int32_t Left, int32_t Top)
      : FDesigner(Designer), FRoot(Root), FLeft(Root->Left()), FTop(Root->Top()) {
    // A counter, so guards that overlap each release only their own hold.
    if (FDesigner) ++FDesigner->PinSuspended;
    FRoot->SetBounds(Left, Top, FRoot->Width(), FRoot->Height());
  }
  // This runs on unwinding too, so a write that throws still leaves the root back on the surface.
  // Only the place is restored; the size stays as it is now.
  ~TRunTimePosition() {
    FRoot->SetBounds(FLeft, FTop, FRoot->Width(), FRoot->Height());
    if (FDesigner) --FDesigner->PinSuspended;
  }
  TRunTimePosition(const TRunTimePosition&) = delete;
  TRunTimePosition& operator=(const TRunTimePosition&) = delete;

 private:
  TFormIDesigner* FDesigner;
  lcl::TControl* FRoot;
  int32_t FLeft, FTop;
};

}  // namespace

std::unique_ptr<TFormIDesigner> CreateFormDesigner(TDesignForm* Form, QWidget* DotParent,
                                                   TDesignSession* Session) {
  return std::make_unique<TFormIDesigner>(Form, DotParent, Session);
}

// { TFrameDesignerEditor }

TFrameDesignerEditor* TFrameDesignerEditor::CreateEditor(QWidget* Sheet, bool IsFrame) {
  // The editor is parented to Sheet and fills it with no margins. The title comes from the fresh
  // form's Name.
  auto* Editor = new TFrameDesignerEditor(Sheet);
  auto* Layout = new QVBoxLayout(Sheet);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->addWidget(Editor);
  Editor->FTitle = QString::fromStdString(Editor->FDesignForm->Name());
  Editor->UpdateTabText();
  // A frame document replaces the session's document with one marked as a frame, whose root the
  // form creates.
  if (IsFrame) {
    Editor->FSession->SetDocument(std::make_unique<TDesignDocument>(
        Editor->FDesignForm, true, Editor->FDesignForm->CreateFrameRoot()));
  }
  return Editor;
}

TFrameDesignerEditor::TFrameDesignerEditor(QWidget* Parent) : QWidget(Parent) {
  AfterConstruction();
}

void TFrameDesignerEditor::AfterConstruction() {
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);

  ExtendedNotebook1 = new QTabWidget(this);
  ExtendedNotebook1->setObjectName(QStringLiteral("ExtendedNotebook1"));
  ExtendedNotebook1->setTabPosition(QTabWidget::South);
  ExtendedNotebook1->setDocumentMode(true);
  FPage = new TDesignerPage(ExtendedNotebook1);
  tbsDesigner = FPage;
  tbsDesigner->setObjectName(QStringLiteral("tbsDesigner"));
  ExtendedNotebook1->addTab(tbsDesigner, tr("Designer"));
  Layout->addWidget(ExtendedNotebook1, 1);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFixedHeight(22);
  StatusBar1->setSizeGripEnabled(false);
  for (int Width : {120, 100, 50, 50}) {
    auto* Panel = new QWidget(StatusBar1);
    Panel->setFixedWidth(Width);
    StatusBar1->addWidget(Panel);
  }
  Layout->addWidget(StatusBar1);

  // The scroll area stretches its surface to the viewport but never below the minimum size that
  // UpdateSurfaceSize sets, so scroll bars appear only when the form and its bands do not fit.
  sbEditorRoot = new QScrollArea(FPage);
  sbEditorRoot->setObjectName(QStringLiteral("sbEditorRoot"));
  sbEditorRoot->setFrameShape(QFrame::NoFrame);
  sbEditorRoot->setWidgetResizable(true);
  FSurface = new QWidget;
  FSurface->setObjectName(QStringLiteral("sbEditorRootSurface"));
  sbEditorRoot->setWidget(FSurface);
  FPage->sbEditorRoot = sbEditorRoot;

  sBoundLineLeft = new THatchBand(FSurface);
  sBoundLineLeft->setObjectName(QStringLiteral("sBoundLineLeft"));
  sBoundLineLeft->setEnabled(false);
  sBoundLineTop = new THatchBand(FSurface);
  sBoundLineTop->setObjectName(QStringLiteral("sBoundLineTop"));
  sBoundLineTop->setEnabled(false);
  sBoundLineRight = new THatchBand(FSurface);
  sBoundLineRight->setObjectName(QStringLiteral("sBoundLineRight"));
  sBoundLineRight->setCursor(Qt::SizeHorCursor);
  sBoundLineBottom = new THatchBand(FSurface);
  sBoundLineBottom->setObjectName(QStringLiteral("sBoundLineBottom"));
  sBoundLineBottom->setCursor(Qt::SizeVerCursor);

  // The form has no owner and is moved to (8, 8) at its current size. The editor frees it itself
  // in the destructor.
  FDesignForm = new TDesignForm(nullptr);
  FDesignForm->SetBounds(FormOffset, FormOffset, FDesignForm->Width(), FDesignForm->Height());
  FDesignForm->OnRename = [this](TDesignForm&, const std::string& OldName,
                                 const std::string& NewName) {
    DesignFormRename(OldName, NewName);
  };
  FDesignForm->OnAfterResize = [this](TDesignForm&) { DesignFormResize(); };
  FPage->pbTop->SetDesignForm(FDesignForm);
  FPage->pbLeft->SetDesignForm(FDesignForm);
  FSession =
      std::make_unique<TDesignSession>(std::make_unique<TDesignDocument>(FDesignForm, false));
  // Any session change refreshes the tab text, so the unsaved mark follows the history.
  FSession->AddChangeListener([this] { UpdateTabText(); });
  // The designer first: the form's widgets are made for a form in design
  // state, so every one of them reports to it.
  FDesigner = CreateFormDesigner(FDesignForm, FSurface, FSession.get());
  FDesigner->OnResizeBegin = [this](TFormIDesigner*) { DesignerResizeBegin(); };
  FDesigner->OnResizeEnd = [this](TFormIDesigner*) { DesignerResizeEnd(); };
  FFormWidget = lcl::qt::EmbedForm(FDesignForm, FSurface);
  FDesigner->DotManager()->UpdateDots();
  UpdateSurfaceSize();
}

TFrameDesignerEditor::~TFrameDesignerEditor() {
  // The designer goes first, while the form it takes out of design state still exists, then the
  // session. The callbacks are cleared so nothing from the form's teardown reaches this
  // half-destroyed editor.
  FDesigner.reset();
  FSession.reset();
  FDesignForm->OnRename = nullptr;
  FDesignForm->OnAfterResize = nullptr;
  // The widgetset may take the form's surface down with the form; whatever
  // is left of it goes before the form's memory could be reached from it.
  QPointer<QWidget> Surface = FFormWidget;
  if (Surface) Surface->hide();
  FDesignForm->Free();
  delete Surface.data();
}

lcl::TFrame* TFrameDesignerEditor::FrameRoot() const {
  return FDesignForm ? FDesignForm->FrameRoot() : nullptr;
}

lcl::TComponent* TFrameDesignerEditor::DesignRoot() const {
  return FSession->Document().DesignRoot();
}

bool TFrameDesignerEditor::IsDesignFormSelected() const {
  // Only the first selected item counts. With no designer, no dot manager or an empty selection
  // the answer is false.
  if (!FDesigner || !FDesigner->DotManager() || FDesigner->Selection().empty()) return false;
  // A frame document's root stands for its design form.
  const lcl::TPersistent* First = FDesigner->Selection().front();
  return First == FDesignForm || First == DesignRoot();
}

void TFrameDesignerEditor::DesignFormResize() {
  FPage->pbTop->update();
  FPage->pbLeft->update();
  UpdateSurfaceSize();
  // The bands move only while the form is selected and not being dragged. For a shown size of
  // 300x200 the bands are left (0,0,8,208), top (0,0,308,8), right (308,0,8,208) and bottom
  // (0,208,316,8), framing the form at (8,8).
  if (IsDesignFormSelected() && !FDesigner->DotManager()->IsDragging()) {
    const int W = lcl::TLayoutEngine::ShownExtent(FDesignForm->Width());
    const int H = lcl::TLayoutEngine::ShownExtent(FDesignForm->Height());
    sBoundLineLeft->setGeometry(0, 0, 8, H + 8);
    sBoundLineTop->setGeometry(0, 0, W + 8, 8);
    sBoundLineRight->setGeometry(W + 8, 0, 8, H + 8);
    sBoundLineBottom->setGeometry(0, H + 8, W + 16, 8);
    FDesigner->DotManager()->Reposition();
  }
}

void TFrameDesignerEditor::UpdateSurfaceSize() {
  // The scroll range reaches the right and bottom bands.
  // Wide sums: the values come from the file. Qt's coordinates stop short
  // of 16 bits.
  auto Reach = [](int64_t Pos, int32_t Extent) {
    // For Left 8 and a shown width of 300 the reach is 316, the right band's outer edge. Results
    // are held to 0..30000.
    return int(std::clamp<int64_t>(Pos + lcl::TLayoutEngine::ShownExtent(Extent) + 8, 0, 30000));
  };
  FSurface->setMinimumSize(Reach(FDesignForm->Left(), FDesignForm->Width()),
                           Reach(FDesignForm->Top(), FDesignForm->Height()));
}

void TFrameDesignerEditor::DesignerResizeBegin() {
  // The bands hide only for a resize of the form itself, and come back when it ends.
  if (IsDesignFormSelected()) SetBandsVisible(false);
}

void TFrameDesignerEditor::DesignerResizeEnd() {
  if (IsDesignFormSelected()) SetBandsVisible(true);
}

void TFrameDesignerEditor::SetBandsVisible(bool Visible) {
  for (QWidget* Band :
       {static_cast<QWidget*>(sBoundLineLeft), static_cast<QWidget*>(sBoundLineTop),
        static_cast<QWidget*>(sBoundLineRight), static_cast<QWidget*>(sBoundLineBottom)})
    Band->setVisible(Visible);
}

void TFrameDesignerEditor::DesignFormRename(const std::string& OldName,
                                            const std::string& NewName) {
  // The title follows the form's Caption, not NewName. FSession is null between its reset in the
  // destructor and the clearing of this callback.
  FTitle = QString::fromStdString(FDesignForm->Caption());
  UpdateTabText();
  if (FSession) FSession->Document().DesignFormRename(OldName, NewName);
}

QTabWidget* TFrameDesignerEditor::Tabs() const {
  QWidget* Sheet = parentWidget();
  // Sheet is a QTabWidget page, whose parent is the tab widget's internal stack. Any other nesting
  // gives null, and UpdateTabText then does nothing.
  return Sheet && Sheet->parentWidget()
             ? qobject_cast<QTabWidget*>(Sheet->parentWidget()->parentWidget())
             : nullptr;
}

void TFrameDesignerEditor::UpdateTabText() {
  QTabWidget* T = Tabs();
  const int Index = T ? T->indexOf(parentWidget()) : -1;
  if (Index < 0) return;
  const QString Text = FSession && FSession->Modified() ? FTitle + QLatin1Char('*') : FTitle;
  // The text is set only when it differs, so repeated change notifications leave an unchanged tab
  // alone.
  if (T->tabText(Index) != Text) T->setTabText(Index, Text);
}

void TFrameDesignerEditor::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // The platform resizes a form when its window first shows; the bands follow.
  DesignFormResize();
}

lcl::TControl* TFrameDesignerEditor::RootControl() const {
  // The design root is taken to be a control; DesignLoaded and the writes rely on its Left, Top
  // and bounds.
  return static_cast<lcl::TControl*>(DesignRoot());
}

void TFrameDesignerEditor::DesignLoaded() {
  // A stored place is where the window (or the frame in its parent) stood
  // at run time; on the surface the form sits at (8, 8) and a frame at its
  // client origin, and every write puts the stored place back.
  lcl::TControl* Root = RootControl();
  // These are read before a frame root is moved to (0, 0), so the file's place survives the move.
  FStoredLeft = Root->Left();
  FStoredTop = Root->Top();
  if (IsFrame()) Root->SetBounds(0, 0, Root->Width(), Root->Height());
  FDesignForm->SetBounds(FormOffset, FormOffset, FDesignForm->Width(), FDesignForm->Height());
  if (FFormWidget) FFormWidget->move(FormOffset, FormOffset);
  DesignFormResize();
  Document().RootNameSaved();
  // What was read is where the history starts.
  FDesigner->ClearUndo();
  FDesigner->SelectOnlyThisComponent(DesignRoot());
  // This comes last, so the save point's stream is taken from the final state, with WriteDesign
  // putting the root at its stored place.
  MarkUnmodified();
}

void TFrameDesignerEditor::WriteDesign(lcl::TStream& Stream, bool WholeForm) const {
  // The root stands at its stored place only for this write and returns when the scope ends.
  TRunTimePosition Position(FDesigner.get(), RootControl(), FStoredLeft, FStoredTop);
  TComponentManager::WriteComponentToStream(WholeForm ? FDesignForm : DesignRoot(), Stream);
}

// { saving }

void TFrameDesignerEditor::SaveGoFile(const std::string& Path, bool GoEmbed) {
  TRunTimePosition Position(FDesigner.get(), RootControl(), FStoredLeft, FStoredTop);
  Document().SaveGoFile(Path, GoEmbed);
}

void TFrameDesignerEditor::SaveImplFile() {
  Document().SaveImplFile();
}

void TFrameDesignerEditor::AddEvent(const std::string& MethodName, const std::string& Params) {
  Document().AddEvent(MethodName, Params);
}

void TFrameDesignerEditor::Save(bool GoEmbed) {
  // The callback is installed anew before each save, replacing any earlier one. When the document
  // runs it, a windowed root's bounds are recorded as saved and the current stream becomes the
  // save point.
  Document().OnClearModified = [this] {
    if (auto* Root = dynamic_cast<lcl::TWinControl*>(RootControl()))
      lcl::TLayoutEngine::BoundsSaved(Root);
    MarkUnmodified();
  };
  TRunTimePosition Position(FDesigner.get(), RootControl(), FStoredLeft, FStoredTop);
  Document().Save(GoEmbed);
}

// { changes }

std::string TFrameDesignerEditor::DesignStream() const {
  // View's bytes are copied into the returned string before the stream goes out of scope.
  lcl::TMemoryStream Stream;
  WriteDesign(Stream);
  return std::string(Stream.View());
}

void TFrameDesignerEditor::MarkUnmodified() {
  std::string Stream;
  // Any std::exception from writing is caught here, so the save point is still set, with an empty
  // stream.
  try {
    Stream = DesignStream();
  } catch (const std::exception&) {
    // Nothing to compare with later; the history's save point still counts.
  }
  FSession->MarkSaved(std::move(Stream));
}
