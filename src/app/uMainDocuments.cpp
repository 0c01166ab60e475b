// TfrmMain: the documents: new, open, reload, save and close.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include "codegen/uGoNames.h"
#include "designer/uDesigner.h"
#include "document/uComponentManager.h"
#include "document/uDesignForm.h"
#include "document/uDisplayText.h"
#include "document/uOpenDesign.h"
#include "ideintf/propedits.h"
#include "inspector/uObjectInspector.h"
#include "lcl/forms.h"
#include "uConfig.h"
#include "uMain.h"
#include "uRecovery.h"
#include "uUserDialogs.h"
#include "workspace/uDesignManager.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

// fromStdString reads the bytes as UTF-8.
QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

// Names and messages from a file, with their control characters made visible.
QString Display(const std::string& S) {
  return Q(EscapeForDisplay(S));
}

// The read problems of one file, shown together once it is open.
struct TReadErrorCollector {
  // Errors are filled only while a collector is alive.
  QStringList Errors;
  // On construction, every message the component manager reports is appended, escaped. The
  // destructor clears the reporter, so no callback outlives the captured this.
  TReadErrorCollector() {
    SetComponentManagerErrorReporter(
        [this](const std::string& Message) { Errors << Display(Message); });
  }
  ~TReadErrorCollector() { SetComponentManagerErrorReporter(nullptr); }
};

}  // namespace

// { documents }

TFrameDesignerEditor* TfrmMain::EditorOfPage(QWidget* Sheet) const {
  // The editor must be a direct child of the sheet, as NewDocument creates it. A page without an
  // editor, or a null sheet, gives null.
  if (!Sheet) return nullptr;
  return Sheet->findChild<TFrameDesignerEditor*>(QString(), Qt::FindDirectChildrenOnly);
}

TFrameDesignerEditor* TfrmMain::CurrentEditor() const {
  return EditorOfPage(enDesignerTabs->currentWidget());
}

TDesignForm* TfrmMain::CurrentDesignForm() const {
  TFrameDesignerEditor* E = CurrentEditor();
  return E ? E->DesignForm() : nullptr;
}

// The sheet is added as a tab before the editor is created on it. A form takes the first Form<i>
// that no open tab uses: with Form1 and Form3 open, it becomes Form2. A frame is always Frame1. If
// Form1 to Form100 are all taken, the name stays Form100.
TFrameDesignerEditor* TfrmMain::NewDocument(bool IsFrame) {
  auto* Sheet = new QWidget;
  enDesignerTabs->addTab(Sheet, QString());
  TFrameDesignerEditor* Editor = TFrameDesignerEditor::CreateEditor(Sheet, IsFrame);
  const char* Pattern = IsFrame ? "Frame%1" : "Form%1";
  QString Name;
  for (int i = 1; i <= 100; ++i) {
    Name = QString::fromLatin1(Pattern).arg(i);
    if (IsFrame) break;
    bool InUse = false;
    for (int p = 0; p < enDesignerTabs->count() && !InUse; ++p)
      if (TFrameDesignerEditor* E = EditorOfPage(enDesignerTabs->widget(p)))
        InUse = E->DesignForm()->Name() == Name.toStdString();
    if (!InUse) break;
  }
  Editor->DesignForm()->SetName(Name.toStdString());
  // Registered with the manager and only then marked unmodified, so the new name given above does
  // not count as an unsaved change.
  FManager->AddEditor(Editor);
  Editor->MarkUnmodified();
  // The new tab becomes current first, so UpdateInspector points the manager at this editor.
  enDesignerTabs->setCurrentWidget(Sheet);
  UpdateInspector();
  UpdateActions();
  return Editor;
}

// A file already open in a tab is not read again, but it still moves to the top of the recent
// list.
bool TfrmMain::OpenDesignFile(const QString& FileName) {
  for (int p = 0; p < enDesignerTabs->count(); ++p) {
    TFrameDesignerEditor* E = EditorOfPage(enDesignerTabs->widget(p));
    if (E && Q(E->FileName()) == FileName) {
      enDesignerTabs->setCurrentIndex(p);
      AddRecentFile(FileName);
      return true;
    }
  }
  const bool Ok = LoadDesignFile(FileName) != nullptr;
  if (Ok) AddRecentFile(FileName);
  UpdateInspector();
  UpdateActions();
  return Ok;
}

