/*
 * Edits a picture, bitmap or icon property in a modal dialog that works on its own graphic object
 * and image until OK. The constructor copies the source's data into FGraphic and decodes FImage
 * for the preview. LoadFile, ClearGraphic and drops replace both, and UpdateView refreshes the
 * preview, size line and buttons. WriteTo puts the result into the target once EditGraphicDialog
 * sees OK. File pickers, errors and the modal run go through GraphicEditorHooks so they can be
 * replaced. DecodeGraphicImage reads the bytes, with a separate path for 32-bit bitmaps that carry
 * alpha.
 */
#include "uGraphicEditor.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text) {
  return QCoreApplication::translate("TGraphicEditorDialog", Text);
}

TGraphicEditorHooks QtHooks() {
  TGraphicEditorHooks H;
  H.OpenFileNames = [](QWidget* Parent, const QString& Caption, const QString& Filter,
                       bool Multiple) {
    if (Multiple) return QFileDialog::getOpenFileNames(Parent, Caption, QString(), Filter);
    QString Name = QFileDialog::getOpenFileName(Parent, Caption, QString(), Filter);
    // A cancelled single pick gives an empty list, the same as a cancelled multiple pick.
    return Name.isEmpty() ? QStringList() : QStringList{Name};
  };
  H.SaveFileName = [](QWidget* Parent, const QString& Caption, const QString& Proposed,
                      const QString& Filter) {
    QFileDialog Dialog(Parent, Caption, QString(), Filter);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    // The suffix comes from the proposed name, so "image.png" makes png the default when the user
    // types a bare name.
    Dialog.setDefaultSuffix(QFileInfo(Proposed).suffix());
    Dialog.selectFile(Proposed);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return QString();
    return Dialog.selectedFiles().constFirst();
  };
  H.ShowError = [](QWidget* Parent, const QString& Text) {
    QMessageBox::critical(Parent, QCoreApplication::applicationName(), Text);
  };
  H.ExecModal = [](QDialog* Dialog) { return Dialog->exec(); };
  return H;
}

std::vector<uint32_t> ImagePixels(const QImage& Image) {
  QImage A = Image.convertToFormat(QImage::Format_ARGB32);
  // One entry per pixel, row after row; each row copies only the first width pixels of its
  // scanline.
  std::vector<uint32_t> Out(size_t(A.width()) * size_t(A.height()));
  for (int Y = 0; Y < A.height(); ++Y) {
    const auto* Row = reinterpret_cast<const uint32_t*>(A.constScanLine(Y));
    std::copy(Row, Row + A.width(), Out.begin() + ptrdiff_t(Y) * A.width());
  }
  return Out;
}

// A checkered ground shows what is transparent; small images grow by whole
// steps so their pixels stay sharp, large ones shrink smoothly to fit.
class TGraphicPreview : public QWidget {
 public:
  using QWidget::QWidget;
  void SetImage(const QImage& Image) {
    FImage = Image;
    update();
  }
  QSize sizeHint() const override { return {320, 240}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    const int Cell = 8;
    for (int Y = 0; Y < height(); Y += Cell)
      for (int X = 0; X < width(); X += Cell)
        P.fillRect(X, Y, Cell, Cell, ((X + Y) / Cell) % 2 ? QColor(204, 204, 204) : Qt::white);
    if (FImage.isNull()) return;
    QSize Size = FImage.size();
    if (Size.width() > width() || Size.height() > height()) {
      Size.scale(this->size(), Qt::KeepAspectRatio);
    } else {
      // Whole-number zoom limited by the tighter side: a 16 by 16 image in a 320 by 240 widget
      // gets min(20, 15) = 15 and is drawn at 240 by 240.
      int Factor = std::max(1, std::min(width() / Size.width(), height() / Size.height()));
      Size *= Factor;
    }
    QRect Target(QPoint((width() - Size.width()) / 2, (height() - Size.height()) / 2), Size);
    // Smoothing is used only when shrinking, so enlarged pixels stay hard squares.
    P.setRenderHint(QPainter::SmoothPixmapTransform, Size.width() < FImage.width());
    P.drawImage(Target, FImage);
  }

 private:
  QImage FImage;
};

uint32_t Le32(std::string_view B, size_t At) {
  uint32_t V = 0;
  // Byte At is the lowest, so bytes 01 02 03 04 give 0x04030201. The caller must make sure four
  // bytes remain.
  for (int I = 0; I < 4; ++I) V |= uint32_t(uint8_t(B[At + size_t(I)])) << (8 * I);
  return V;
}

