/*
 * Builds the flow and the messages for two maintenance commands: toggling the *.pvd file
 * association and repairing an old design file. The menu command and the -associatedFile switch
 * both call ToggleFileAssociation with the same request and share AssociationOutcomeText. The menu
 * reports through dialogs; the switch reports on stdout or stderr and returns an exit status.
 * Repair asks for a file, calls RepairDesignFile and explains each result. File names, errors,
 * notes and class names pass through Shown before they appear in any message.
 */
#include "uMaintenance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <exception>

#include "document/uDisplayText.h"
#include "document/uRepairDesign.h"
#include "os/uOSServices.h"
#include "uUserDialogs.h"

namespace {

// All strings here share the "TMaintenance" translation context, which AssociationRequest also
// uses directly.
QString Tr(const char* Text) {
  return QCoreApplication::translate("TMaintenance", Text);
}

// Escapes text that comes from files, the system or exceptions before it is placed into a message.
QString Shown(const std::string& S) {
  return QString::fromStdString(EscapeForDisplay(S));
}

}  // namespace

TAssociationRequest AssociationRequest() {
  TAssociationRequest R;
  // The executable path uses the platform's native separators.
  R.ExePath = QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdString();
  R.DisplayName = QCoreApplication::translate("TMaintenance", "Pavex design draft").toStdString();
  R.OpenCaption = QCoreApplication::translate("TMaintenance", "&Open").toStdString();
  return R;
}

// There are three cases. A failure shows the error. An association names the handler it replaced,
// if any. A removal names the handler restored, if any. Notes are appended one per line in every
// case.
QString AssociationOutcomeText(const TAssociationOutcome& Outcome) {
  QString Text;
  if (!Outcome.Ok) {
    Text = Tr("The file association could not be changed: %1").arg(Shown(Outcome.Error));
  } else if (Outcome.Associated) {
    Text = Tr("Design files (*.pvd) now open with this program.");
    if (!Outcome.Replaced.empty())
      Text += QLatin1Char('\n') +
              Tr("They opened with \"%1\" before; running the command again gives them back to "
                 "it.")
                  .arg(Shown(Outcome.Replaced));
  } else {
    Text = Tr("Design files (*.pvd) no longer open with this program.");
    if (!Outcome.Restored.empty())
      Text += QLatin1Char('\n') +
              Tr("They open with \"%1\" again, as before.").arg(Shown(Outcome.Restored));
  }
  for (const std::string& Note : Outcome.Notes)
    Text += QLatin1Char('\n') + Tr("Note: %1").arg(Shown(Note));
  return Text;
}

void RunAssociationCommand(QWidget* Parent) {
  // Without elevation, this process starts an elevated copy of the program with -associatedFile.
  // That copy runs RunAssociationSwitch, and this process shows nothing.
  if (!OSServices().IsElevated()) {
    // The elevated instance does the work; the prompt is the only feedback.
    OSServices().RunElevated(AssociationRequest().ExePath, "-associatedFile", "");
    return;
  }
  const TAssociationOutcome Outcome = OSServices().ToggleFileAssociation(AssociationRequest());
  if (Outcome.Ok)
    UserDialogs().ShowInfo(Parent, AssociationOutcomeText(Outcome));
  else
    UserDialogs().ShowError(Parent, AssociationOutcomeText(Outcome));
}

int RunAssociationSwitch() {
  const TAssociationOutcome Outcome = OSServices().ToggleFileAssociation(AssociationRequest());
  // The text always ends in a newline. It goes to stdout on success and to stderr on failure.
  const QByteArray Text = AssociationOutcomeText(Outcome).toUtf8() + '\n';
  std::fputs(Text.constData(), Outcome.Ok ? stdout : stderr);
  // stderr is unbuffered by default, so only stdout needs flushing here.
  std::fflush(stdout);
  // Exit status 0 means the toggle succeeded; 1 means it failed.
  return Outcome.Ok ? 0 : 1;
}

void RunRepairCommand(QWidget* Parent) {
  const QString Name = UserDialogs().GetOpenFileName(
      Parent, Tr("Fix Old pvd"), QString(),
      Tr("Form File (*.pvd)") + QStringLiteral(";;") + Tr("Lazarus Form File (*.lfm)") +
          QStringLiteral(";;") + Tr("All Files (*)"));
  // An empty name means the dialog was cancelled, and nothing is repaired or reported.
  if (!Name.isEmpty()) RepairDesignFileReporting(Parent, Name);
}

void RepairDesignFileReporting(QWidget* Parent, const QString& FileName) {
  const QString File = Shown(FileName.toStdString());
  TRepairResult R;
  try {
    // The name is turned into the local 8-bit file-name encoding because the repair routine takes
    // a std::string path. Any std::exception it throws ends in an error box.
    R = RepairDesignFile(QFile::encodeName(FileName).toStdString());
  } catch (const std::exception& Ex) {
    UserDialogs().ShowError(
        Parent,
        Tr("\"%1\" was not repaired and is left unchanged.\n%2").arg(File, Shown(Ex.what())));
    return;
  }
  // Not rewritten means the file was already a plain binary stream.
  if (!R.Rewritten) {
    UserDialogs().ShowInfo(Parent, Tr("\"%1\" is already a plain binary design stream; it needs no "
                                      "repair and is left as it is.")
                                       .arg(File));
    return;
  }
  // A container kind gets the container wording; every other kind is described as the text form.
  const QString Was = R.Kind == TDesignFileKind::dfkContainer
                          ? Tr("It held an old design container (%1 bytes).")
                          : Tr("It held the text form of a design (%1 bytes).");
  // The message gives the byte size before and after, plus the root class read from the design.
  QString Text = Tr("Pvd file repair is complete, please reopen.") + QStringLiteral("\n\n") +
                 Tr("\"%1\" was rewritten as a plain binary design stream.").arg(File) +
                 QLatin1Char('\n') + Was.arg(R.OldSize) + QLatin1Char('\n') +
                 Tr("It now holds the design of class %1 as read, %2 bytes; nothing in the "
                    "design was changed.")
                     .arg(Shown(R.RootClass))
                     .arg(R.NewSize);
  UserDialogs().ShowInfo(Parent, Text);
}
