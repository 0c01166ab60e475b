// TfrmMain: the documents: new, open, reload, save and close.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>

#include "designer/uDesigner.h"
#include "document/uComponentManager.h"
#include "document/uDesignForm.h"
#include "document/uDisplayText.h"
#include "document/uOpenDesign.h"
#include "editors/uQuickEdit.h"
#include "ideintf/propedits.h"
#include "inspector/uObjectInspector.h"
#include "lcl/forms.h"
#include "uConfig.h"
#include "uMain.h"
#include "uUserDialogs.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

// Names and messages from a file, with their control characters made visible.
QString Display(const std::string& S) {
  return Q(EscapeForDisplay(S));
}

// The read problems of one file, shown together once it is open.
struct TReadErrorCollector {
  QStringList Errors;
  TReadErrorCollector() {
    SetComponentManagerErrorReporter(
        [this](const std::string& Message) { Errors << Display(Message); });
  }
  ~TReadErrorCollector() { SetComponentManagerErrorReporter(nullptr); }
};

}  // namespace

// { documents }

TFrameDesignerEditor* TfrmMain::EditorOfPage(QWidget* Sheet) const {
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
  TFormIDesigner* D = Editor->Designer();
  D->OnSelectionChanged = [this](TFormIDesigner*, const std::vector<lcl::TPersistent*>& Sel) {
    DesignerSelectionChanged(Sel);
  };
  D->OnModified = [this](TFormIDesigner*) {
    UpdateActions();
    if (FObjectInspector) FObjectInspector->RefreshPropertyValues();
  };
  D->OnDefaultAction = [this](lcl::TComponent* C) { CreateDefaultHandler(C); };
  D->OnQuickEdit = [](lcl::TComponent* C) { ShowQuickEdit(C); };
  D->OnSelectPersistents = [this](const std::vector<lcl::TPersistent*>& Items) {
    if (FObjectInspector) FObjectInspector->SetSelection(Items);
  };
  D->Inspector = FObjectInspector;
  D->OnError = [this](const std::string& Message) {
    UserDialogs().ShowError(this, QString::fromStdString(Message));
  };
  Editor->MarkUnmodified();
  enDesignerTabs->setCurrentWidget(Sheet);
  UpdateInspector();
  UpdateActions();
  return Editor;
}

bool TfrmMain::OpenDesignFile(const QString& FileName) {
  for (int p = 0; p < enDesignerTabs->count(); ++p) {
    TFrameDesignerEditor* E = EditorOfPage(enDesignerTabs->widget(p));
    if (E && Q(E->FileName()) == FileName) {
      enDesignerTabs->setCurrentIndex(p);
      return true;
    }
  }
  const bool Ok = LoadDesignFile(FileName) != nullptr;
  UpdateInspector();
  UpdateActions();
  return Ok;
}

TFrameDesignerEditor* TfrmMain::LoadDesignFile(const QString& FileName) {
  const QString Shown = Display(FileName.toStdString());
  TDesignContent Content;
  TFrameDesignerEditor* Editor = nullptr;
  TReadErrorCollector Problems;
  try {
    RecogniseDesignFile(QFile::encodeName(FileName).toStdString(), Content);
    Editor = NewDocument(Content.IsFrame);
    ReadDesign(Editor->DesignForm(), Content);
    Editor->SetFileName(FileName.toStdString());
    Editor->DesignLoaded();
  } catch (const lcl::EFOpenError& Ex) {
    // Missing, unreadable, a pipe, too large: the reason without the file
    // name the stream put before it.
    std::string Reason = Ex.what();
    const std::string Prefix =
        "Unable to open file \"" + QFile::encodeName(FileName).toStdString() + "\": ";
    if (Reason.starts_with(Prefix)) Reason.erase(0, Prefix.size());
    UserDialogs().ShowError(this, tr("Cannot open file \"%1\": %2").arg(Shown, Display(Reason)));
    return nullptr;
  } catch (const std::exception& Ex) {
    if (Editor) RemovePage(Editor->parentWidget());
    UserDialogs().ShowError(this, tr("\"%1\" cannot be opened: %2").arg(Shown, Display(Ex.what())));
    return nullptr;
  }
  if (!Problems.Errors.isEmpty()) {
    QStringList Listed = Problems.Errors.mid(0, 20);
    if (Problems.Errors.size() > Listed.size())
      Listed << tr("... and %n more.", nullptr, int(Problems.Errors.size() - Listed.size()));
    UserDialogs().ShowError(this, tr("Parts of \"%1\" could not be read and were left out:\n\n%2")
                                      .arg(Shown, Listed.join(QLatin1Char('\n'))));
  }
  return Editor;
}