// Qt reads a plain 32-bit bitmap as opaque; the platform takes its fourth
// byte as alpha unless every pixel's is zero. Null when Bytes is another kind.
QImage Bitmap32WithAlpha(std::string_view B) {
  // Header fields at fixed offsets are checked before any pixel is read. Any mismatch returns a
  // null image, so the caller falls back to Qt's reader.
  if (B.size() < 54 || Le32(B, 14) < 40 || uint16_t(Le32(B, 28)) != 32 || Le32(B, 30) != 0)
    return {};
  int W = 0, H = 0;
  if (!lcl::GraphicImageSize(B, W, H)) return {};
  // A negative value in that field means rows run top to bottom; otherwise the first stored row is
  // the image's last.
  const bool TopDown = int32_t(Le32(B, 22)) < 0;
  const size_t Offset = Le32(B, 10);
  // Rejects data too short to hold H rows of W four-byte pixels after the pixel offset.
  if (Offset > B.size() || (B.size() - Offset) / 4 / size_t(W) < size_t(H)) return {};
  QImage Image(W, H, QImage::Format_ARGB32);
  bool AnyAlpha = false;
  for (int Y = 0; Y < H; ++Y) {
    auto* Row = reinterpret_cast<uint32_t*>(Image.scanLine(TopDown ? Y : H - 1 - Y));
    for (int X = 0; X < W; ++X) {
      // The little-endian word is already in the 0xAARRGGBB form that QImage::Format_ARGB32 uses,
      // whatever the host's byte order.
      Row[X] = Le32(B, Offset + 4 * (size_t(Y) * size_t(W) + size_t(X)));
      AnyAlpha = AnyAlpha || (Row[X] >> 24);
    }
  }
  // If every alpha byte is zero, the bitmap is treated as an ordinary opaque one and left to Qt.
  if (!AnyAlpha) return {};
  return Image;
}

}  // namespace

TGraphicEditorHooks& GraphicEditorHooks() {
  // Made on first use. Tests may overwrite the members, and ResetGraphicEditorHooks puts the Qt
  // ones back.
  static TGraphicEditorHooks Hooks = QtHooks();
  return Hooks;
}

void ResetGraphicEditorHooks() {
  GraphicEditorHooks() = QtHooks();
}

QImage DecodeGraphicImage(std::string_view Bytes) {
  if (QImage Alpha = Bitmap32WithAlpha(Bytes); !Alpha.isNull()) return Alpha;
  QByteArray Data(Bytes.data(), qsizetype(Bytes.size()));
  QBuffer Buffer(&Data);
  Buffer.open(QIODevice::ReadOnly);
  lcl::TGraphicFormat Format = lcl::DetectGraphicFormat(Bytes);
  // The detected format's extension is passed to the reader as its format hint.
  QByteArray Hint(lcl::GraphicFormatExtension(Format).data(),
                  qsizetype(lcl::GraphicFormatExtension(Format).size()));
  QImageReader Reader(&Buffer, Hint);
  QImage Best;
  // Icons and cursors hold several images; the largest shows best.
  do {
    QImage Frame = Reader.read();
    if (Frame.isNull()) break;
    // Areas are compared in 64 bits so that large frames cannot overflow int.
    if (Best.isNull() ||
        qint64(Frame.width()) * Frame.height() > qint64(Best.width()) * Best.height())
      Best = Frame;
  } while ((Format == lcl::TGraphicFormat::gfIco || Format == lcl::TGraphicFormat::gfCur) &&
           Reader.jumpToNextImage());
  if (Best.isNull()) return {};
  // Null when no frame could be read; otherwise always ARGB32, like the alpha-bitmap path.
  return Best.convertToFormat(QImage::Format_ARGB32);
}

QString GraphicFileFilter() {
  return Tr(
      "Images (*.png *.bmp *.jpg *.jpeg *.gif *.ico *.cur *.xpm);;"
      "PNG (*.png);;Bitmaps (*.bmp);;JPEG (*.jpg *.jpeg);;GIF (*.gif);;"
      "Icons (*.ico);;Cursors (*.cur);;Pixmaps (*.xpm);;All files (*)");
}

// { TGraphicEditorDialog }

