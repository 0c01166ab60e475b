// The generated declaration file of a design: its Go type with one field per
// named component, the embedded form resource, constructor and registration.
#pragma once

#include <string>
#include <string_view>

#include "uGoText.h"

namespace lcl {
class TComponent;
}

// The comment above the registration line; the user-interface translation
// may replace it, nothing else of the generated text is translatable.
const std::string& RegisterCommentText();
void SetRegisterCommentText(const std::string& Text);

// Appends "\xHH" for every byte, the body of the one-line byte literal.
void AppendByteLiteral(std::string& Out, std::string_view Bytes);
// A design larger than this is not written into Go source as bytes (the
// literal takes four characters a byte; the largest real design seen is
// about 1.3 MB): saving it asks for go:embed instead.
inline constexpr size_t MaxByteLiteralDesign = size_t(16) * 1024 * 1024;

struct TGoDeclaration {
  std::string Text;            // the declaration file
  std::string Resource;        // the design's binary component stream
  std::string DesignFileName;  // Q + E
};

// Builds the declaration for the design root of DesignForm (the form itself,
// or its first child control, the frame, when IsFrame). Stream, when given,
// is the resource as it is; otherwise the root is written as one.
TGoDeclaration BuildGoDeclaration(lcl::TComponent* DesignForm, const std::string& Path,
                                  bool IsFrame, bool GoEmbed,
                                  TGoSourceStyle Style = TGoSourceStyle::Binding,
                                  const std::string* Stream = nullptr);
// Writes the declaration file, main.go and 0.go when missing, then the design
// file. No checks: TDesignDocument's save makes them. File errors propagate; each file is replaced
// atomically and only when its content changed.
void WriteGoDeclarationFile(lcl::TComponent* DesignForm, const std::string& Path, bool IsFrame,
                            bool GoEmbed, TGoSourceStyle Style = TGoSourceStyle::Binding);
// The design root: DesignForm, or the frame inside it.
lcl::TComponent* DesignRootOf(lcl::TComponent* DesignForm, bool IsFrame);
