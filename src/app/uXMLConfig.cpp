/*
 * Holds the settings as an in-memory tree of named elements with ordered attributes. It loads the
 * tree from a small XML file with its own one-pass parser and writes it back with
 * QXmlStreamWriter. SetFileName always starts from an empty CONFIG root and keeps the parsed tree
 * only when the whole file parses and its root is CONFIG; otherwise the reason stays in FLoadError
 * and the defaults remain. Values are addressed by slash paths, relative to the key set by
 * OpenKey, whose last part names an attribute and whose other parts name elements. SetValue marks
 * the tree modified only on a real change, Flush writes only then, and it never writes over a file
 * that failed to load.
 */
#include "uXMLConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QXmlStreamWriter>
#include <cstring>
#include <utility>
#include <vector>

// One element: its name, its attributes in insertion order (written back in that order) and the
// child elements it owns.
struct TXMLConfigNode {
  QString Name;
  std::vector<std::pair<QString, QString>> Attributes;
  std::vector<std::unique_ptr<TXMLConfigNode>> Children;

  // Returns the first child with the given name, so later children with the same name are never
  // reached. With Create it appends a new empty child when none matches; otherwise it returns
  // nullptr.
  TXMLConfigNode* Child(const QString& ChildName, bool Create) {
    for (auto& C : Children)
      if (C->Name == ChildName) return C.get();
    if (!Create) return nullptr;
    Children.push_back(std::make_unique<TXMLConfigNode>());
    Children.back()->Name = ChildName;
    return Children.back().get();
  }
  // Writes the element, its attributes and all its descendants depth first; QXmlStreamWriter
  // escapes the attribute values.
  void Write(QXmlStreamWriter& W) const {
    W.writeStartElement(Name);
    for (const auto& [K, V] : Attributes) W.writeAttribute(K, V);
    for (const auto& C : Children) C->Write(W);
    W.writeEndElement();
  }
};

TXMLConfig::TXMLConfig() : FRoot(std::make_unique<TNode>()) {
  FRoot->Name = "CONFIG";
}
TXMLConfig::~TXMLConfig() = default;

namespace {

// Settings are a few lines; anything larger is not ours to read.
constexpr qint64 MaxConfigBytes = 1 << 20;
// Caps the open-element stack in Parse. The root counts, so elements may be 64 levels deep and an
// element at the 65th level fails.
constexpr int MaxDepth = 64;

// A small XML reader for the settings' subset: elements, attributes, the
// declaration, comments and processing instructions. It runs in one pass
// (the stream reader's duplicate-attribute check is quadratic in the number
// of attributes of an element).
class TConfigParser {
 public:
  explicit TConfigParser(const QByteArray& Data) : FData(Data), FEnd(Data.size()) {
    // A UTF-8 byte order mark is skipped so that it is not read as text outside the root.
    if (Data.startsWith("\xEF\xBB\xBF")) FPos = 3;
  }