void TfrmMain::RemovePage(QWidget* Sheet) {
  // Nothing may show the design while it goes.
  if (TPropertyEditorHook* Hook = GlobalDesignHook()) Hook->SetLookupRoot(nullptr);
  if (FObjectInspector) FObjectInspector->LookupRootChanged();
  const int Index = enDesignerTabs->indexOf(Sheet);
  if (Index >= 0) enDesignerTabs->removeTab(Index);
  delete Sheet;
}

bool TfrmMain::CloseCurrentTab() {
  QWidget* Sheet = enDesignerTabs->currentWidget();
  if (!Sheet) return false;
  if (TFrameDesignerEditor* E = EditorOfPage(Sheet); E && E->IsModified()) {
    // Closing without asking would lose the work.
    switch (UserDialogs().AskSaveChanges(this,
                                         enDesignerTabs->tabText(enDesignerTabs->indexOf(Sheet)))) {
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

void TfrmMain::UpdateInspector() {
  TPropertyEditorHook* Hook = GlobalDesignHook();
  TFrameDesignerEditor* E = CurrentEditor();
  if (Hook) Hook->SetLookupRoot(nullptr);
  if (!E) {
    if (FObjectInspector) FObjectInspector->LookupRootChanged();
    return;
  }
  if (Hook) Hook->RefreshPropertyValues();
  lcl::TComponent* Root = E->DesignRoot();
  if (Hook) Hook->SetLookupRoot(Root);
  if (FObjectInspector) FObjectInspector->LookupRootChanged();
  E->Designer()->SelectOnlyThisComponent(Root);
  E->DesignFormResize();
}

bool TfrmMain::IsDesignFileName(const QString& FileName) {
  const QString Suffix = QFileInfo(FileName).suffix();
  return Suffix.compare(QLatin1String("pvd"), Qt::CaseInsensitive) == 0 ||
         Suffix.compare(QLatin1String("lfm"), Qt::CaseInsensitive) == 0;
}

bool TfrmMain::DropFiles(const QStringList& Files) {
  if (Files.isEmpty() || !IsDesignFileName(Files.first())) return false;
  return OpenDesignFile(Files.first());
}

// { commands }

void TfrmMain::FileOpen() {
  const QString Name = UserDialogs().GetOpenFileName(
      this, tr("Open"), QString(),
      tr("Form File (*.pvd)") + QStringLiteral(";;") + tr("Lazarus Form File (*.lfm)"));
  if (!Name.isEmpty()) OpenDesignFile(Name);
}

void TfrmMain::FileSave() {
  if (TFrameDesignerEditor* E = CurrentEditor()) SaveDocument(E);
}

bool TfrmMain::SaveDocument(TFrameDesignerEditor* E) {
  const QString Current = Q(E->FileName());
  // exists() follows links to their target.
  if (Current.isEmpty() || !QFileInfo::exists(Current)) {
    QString Proposed = Q(E->DesignRoot()->Name());
    if (!Current.isEmpty()) Proposed = QFileInfo(Current).dir().filePath(Proposed);
    QString Chosen = UserDialogs().GetSaveFileName(this, tr("Save"), Proposed,
                                                   tr("Form File (*.pvd)"), QStringLiteral("pvd"));
    if (Chosen.isEmpty()) return false;
    if (QFileInfo(Chosen).suffix().isEmpty()) Chosen += QStringLiteral(".pvd");
    E->SetFileName(Chosen.toStdString());
  } else if (E->FileChangedOnDisk() &&
             !UserDialogs().AskYesNo(
                 this, tr("\"%1\" was changed by another program since it was opened here.\n"
                          "Replace it with this design?")
                           .arg(Current))) {
    return false;
  }
  try {
    E->Save(AppConfig().GoEmbed());
  } catch (const std::exception& Ex) {
    UserDialogs().ShowError(
        this, tr("The design could not be saved: %1").arg(QString::fromUtf8(Ex.what())));
    return false;
  }
  UpdateActions();
  return true;
}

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
    if (TFrameDesignerEditor* Fresh = LoadDesignFile(Name)) {
      RemovePage(OldSheet);
      enDesignerTabs->tabBar()->moveTab(enDesignerTabs->indexOf(Fresh->parentWidget()), Index);
      enDesignerTabs->setCurrentWidget(Fresh->parentWidget());
    } else {
      E->AcceptDiskState();
    }
    UpdateInspector();
  } else {
    E->AcceptDiskState();
  }
  FCheckingDisk = false;
  UpdateActions();
}