// The collector is created before the try, so it gathers problems from both recognition and
// reading. A document tab is made only after recognition succeeds.
TFrameDesignerEditor* TfrmMain::LoadDesignFile(const QString& FileName) {
  const QString Shown = Display(FileName.toStdString());
  TDesignContent Content;
  TFrameDesignerEditor* Editor = nullptr;
  TReadErrorCollector Problems;
  try {
    // encodeName turns the name into the local 8-bit file-name encoding that the stream layer
    // takes.
    RecogniseDesignFile(QFile::encodeName(FileName).toStdString(), Content);
    Editor = NewDocument(Content.IsFrame);
    ReadDesign(Editor->DesignForm(), Content);
    Editor->SetFileName(FileName.toStdString());
    Editor->DesignLoaded();
  } catch (const lcl::EFOpenError& Ex) {
    // Missing, unreadable, a pipe, too large: the reason without the file
    // name the stream put before it.
    std::string Reason = Ex.what();
    // Only an exact prefix is stripped: "Unable to open file \"/d/a.pvd\": reason" leaves
    // "reason". Any other message is shown whole.
    const std::string Prefix =
        "Unable to open file \"" + QFile::encodeName(FileName).toStdString() + "\": ";
    if (Reason.starts_with(Prefix)) Reason.erase(0, Prefix.size());
    UserDialogs().ShowError(this, tr("Cannot open file \"%1\": %2").arg(Shown, Display(Reason)));
    return nullptr;
  } catch (const std::exception& Ex) {
    // NewDocument may already have run, so the half-read tab is removed before the error is shown.
    if (Editor) RemovePage(Editor->parentWidget());
    UserDialogs().ShowError(this, tr("\"%1\" cannot be opened: %2").arg(Shown, Display(Ex.what())));
    return nullptr;
  }
  // The first problem is kept on the session; SaveDocument later asks before writing over the
  // file. At most 20 problems are listed: 23 problems show 20 lines plus "... and 3 more."
  if (!Problems.Errors.isEmpty()) {
    Editor->Session().SetPartlyRead(Problems.Errors.first().toStdString());
    QStringList Listed = Problems.Errors.mid(0, 20);
    if (Problems.Errors.size() > Listed.size())
      Listed << tr("... and %n more.", nullptr, int(Problems.Errors.size() - Listed.size()));
    UserDialogs().ShowError(this, tr("Parts of \"%1\" could not be read and were left out:\n\n%2")
                                      .arg(Shown, Listed.join(QLatin1Char('\n'))));
  }
  return Editor;
}

// The order matters: the backup is forgotten and the editor unregistered first, then the inspector
// is detached, then the tab is removed. Deleting the sheet also deletes the editor, its child.
void TfrmMain::RemovePage(QWidget* Sheet) {
  // Closed, discarded or replaced by a reload: its backup has no use left.
  if (TFrameDesignerEditor* E = EditorOfPage(Sheet)) {
    FBackups->Forget(E);
    FManager->RemoveEditor(E);
  }
  // Nothing may show the design while it goes.
  if (TPropertyEditorHook* Hook = GlobalDesignHook()) Hook->SetLookupRoot(nullptr);
  if (FObjectInspector) FObjectInspector->LookupRootChanged();
  const int Index = enDesignerTabs->indexOf(Sheet);
  if (Index >= 0) enDesignerTabs->removeTab(Index);
  delete Sheet;
}

