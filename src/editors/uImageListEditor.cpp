/*
 * Edits a private copy of a TCustomImageList and hands the result back only when the user
 * confirms. The constructor builds FList with the original's class and size, copies its images,
 * and keeps the original bitmap strings so Modified can compare against them. Buttons, double
 * clicks and drops lead to AddFiles, ReplaceFile, DeleteSelected, MoveSelected and ClearAll; these
 * change FList and rebuild the grid through Refill, which ends in UpdateButtons. Every file goes
 * through ImagesOfFile, which decodes it and cuts or scales it to the list's image size.
 * EditImageListDialog runs the dialog and, after OK with a change, passes Apply a closure that
 * writes copies of the edited bitmap data into the real list.
 */
#include "uImageListEditor.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "lcl/streaming/streams.h"
#include "lcl/sysutils.h"
#include "lcl/typinfo.h"
#include "uGraphicEditor.h"

namespace {

// Every string here is translated under the dialog's class name as its context.
QString Tr(const char* Text) {
  return QCoreApplication::translate("TImageListEditorDialog", Text);
}

// Copies a flat buffer, row Y starting at Y*W, into the image one scanline at a time; Pixels must
// hold at least W*H values.
QImage ToImage(const std::vector<uint32_t>& Pixels, int W, int H) {
  QImage Image(W, H, QImage::Format_ARGB32);
  for (int Y = 0; Y < H; ++Y)
    std::copy(Pixels.begin() + ptrdiff_t(Y) * W, Pixels.begin() + ptrdiff_t(Y + 1) * W,
              reinterpret_cast<uint32_t*>(Image.scanLine(Y)));
  return Image;
}

// The reverse of ToImage: converting to ARGB32 first means indexed or RGB sources also come out
// with an alpha byte per pixel, packed row by row with no gaps.
std::vector<uint32_t> ToPixels(const QImage& Source) {
  QImage A = Source.convertToFormat(QImage::Format_ARGB32);
  std::vector<uint32_t> Out(size_t(A.width()) * size_t(A.height()));
  for (int Y = 0; Y < A.height(); ++Y) {
    const auto* Row = reinterpret_cast<const uint32_t*>(A.constScanLine(Y));
    std::copy(Row, Row + A.width(), Out.begin() + ptrdiff_t(Y) * A.width());
  }
  return Out;
}

// The whole image inside W x H, proportions kept, centred on transparency.
QImage FitInto(const QImage& Image, int W, int H) {
  // Starting from a fully transparent canvas means the margins left by aspect-preserving scaling
  // stay transparent in the list image.
  QImage Out(W, H, QImage::Format_ARGB32);
  Out.fill(Qt::transparent);
  // Example: a 48 × 32 image into 16 × 16 scales to 16 × 10, because 16*32/48 rounds down.
  // expandedTo keeps a very thin image from shrinking to zero width or height.
  QSize Size = Image.size().scaled(W, H, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  QPainter P(&Out);
  // Shrinking averages; enlarging keeps small pixel art crisp.
  P.setRenderHint(QPainter::SmoothPixmapTransform, Size.width() < Image.width());
  // The offsets centre the scaled image; for 16 × 10 in 16 × 16 it is drawn at (0, 3).
  P.drawImage(QRect(QPoint((W - Size.width()) / 2, (H - Size.height()) / 2), Size), Image);
  return Out;
}

}  // namespace

// A null list, or a GetImage that fails, gives a null pixmap. The pixels are read with the first
// resolution's width and height, so Resolutions() must not be empty whenever GetImage succeeds.
QPixmap ImageListPixmap(const lcl::TCustomImageList* List, int Index) {
  std::vector<uint32_t> Pixels;
  if (!List || !List->GetImage(Index, Pixels)) return {};
  const lcl::TImageListResolution& R = List->Resolutions().front();
  return QPixmap::fromImage(ToImage(Pixels, R.Width, R.Height));
}

// { TImageListEditorDialog }

void TImageListEditorDialog::TListDeleter::operator()(lcl::TCustomImageList* L) const {
  // The copy made in the constructor has no owner, so the deleter releases it through the list's
  // own Free.
  L->Free();
}

// FOriginalBitmap and FOriginalBitmapAdv capture the original list's data at construction;
// Modified compares FList against these.
TImageListEditorDialog::TImageListEditorDialog(QWidget* Parent, const lcl::TCustomImageList& List)
    : QDialog(Parent),
      FList(new lcl::TCustomImageList(nullptr, List.ClassType())),
      FOriginalBitmap(List.BitmapData()),
      FOriginalBitmapAdv(List.BitmapAdvData()) {
  // The size is set through the property system before AssignImages, so the copy already has the
  // original's width and height when the images arrive.
  lcl::SetOrdProp(FList.get(), "Width", List.Width());
  lcl::SetOrdProp(FList.get(), "Height", List.Height());
  FList->AssignImages(List);
  // An unnamed list is shown as "ImageList" in the title.
  setWindowTitle(Tr("Image List Editor - %1")
                     .arg(QString::fromStdString(List.Name().empty() ? "ImageList" : List.Name())));

  lvImages = new QListWidget(this);
  lvImages->setObjectName("lvImages");
  lvImages->setViewMode(QListView::IconMode);
  lvImages->setMovement(QListView::Static);
  lvImages->setResizeMode(QListView::Adjust);
  lvImages->setSelectionMode(QAbstractItemView::SingleSelection);
  lvImages->setUniformItemSizes(true);
  // Small images show at twice their size at least, so 16-pixel glyphs are legible.
  const QSize Own = ImageSize();
  int Side = std::max(Own.width(), Own.height());
  QSize Icon = Own;
  // The enlargement factor is a whole number that is rounded up, so the long side reaches at least
  // 32: a side of 16 gives ×2 (32), 20 gives ×2 (40), and 10 gives ×4 (40). Lists with a side
  // above 96 are shrunk to fit 96 instead.
  if (Side > 0 && Side < 32) Icon *= (32 + Side - 1) / Side;
  if (Side > 96) Icon.scale(96, 96, Qt::KeepAspectRatio);
  lvImages->setIconSize(Icon);
  // The grid adds room around each icon for spacing and the index caption under it.
  lvImages->setGridSize(Icon + QSize(24, 28));
  lvImages->setMinimumSize(420, 260);

  // These numbers come from ImageSize, which is the first resolution whenever one exists, not the
  // Width and Height properties.
  lblSize = new QLabel(Tr("Width: %1    Height: %2").arg(Own.width()).arg(Own.height()), this);
  // Further sizes are kept in step; say which there are.
  QStringList More;
  // The loop starts at 1 because resolution 0 is the size already shown as Width and Height.
  for (size_t I = 1; I < FList->Resolutions().size(); ++I)
    More << Tr("%1 × %2").arg(FList->Resolutions()[I].Width).arg(FList->Resolutions()[I].Height);
  if (!More.isEmpty())
    lblSize->setText(lblSize->text() + "    " + Tr("Also kept at: %1").arg(More.join(", ")));
  lblSize->setObjectName("lblSize");
  lblStatus = new QLabel(this);
  lblStatus->setObjectName("lblStatus");
  lblStatus->setWordWrap(true);

  btnAdd = new QPushButton(Tr("&Add..."), this);
  btnReplace = new QPushButton(Tr("&Replace..."), this);
  btnDelete = new QPushButton(Tr("&Delete"), this);
  btnMoveLeft = new QPushButton(Tr("Move &Left"), this);
  btnMoveRight = new QPushButton(Tr("Move Ri&ght"), this);
  btnClear = new QPushButton(Tr("&Clear"), this);
  btnSave = new QPushButton(Tr("&Save..."), this);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btnOK = Buttons->button(QDialogButtonBox::Ok);
  btnCancel = Buttons->button(QDialogButtonBox::Cancel);

  auto* SideBar = new QVBoxLayout;
  for (QPushButton* B :
       {btnAdd, btnReplace, btnDelete, btnMoveLeft, btnMoveRight, btnClear, btnSave})
    SideBar->addWidget(B);
  SideBar->addStretch();
  auto* Top = new QHBoxLayout;
  Top->addWidget(lvImages, 1);
  Top->addLayout(SideBar);
  auto* Main = new QVBoxLayout(this);
  Main->addLayout(Top, 1);
  Main->addWidget(lblSize);
  Main->addWidget(lblStatus);
  Main->addWidget(Buttons);

  setAcceptDrops(true);
  connect(btnAdd, &QPushButton::clicked, this, &TImageListEditorDialog::AddClick);
  connect(btnReplace, &QPushButton::clicked, this, &TImageListEditorDialog::ReplaceClick);
  connect(btnDelete, &QPushButton::clicked, this, &TImageListEditorDialog::DeleteSelected);
  connect(btnMoveLeft, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
  connect(btnMoveRight, &QPushButton::clicked, this, [this] { MoveSelected(1); });
  connect(btnClear, &QPushButton::clicked, this, &TImageListEditorDialog::ClearAll);
  connect(btnSave, &QPushButton::clicked, this, &TImageListEditorDialog::SaveClick);
  connect(lvImages, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(lvImages, &QListWidget::itemDoubleClicked, this, &TImageListEditorDialog::ReplaceClick);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // A list whose data cannot be edited still opens; its error shows in the status line, and
  // UpdateButtons disables the editing actions.
  if (!FList->CanEdit()) lblStatus->setText(QString::fromStdString(FList->DataError()));
  // The first image is selected, or none when the list is empty, since Refill ignores -1.
  Refill(FList->Count() ? 0 : -1);
}

TImageListEditorDialog::~TImageListEditorDialog() = default;

// Width and Height are used only while there are no resolutions yet.
QSize TImageListEditorDialog::ImageSize() const {
  // Images already there keep the size they were stored at.
  const auto& R = FList->Resolutions();
  return R.empty() ? QSize(FList->Width(), FList->Height())
                   : QSize(R.front().Width, R.front().Height);
}

int TImageListEditorDialog::Selected() const {
  return lvImages->currentRow();
}

void TImageListEditorDialog::Select(int Index) {
  lvImages->setCurrentRow(Index);
  UpdateButtons();
}

// Compares the stored data byte for byte with the snapshot, so a series of edits that restores
// identical data counts as unmodified.
bool TImageListEditorDialog::Modified() const {
  return FList->BitmapData() != FOriginalBitmap || FList->BitmapAdvData() != FOriginalBitmapAdv;
}

// With a 16 × 16 list: a 16 × 16 file gives one image, a 64 × 16 strip gives four, a 16 × 48
// column gives three, and a 32 × 32 file is scaled into one 16 × 16 image. The exact-size test
// runs first, so a 16 × 16 file is never treated as a strip of one.
std::vector<std::vector<uint32_t>> TImageListEditorDialog::ImagesOfFile(const QString& Path,
                                                                        QString& Error,
                                                                        QString& How) const {
  std::string Bytes, Why;
  // A file that cannot be read reports ReadGraphicFile's own reason; one that reads but cannot be
  // decoded gets the message below.
  if (!lcl::ReadGraphicFile(Path.toStdString(), Bytes, Why)) {
    Error = QString::fromStdString(Why);
    return {};
  }
  QImage Image = DecodeGraphicImage(Bytes);
  if (Image.isNull()) {
    Error = Tr("\"%1\" is not an image file that can be read.").arg(Path);
    return {};
  }
  const int W = ImageSize().width(), H = ImageSize().height();
  const QString File = QFileInfo(Path).fileName();
  std::vector<std::vector<uint32_t>> Out;
  const QString Source = Tr("%1 (%2 × %3)").arg(File).arg(Image.width()).arg(Image.height());
  if (Image.size() == QSize(W, H)) {
    How = File;
    Out.push_back(ToPixels(Image));
  } else if (Image.height() == H && Image.width() % W == 0) {
    for (int X = 0; X < Image.width(); X += W) Out.push_back(ToPixels(Image.copy(X, 0, W, H)));
    How = Tr("%1 cut into %2").arg(Source).arg(Out.size());
  } else if (Image.width() == W && Image.height() % H == 0) {
    for (int Y = 0; Y < Image.height(); Y += H) Out.push_back(ToPixels(Image.copy(0, Y, W, H)));
    How = Tr("%1 cut into %2").arg(Source).arg(Out.size());
  } else {
    Out.push_back(ToPixels(FitInto(Image, W, H)));
    How = Tr("%1 scaled to %2 × %3").arg(Source).arg(W).arg(H);
  }
  return Out;
}

// Only lcl::Exception is caught and shown through the hooks; any other exception type leaves the
// slot.
void TImageListEditorDialog::Run(const std::function<void()>& Edit) {
  try {
    Edit();
  } catch (const lcl::Exception& E) {
    GraphicEditorHooks().ShowError(this, QString::fromStdString(E.Message()));
  }
}

// Returns 0 without touching Errors when the list cannot be edited. Any file that is refused is
// skipped, and the remaining files are still added.
int TImageListEditorDialog::AddFiles(const QStringList& Paths, QStringList& Errors) {
  if (!FList->CanEdit()) return 0;
  // At grows with each inserted image, so images keep file order. Example: with image 2 selected
  // and one file cut into three, the images land at 3, 4 and 5, and Refill(At - 1) selects 5.
  int At = Selected() < 0 ? FList->Count() : Selected() + 1;
  int Added = 0;
  QStringList Done;
  for (const QString& Path : Paths) {
    QString Error, How;
    auto Images = ImagesOfFile(Path, Error, How);
    if (Images.empty()) {
      Errors << Error;
      continue;
    }
    for (const auto& Pixels : Images)
      FList->Insert(At++, Pixels, ImageSize().width(), ImageSize().height());
    Added += int(Images.size());
    Done << How;
  }
  if (Added) {
    FLastAction =
        (Added == 1 ? Tr("Added 1 image: ") : Tr("Added %1 images: ").arg(Added)) + Done.join("; ");
    lblStatus->setText(FLastAction);
    // Refill runs only when something was added, so a batch that fails completely leaves both the
    // grid and the status line unchanged.
    Refill(At - 1);
  }
  return Added;
}

// Only the first image the file yields is used, so a strip replaces the selection with its first
// slice. A list that cannot be edited gets the same message as a missing selection.
bool TImageListEditorDialog::ReplaceFile(const QString& Path, QString& Error) {
  int Index = Selected();
  if (!FList->CanEdit() || Index < 0) {
    Error = Tr("Choose the image to replace first.");
    return false;
  }
  QString How;
  auto Images = ImagesOfFile(Path, Error, How);
  if (Images.empty()) return false;
  FList->Replace(Index, Images.front(), ImageSize().width(), ImageSize().height());
  FLastAction = Tr("Image %1 replaced by %2").arg(Index).arg(How);
  lblStatus->setText(FLastAction);
  Refill(Index);
  return true;
}

// After deleting, the same index is selected again, or the previous one when the last image went.
// On a list that is now empty, min gives -1, which Refill treats as no selection.
void TImageListEditorDialog::DeleteSelected() {
  int Index = Selected();
  if (Index < 0 || !FList->CanEdit()) return;
  Run([&] { FList->Delete(Index); });
  Refill(std::min(Index, FList->Count() - 1));
}

// Moves that would leave the list's bounds do nothing; otherwise the selection follows the moved
// image.
void TImageListEditorDialog::MoveSelected(int Delta) {
  int Index = Selected(), To = Index + Delta;
  if (Index < 0 || To < 0 || To >= FList->Count() || !FList->CanEdit()) return;
  Run([&] { FList->Move(Index, To); });
  Refill(To);
}

// Clear is not gated by CanEdit; UpdateButtons likewise enables it whenever the list has images or
// stored bitmap data.
void TImageListEditorDialog::ClearAll() {
  FList->Clear();
  lblStatus->clear();
  Refill(-1);
}

// A missing selection shows up here as a null pixmap. The PNG is encoded in memory and then
// written through SaveFileAtomically, whose exceptions are turned into Error.
bool TImageListEditorDialog::SaveSelected(const QString& Path, QString& Error) const {
  QPixmap Pixmap = ImageListPixmap(FList.get(), Selected());
  if (Pixmap.isNull()) {
    Error = Tr("Choose the image to save first.");
    return false;
  }
  QByteArray Png;
  QBuffer Buffer(&Png);
  Buffer.open(QIODevice::WriteOnly);
  Pixmap.toImage().save(&Buffer, "PNG");
  try {
    lcl::SaveFileAtomically(Path.toStdString(),
                            std::string_view(Png.constData(), size_t(Png.size())));
  } catch (const lcl::Exception& E) {
    Error = QString::fromStdString(E.Message());
    return false;
  }
  return true;
}

// Rebuilds every item from FList, each with its index as its caption. SelectIndex is applied only
// when it is in range.
void TImageListEditorDialog::Refill(int SelectIndex) {
  lvImages->clear();
  const int Count = FList->Count();
  const QSize Icon = lvImages->iconSize();
  for (int I = 0; I < Count; ++I) {
    // On a checkered ground, so transparency shows; whole-step enlargement
    // keeps small glyphs sharp.
    QPixmap Shown(Icon);
    QPainter P(&Shown);
    for (int Y = 0; Y < Icon.height(); Y += 4)
      for (int X = 0; X < Icon.width(); X += 4)
        P.fillRect(X, Y, 4, 4, ((X + Y) / 4) % 2 ? QColor(204, 204, 204) : Qt::white);
    QPixmap Image = ImageListPixmap(FList.get(), I);
    QSize Size = Image.size().scaled(Icon, Qt::KeepAspectRatio);
    // Smoothing is used only when shrinking; for small images the icon size is a whole multiple,
    // so enlarging keeps sharp pixel edges.
    P.setRenderHint(QPainter::SmoothPixmapTransform, Size.width() < Image.width());
    P.drawPixmap(
        QRect(QPoint((Icon.width() - Size.width()) / 2, (Icon.height() - Size.height()) / 2), Size),
        Image);
    P.end();
    auto* Item = new QListWidgetItem(QIcon(Shown), QString::number(I), lvImages);
    Item->setTextAlignment(Qt::AlignHCenter);
  }
  if (SelectIndex >= 0 && SelectIndex < Count) lvImages->setCurrentRow(SelectIndex);
  UpdateButtons();
}

// Move Right needs an image after the selection: with 5 images it is disabled at index 4.
void TImageListEditorDialog::UpdateButtons() {
  const bool Edit = FList->CanEdit();
  const int Index = Selected();
  const bool Any = Index >= 0;
  btnAdd->setEnabled(Edit);
  btnReplace->setEnabled(Edit && Any);
  btnDelete->setEnabled(Edit && Any);
  btnMoveLeft->setEnabled(Edit && Index > 0);
  btnMoveRight->setEnabled(Edit && Any && Index < FList->Count() - 1);
  btnClear->setEnabled(FList->Count() > 0 || !FList->BitmapData().empty());
  btnSave->setEnabled(Edit && Any);
}

namespace {

// Non-local URLs are ignored, and an empty result means the drop is refused.
QStringList LocalFiles(const QMimeData* Data) {
  QStringList Out;
  for (const QUrl& Url : Data->urls())
    if (Url.isLocalFile()) Out << Url.toLocalFile();
  return Out;
}

}  // namespace

void TImageListEditorDialog::dragEnterEvent(QDragEnterEvent* Event) {
  // File types are not checked here, so files that cannot be decoded are only reported once they
  // are dropped.
  if (FList->CanEdit() && !LocalFiles(Event->mimeData()).isEmpty()) Event->acceptProposedAction();
}

void TImageListEditorDialog::dropEvent(QDropEvent* Event) {
  QStringList Files = LocalFiles(Event->mimeData());
  if (!FList->CanEdit() || Files.isEmpty()) return;
  Event->acceptProposedAction();
  QStringList Errors;
  AddFiles(Files, Errors);
  if (!Errors.isEmpty()) GraphicEditorHooks().ShowError(this, Errors.join("\n"));
}

// Several files can be picked at once, and all their errors are joined, one per line, into a
// single message.
void TImageListEditorDialog::AddClick() {
  QStringList Names =
      GraphicEditorHooks().OpenFileNames(this, Tr("Add Images"), GraphicFileFilter(), true);
  if (Names.isEmpty()) return;
  QStringList Errors;
  AddFiles(Names, Errors);
  if (!Errors.isEmpty()) GraphicEditorHooks().ShowError(this, Errors.join("\n"));
}

void TImageListEditorDialog::ReplaceClick() {
  if (Selected() < 0) return;
  QStringList Names =
      GraphicEditorHooks().OpenFileNames(this, Tr("Replace Image"), GraphicFileFilter(), false);
  if (Names.isEmpty()) return;
  QString Error;
  if (!ReplaceFile(Names.constFirst(), Error)) GraphicEditorHooks().ShowError(this, Error);
}

void TImageListEditorDialog::SaveClick() {
  if (Selected() < 0) return;
  // The proposed name carries the selected index, such as image3.png.
  QString Name = GraphicEditorHooks().SaveFileName(this, Tr("Save Image"),
                                                   QString("image%1.png").arg(Selected()),
                                                   Tr("PNG files (*.png);;All files (*)"));
  if (Name.isEmpty()) return;
  QString Error;
  if (!SaveSelected(Name, Error)) GraphicEditorHooks().ShowError(this, Error);
}

// Returns false, and never calls Apply, for a null list, a cancelled dialog or an unchanged list.
// List is captured as a plain pointer, so the change can only be applied while that list still
// exists.
bool EditImageListDialog(QWidget* Parent, lcl::TCustomImageList* List,
                         const std::function<void(const std::function<void()>& Change)>& Apply) {
  if (!List) return false;
  TImageListEditorDialog Dialog(Parent, *List);
  if (GraphicEditorHooks().ExecModal(&Dialog) != QDialog::Accepted || !Dialog.Modified())
    return false;
  // The change owns its data: an undo path may keep it past this dialog.
  Apply([List, Bitmap = Dialog.List().BitmapData(), Adv = Dialog.List().BitmapAdvData()] {
    List->SetImageData(Bitmap, Adv);
  });
  return true;
}
