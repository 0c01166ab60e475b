/*
 * Builds the rich edit's three attribute objects and turns rich text into HTML for display.
 * RtfToHtml runs a single pass of TRtfReader over the text. Braces push and pop a stack of
 * TRtfState, control words change the top state or emit characters, and plain bytes become escaped
 * text. The output is a series of <p> elements, and each run of text with the same formatting sits
 * in one span whose CSS comes from the top state and the colour table read earlier in the text.
 * Destinations that show nothing set Skip, and groups nested inside them inherit it.
 */
#include "uRichEdit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "lcl/streaming/utf16.h"

namespace lcl {

// { attribute objects }

TTextAttributes::TTextAttributes(TRichEdit* Owner, int Kind)
    : TPersistent(&ClassInfoOf("TPersistent")), FRichEdit(Owner), FKind(Kind) {}

TParaAttributes::TParaAttributes(TRichEdit* Owner)
    : TPersistent(&ClassInfoOf("TPersistent")), FRichEdit(Owner) {}

// { TRichEdit }

TRichEdit::TRichEdit(TComponent* AOwner, const TClassInfo* Class)
    : TCustomMemo(AOwner, Class),
      FDefaultTextAttributes(std::make_unique<TTextAttributes>(this, 1)),
      FParagraphAttributes(std::make_unique<TParaAttributes>(this)),
      FSelectionAttributes(std::make_unique<TTextAttributes>(this, 0)) {}

TRichEdit::~TRichEdit() {
  // In the reverse order of making, before the memo goes.
  FSelectionAttributes.reset();
  FParagraphAttributes.reset();
  FDefaultTextAttributes.reset();
}

// { RtfToHtml }

namespace {

using lcl::AppendUtf8;

// Formatting of one group. Each '{' copies the current state, so a group starts with its enclosing
// group's formatting, and '}' restores that formatting by popping.
struct TRtfState {
  bool Bold = false, Italic = false, Underline = false, Strike = false;
  int HalfPoints = 0;  // 0: the widget's size
  int Color = 0;       // index into the colour table; 0: automatic
  int SkipAfterUnicode = 1;
  bool Skip = false;  // inside a destination that shows nothing
  // True only in the group that named \colortbl; a nested '{' clears it in the copy.
  bool ColorTable = false;
};

// Code page 1252's differences from Latin-1, for \'hh escapes.
uint32_t FromCp1252(uint8_t B) {
  static constexpr uint16_t High[32] = {
      0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  // Bytes 0x80 to 0x9F are looked up in the 32-entry table; every other byte maps to the code
  // point of the same value.
  return B >= 0x80 && B < 0xA0 ? High[B - 0x80] : B;
}

class TRtfReader {
 public:
  explicit TRtfReader(std::string_view S) : FS(S) {}

  std::string Run() {
    // The base state is never popped, because '}' at depth one keeps it. St() therefore always has
    // an element, even for unbalanced braces.
    FStack.push_back({});
    FOut = "<p style=\"margin:0\">";
    while (FPos < FS.size()) {
      const char C = FS[FPos++];
      if (C == '{') {
        // Nesting deeper than MaxDepth stops reading; the HTML made so far is closed and returned.
        if (FStack.size() >= MaxDepth) return Finish();
        FStack.push_back(FStack.back());
        FStack.back().ColorTable = false;
        FGroupStart = true;
        continue;
      }
      if (C == '}') {
        // A colour whose components were given but not ended by ';' before the table closes still
        // gets its entry.
        if (FStack.back().ColorTable && FHaveColor) EndColor();
        if (FStack.size() > 1) FStack.pop_back();
        FGroupStart = false;
        continue;
      }
      if (C == '\\') {
        ControlWord();
        FGroupStart = false;
        continue;
      }
      FGroupStart = false;
      // Source line breaks are only layout; paragraphs come from \par.
      if (C == '\r' || C == '\n') continue;
      // Inside the colour table, only ';' matters: each one ends an entry, so the usual empty
      // first entry records -1, the automatic colour.
      if (St().ColorTable) {
        if (C == ';') EndColor();
        continue;
      }
      // Raw bytes below 0x80 pass as they are; higher bytes are read as code page 1252.
      Text(uint8_t(C));
    }
    return Finish();
  }

 private:
  static constexpr size_t MaxDepth = 200;

  TRtfState& St() { return FStack.back(); }

  std::string Finish() {
    CloseSpan();
    FOut += "</p>";
    return FOut;
  }

  void EndColor() {
    FColors.push_back(FHaveColor ? FColor : -1);
    FColor = 0;
    FHaveColor = false;
  }

  void ControlWord() {
    // A backslash at the very end of the text is ignored.
    if (FPos >= FS.size()) return;
    const char C = FS[FPos];
    // Escaped braces and backslashes are literal text.
    if (C == '\\' || C == '{' || C == '}') {
      ++FPos;
      return Text(uint8_t(C));
    }
    if (C == '\'') {
      ++FPos;
      unsigned V = 0;
      if (FPos + 2 <= FS.size() &&
          std::sscanf(std::string(FS.substr(FPos, 2)).c_str(), "%2x", &V) == 1)
        FPos += 2;
      if (FSkipChars > 0) {
        --FSkipChars;
        return;
      }
      return Char(FromCp1252(uint8_t(V)));
    }
    if (C == '*') {
      ++FPos;
      St().Skip = true;  // an ignorable destination
      return;
    }
    if (C == '~') {
      ++FPos;
      return Char(0xA0);
    }
    // Any other control symbol that is not a letter is consumed and dropped.
    if (!std::isalpha(uint8_t(C))) {
      ++FPos;
      return;
    }
    std::string Word;
    while (FPos < FS.size() && std::isalpha(uint8_t(FS[FPos])) && Word.size() < 32)
      Word += FS[FPos++];
    bool HasArg = false, Neg = false;
    int64_t Arg = 0;
    if (FPos < FS.size() && FS[FPos] == '-') {
      Neg = true;
      ++FPos;
    }
    while (FPos < FS.size() && std::isdigit(uint8_t(FS[FPos]))) {
      HasArg = true;
      // Further digits are still consumed, but Arg stops growing, so the int conversion always
      // fits.
      if (Arg < 1000000) Arg = Arg * 10 + (FS[FPos] - '0');
      ++FPos;
    }
    if (Neg) Arg = -Arg;
    // A single space after a control word delimits it and is not text.
    if (FPos < FS.size() && FS[FPos] == ' ') ++FPos;
    Apply(Word, HasArg, int(Arg));
  }

  void Apply(const std::string& W, bool HasArg, int Arg) {
    // "\b" and "\b1" turn bold on; "\b0" turns it off.
    const bool On = !HasArg || Arg != 0;
    // These words open a hidden destination only right after '{'. For example, "{\fonttbl ...}"
    // hides its whole group, and nested groups inherit Skip.
    if (FGroupStart &&
        (W == "fonttbl" || W == "stylesheet" || W == "info" || W == "pict" || W == "header" ||
         W == "footer" || W == "object" || W == "listtable" || W == "listoverridetable" ||
         W == "rsidtbl" || W == "generator" || W == "themedata" || W == "latentstyles" ||
         W == "datastore" || W == "xmlnstbl" || W == "fldinst")) {
      St().Skip = true;
      return;
    }
    if (W == "colortbl") {
      St().ColorTable = true;
      St().Skip = true;
      return;
    }
    // Each component replaces its own byte of FColor, clamped to 0..255. For example,
    // "\red255\green128\blue0;" records 0xFF8000.
    if (St().ColorTable) {
      const int V = std::clamp(Arg, 0, 255);
      if (W == "red") FColor = (FColor & ~0xFF0000) | (V << 16), FHaveColor = true;
      if (W == "green") FColor = (FColor & ~0x00FF00) | (V << 8), FHaveColor = true;
      if (W == "blue") FColor = (FColor & ~0x0000FF) | V, FHaveColor = true;
      return;
    }
    if (W == "par") return Paragraph();
    if (W == "line") return Raw("<br>");
    if (W == "tab") return Raw("&#9;");
    if (W == "b") return Style(St().Bold, On);
    if (W == "i") return Style(St().Italic, On);
    if (W == "ul") return Style(St().Underline, On);
    if (W == "ulnone") return Style(St().Underline, false);
    if (W == "strike") return Style(St().Strike, On);
    // \fs counts half points: \fs24 gives 24, printed as font-size:12pt. A bare \fs returns to the
    // widget's size.
    if (W == "fs") return Set(St().HalfPoints, HasArg ? std::clamp(Arg, 0, 2000) : 0);
    // \cf is an index into the colour table; a negative argument becomes 0, the automatic colour.
    if (W == "cf") return Set(St().Color, HasArg ? std::max(Arg, 0) : 0);
    if (W == "plain") {
      TRtfState& S = St();
      S.Bold = S.Italic = S.Underline = S.Strike = false;
      S.HalfPoints = 0;
      S.Color = 0;
      return;
    }
    if (W == "uc") {
      St().SkipAfterUnicode = std::clamp(Arg, 0, 8);
      return;
    }
    if (W == "u") {
      Char(uint32_t(uint16_t(int16_t(Arg))));
      FSkipChars = St().SkipAfterUnicode;
      return;
    }
    if (W == "emdash") return Char(0x2014);
    if (W == "endash") return Char(0x2013);
    if (W == "bullet") return Char(0x2022);
    if (W == "lquote") return Char(0x2018);
    if (W == "rquote") return Char(0x2019);
    if (W == "ldblquote") return Char(0x201C);
    if (W == "rdblquote") return Char(0x201D);
  }

  void Style(bool& Flag, bool Value) { Flag = Value; }
  void Set(int& Field, int Value) { Field = Value; }

  void Paragraph() {
    // A \par inside a hidden destination emits nothing.
    if (St().Skip) return;
    CloseSpan();
    // An empty paragraph gets a <br> so that it keeps one line's height.
    if (FEmptyParagraph) FOut += "<br>";
    FOut += "</p><p style=\"margin:0\">";
    FEmptyParagraph = true;
  }

  void Raw(const char* Html) {
    if (St().Skip) return;
    OpenSpan();
    FOut += Html;
    FEmptyParagraph = false;
  }

  void Text(uint8_t C) {
    if (FSkipChars > 0) {
      --FSkipChars;
      return;
    }
    Char(C < 0x80 ? C : FromCp1252(C));
  }

  void Char(uint32_t C) {
    if (St().Skip) return;
    OpenSpan();
    FEmptyParagraph = false;
    // HTML special characters are escaped; everything else is appended as UTF-8.
    switch (C) {
      case '<': FOut += "&lt;"; return;
      case '>': FOut += "&gt;"; return;
      case '&': FOut += "&amp;"; return;
      case '"': FOut += "&quot;"; return;
      default: AppendUtf8(FOut, C);
    }
  }

  std::string SpanStyle() {
    const TRtfState& S = St();
    std::string Css;
    if (S.Bold) Css += "font-weight:bold;";
    if (S.Italic) Css += "font-style:italic;";
    if (S.Underline || S.Strike)
      Css += std::string("text-decoration:") + (S.Underline ? " underline" : "") +
             (S.Strike ? " line-through" : "") + ";";
    if (S.HalfPoints > 0) Css += "font-size:" + std::to_string(S.HalfPoints / 2) + "pt;";
    // A colour is written only when the index lies inside the table and its entry is not -1. With
    // the table [-1, 0xFF0000], \cf1 gives color:#ff0000 and \cf0 or \cf5 give none.
    if (S.Color > 0 && size_t(S.Color) < FColors.size() && FColors[size_t(S.Color)] >= 0) {
      char Buf[16];
      std::snprintf(Buf, sizeof Buf, "#%06x", unsigned(FColors[size_t(S.Color)]));
      Css += std::string("color:") + Buf + ";";
    }
    return Css;
  }

  void OpenSpan() {
    std::string Css = SpanStyle();
    // The open span is reused while the style stays the same; a change closes it and opens a new
    // one. Unformatted text gets no span at all.
    if (FSpanOpen && Css == FSpanCss) return;
    CloseSpan();
    if (Css.empty()) return;
    FOut += "<span style=\"" + Css + "\">";
    FSpanOpen = true;
    FSpanCss = Css;
  }

  void CloseSpan() {
    if (!FSpanOpen) return;
    FOut += "</span>";
    FSpanOpen = false;
    FSpanCss.clear();
  }

  std::string_view FS;
  size_t FPos = 0;
  std::vector<TRtfState> FStack;
  std::vector<int> FColors;
  int FColor = 0;
  bool FHaveColor = false;
  int FSkipChars = 0;
  // Set only between a '{' and the next token, so that destination words are recognised only as a
  // group's first word.
  bool FGroupStart = false;
  bool FSpanOpen = false;
  // True until the current paragraph gets any output; it starts true for the first paragraph.
  bool FEmptyParagraph = true;
  std::string FSpanCss;
  std::string FOut;
};

}  // namespace

std::string RtfToHtml(std::string_view Rtf) {
  return TRtfReader(Rtf).Run();
}

}  // namespace lcl