// A save chosen in the dialog that fails or is cancelled keeps the tab open and returns false.
bool TfrmMain::CloseCurrentTab() {
  QWidget* Sheet = enDesignerTabs->currentWidget();
  if (!Sheet) return false;
  if (TFrameDesignerEditor* E = EditorOfPage(Sheet); E && E->IsModified()) {
    // Closing without asking would lose the work.
    switch (UserDialogs().AskSaveChanges(this, E->Title())) {
      case TSaveChoice::scSave:
        if (!SaveDocument(E)) return false;
        break;
      case TSaveChoice::scDiscard: break;
      case TSaveChoice::scCancel: return false;
    }
  }
  RemovePage(Sheet);
  UpdateInspector();
  UpdateActions();
  return true;
}

// Runs after every change of current tab, so the manager's active editor and the title match the
// visible document.
void TfrmMain::UpdateInspector() {
  FManager->SetActiveEditor(CurrentEditor());
  UpdateTitle();
}

// suffix() is the text after the last dot: "a.PVD" matches, "a.pvd.bak" does not, and a name
// without a dot does not.
bool TfrmMain::IsDesignFileName(const QString& FileName) {
  const QString Suffix = QFileInfo(FileName).suffix();
  return Suffix.compare(QLatin1String("pvd"), Qt::CaseInsensitive) == 0 ||
         Suffix.compare(QLatin1String("lfm"), Qt::CaseInsensitive) == 0;
}

// Only the first file is checked, so a drop whose first file is not a design opens nothing, even
// if later files are designs.
bool TfrmMain::DropFiles(const QStringList& Files) {
  if (Files.isEmpty() || !IsDesignFileName(Files.first())) return false;
  return OpenDesignFile(Files.first());
}

// { commands }

void TfrmMain::FileOpen() {
  // An empty name means the dialog was cancelled.
  const QString Name = UserDialogs().GetOpenFileName(
      this, tr("Open"), QString(),
      tr("Form File (*.pvd)") + QStringLiteral(";;") + tr("Lazarus Form File (*.lfm)"));
  if (!Name.isEmpty()) OpenDesignFile(Name);
}

void TfrmMain::FileSave() {
  if (TFrameDesignerEditor* E = CurrentEditor()) SaveDocument(E);
}

// A document that was never saved, or whose file has vanished, is saved under a new name. The
// proposal is the root's name, placed in the old file's folder if there was one: with root Form1
// and a deleted /p/x.pvd, it proposes /p/Form1.
bool TfrmMain::SaveDocument(TFrameDesignerEditor* E) {
  const QString Current = Q(E->FileName());
  // exists() follows links to their target.
  if (Current.isEmpty() || !QFileInfo::exists(Current)) {
    QString Proposed = Q(E->DesignRoot()->Name());
    if (!Current.isEmpty()) Proposed = QFileInfo(Current).dir().filePath(Proposed);
    QString Chosen = UserDialogs().GetSaveFileName(this, tr("Save"), Proposed,
                                                   tr("Form File (*.pvd)"), QStringLiteral("pvd"));
    if (Chosen.isEmpty()) return false;
    // Only a name without an extension gets ".pvd": "main" becomes "main.pvd", but "main.txt" is
    // kept as it is.
    if (QFileInfo(Chosen).suffix().isEmpty()) Chosen += QStringLiteral(".pvd");
    E->SetFileName(Chosen.toStdString());
  } else if (!E->Session().PartlyRead().empty() &&
             !UserDialogs().AskYesNo(
                 this, tr("\"%1\" was read only in part (%2). Saving over it writes the design "
                          "without what was left out.\nReplace it anyway?")
                           .arg(Current, Q(E->Session().PartlyRead())))) {
    // Declining to overwrite a partly read file saves nothing, and the stored problem stays for
    // the next attempt.
    return false;
  } else if (E->FileChangedOnDisk() &&
             !UserDialogs().AskYesNo(
                 this, tr("\"%1\" was changed by another program since it was opened here.\n"
                          "Replace it with this design?")
                           .arg(Current))) {
    // A file changed by another program is overwritten only after the user agrees.
    return false;
  }
  // The Go style is read from the settings at each save, so a changed setting applies to the very
  // next save.
  E->Document().SetGoSourceStyle(AppConfig().GoFmtStyle() ? TGoSourceStyle::Gofmt
                                                          : TGoSourceStyle::Binding);
  try {
    E->Save(AppConfig().GoEmbed());
  } catch (const std::exception& Ex) {
    UserDialogs().ShowError(
        this, tr("The design could not be saved: %1").arg(QString::fromUtf8(Ex.what())));
    return false;
  }
  // Once saved, the crash backup of this document has no further use.
  FBackups->Forget(E);
  AddRecentFile(Q(E->FileName()));
  ReportSaved(E);
  UpdateActions();
  return true;
}

