// The picture, bitmap and icon dialog of the object inspector (TImage.Picture,
// TBitBtn.Glyph, TForm.Icon ...): a preview, Load, Save and Clear, written to
// the property only on OK. Also the image decoding the image list editor and
// the inspector's previews share.
#pragma once

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "lcl/picture.h"

class QLabel;
class QPushButton;

// What the graphic and image list editors ask of the desktop: file names and
// error messages. The defaults are Qt's dialogs; tests answer from a script.
struct TGraphicEditorHooks {
  // Empty when the user cancels; several names only when Multiple.
  std::function<QStringList(QWidget* Parent, const QString& Caption, const QString& Filter,
                            bool Multiple)>
      OpenFileNames;
  std::function<QString(QWidget* Parent, const QString& Caption, const QString& Proposed,
                        const QString& Filter)>
      SaveFileName;
  std::function<void(QWidget* Parent, const QString& Text)> ShowError;
  // Runs a dialog modally and answers its result code.
  std::function<int(QDialog* Dialog)> ExecModal;
};
TGraphicEditorHooks& GraphicEditorHooks();
// Puts back Qt's own dialogs (after a test replaced them).
void ResetGraphicEditorHooks();

// The image an image file holds (an icon's largest); null when it cannot be
// decoded. Pixels come as ARGB32 with straight alpha.
QImage DecodeGraphicImage(std::string_view Bytes);
// "Images (*.png *.bmp ...);;PNG (*.png);;..." for the open dialogs.
QString GraphicFileFilter();

// { TGraphicEditorDialog }

class TGraphicEditorDialog : public QDialog {
  Q_OBJECT

 public:
  // Graphic: the TPicture, TBitmap or TIcon being edited; only copied here.
  TGraphicEditorDialog(QWidget* Parent, const QString& Title, const lcl::TPersistent& Graphic);
  ~TGraphicEditorDialog() override;

  // Loads an image file for the property: a TBitmap gets a .bmp (other
  // formats are converted to a 32-bit bitmap with alpha), a TIcon an .ico
  // (others become a one-image icon), a picture keeps the file as it is.
  // False, with the reason in Error, when the file is refused.
  bool LoadFile(const QString& Path, QString& Error);
  void ClearGraphic();
  // Writes the image file (the bytes the property holds).
  bool SaveFile(const QString& Path, QString& Error) const;
  // The graphic as edited; null when cleared.
  const lcl::TGraphic* Graphic() const { return FGraphic.get(); }
  // Copies the edited graphic into Target (a TPicture, TBitmap or TIcon).
  void WriteTo(lcl::TPersistent& Target) const;
  // "16 × 16, PNG" or "(none)".
  QString SizeText() const;

  QPushButton* btnLoad = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnClear = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QLabel* lblSize = nullptr;
  QWidget* imgPreview = nullptr;

 protected:
  // An image file dropped on the dialog loads as Load... would.
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

 private:
  enum class TKind { gkPicture, gkBitmap, gkIcon };
  void LoadClick();
  void SaveClick();
  void UpdateView();

  TKind FKind = TKind::gkPicture;
  std::unique_ptr<lcl::TGraphic> FGraphic;
  QImage FImage;
};

// Runs the dialog on Graphic (a TPicture, TBitmap or TIcon) and writes the
// result into it on OK; answers whether the user confirmed.
bool EditGraphicDialog(QWidget* Parent, const QString& Title, lcl::TPersistent& Graphic);
