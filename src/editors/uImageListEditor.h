// The image list editor: the images of a TImageList in a grid with their
// indexes; add, replace, delete, reorder, clear and save images. It works on
// a copy of the list; OK hands the change to the caller, which applies it
// through the design's undo path.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QStringList>
#include <functional>
#include <memory>

#include "lcl/imglist.h"

class QLabel;
class QListWidget;
class QPushButton;

// The image at Index as a pixmap of the list's size; null when there is none.
QPixmap ImageListPixmap(const lcl::TCustomImageList* List, int Index);

// { TImageListEditorDialog }

class TImageListEditorDialog : public QDialog {
  Q_OBJECT

 public:
  TImageListEditorDialog(QWidget* Parent, const lcl::TCustomImageList& List);
  ~TImageListEditorDialog() override;

  // Adds the images of image files after the selected image (at the end
  // when none is selected). An image of the list's size is added as it is;
  // one whose width (height) is a whole multiple of the list's, with the
  // other side equal, is cut into that many images; any other is scaled to
  // fit the list's size, keeping its proportions on a transparent ground.
  // Refused files are reported in Errors; answers how many images came in.
  int AddFiles(const QStringList& Paths, QStringList& Errors);
  // Replaces the selected image by the first image of Path.
  bool ReplaceFile(const QString& Path, QString& Error);
  void DeleteSelected();
  void MoveSelected(int Delta);  // -1 left, +1 right
  void ClearAll();
  // Writes the selected image as a PNG file.
  bool SaveSelected(const QString& Path, QString& Error) const;

  int Selected() const;
  void Select(int Index);
  // The list as edited, and whether it differs from the one given.
  const lcl::TCustomImageList& List() const { return *FList; }
  bool Modified() const;
  // What the last Add or Replace did ("3 images cut from strip.png").
  QString LastAction() const { return FLastAction; }

  QListWidget* lvImages = nullptr;
  QPushButton* btnAdd = nullptr;
  QPushButton* btnReplace = nullptr;
  QPushButton* btnDelete = nullptr;
  QPushButton* btnMoveLeft = nullptr;
  QPushButton* btnMoveRight = nullptr;
  QPushButton* btnClear = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QLabel* lblSize = nullptr;
  QLabel* lblStatus = nullptr;

 protected:
  // Image files dropped on the editor are added as Add... would.
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

 private:
  // The images a file gives at the list's size; empty with Error set when refused.
  std::vector<std::vector<uint32_t>> ImagesOfFile(const QString& Path, QString& Error,
                                                  QString& How) const;
  QSize ImageSize() const;
  void Run(const std::function<void()>& Edit);
  void Refill(int SelectIndex);
  void UpdateButtons();
  void AddClick();
  void ReplaceClick();
  void SaveClick();

  struct TListDeleter {
    void operator()(lcl::TCustomImageList* L) const;
  };
  std::unique_ptr<lcl::TCustomImageList, TListDeleter> FList;
  std::string FOriginalBitmap, FOriginalBitmapAdv;
  QString FLastAction;
};

// Shows the editor on List; on OK with changes, calls Apply once with the
// change that copies the edited images into List. Answers whether it did.
bool EditImageListDialog(QWidget* Parent, lcl::TCustomImageList* List,
                         const std::function<void(const std::function<void()>& Change)>& Apply);
