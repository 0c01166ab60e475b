// pavex-palette-sheet OUT.png: pictures of the program's icons and palette,
// for a person to look at (nothing is checked):
//   OUT-1.png, OUT-2.png...  every image at 100, 150 and 200 %, with the 100 %
//                            and 150 % images enlarged to show their pixels;
//   OUT-palette.png          each palette page as the user sees it, the first
//                            with a tool chosen.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <cstdio>

#include "palette/gui/uComponentPalette.h"
#include "palette/gui/uResImagesIntf.h"
#include "palette/uComponents.h"

namespace {

// Passes the size explicitly, so the view does not need a terminating NUL.
QString Q(std::string_view S) {
  return QString::fromUtf8(S.data(), qsizetype(S.size()));
}

// Puts Suffix before the last dot, or at the end when there is no dot: "sheet.png" with "-1"
// becomes "sheet-1.png", and "sheet" becomes "sheet-1".
QString Suffixed(const QString& Out, const QString& Suffix) {
  QString Path = Out;
  const qsizetype Dot = Path.lastIndexOf(u'.');
  Path.insert(Dot < 0 ? Path.size() : Dot, Suffix);
  return Path;
}

// Fills pages of 16 cells (2 columns by 8 rows) and numbers each page. With 40 names, First takes
// the values 0, 16 and 32, which gives sheets 1 to 3. With no names, nothing is written and the
// result is true. A failed save returns false at once, and the sheets already saved stay on disk.
bool WriteContactSheets(const QString& Out) {
  TResImages Images;
  const QStringList Names = ResImageNames();
  const int Columns = 2, Rows = 8, CellW = 450, CellH = 128;
  for (int First = 0, Number = 1; First < Names.size(); First += Columns * Rows, ++Number) {
    QImage Sheet(Columns * CellW, Rows * CellH, QImage::Format_ARGB32);
    Sheet.fill(QColor(0xf3, 0xf3, 0xf3));
    QPainter P(&Sheet);
    QFont F = P.font();
    F.setPixelSize(11);
    P.setFont(F);
    for (int I = First; I < qMin<int>(Names.size(), First + Columns * Rows); ++I) {
      // Entry 5 of a page lands in column 1, row 2, at X 450, Y 256.
      const int X = (I - First) % Columns * CellW, Y = (I - First) / Columns * CellH;
      // Class images and the fall-back are palette-sized; the rest are menu images.
      const int Size = Names[I].startsWith(u'T') || Names[I] == u"Default" ? 24 : 16;
      const int Index = Images.GetImageIndex(Names[I], Size);
      TResImageList* List = Images.GetImageList(Size);
      int Left = X + 4;
      for (qreal Dpr : {1.0, 1.5, 2.0}) {
        QPixmap Pix = List->Pixmap(Index, Dpr);
        // At ratio 1 each pixmap is drawn at its real pixel size, so the 150 % and 200 % images
        // show larger than the 100 % one.
        Pix.setDevicePixelRatio(1);
        P.drawPixmap(Left, Y + 4, Pix);
        Left += Pix.width() + 6;
      }
      for (qreal Dpr : {1.0, 1.5}) {
        const QImage Small = List->Pixmap(Index, Dpr).toImage();
        // A 16-pixel image at 100 % grows to 64 pixels, and at 150 % it grows from 24 to 72
        // pixels, so the two end up at a similar size. scaled() keeps its default fast
        // transformation, which leaves the pixels blocky.
        const int Factor = Dpr == 1.0 ? 4 : 3;
        const QImage Big = Small.scaled(Small.width() * Factor, Small.height() * Factor);
        // The white backing keeps transparent pixels apart from the grey sheet.
        P.fillRect(Left, Y + 4, Big.width(), Big.height(), Qt::white);
        P.drawImage(Left, Y + 4, Big);
        Left += Big.width() + 8;
      }
      P.setPen(Qt::black);
      P.drawText(QRect(X + 4, Y + CellH - 16, CellW - 8, 14), Qt::AlignLeft, Names[I]);
    }
    P.end();
    const QString Path = Suffixed(Out, QStringLiteral("-%1").arg(Number));
    if (!Sheet.save(Path)) return false;
    std::printf("%s\n", qPrintable(Path));
  }
  return true;
}

bool WritePalette(const QString& Out) {
  QTabWidget Notebook;
  for (const TPalettePage& Page : PalettePages()) {
    auto* W = new QWidget;
    W->setObjectName(Q(Page.TabSheetName));
    Notebook.addTab(W, Q(Page.Caption));
  }
  Notebook.resize(760, 70);
  BuildComponentPalette(&Notebook, PaletteButtonClick);
  Notebook.show();
  // Each tab is grabbed into its own 70-pixel band of one 760-pixel-wide image.
  QImage Shot(760, 70 * Notebook.count(), QImage::Format_ARGB32);
  QPainter P(&Shot);
  for (int I = 0; I < Notebook.count(); ++I) {
    Notebook.setCurrentIndex(I);
    // The click happens before the first grab, so the first page shows a chosen tool.
    if (I == 0)
      if (auto* B = Notebook.findChild<QToolButton*>(QStringLiteral("Component_TButton")))
        B->click();
    P.drawPixmap(0, I * 70, Notebook.grab());
  }
  P.end();
  ToolSelection().SelectTool(nullptr);
  const QString Path = Suffixed(Out, QStringLiteral("-palette"));
  if (!Shot.save(Path)) return false;
  std::printf("%s\n", qPrintable(Path));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  // An unset or empty value is replaced before QApplication exists, because the constructor picks
  // the platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  const QString Out = QString::fromLocal8Bit(argv[1]);
  // The palette is only drawn when every contact sheet was saved. Either failure exits with 1, and
  // wrong usage exits with 2.
  if (!WriteContactSheets(Out) || !WritePalette(Out)) {
    std::fprintf(stderr, "cannot write beside %s\n", argv[1]);
    return 1;
  }
  return 0;
}
