#include "uGoProject.h"

#include "lcl/streaming/streams.h"
#include "uGoNames.h"
#include "uGoText.h"

std::string ImportLine(std::string_view Prefix, std::string_view Suffix) {
  return std::string(Prefix) + "\"" + BindingModuleRoot() + std::string(Suffix) + "\"";
}

std::string MainGoFileText(const std::vector<std::string>& FormNames) {
  TGoText T;
  T.Line("package main").Line().Line("import (");
  T.Line(ImportLine("    ", "/vcl"));
  T.Line(ImportLine("    _ ", "/pkgs/winappres"));
  T.Line(")").Line().Line("func main() {");
  // Without forms the application still runs (an empty body would leave the
  // vcl import unused, and Go refuses to build that).
  std::string Run = "    vcl.RunApp(";
  for (size_t I = 0; I < FormNames.size(); ++I) {
    if (I) Run += ", ";
    Run += "&" + FormNames[I];
  }
  T.Line(Run + ")");
  T.Line("}");
  return std::move(T.Text());
}

std::string DarwinFileText() {
  TGoText T;
  T.Line("// +build darwin").Line().Line("package main").Line();
  T.Line(ImportLine("import _ ", "/pkgs/macapp"));
  return std::move(T.Text());
}

void WriteMainGoFile(const std::string& Folder, const std::vector<std::string>& FormNames) {
  const std::string Path = Folder + "main.go";
  if (lcl::FileExists(Path)) return;
  lcl::SaveFileAtomically(Path, MainGoFileText(FormNames));
}

void WriteDarwinFile(const std::string& Folder) {
  const std::string Path = Folder + "0.go";
  if (lcl::FileExists(Path)) return;
  lcl::SaveFileAtomically(Path, DarwinFileText());
}
