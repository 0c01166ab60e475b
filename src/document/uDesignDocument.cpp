/*
 * Keeps a design's save state: handler requests not yet written, the root name last saved and
 * handler renames. It turns that state into file targets: the Go declaration, main.go and 0.go
 * when they are missing, the design resource, and the implementation file updated with new
 * handlers. Save runs the name checks before WriteTargets writes anything and marks the state
 * saved afterwards. HandlerMethods lists the handlers found in the implementation file on disk
 * plus the pending ones, and caches the list until the file, root name or pending count changes.
 */
#include "uDesignDocument.h"

#include <sys/stat.h>

#include <algorithm>

#include "codegen/uGoDeclaration.h"
#include "codegen/uGoNames.h"
#include "codegen/uGoProject.h"
#include "codegen/uHandlerRenames.h"
#include "codegen/uSaveFile.h"
#include "lcl/classes.h"
#include "lcl/streaming/streams.h"

using namespace lcl;

TDesignDocument::TDesignDocument(TComponent* DesignForm, bool IsFrame, TComponent* FrameRoot)
    : FDesignForm(DesignForm),
      FFrameRoot(FrameRoot),
      FIsFrame(IsFrame),
      FHandlerRenames(std::make_unique<THandlerRenames>()) {}

TDesignDocument::~TDesignDocument() = default;

void TDesignDocument::AddEvent(const std::string& GoMethodName, const std::string& Params) {
  // Requests are keyed by header, so a second request for the same method keeps the first one's
  // parameters.
  const std::string Header = HandlerHeader(DesignRoot()->Name(), GoMethodName);
  auto Same = [&](const auto& E) { return E.first == Header; };
  if (std::none_of(FPendingEvents.begin(), FPendingEvents.end(), Same)) {
    FPendingEvents.emplace_back(Header, Params);
    FHandlerRenames->Requested(DesignRoot(), GoMethodName);
  }
}

void TDesignDocument::DesignFormRename(const std::string& OldName, const std::string& NewName) {
  // Only the first rename since the last save records the old name; later renames keep it, so
  // Rename compares the saved name with the current one.
  if (!OldName.empty() && FSavedRootName.empty()) FSavedRootName = OldName;
}

void TDesignDocument::RootNameSaved() {
  FSavedRootName = DesignRoot()->Name();
  FHandlerRenames->Saved(DesignRoot());
}

void TDesignDocument::Saved(std::vector<std::string> Unrenamed) {
  FPendingEvents.clear();
  RootNameSaved();
  FUnrenamed = std::move(Unrenamed);
}

TRenameRecord TDesignDocument::Rename() const {
  const std::string Current = DesignRoot()->Name();
  // Saved "Form1" and current "Main" give {true, "Form1", "Main"}; with nothing saved yet the flag
  // is false.
  return {!FSavedRootName.empty() && FSavedRootName != Current, FSavedRootName, Current};
}

void TDesignDocument::CheckFileName(const std::string& Path, bool GoEmbed) {
  std::string Problem = GoFileNameProblem(Path, GoEmbed);
  // The collision check runs only when the name itself has no problem.
  if (Problem.empty()) Problem = GoFileCollisionProblem(Path);
  if (!Problem.empty()) throw Exception("Cannot save as \"" + Path + "\": " + Problem);
}

std::vector<TDesignDocument::TTarget> TDesignDocument::GoTargets(const std::string& Path,
                                                                 bool GoEmbed) {
  TGoDeclaration D = BuildGoDeclaration(FDesignForm, Path, FIsFrame, GoEmbed, FStyle,
                                        FKeptStream ? &*FKeptStream : nullptr);
  // The folder keeps its trailing slash; a path without one gives npos + 1 = 0 and an empty
  // folder, so the extra files sit beside a relative path.
  const std::string Folder = Path.substr(0, Path.find_last_of("/\\") + 1);
  std::vector<TTarget> T;
  T.push_back({GoFileName(Path), std::move(D.Text)});
  // main.go and 0.go are created only when missing; existing ones are never rewritten.
  if (!FileExists(Folder + "main.go")) {
    // A frame has no global variable to run: its main file starts no form.
    std::vector<std::string> Forms;
    if (!FIsFrame) Forms.push_back(DesignRootOf(FDesignForm, FIsFrame)->Name());
    T.push_back({Folder + "main.go", MainGoFileText(Forms, FStyle)});
  }
  if (!FileExists(Folder + "0.go")) T.push_back({Folder + "0.go", DarwinFileText(FStyle)});
  // The declaration comes first and the design file last; Save inserts the implementation at
  // position 1.
  T.push_back({std::move(D.DesignFileName), std::move(D.Resource)});
  return T;
}

