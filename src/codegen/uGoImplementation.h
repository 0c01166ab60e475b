// The implementation file that belongs to the user: created from a template,
// afterwards only extended with handler stubs and mended after a rename.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "uGoText.h"

// Method header -> parameter list, in request order; a header occurs once.
using TPendingEvents = std::vector<std::pair<std::string, std::string>>;

struct TRenameRecord {
  bool NameChanged = false;
  std::string OldName, NewName;
};

// A handler method that follows its component's rename: "OnbtnOKClick" ->
// "OnBtnSaveClick".
struct TMethodRename {
  std::string OldName, NewName;
};

// "func (f *T<Root>) <Method>"
std::string HandlerHeader(const std::string& RootName, const std::string& GoMethodName);
// The method a header names: what follows "func (f *T<Root>) ".
std::string HandlerHeaderMethod(const std::string& Header);
std::string ImplTemplateText(const std::string& RootName,
                             TGoSourceStyle Style = TGoSourceStyle::Binding);

// Decodes a file's bytes as lines: a byte-order mark decides the encoding
// (UTF-8, UTF-16 LE/BE) and is dropped, otherwise UTF-8; any line break ends
// a line.
std::vector<std::string> ImplFileLines(const std::string& Bytes);
// The lines joined with CR LF, each line ended by one.
std::string ImplLinesText(const std::vector<std::string>& Lines);

// An implementation file as text, and back as bytes. A UTF-8 byte-order mark
// is kept aside and written back; UTF-16 (which Go cannot compile) becomes
// UTF-8 without one. Line breaks stay as they are.
struct TImplFileText {
  std::string Mark;    // the UTF-8 byte-order mark the file began with, or empty
  std::string Text;    // UTF-8
  bool Lossy = false;  // UTF-16 with an odd byte or an unpaired surrogate
  std::string Bytes() const { return Mark + Text; }
};
TImplFileText DecodeImplFile(const std::string& Bytes);

// The method declarations "func (<r> *T<Root>) <Name>(" that begin a line
// of Text, spaces and tabs allowed between the tokens, in file order.
std::vector<std::string> RootMethodNames(const std::string& Text, const std::string& RootName);

// The new text of an implementation file whose current text is Text (empty
// when it does not exist or is empty): the template when empty; the rename
// of the root's type; the handler methods of the root type renamed as
// Methods says, each unless the new name is taken by a method that stays
// (Unrenamed then gets "Old (New already exists)"); stubs for the pending
// handlers whose header is not there yet (headers follow both renames),
// adding the import of the binding's types package when a new stub needs it
// and the file lacks it. Added lines end as the file's lines do: CR LF when
// it has any, LF when it has only LF, the style's break when it has none.
std::string UpdatedImplText(const std::string& Text, const std::string& RootName,
                            const TPendingEvents& Pending, const TRenameRecord& Rename,
                            const std::vector<TMethodRename>& Methods = {},
                            TGoSourceStyle Style = TGoSourceStyle::Binding,
                            std::vector<std::string>* Unrenamed = nullptr);
