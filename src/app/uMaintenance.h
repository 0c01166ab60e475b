// The shell's two maintenance commands: the file association (Help menu and
// the -associatedFile switch) and the repair of old design files (Tools
// menu).
#pragma once

#include <QString>

#include "os/uFileAssociation.h"

class QWidget;

// The program's path and the translated names the association shows.
TAssociationRequest AssociationRequest();
// What a toggle did, for a message box or the console.
QString AssociationOutcomeText(const TAssociationOutcome& Outcome);
// Toggles here when this process may; otherwise starts an elevated instance
// with -associatedFile and reports nothing (a declined prompt included).
void RunAssociationCommand(QWidget* Parent);
// The -associatedFile switch: toggles, says what happened on the console,
// answers the exit status.
int RunAssociationSwitch();

// Asks for a design file and repairs it; every outcome is reported.
void RunRepairCommand(QWidget* Parent);
// Repairs FileName and reports the outcome.
void RepairDesignFileReporting(QWidget* Parent, const QString& FileName);
