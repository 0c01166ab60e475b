/*
 * Builds the program's icon lists from SVG files compiled in under ":/icons". A lazily built index
 * maps each lower-case base name to its resource path. TResImageList::IndexOf renders a name once,
 * at the list's size and at 150 % and 200 % of it, and caches the resulting icon under the
 * lower-case name. TResImages holds one such list for each of 16, 24 and 32 pixels. ResImages()
 * returns one shared instance, and ResImageNames() reports every plain image name found in the
 * index.
 */
#include "uResImagesIntf.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <memory>
#include <vector>

// Resources of a static library must be registered by hand, and outside any namespace.
static void InitIconResources() {
  Q_INIT_RESOURCE(icons);
}

namespace {

const QString ResourceDir = QStringLiteral(":/icons");

// Lower-case base name -> resource path, read once from the compiled-in folder.
const QHash<QString, QString>& ResourceIndex() {
  // Built on the first call only, as a function-local static. It registers the resources first,
  // because the directory listing would be empty before that. If two files differ only in letter
  // case, they share one key and the later insert replaces the earlier.
  static const QHash<QString, QString> Index = [] {
    InitIconResources();
    QHash<QString, QString> Result;
    const QStringList Files = QDir(ResourceDir).entryList({QStringLiteral("*.svg")}, QDir::Files);
    // chopped(4) strips the ".svg" suffix, so "Default.svg" is stored under the key "default".
    for (const QString& F : Files) Result.insert(F.chopped(4).toLower(), ResourceDir + '/' + F);
    return Result;
  }();
  return Index;
}

// Returns an empty string when no file has that name, in any letter case.
QString FindResource(const QString& Name) {
  return ResourceIndex().value(Name.toLower());
}

// Returns a null image for a drawing that failed to load. Callers use that null image to skip the
// size.
QImage Render(QSvgRenderer& Renderer, int Pixels) {
  if (!Renderer.isValid()) return {};
  QImage Image(Pixels, Pixels, QImage::Format_ARGB32_Premultiplied);
  // Starts fully transparent, so the areas the SVG does not paint stay clear.
  Image.fill(Qt::transparent);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  Renderer.render(&P, QRectF(0, 0, Pixels, Pixels));
  return Image;
}

// The list's own size and 150 % and 200 % of it.
constexpr int Scales[] = {100, 150, 200};

}  // namespace

// { TResImageList }

TResImageList::TResImageList(int ASize) : FSize(ASize) {}

int TResImageList::IndexOf(const QString& Name) {
  if (Name.isEmpty()) return -1;
  const QString Key = Name.toLower();
  // A name already rendered is answered from the cache. A name that failed is not cached, so each
  // later lookup reads the resources again.
  if (auto It = FIndexOf.constFind(Key); It != FIndexOf.constEnd()) return *It;
  const QString Plain = FindResource(Name);
  if (Plain.isEmpty()) return -1;
  // The drawings of the image: its plain design and any "_150"/"_200" variant
  // drawn on the grid of that size. Each render takes the drawing made for
  // exactly that many pixels, else the plain one.
  std::vector<std::unique_ptr<QSvgRenderer>> Drawings;
  Drawings.push_back(std::make_unique<QSvgRenderer>(Plain));
  for (const char* Suffix : {"_150", "_200"})
    if (const QString Path = FindResource(Name + QLatin1String(Suffix)); !Path.isEmpty())
      Drawings.push_back(std::make_unique<QSvgRenderer>(Path));
  QIcon Icon;
  for (int Scale : Scales) {
    // With FSize 16 this gives 16, 24 and 32 pixels. With FSize 32 it gives 32, 48 and 64.
    const int Pixels = FSize * Scale / 100;
    QSvgRenderer* Drawing = Drawings.front().get();
    for (const auto& D : Drawings)
      if (D->isValid() && D->defaultSize() == QSize(Pixels, Pixels)) Drawing = D.get();
    const QImage Image = Render(*Drawing, Pixels);
    if (!Image.isNull()) Icon.addPixmap(QPixmap::fromImage(Image));
  }
  // Only a name for which every size failed to render gets -1. An icon with some of its sizes is
  // kept.
  if (Icon.isNull()) return -1;
  FIcons.append(Icon);
  FNames.append(Name);
  FIndexOf.insert(Key, FIcons.size() - 1);
  return FIcons.size() - 1;
}

QString TResImageList::Name(int Index) const {
  return Index >= 0 && Index < FNames.size() ? FNames[Index] : QString();
}

QIcon TResImageList::Icon(int Index) const {
  return Index >= 0 && Index < FIcons.size() ? FIcons[Index] : QIcon();
}

QPixmap TResImageList::Pixmap(int Index, qreal DevicePixelRatio) const {
  if (Index < 0 || Index >= FIcons.size()) return {};
  // The icon picks the pixmap closest to FSize times the ratio. A 24-pixel list at ratio 2
  // therefore gets its 48-pixel rendering.
  return FIcons[Index].pixmap(QSize(FSize, FSize), DevicePixelRatio);
}

// { TResImages }

TResImages::TResImages()
    : FImages16(std::make_unique<TResImageList>(16)),
      FImages24(std::make_unique<TResImageList>(24)),
      FImages32(std::make_unique<TResImageList>(32)) {}

TResImages::~TResImages() = default;

TResImageList* TResImages::GetImageList(int Size) {
  switch (Size) {
    case 16: return FImages16.get();
    case 24: return FImages24.get();
    case 32: return FImages32.get();
    default: return nullptr;
  }
}

int TResImages::GetImageIndex(const QString& Name, int Size) {
  TResImageList* List = GetImageList(Size);
  return List ? List->IndexOf(Name) : -1;
}

QIcon TResImages::Icon(int Index, int Size) const {
  // Chosen by hand rather than through GetImageList, which is not const.
  const std::unique_ptr<TResImageList>* List = Size == 16   ? &FImages16
                                               : Size == 24 ? &FImages24
                                               : Size == 32 ? &FImages32
                                                            : nullptr;
  return List ? (*List)->Icon(Index) : QIcon();
}

QIcon TResImages::IconByName(const QString& Name, int Size) {
  return Icon(GetImageIndex(Name, Size), Size);
}

// Takes only the 100 % pixmap from each list, so the result holds up to three pixmaps: 16, 24 and
// 32. As a side effect, it loads the name into all three lists.
QIcon TResImages::ActionIcon(const QString& Name) {
  QIcon Result;
  for (int Size : {16, 24, 32}) {
    const QIcon I = IconByName(Name, Size);
    if (!I.isNull()) Result.addPixmap(I.pixmap(Size, Size));
  }
  return Result;
}

TResImages& ResImages() {
  // Created on the first call and shared by every caller afterwards.
  static TResImages Images;
  return Images;
}

QStringList ResImageNames() {
  QStringList Names;
  // Compiled once. It matches only a suffix at the very end, so "Pen_150" is dropped but
  // "Pen_1500" is kept.
  static const QRegularExpression Variant(QStringLiteral("_(150|200)$"));
  for (const QString& Path : ResourceIndex()) {
    // Takes the name from the path rather than from the key, so the file's own letter case is
    // reported.
    const QString Name = QFileInfo(Path).completeBaseName();
    if (!Variant.match(Name).hasMatch()) Names.append(Name);
  }
  Names.sort(Qt::CaseInsensitive);
  return Names;
}