  // Fills Root; answers false with Error set when the text is not well formed.
  bool Parse(TXMLConfigNode& Root, QString& Error) {
    // HaveRoot records that the root was opened, so a second top-level element fails; Stack holds
    // the open elements, innermost last.
    bool HaveRoot = false;
    std::vector<TXMLConfigNode*> Stack;
    while (FError.isEmpty()) {
      const qsizetype Lt = FData.indexOf('<', FPos);
      const qsizetype TextEnd = Lt < 0 ? FEnd : Lt;
      if (Stack.empty())
        for (qsizetype I = FPos; I < TextEnd; ++I)
          if (!IsSpace(FData[I])) {
            FPos = I;
            Fail(QStringLiteral("text outside the root element"));
            break;
          }
      if (!FError.isEmpty()) break;
      FPos = TextEnd;
      if (Lt < 0) break;
      // Declarations, processing instructions, comments and a DOCTYPE are skipped wherever they
      // occur. An unterminated one sets the error and makes Skip answer false, which the error
      // checks that follow catch.
      if (Skip("<?", "?>") || Skip("<!--", "-->") || Skip("<!DOCTYPE", ">")) continue;
      // CDATA content is ignored inside elements like any other text, but it is an error at the
      // top level.
      if (FError.isEmpty() && At("<![CDATA[")) {
        if (Stack.empty())
          Fail(QStringLiteral("text outside the root element"));
        else
          Skip("<![CDATA[", "]]>");
        continue;
      }
      if (!FError.isEmpty()) break;
      if (At("</")) {
        FPos += 2;
        const QString Name = ReadName();
        SkipSpace();
        if (!Expect('>')) break;
        // A closing tag must name the innermost open element; for example, <A><B></A> fails at
        // </A>.
        if (Stack.empty() || Stack.back()->Name != Name) {
          Fail(QStringLiteral("the closing tag \"%1\" does not match").arg(Name));
          break;
        }
        Stack.pop_back();
        continue;
      }
      ++FPos;  // '<'
      if (Stack.empty() && HaveRoot) {
        Fail(QStringLiteral("more than one root element"));
        break;
      }
      if (Stack.size() >= MaxDepth) {
        Fail(QStringLiteral("elements nested too deeply"));
        break;
      }
      // The first element fills Root itself. Later ones are appended to the innermost open element
      // before their name is read, so a failure leaves a partly built child in a tree that
      // SetFileName then discards.
      TXMLConfigNode* N = &Root;
      if (!Stack.empty()) {
        Stack.back()->Children.push_back(std::make_unique<TXMLConfigNode>());
        N = Stack.back()->Children.back().get();
      }
      HaveRoot = true;
      N->Name = ReadName();
      if (!ReadAttributes(*N)) break;
      // A self-closing element is complete at once and never goes on the stack.
      if (At("/>")) {
        FPos += 2;
      } else if (Expect('>')) {
        Stack.push_back(N);
      }
    }
    // An empty or whitespace-only file reaches here without a root and fails.
    if (FError.isEmpty() && !HaveRoot) Fail(QStringLiteral("no root element"));
    if (FError.isEmpty() && !Stack.empty())
      Fail(QStringLiteral("the element \"%1\" is not closed").arg(Stack.back()->Name));
    Error = FError;
    return FError.isEmpty();
  }

