/*
 * Builds the one-tab project settings dialog and moves values between its widgets and AppConfig().
 * LoadFromConfig copies the stored values into the widgets and must run before each showing.
 * accept refuses to close while the module path field holds a non-empty invalid path.
 * SaveToConfig, run after OK, writes the widgets back and also applies the module root and the
 * metrics profile to the running program. Each combo box maps to its stored value by item
 * position, so its items must stay in step with the values they stand for.
 */
#include "uSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "codegen/uGoNames.h"
#include "lcl/metricsprofile.h"
#include "uConfig.h"
#include "uUserDialogs.h"
#include "workspace/uDesignManager.h"

// { TfrmSettings }

TfrmSettings::TfrmSettings(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmSettings"));
  setWindowTitle(tr("Settings"));
  // Together with MSWindowsFixedSizeDialogHint, the fixed size keeps the dialog from being
  // resized.
  setFixedSize(520, 320);

  auto* Layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  // addTab makes the tab widget the page's parent, so the tab widget owns the page and deletes it.
  PageControl1->addTab(TabSheet1, tr("project settings"));
  Layout->addWidget(PageControl1, 1);

  auto* Form = new QFormLayout(TabSheet1);
  chkUseGoEmbed = new QCheckBox(tr("Use \"go:embed\" go 1.16+"), TabSheet1);
  chkUseGoEmbed->setObjectName(QStringLiteral("chkUseGoEmbed"));
  Form->addRow(chkUseGoEmbed);
  edtModuleRoot = new QLineEdit(TabSheet1);
  edtModuleRoot->setObjectName(QStringLiteral("edtModuleRoot"));
  // The placeholder shows the built-in module path; SaveToConfig stores this same text when the
  // field is left empty.
  edtModuleRoot->setPlaceholderText(QString::fromUtf8(DefaultBindingModuleRoot.data(),
                                                      qsizetype(DefaultBindingModuleRoot.size())));
  edtModuleRoot->setToolTip(
      tr("The Go module path of the Pavex binding, used in every "
         "generated import line."));
  Form->addRow(tr("Pavex module path:"), edtModuleRoot);
  // In the order of TMetricsProfile.
  cbMetrics = new QComboBox(TabSheet1);
  cbMetrics->setObjectName(QStringLiteral("cbMetrics"));
  cbMetrics->addItem(tr("Windows"));
  cbMetrics->addItem(tr("Linux (GTK 2)"));
  cbMetrics->setToolTip(
      tr("The platform whose fonts and control sizes the designer imitates when it sizes "
         "and lays out controls."));
  Form->addRow(tr("Layout metrics:"), cbMetrics);
  cbGoStyle = new QComboBox(TabSheet1);
  cbGoStyle->setObjectName(QStringLiteral("cbGoStyle"));
  cbGoStyle->addItem(tr("As the binding's tools write it"));
  cbGoStyle->addItem(tr("gofmt"));
  cbGoStyle->setToolTip(
      tr("How generated Go files are written: as the binding's own tools write them, or as "
         "gofmt formats them (tabs, LF line ends, Go's generated-code marker), for teams that "
         "check formatting."));
  Form->addRow(tr("Go source style:"), cbGoStyle);
  edtEditorCommand = new QLineEdit(TabSheet1);
  edtEditorCommand->setObjectName(QStringLiteral("edtEditorCommand"));
  const QString Default = JoinCommand(TDesignManager::DefaultEditorCommand());
  // When DefaultEditorCommand gives nothing, the placeholder describes the desktop's handler
  // instead of showing a command.
  edtEditorCommand->setPlaceholderText(Default.isEmpty() ? tr("the desktop's program for .go files")
                                                         : Default);
  edtEditorCommand->setToolTip(
      tr("The program that opens a handler's code, with its arguments; {file}, {line} and "
         "{column} stand for the place. Quote arguments that hold blanks. Empty: the default "
         "shown."));
  Form->addRow(tr("Handler editor:"), edtEditorCommand);

  // One way out that keeps (OK) and one that discards (Cancel).
  ButtonPanel1 = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
  ButtonPanel1->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
  ButtonPanel1->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
  ButtonPanel1->button(QDialogButtonBox::Help)->setText(tr("&Help"));
  // OK goes through the overridden accept, which may keep the dialog open; Help only shows text
  // and never closes the dialog.
  connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &TfrmSettings::accept);
  connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &TfrmSettings::reject);
  connect(ButtonPanel1, &QDialogButtonBox::helpRequested, this, &TfrmSettings::ShowHelp);
  Layout->addWidget(ButtonPanel1);
}