std::vector<TDesignDocument::TTarget> TDesignDocument::ImplTargets(
    std::vector<std::string>& Unrenamed) const {
  const std::string Path = ImplFileName(GoFileName(FileName));
  TImplFileText Old;
  const bool Exists = FileExists(Path);
  if (Exists) {
    TMemoryStream S;
    S.LoadFromFile(Path);
    Old = DecodeImplFile(std::string(S.View()));
  }
  // Requests made before a rename of the root or of their component are
  // written under the names the design has now.
  const std::string Root = DesignRoot()->Name();
  TPendingEvents Pending;
  Pending.reserve(FPendingEvents.size());
  // Each pending header is rebuilt from the current root name and the current name of its
  // requested method.
  for (const auto& [Header, Params] : FPendingEvents)
    Pending.emplace_back(
        HandlerHeader(Root, FHandlerRenames->RequestedNow(HandlerHeaderMethod(Header))), Params);
  const std::string Text =
      UpdatedImplText(Old.Text, Root, Pending, Rename(), FHandlerRenames->FileRenames(DesignRoot()),
                      FStyle, &Unrenamed);
  // A file that gains nothing is not touched at all.
  if (Exists && Text == Old.Text) return {};
  if (Old.Lossy)
    throw Exception("Cannot save \"" + FileName + "\": \"" + Path +
                    "\" is UTF-16 text with a broken character or an odd byte; rewriting it "
                    "as UTF-8 would lose them, so it was left as it is. Save it as UTF-8 and "
                    "save again.");
  Old.Text = Text;
  return {{Path, Old.Bytes()}};
}

const std::vector<TDesignDocument::THandlerMethod>& TDesignDocument::HandlerMethods() const {
  const std::string Root = DesignRoot()->Name();
  const std::string Path = FileName.empty() ? std::string() : ImplFileName(GoFileName(FileName));
  struct stat St {};
  // Only a regular file counts; its modification time in nanoseconds and its size, both -1 when
  // absent, key the cache.
  const bool OnDisk = !Path.empty() && stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
  const int64_t Stamp = OnDisk ? int64_t(St.st_mtim.tv_sec) * 1000000000 + St.st_mtim.tv_nsec : -1;
  const int64_t Size = OnDisk ? int64_t(St.st_size) : -1;
  THandlerCache& C = FHandlers;
  // The cache compares only the pending count, not the requests themselves.
  if (C.Path == Path && C.Root == Root && C.Stamp == Stamp && C.Size == Size &&
      C.Pending == FPendingEvents.size())
    return C.Methods;
  C = {Path, Root, Stamp, Size, FPendingEvents.size(), {}};
  const std::string Head = HandlerHeader(Root, "");
  // The first method of a name wins; the file's methods are added before the pending ones.
  auto Add = [&C](std::string Name, std::string Params) {
    for (const THandlerMethod& M : C.Methods)
      if (M.GoName == Name) return;
    C.Methods.push_back({std::move(Name), std::move(Params)});
  };
  // A file the user broke or that is too large for a source file is no
  // reason to fail: its handlers are simply not offered.
  if (OnDisk && Size <= (16 << 20)) {
    try {
      TMemoryStream Old;
      Old.LoadFromFile(Path);
      for (const std::string& Line : ImplFileLines(std::string(Old.View()))) {
        if (!Line.starts_with(Head)) continue;
        // The name lies between Head and the first '(' after it, the parameters between that '('
        // and the last ')': Head + "Click(s T)" gives "Click" and "s T".
        const size_t Open = Line.find('(', Head.size());
        const size_t Close = Line.rfind(')');
        if (Open == std::string::npos || Close == std::string::npos || Close < Open) continue;
        Add(Line.substr(Head.size(), Open - Head.size()), Line.substr(Open + 1, Close - Open - 1));
      }
    } catch (const std::exception&) {
    }
  }
  for (const auto& [Header, Params] : FPendingEvents)
    if (Header.starts_with(Head)) Add(Header.substr(Head.size()), Params);
  return C.Methods;
}

