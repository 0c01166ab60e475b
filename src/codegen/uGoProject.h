// The project files beside a design: main.go and the macOS support file 0.go,
// written once and then left to the user.
#pragma once

#include <string>
#include <vector>

#include "uGoText.h"

// Text of main.go; RunApp names the forms in order. Neither file carries the
// generated-code marker in any style: once written they are the user's.
std::string MainGoFileText(const std::vector<std::string>& FormNames,
                           TGoSourceStyle Style = TGoSourceStyle::Binding);
std::string DarwinFileText(TGoSourceStyle Style = TGoSourceStyle::Binding);
// Folder ends with a path delimiter. Nothing is written when the file exists.
void WriteMainGoFile(const std::string& Folder, const std::vector<std::string>& FormNames,
                     TGoSourceStyle Style = TGoSourceStyle::Binding);
void WriteDarwinFile(const std::string& Folder, TGoSourceStyle Style = TGoSourceStyle::Binding);

// Why saving the design file DesignPath would replace a Go file it does not
// own; empty when it would not. Refused: declaration files that are main.go
// or 0.go, a declaration or implementation file that is another design's
// (designs are the .pvd and .lfm files of the folder), a design differing
// from another only in letter case (one file on Windows and macOS), an
// existing declaration file that does not say it was generated, and an
// implementation file that does. Names are compared ignoring ASCII case.
std::string GoFileCollisionProblem(const std::string& DesignPath);

// The package-level names the Go files of a design rooted at Root declare:
// T<Root>, New<Root>, <Root>Bytes, T<Root>Fields (its implementation file)
// and, for a form, the variable <Root>.
std::vector<std::string> GoDeclaredNames(const std::string& Root, bool IsFrame);
// Why the declaration file DeclPath of a design rooted at Root would not
// build beside the declaration files this program generated for other
// designs of its folder (found by their first line and type line): two forms
// named Form1 both declare TForm1. Empty when no name is declared twice.
std::string GoDeclarationClashProblem(const std::string& DeclPath, const std::string& Root,
                                      bool IsFrame);
