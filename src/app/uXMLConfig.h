// TXMLConfig: values kept as attributes of nested elements under the root
// "CONFIG" ("GO/GoEmbed" is the attribute GoEmbed of the element GO). The XML
// is written by Qt's stream writer and read by a small one-pass reader.
#pragma once

#include <QString>
#include <memory>

struct TXMLConfigNode;

class TXMLConfig {
 public:
  TXMLConfig();
  ~TXMLConfig();
  TXMLConfig(const TXMLConfig&) = delete;
  TXMLConfig& operator=(const TXMLConfig&) = delete;

  // Loads the file when it exists. A file that cannot be parsed, is not a
  // regular file or is larger than 1 MiB leaves the configuration empty and
  // is protected: Flush will not overwrite it.
  void SetFileName(const QString& FileName);
  const QString& FileName() const { return FFileName; }
  // Why the file could not be read, or empty.
  const QString& LoadError() const { return FLoadError; }

  void OpenKey(const QString& Key);
  void CloseKey();
  QString GetValue(const QString& Path, const QString& Default) const;
  bool GetValue(const QString& Path, bool Default) const;
  // Setting a value equal to the stored one changes nothing.
  void SetValue(const QString& Path, const QString& Value);
  void SetValue(const QString& Path, bool Value);
  bool Modified() const { return FModified; }

  // Writes the file (atomically) only when a value changed; answers false when
  // writing failed, which the caller may ignore at exit.
  bool Flush();

 private:
  using TNode = TXMLConfigNode;
  QString FullPath(const QString& Path) const;
  const TNode* Find(const QString& Path, QString& Attr) const;

  QString FFileName;
  QString FLoadError;
  QString FKey;
  bool FModified = false;
  std::unique_ptr<TNode> FRoot;
};