// Reports, in a box, the handlers that could not be renamed. At most 8 private names go in the
// status bar: with 11, it shows 8 names and "..." while the count still says 11.
void TfrmMain::ReportSaved(TFrameDesignerEditor* E) {
  // A handler left under its old name no longer runs: the user must hear it.
  const auto& Unrenamed = E->Document().UnrenamedHandlers();
  if (!Unrenamed.empty()) {
    QStringList Lines;
    for (const std::string& U : Unrenamed) Lines << QStringLiteral("  ") + Display(U);
    UserDialogs().ShowInfo(
        this, tr("These handlers keep their old names, because the new ones are taken; the "
                 "program no longer calls them until you merge or rename them in the "
                 "implementation file:\n%1")
                  .arg(Lines.join(QLatin1Char('\n'))));
  }
  // One line, no box: a habit (btnOK) is not an error, but Go cannot reach it.
  QStringList Private = TDesignManager::PrivateComponentNames(E);
  if (Private.isEmpty()) {
    // Clearing also removes the message from an earlier save.
    statusBar()->clearMessage();
    return;
  }
  const int Count = int(Private.size());
  if (Count > 8) Private = Private.mid(0, 8) << QStringLiteral("...");
  statusBar()->showMessage(
      tr("Saved. %n component(s) private to the design, not reachable from Go: %1", nullptr, Count)
          .arg(Private.join(QStringLiteral(", "))));
}

// Choosing the same absolute path falls back to a plain save, with its partly-read and on-disk
// checks.
bool TfrmMain::SaveDocumentAs(TFrameDesignerEditor* E) {
  const QString Old = Q(E->FileName());
  const QString Proposed = Old.isEmpty() ? Q(E->DesignRoot()->Name()) : Old;
  QString Chosen = UserDialogs().GetSaveFileName(this, tr("Save As"), Proposed,
                                                 tr("Form File (*.pvd)"), QStringLiteral("pvd"));
  if (Chosen.isEmpty()) return false;
  if (QFileInfo(Chosen).suffix().isEmpty()) Chosen += QStringLiteral(".pvd");
  if (!Old.isEmpty() && QFileInfo(Chosen).absoluteFilePath() == QFileInfo(Old).absoluteFilePath())
    return SaveDocument(E);

  // The root takes the file's name when that is a name it may have, as a
  // rename in the inspector would: the tab and the Go type names follow.
  lcl::TComponent* Root = E->DesignRoot();
  const std::string OldRoot = Root->Name();
  // completeBaseName drops only the last suffix: "my.form.pvd" gives "my.form", which is not a
  // valid identifier, so the root keeps its name.
  const std::string Base = QFileInfo(Chosen).completeBaseName().toStdString();
  bool Renamed = false;
  // A frame keeps its name: its renames are not recorded for the implementation file.
  if (!E->IsFrame() && Base != OldRoot && lcl::TComponent::IsValidIdent(Base) &&
      GoRootNameProblem(Base, E->IsFrame()).empty() && !Root->FindComponent(Base)) {
    try {
      Root->SetName(Base);
      Renamed = true;
    } catch (const std::exception&) {
      // The name stays; the files still take the new name.
    }
  }
  // The handlers written so far go with the design: the new implementation
  // file starts as a copy of the old one (the old file stays as it was).
  const QString OldImpl =
      Old.isEmpty() ? QString() : Q(ImplFileName(GoFileName(Old.toStdString())));
  const QString NewImpl = Q(ImplFileName(GoFileName(Chosen.toStdString())));
  bool Copied = false;
  // The copy is made only when the old implementation file exists and the new one does not, so an
  // existing file at the new path is never overwritten.
  if (!OldImpl.isEmpty() && QFileInfo::exists(OldImpl) && !QFileInfo::exists(NewImpl))
    Copied = QFile::copy(OldImpl, NewImpl);
  // The new name must be set before Save, which writes to the editor's current file name.
  E->SetFileName(Chosen.toStdString());
  E->Document().SetGoSourceStyle(AppConfig().GoFmtStyle() ? TGoSourceStyle::Gofmt
                                                          : TGoSourceStyle::Binding);
  try {
    E->Save(AppConfig().GoEmbed());
  } catch (const std::exception& Ex) {
    // Back to the document as it was, so a second try starts clean.
    if (Copied) QFile::remove(NewImpl);
    // The old name and root name are restored. An empty Old leaves the document without a file
    // name, as it was before.
    E->SetFileName(Old.toStdString());
    if (Renamed) Root->SetName(OldRoot);
    UserDialogs().ShowError(
        this, tr("The design could not be saved: %1").arg(QString::fromUtf8(Ex.what())));
    UpdateActions();
    return false;
  }
  FBackups->Forget(E);
  AddRecentFile(Chosen);
  ReportSaved(E);
  // The root may have been renamed, so the title and the manager are refreshed.
  UpdateInspector();
  UpdateActions();
  return true;
}