TGraphicEditorDialog::TGraphicEditorDialog(QWidget* Parent, const QString& Title,
                                           const lcl::TPersistent& Graphic)
    : QDialog(Parent) {
  setWindowTitle(Title);
  const lcl::TGraphic* Source = nullptr;
  if (auto* P = dynamic_cast<const lcl::TPicture*>(&Graphic)) {
    // A picture gives its contained graphic, which the check below allows to be null.
    Source = P->Graphic();
  } else if (auto* G = dynamic_cast<const lcl::TGraphic*>(&Graphic)) {
    // Icon descendants get the icon kind; every other graphic is treated as a bitmap property.
    FKind = G->InheritsFrom(lcl::TIcon::StaticClass()) ? TKind::gkIcon : TKind::gkBitmap;
    Source = G;
  }
  if (Source && !Source->Empty()) {
    // A fresh object of the source's stream class takes the source's data, so edits stay in the
    // dialog until WriteTo.
    FGraphic = lcl::CreateGraphic(Source->StreamClassName());
    FGraphic->SetData(Source->Data());
    FImage = DecodeGraphicImage(FGraphic->ImageBytes());
  }

  auto* Preview = new TGraphicPreview(this);
  Preview->setObjectName("imgPreview");
  imgPreview = Preview;
  lblSize = new QLabel(this);
  lblSize->setObjectName("lblSize");
  btnLoad = new QPushButton(Tr("&Load..."), this);
  btnSave = new QPushButton(Tr("&Save..."), this);
  btnClear = new QPushButton(Tr("&Clear"), this);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btnOK = Buttons->button(QDialogButtonBox::Ok);
  btnCancel = Buttons->button(QDialogButtonBox::Cancel);

  auto* Side = new QVBoxLayout;
  for (QPushButton* B : {btnLoad, btnSave, btnClear}) Side->addWidget(B);
  Side->addStretch();
  auto* Top = new QHBoxLayout;
  Top->addWidget(Preview, 1);
  Top->addLayout(Side);
  auto* Main = new QVBoxLayout(this);
  Main->addLayout(Top, 1);
  Main->addWidget(lblSize);
  Main->addWidget(Buttons);

  setAcceptDrops(true);
  connect(btnLoad, &QPushButton::clicked, this, &TGraphicEditorDialog::LoadClick);
  connect(btnSave, &QPushButton::clicked, this, &TGraphicEditorDialog::SaveClick);
  connect(btnClear, &QPushButton::clicked, this, &TGraphicEditorDialog::ClearGraphic);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  UpdateView();
}

TGraphicEditorDialog::~TGraphicEditorDialog() = default;

bool TGraphicEditorDialog::LoadFile(const QString& Path, QString& Error) {
  const std::string Name = Path.toStdString();
  std::string Bytes, Why;
  if (!lcl::ReadGraphicFile(Name, Bytes, Why)) {
    Error = QString::fromStdString(Why);
    return false;
  }
  std::unique_ptr<lcl::TGraphic> Loaded;
  if (!lcl::LoadGraphicFromBytes(Bytes, Loaded, Why)) {
    Error = QString("\"%1\": %2").arg(Path, QString::fromStdString(Why));
    return false;
  }
  QImage Image = DecodeGraphicImage(Bytes);
  if (Image.isNull()) {
    Error = Tr("\"%1\" looks like a %2 file but its pixels cannot be read.")
                .arg(Path, QString::fromLatin1(lcl::GraphicFormatName(Loaded->Format()).data()));
    return false;
  }
  // A bitmap or icon property holds one format; others are converted the
  // way the platform would save them after such an assignment.
  if (FKind == TKind::gkBitmap && !Loaded->Accepts(lcl::TGraphicFormat::gfBmp)) {
    Loaded = std::make_unique<lcl::TBitmap>();
    Loaded->LoadFromBytes(lcl::EncodeBitmapFile(Image.width(), Image.height(), ImagePixels(Image)));
  } else if (FKind == TKind::gkIcon && !Loaded->Accepts(lcl::TGraphicFormat::gfIco)) {
    // Icons are capped at 256 on the longer side: 512 by 300 scales to 256 by 150.
    if (Image.width() > 256 || Image.height() > 256)
      Image = Image.scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_ARGB32);
    Loaded = std::make_unique<lcl::TIcon>();
    Loaded->LoadFromBytes(lcl::EncodeIconFile(Image.width(), Image.height(), ImagePixels(Image)));
  }
  // FGraphic and FImage change only here, so any failure above leaves the dialog as it was.
  FGraphic = std::move(Loaded);
  FImage = Image;
  UpdateView();
  return true;
}

void TGraphicEditorDialog::ClearGraphic() {
  FGraphic.reset();
  FImage = QImage();
  UpdateView();
}