void TfrmSettings::LoadFromConfig() {
  // Always reopens on the first page, whichever page was shown last.
  PageControl1->setCurrentIndex(0);
  chkUseGoEmbed->setChecked(AppConfig().GoEmbed());
  edtModuleRoot->setText(AppConfig().ModuleRoot());
  // The enum's value is used as the combo index, so Windows must stay item 0 and Linux item 1.
  cbMetrics->setCurrentIndex(int(AppConfig().MetricsProfile()));
  cbGoStyle->setCurrentIndex(AppConfig().GoFmtStyle() ? 1 : 0);
  // The stored argument list is shown as one line; SaveToConfig splits it back with
  // QProcess::splitCommand, which honours quotes.
  edtEditorCommand->setText(JoinCommand(AppConfig().EditorCommand()));
}

void TfrmSettings::SaveToConfig() const {
  AppConfig().SetGoEmbed(chkUseGoEmbed->isChecked());
  // An emptied field means the built-in path, which is no change when it was in use.
  QString Root = edtModuleRoot->text().trimmed();
  // For example, a field holding only blanks trims to empty, and DefaultBindingModuleRoot is then
  // stored explicitly.
  if (Root.isEmpty()) Root = edtModuleRoot->placeholderText();
  AppConfig().SetModuleRoot(Root);
  // Passes the value as the configuration now holds it to SetBindingModuleRoot, the same call
  // RunDesigner makes at start-up.
  SetBindingModuleRoot(AppConfig().ModuleRoot().toStdString());
  // Open designs lay out again at once; their files change only when edited.
  const auto Profile = lcl::TMetricsProfile(std::clamp(cbMetrics->currentIndex(), 0, 1));
  AppConfig().SetMetricsProfile(Profile);
  lcl::SetMetricsProfile(Profile);
  // Any index but 1, including -1, stores the binding's own style.
  AppConfig().SetGoFmtStyle(cbGoStyle->currentIndex() == 1);
  // For example, editor --line {line} "{file}" becomes the four arguments editor, --line, {line}
  // and {file}, with the quotes removed; an empty field stores an empty list.
  AppConfig().SetEditorCommand(QProcess::splitCommand(edtEditorCommand->text()));
}

bool TfrmSettings::IsValidModulePath(const QString& Path) {
  // The path is valid exactly when GoModulePathProblem returns no text; accept calls it again to
  // show that text as the reason.
  return GoModulePathProblem(Path.toStdString()).empty();
}

void TfrmSettings::accept() {
  const QString Root = edtModuleRoot->text().trimmed();
  // An empty field means the built-in path.
  if (!Root.isEmpty() && !IsValidModulePath(Root)) {
    UserDialogs().ShowError(
        this, tr("\"%1\" is not a Go module path: %2.")
                  .arg(Root, QString::fromStdString(GoModulePathProblem(Root.toStdString()))));
    // Returning without QDialog::accept keeps the dialog open, with the focus in the field that
    // needs correcting.
    edtModuleRoot->setFocus();
    return;
  }
  QDialog::accept();
}

void TfrmSettings::ShowHelp() {
  // Goes through UserDialogs(), so a run without a person prints the text to stderr instead of
  // waiting on a box.
  UserDialogs().ShowInfo(
      this, tr("Use \"go:embed\": the generated Go file embeds the design file with the go:embed "
               "directive (Go 1.16 or later) instead of carrying its bytes in the source.\n\n"
               "Pavex module path: the import path of the Pavex binding written into the "
               "generated Go files. Leave it empty for the default.\n\n"
               "Layout metrics: the fonts and control sizes auto-size and layout follow, "
               "those of Windows or of Linux with GTK 2. Open designs follow at once; a "
               "design file keeps its stored sizes until you edit it."));
}