// Tabs are saved in order and unmodified ones are skipped. On the first cancel or failure, the
// later tabs stay unsaved.
bool TfrmMain::SaveAll() {
  for (int p = 0; p < enDesignerTabs->count(); ++p) {
    TFrameDesignerEditor* E = EditorOfPage(enDesignerTabs->widget(p));
    if (!E || !E->IsModified()) continue;
    // A new design asks for its name: the user sees which one it is.
    if (E->FileName().empty()) enDesignerTabs->setCurrentIndex(p);
    if (!SaveDocument(E)) return false;
  }
  UpdateActions();
  return true;
}

// { crash recovery }

int TfrmMain::OfferRecovery() {
  // A restore that fails keeps its backup on disk and is not counted. A kept backup is offered
  // again in a later session.
  int Restored = 0;
  for (const TBackupInfo& Info : FBackups->OrphanedBackups()) {
    switch (UserDialogs().AskRestoreBackup(this, DescribeBackup(Info))) {
      case TRestoreChoice::rcRestore:
        if (!RestoreBackup(Info)) continue;  // kept: the error said why
        ++Restored;
        FBackups->RemoveBackup(Info);
        break;
      case TRestoreChoice::rcDiscard: FBackups->RemoveBackup(Info); break;
      case TRestoreChoice::rcKeep: break;
    }
  }
  // The restored documents are this session's to back up now.
  if (Restored > 0) FBackups->BackUpNow();
  UpdateInspector();
  UpdateActions();
  return Restored;
}

// The design is read from the backup's stream file, but the document takes the original file name,
// so the next save goes to the original file. With no file name, the error names the backup's
// caption.
TFrameDesignerEditor* TfrmMain::RestoreBackup(const TBackupInfo& Info) {
  TDesignContent Content;
  TFrameDesignerEditor* Editor = nullptr;
  TReadErrorCollector Problems;
  try {
    RecogniseDesignFile(QFile::encodeName(Info.StreamFile).toStdString(), Content);
    Editor = NewDocument(Content.IsFrame);
    ReadDesign(Editor->DesignForm(), Content);
    Editor->SetFileName(Info.FileName.toStdString());
    Editor->DesignLoaded();
  } catch (const std::exception& Ex) {
    if (Editor) RemovePage(Editor->parentWidget());
    UserDialogs().ShowError(
        this, tr("The backup of %1 cannot be restored: %2")
                  .arg(Info.FileName.isEmpty() ? Info.Caption : Info.FileName, Display(Ex.what())));
    return nullptr;
  }
  // As the document stood before the crash: what the files on disk name the
  // root, the handlers asked for, and unsaved.
  TDesignDocument& Doc = Editor->Document();
  Doc.SetSavedRootName(Info.SavedRootName);
  Doc.SetPendingEvents(Info.Events);
  Editor->Session().MarkModified();
  return Editor;
}