 private:
  static bool IsSpace(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; }
  static bool IsNameChar(char C) {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' ||
           C == ':' || C == '-' || C == '.' || (static_cast<unsigned char>(C) >= 0x80);
  }
  bool At(const char* S) const {
    const qsizetype N = qsizetype(qstrlen(S));
    // Compares the bytes at FPos with S without reading past the end of the data.
    return FPos + N <= FEnd && std::memcmp(FData.constData() + FPos, S, size_t(N)) == 0;
  }
  // Skips Open...Close when at Open.
  bool Skip(const char* Open, const char* Close) {
    if (!At(Open)) return false;
    // The search for Close starts only after the whole of Open, so "<!-->" does not end the
    // comment it opens.
    const qsizetype E = FData.indexOf(Close, FPos + qsizetype(qstrlen(Open)));
    if (E < 0) {
      Fail(QStringLiteral("unexpected end of the file"));
      return false;
    }
    FPos = E + qsizetype(qstrlen(Close));
    return true;
  }
  void SkipSpace() {
    while (FPos < FEnd && IsSpace(FData[FPos])) ++FPos;
  }
  bool Expect(char C) {
    if (FPos < FEnd && FData[FPos] == C) {
      ++FPos;
      return true;
    }
    Fail(FPos < FEnd ? QStringLiteral("expected '%1'").arg(QChar(C))
                     : QStringLiteral("unexpected end of the file"));
    return false;
  }
  QString ReadName() {
    const qsizetype Start = FPos;
    while (FPos < FEnd && IsNameChar(FData[FPos])) ++FPos;
    // A name needs at least one name byte and may not start with a digit, '-' or '.'. Bytes of
    // 0x80 and above count as name bytes, so UTF-8 names pass unchecked. On failure FPos returns
    // to the name's start so the column points at it.
    if (FPos == Start || (FData[Start] >= '0' && FData[Start] <= '9') || FData[Start] == '-' ||
        FData[Start] == '.') {
      FPos = Start;
      Fail(QStringLiteral("expected a name"));
      return {};
    }
    return QString::fromUtf8(FData.constData() + Start, FPos - Start);
  }
  bool ReadAttributes(TXMLConfigNode& N) {
    QSet<QString> Seen;
    while (FError.isEmpty()) {
      const qsizetype Before = FPos;
      SkipSpace();
      // End of data answers true here; the caller's Expect('>') then reports the unexpected end of
      // the file.
      if (FPos >= FEnd || FData[FPos] == '>' || At("/>")) return true;
      // This catches an attribute with no whitespace before it: for example, <A b="1"c="2"> fails
      // with "expected '>'" at c.
      if (FPos == Before) return Expect('>');
      QString Name = ReadName();
      SkipSpace();
      if (!Expect('=')) return false;
      SkipSpace();
      QString Value;
      if (!ReadValue(Value)) return false;
      // Duplicates are caught through a set in a single pass; the check runs after the value is
      // read, so the reported position lies past that value.
      if (Seen.contains(Name)) {
        Fail(QStringLiteral("the attribute \"%1\" is given twice").arg(Name));
        return false;
      }
      Seen.insert(Name);
      N.Attributes.emplace_back(std::move(Name), std::move(Value));
    }
    return false;
  }
  bool ReadValue(QString& Value) {
    // Both quote kinds are accepted, and the value ends at the next byte equal to the opening
    // quote, so the other kind may appear inside it.
    if (FPos >= FEnd || (FData[FPos] != '"' && FData[FPos] != '\'')) return Expect('"');
    const char Quote = FData[FPos++];
    const qsizetype Close = FData.indexOf(Quote, FPos);
    if (Close < 0) {
      Fail(QStringLiteral("unexpected end of the file"));
      return false;
    }
    QByteArray Raw;
    Raw.reserve(Close - FPos);
    while (FPos < Close) {
      const char C = FData[FPos];
      if (C == '<') return Fail(QStringLiteral("'<' in an attribute value")), false;
      if (C != '&') {
        // Line breaks and tabs in a value read as spaces, as XML says.
        Raw.append(IsSpace(C) ? ' ' : C);
        ++FPos;
        continue;
      }
      const qsizetype Semi = FData.indexOf(';', FPos);
      // The ';' must come before the closing quote; for example, a="&amp" fails as an unfinished
      // entity.
      if (Semi < 0 || Semi > Close) return Fail(QStringLiteral("an unfinished entity")), false;
      const QByteArray Ref = FData.mid(FPos + 1, Semi - FPos - 1);
      if (Ref == "lt")
        Raw.append('<');
      else if (Ref == "gt")
        Raw.append('>');
      else if (Ref == "amp")
        Raw.append('&');
      else if (Ref == "quot")
        Raw.append('"');
      else if (Ref == "apos")
        Raw.append('\'');
      else if (Ref.startsWith('#')) {
        bool Ok = false;
        const uint Code =
            Ref.startsWith("#x") ? Ref.mid(2).toUInt(&Ok, 16) : Ref.mid(1).toUInt(&Ok);
        if (!Ok || Code == 0 || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
          return Fail(QStringLiteral("an invalid character reference")), false;
        const char32_t C32 = Code;
        // The code point is appended as UTF-8, so the whole value is decoded once at the end.
        Raw.append(QString::fromUcs4(&C32, 1).toUtf8());
      } else {
        return Fail(QStringLiteral("the entity \"%1\" is unknown").arg(QString::fromUtf8(Ref))),
               false;
      }
      FPos = Semi + 1;
    }
    FPos = Close + 1;
    Value = QString::fromUtf8(Raw);
    return true;
  }
  void Fail(const QString& What) {
    // Only the first failure is kept. Line and column are counted from the start of the data up to
    // FPos, with columns counted in bytes, so a multi-byte character counts as several columns.
    if (!FError.isEmpty()) return;
    qint64 Line = 1, Column = 1;
    for (qsizetype I = 0; I < FPos && I < FEnd; ++I) {
      if (FData[I] == '\n') {
        ++Line;
        Column = 1;
      } else {
        ++Column;
      }
    }
    FError = QStringLiteral("%1 (line %2, column %3)").arg(What).arg(Line).arg(Column);
  }

  // This is a reference, so the parser must not outlive the byte array it was built on.
  const QByteArray& FData;
  const qsizetype FEnd;
  qsizetype FPos = 0;
  QString FError;
};

}  // namespace

void TXMLConfig::SetFileName(const QString& FileName) {
  FFileName = FileName;
  FLoadError.clear();
  FModified = false;
  FRoot = std::make_unique<TNode>();
  FRoot->Name = "CONFIG";
  const QFileInfo Info(FileName);
  // A missing file is not an error: the empty tree stays, and the first Flush after a change
  // creates the file.
  if (!Info.exists()) return;
  // A pipe or a device would block start-up or never end.
  if (!Info.isFile()) {
    FLoadError = QStringLiteral("it is not a regular file");
    return;
  }
  // The size is checked first from the file's metadata and then again on the bytes actually read.
  if (Info.size() > MaxConfigBytes) {
    FLoadError = QStringLiteral("it is larger than %1 KiB").arg(MaxConfigBytes / 1024);
    return;
  }
  QFile F(FileName);
  if (!F.open(QIODevice::ReadOnly)) {
    FLoadError = F.errorString();
    return;
  }
  // Read at most one byte past the cap: the file may have grown since.
  const QByteArray Data = F.read(MaxConfigBytes + 1);
  // The read stops at one byte past the cap, so any result longer than MaxConfigBytes proves the
  // file has grown past 1 MiB.
  if (Data.size() > MaxConfigBytes) {
    FLoadError = QStringLiteral("it is larger than %1 KiB").arg(MaxConfigBytes / 1024);
    return;
  }
  auto Root = std::make_unique<TNode>();
  TConfigParser Parser(Data);
  // On any failure, FRoot keeps the fresh empty CONFIG tree and FLoadError holds the reason, with
  // its line and column.
  if (!Parser.Parse(*Root, FLoadError)) return;
  if (Root->Name != QLatin1String("CONFIG")) {
    FLoadError = QStringLiteral("the root element is \"%1\", not \"CONFIG\"").arg(Root->Name);
    return;
  }
  FRoot = std::move(Root);
}

void TXMLConfig::OpenKey(const QString& Key) {
  // Only one key is held at a time; opening another replaces the current one rather than nesting
  // inside it.
  FKey = Key;
}
void TXMLConfig::CloseKey() {
  FKey.clear();
}

QString TXMLConfig::FullPath(const QString& Path) const {
  // For example, with the key "General", the path "Window/Width" becomes "General/Window/Width".
  return FKey.isEmpty() ? Path : FKey + "/" + Path;
}

const TXMLConfig::TNode* TXMLConfig::Find(const QString& Path, QString& Attr) const {
  // Empty segments are skipped, so "a//b" is the same as "a/b". The last segment is the attribute
  // name; the others form a chain of first-matching children from the root.
  QStringList Parts = FullPath(Path).split('/', Qt::SkipEmptyParts);
  // An empty path finds nothing, so GetValue answers its default.
  if (Parts.isEmpty()) return nullptr;
  Attr = Parts.takeLast();
  TNode* N = FRoot.get();
  for (const QString& P : Parts) {
    N = N->Child(P, false);
    if (!N) return nullptr;
  }
  return N;
}

QString TXMLConfig::GetValue(const QString& Path, const QString& Default) const {
  QString Attr;
  const TNode* N = Find(Path, Attr);
  if (!N) return Default;
  for (const auto& [K, V] : N->Attributes)
    if (K == Attr) return V;
  return Default;
}

bool TXMLConfig::GetValue(const QString& Path, bool Default) const {
  const QString V = GetValue(Path, QString());
  // The comparison ignores case, so "true", "TRUE" and "True" all read as true; a missing or
  // unrecognised value gives Default.
  if (V.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (V.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  return Default;
}

void TXMLConfig::SetValue(const QString& Path, const QString& Value) {
  QStringList Parts = FullPath(Path).split('/', Qt::SkipEmptyParts);
  if (Parts.isEmpty()) return;
  const QString Attr = Parts.takeLast();
  TNode* N = FRoot.get();
  // Each missing element on the way is created, so setting a value never fails for a non-empty
  // path.
  for (const QString& P : Parts) N = N->Child(P, true);
  for (auto& [K, V] : N->Attributes)
    if (K == Attr) {
      // An unchanged value leaves FModified alone, so saving the same settings again writes
      // nothing.
      if (V != Value) {
        V = Value;
        FModified = true;
      }
      return;
    }
  N->Attributes.emplace_back(Attr, Value);
  FModified = true;
}

void TXMLConfig::SetValue(const QString& Path, bool Value) {
  // Stored as "True" or "False", which the bool GetValue reads back.
  SetValue(Path, Value ? QStringLiteral("True") : QStringLiteral("False"));
}

bool TXMLConfig::Flush() {
  // A file we could not read is left exactly as it is.
  if (!FModified || FFileName.isEmpty() || !FLoadError.isEmpty()) return true;
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the old file in place.
  QSaveFile F(FFileName);
  if (!F.open(QIODevice::WriteOnly)) return false;
  QXmlStreamWriter W(&F);
  W.setAutoFormatting(true);
  W.writeStartDocument();
  FRoot->Write(W);
  W.writeEndDocument();
  if (!F.commit()) return false;
  // FModified is cleared only after a successful commit; a failed Flush keeps it set, so the next
  // call tries again.
  FModified = false;
  return true;
}