bool TGraphicEditorDialog::SaveFile(const QString& Path, QString& Error) const {
  std::string Why;
  if (!FGraphic || !FGraphic->SaveToFile(Path.toStdString(), Why)) {
    // Without a graphic the message says there is nothing to save; otherwise it is the save call's
    // own reason.
    Error = FGraphic ? QString::fromStdString(Why) : Tr("There is no image to save.");
    return false;
  }
  return true;
}

void TGraphicEditorDialog::WriteTo(lcl::TPersistent& Target) const {
  // A null FGraphic after Clear empties the picture, and a bare graphic target gets empty data.
  if (auto* P = dynamic_cast<lcl::TPicture*>(&Target)) {
    P->SetGraphic(FGraphic.get());
  } else if (auto* G = dynamic_cast<lcl::TGraphic*>(&Target)) {
    G->SetData(FGraphic ? FGraphic->Data() : std::string());
  }
}

QString TGraphicEditorDialog::SizeText() const {
  if (!FGraphic) return Tr("(none)");
  int W = 0, H = 0;
  QString Format = QString::fromLatin1(lcl::GraphicFormatName(FGraphic->Format()).data());
  if (!FImage.isNull()) {
    W = FImage.width();
    H = FImage.height();
  } else if (!FGraphic->GetSize(W, H)) {
    // When neither the image nor the graphic gives a size, only the format name is shown, or
    // "unknown format" when it has none.
    return Tr("%1 (cannot be shown)").arg(Format.isEmpty() ? Tr("unknown format") : Format);
  }
  return Tr("%1 × %2, %3").arg(W).arg(H).arg(Format);
}

void TGraphicEditorDialog::LoadClick() {
  QStringList Names =
      GraphicEditorHooks().OpenFileNames(this, Tr("Load Image"), GraphicFileFilter(), false);
  if (Names.isEmpty()) return;
  QString Error;
  if (!LoadFile(Names.constFirst(), Error)) GraphicEditorHooks().ShowError(this, Error);
}

void TGraphicEditorDialog::SaveClick() {
  if (!FGraphic) return;
  QString Ext = QString::fromLatin1(lcl::GraphicFormatExtension(FGraphic->Format()).data());
  // A format without an extension still gets a proposed name, "image.bin".
  if (Ext.isEmpty()) Ext = "bin";
  QString Filter =
      Tr("%1 files (*.%2);;All files (*)")
          .arg(QString::fromLatin1(lcl::GraphicFormatName(FGraphic->Format()).data()), Ext);
  QString Name = GraphicEditorHooks().SaveFileName(this, Tr("Save Image"), "image." + Ext, Filter);
  if (Name.isEmpty()) return;
  QString Error;
  if (!SaveFile(Name, Error)) GraphicEditorHooks().ShowError(this, Error);
}

void TGraphicEditorDialog::dragEnterEvent(QDragEnterEvent* Event) {
  const QList<QUrl> Urls = Event->mimeData()->urls();
  // Only a single local file is accepted; other drags are left unaccepted.
  if (Urls.size() == 1 && Urls.constFirst().isLocalFile()) Event->acceptProposedAction();
}

void TGraphicEditorDialog::dropEvent(QDropEvent* Event) {
  const QList<QUrl> Urls = Event->mimeData()->urls();
  // Checked again here before anything is loaded.
  if (Urls.size() != 1 || !Urls.constFirst().isLocalFile()) return;
  Event->acceptProposedAction();
  QString Error;
  if (!LoadFile(Urls.constFirst().toLocalFile(), Error))
    GraphicEditorHooks().ShowError(this, Error);
}

void TGraphicEditorDialog::UpdateView() {
  // imgPreview is always the TGraphicPreview made in the constructor.
  static_cast<TGraphicPreview*>(imgPreview)->SetImage(FImage);
  lblSize->setText(SizeText());
  // Save and Clear act only on a held graphic.
  btnSave->setEnabled(FGraphic != nullptr);
  btnClear->setEnabled(FGraphic != nullptr);
}

bool EditGraphicDialog(QWidget* Parent, const QString& Title, lcl::TPersistent& Graphic) {
  TGraphicEditorDialog Dialog(Parent, Title, Graphic);
  // Cancel leaves Graphic untouched; only OK runs WriteTo.
  if (GraphicEditorHooks().ExecModal(&Dialog) != QDialog::Accepted) return false;
  Dialog.WriteTo(Graphic);
  return true;
}