void TDesignDocument::CheckNames(const std::string& Path, const std::vector<TTarget>& Targets) {
  TComponent* Root = DesignRootOf(FDesignForm, FIsFrame);
  std::string Problem = GoDesignNamesProblem(Root, FIsFrame);
  // A field may not share its name with a handler of the form type either.
  const std::string Impl = ImplFileName(GoFileName(Path));
  for (const TTarget& T : Targets) {
    // Only the implementation target is searched, and only while no problem is known; a later
    // clash in it replaces an earlier message.
    if (!Problem.empty() || T.Path != Impl) continue;
    for (const std::string& Method : RootMethodNames(T.Data, Root->Name()))
      if (TComponent* C = Root->FindComponent(Method);
          C && C->Name() == Method && IsComponentField(Method))
        Problem = "the component \"" + Method + "\" has the name of a handler method of T" +
                  Root->Name() + " in \"" + Impl + "\"";
  }
  if (!Problem.empty())
    throw Exception("Cannot save \"" + Path + "\": " + Problem + ". Rename it and save again.");
  // Clashes with other designs are checked only when CheckOtherDesigns is set and the design's own
  // names passed.
  if (CheckOtherDesigns)
    Problem = GoDeclarationClashProblem(GoFileName(Path), Root->Name(), FIsFrame);
  if (!Problem.empty()) throw Exception("Cannot save \"" + Path + "\": " + Problem + ".");
}

void TDesignDocument::WriteTargets(const std::vector<TTarget>& Targets, const std::string& Path,
                                   bool GoEmbed) {
  // Only targets whose contents differ from disk are checked, all before any write, so a failing
  // check leaves every file as it was.
  for (const TTarget& T : Targets)
    if (!FileHolds(T.Path, T.Data)) {
      CheckRegularTarget(T.Path);
      CheckWritable(T.Path);
    }
  const size_t Slash = Path.find_last_of("/\\");
  const std::string Folder = Path.substr(0, Slash + 1);
  // Leftovers of killed saves in the folder the files go to.
  RemoveKilledSaveTemps(Folder);
  // A failure here is not reported: the first write fails with the reason.
  if (GoEmbed && !Folder.empty()) ::mkdir(Folder.c_str(), 0777);
  // Files already holding their data are not rewritten.
  for (const TTarget& T : Targets) SaveFileIfChanged(T.Path, T.Data);
}

void TDesignDocument::SaveGoFile(const std::string& Path, bool GoEmbed) {
  CheckFileName(Path, GoEmbed);
  const std::vector<TTarget> Targets = GoTargets(Path, GoEmbed);
  CheckNames(Path, Targets);
  WriteTargets(Targets, Path, GoEmbed);
}

void TDesignDocument::SaveImplFile() {
  std::vector<std::string> Unrenamed;
  const std::vector<TTarget> Targets = ImplTargets(Unrenamed);
  // Writes only the implementation file, then clears the pending requests and records the root
  // name as saved, even when the file needed no change.
  WriteTargets(Targets, FileName, false);
  Saved(std::move(Unrenamed));
}

void TDesignDocument::Save(bool GoEmbed) {
  CheckFileName(FileName, GoEmbed);
  std::vector<TTarget> Targets = GoTargets(FileName, GoEmbed);
  // The implementation follows its declaration, both before the design file.
  std::vector<std::string> Unrenamed;
  // ImplTargets returns at most one target, so it lands right after the declaration.
  for (TTarget& T : ImplTargets(Unrenamed)) Targets.insert(Targets.begin() + 1, std::move(T));
  CheckNames(FileName, Targets);
  WriteTargets(Targets, FileName, GoEmbed);
  Saved(std::move(Unrenamed));
  // Only a full save clears the modified state; SaveGoFile and SaveImplFile leave it.
  if (OnClearModified) OnClearModified();
}