// { recent files }

QStringList TfrmMain::RecentFiles() const {
  return AppConfig().RecentFiles();
}

// The path is stored absolute with earlier copies removed, so opening a in [b, a] gives [a, b].
// The list is not shortened here.
void TfrmMain::AddRecentFile(const QString& FileName) {
  const QString Path = QFileInfo(FileName).absoluteFilePath();
  QStringList Files = AppConfig().RecentFiles();
  Files.removeAll(Path);
  Files.prepend(Path);
  AppConfig().SetRecentFiles(Files);
  // Kept at once: a crash must not lose what was opened.
  AppConfig().Flush();
}

// The mnemonic digits run 1 to 9, then 0 for the tenth entry, then repeat from 1. Each action
// captures its own copy of the path.
void TfrmMain::FillRecentMenu() {
  mnuRecent->clear();
  const QStringList Files = AppConfig().RecentFiles();
  for (int I = 0; I < Files.size(); ++I) {
    const QString Label =
        QStringLiteral("&%1 %2").arg((I + 1) % 10).arg(QFileInfo(Files[I]).fileName());
    QAction* A = mnuRecent->addAction(Label);
    A->setToolTip(Files[I]);
    A->setStatusTip(Files[I]);
    const QString F = Files[I];
    connect(A, &QAction::triggered, this, [this, F] { OpenRecentFile(F); });
  }
  if (Files.isEmpty()) mnuRecent->addAction(tr("(none)"))->setEnabled(false);
  mnuRecent->addSeparator();
  mnuRecent->addAction(actClearHistory);
}

// isFile is also false for a directory. Only entries that exactly match this string are removed.
void TfrmMain::OpenRecentFile(const QString& FileName) {
  if (!QFileInfo(FileName).isFile()) {
    QStringList Files = AppConfig().RecentFiles();
    Files.removeAll(FileName);
    AppConfig().SetRecentFiles(Files);
    AppConfig().Flush();
    UserDialogs().ShowError(this,
                            tr("\"%1\" no longer exists; it was removed from the recent files.")
                                .arg(Display(FileName.toStdString())));
    UpdateActions();
    return;
  }
  OpenDesignFile(FileName);
}

// While its question is open, a further call returns at once because of FCheckingDisk.
void TfrmMain::CheckDiskChange() {
  TFrameDesignerEditor* E = CurrentEditor();
  if (FCheckingDisk || !E || !E->DiskChangeIsNew()) return;
  FCheckingDisk = true;
  const QString Name = Q(E->FileName());
  QString Text = tr("\"%1\" was changed by another program.\nReload it?").arg(Name);
  if (E->IsModified())
    Text += QLatin1Char('\n') + tr("Your unsaved changes in this tab would be lost.");
  if (UserDialogs().AskYesNo(this, Text)) {
    QWidget* OldSheet = E->parentWidget();
    const int Index = enDesignerTabs->indexOf(OldSheet);
    // The fresh copy loads into a new tab before the old one goes, so a failed reload keeps the
    // old tab. With tabs A, B (old), C: D is added, B removed, then D moved to index 1, giving A,
    // D, C.
    if (TFrameDesignerEditor* Fresh = LoadDesignFile(Name)) {
      RemovePage(OldSheet);
      enDesignerTabs->tabBar()->moveTab(enDesignerTabs->indexOf(Fresh->parentWidget()), Index);
      enDesignerTabs->setCurrentWidget(Fresh->parentWidget());
    } else {
      // The new disk state is accepted, so the same change is not asked about again.
      E->AcceptDiskState();
    }
    UpdateInspector();
  } else {
    E->AcceptDiskState();
  }
  FCheckingDisk = false;
  UpdateActions();
}
