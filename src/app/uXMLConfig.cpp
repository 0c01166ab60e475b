#include "uXMLConfig.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <utility>
#include <vector>

struct TXMLConfig::TNode {
  QString Name;
  std::vector<std::pair<QString, QString>> Attributes;
  std::vector<std::unique_ptr<TNode>> Children;

  TNode* Child(const QString& ChildName, bool Create) {
    for (auto& C : Children)
      if (C->Name == ChildName) return C.get();
    if (!Create) return nullptr;
    Children.push_back(std::make_unique<TNode>());
    Children.back()->Name = ChildName;
    return Children.back().get();
  }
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

void TXMLConfig::SetFileName(const QString& FileName) {
  FFileName = FileName;
  FLoadError.clear();
  FModified = false;
  FRoot = std::make_unique<TNode>();
  FRoot->Name = "CONFIG";
  QFile F(FileName);
  if (!F.exists()) return;
  if (!F.open(QIODevice::ReadOnly)) {
    FLoadError = F.errorString();
    return;
  }
  QXmlStreamReader R(&F);
  auto Root = std::make_unique<TNode>();
  std::vector<TNode*> Stack;
  constexpr int MaxDepth = 64;
  while (!R.atEnd()) {
    R.readNext();
    if (R.isStartElement()) {
      if (Stack.size() >= MaxDepth) {
        R.raiseError(QStringLiteral("elements nested too deeply"));
        break;
      }
      TNode* N;
      if (Stack.empty()) {
        N = Root.get();
        N->Name = R.name().toString();
      } else {
        Stack.back()->Children.push_back(std::make_unique<TNode>());
        N = Stack.back()->Children.back().get();
        N->Name = R.name().toString();
      }
      for (const auto& A : R.attributes())
        N->Attributes.emplace_back(A.name().toString(), A.value().toString());
      Stack.push_back(N);
    } else if (R.isEndElement()) {
      Stack.pop_back();
    }
  }
  if (R.hasError()) {
    FLoadError = QStringLiteral("%1 (line %2, column %3)")
                     .arg(R.errorString())
                     .arg(R.lineNumber())
                     .arg(R.columnNumber());
    return;
  }
  if (Root->Name != QLatin1String("CONFIG")) {
    FLoadError = QStringLiteral("the root element is \"%1\", not \"CONFIG\"").arg(Root->Name);
    return;
  }
  FRoot = std::move(Root);
}

void TXMLConfig::OpenKey(const QString& Key) {
  FKey = Key;
}
void TXMLConfig::CloseKey() {
  FKey.clear();
}

QString TXMLConfig::FullPath(const QString& Path) const {
  return FKey.isEmpty() ? Path : FKey + "/" + Path;
}

const TXMLConfig::TNode* TXMLConfig::Find(const QString& Path, QString& Attr) const {
  QStringList Parts = FullPath(Path).split('/', Qt::SkipEmptyParts);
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
  if (V.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (V.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  return Default;
}

void TXMLConfig::SetValue(const QString& Path, const QString& Value) {
  QStringList Parts = FullPath(Path).split('/', Qt::SkipEmptyParts);
  if (Parts.isEmpty()) return;
  const QString Attr = Parts.takeLast();
  TNode* N = FRoot.get();
  for (const QString& P : Parts) N = N->Child(P, true);
  for (auto& [K, V] : N->Attributes)
    if (K == Attr) {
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
  SetValue(Path, Value ? QStringLiteral("True") : QStringLiteral("False"));
}

bool TXMLConfig::Flush() {
  // A file we could not read is left exactly as it is.
  if (!FModified || FFileName.isEmpty() || !FLoadError.isEmpty()) return true;
  QSaveFile F(FFileName);
  if (!F.open(QIODevice::WriteOnly)) return false;
  QXmlStreamWriter W(&F);
  W.setAutoFormatting(true);
  W.writeStartDocument();
  FRoot->Write(W);
  W.writeEndDocument();
  if (!F.commit()) return false;
  FModified = false;
  return true;
}
