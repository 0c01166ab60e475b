// The program's image lists (16, 24 and 32 pixels), looked up by name. The
// images are SVG resources rendered at the list's size and at 150 % and 200 %
// of it, so tool bars and menus stay sharp on high-density screens.
#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <memory>

// One image list: square images of one size, appended by name on first use.
class TResImageList {
 public:
  explicit TResImageList(int ASize);
  int Size() const { return FSize; }
  int Count() const { return FIcons.size(); }
  // Index of the named image, rendering it when it is asked for the first
  // time; -1 when no resource has that name (letter case is not significant).
  int IndexOf(const QString& Name);
  QString Name(int Index) const;
  QIcon Icon(int Index) const;
  // The image at Index for a screen with the given device pixel ratio.
  QPixmap Pixmap(int Index, qreal DevicePixelRatio = 1.0) const;

 private:
  int FSize;
  QList<QIcon> FIcons;
  QStringList FNames;
  QHash<QString, int> FIndexOf;  // lower-case name -> index
};

class TResImages {
 public:
  TResImages();
  ~TResImages();
  // The list for 16, 24 or 32 pixels; null for any other size.
  TResImageList* GetImageList(int Size);
  // Index of the named image in the list of that size, loaded on first use;
  // -1 for an empty name, a size other than 16, 24 or 32, or no such image.
  int GetImageIndex(const QString& Name, int Size);
  int GetDefaultImageIndex(int Size) { return GetImageIndex(QStringLiteral("Default"), Size); }
  int GetPointerImageIndex(int Size) { return GetImageIndex(QStringLiteral("TMouse"), Size); }
  // The image at Index of the list of that size; a null icon when there is none.
  QIcon Icon(int Index, int Size) const;
  // Shorthand for menus and actions: the named image of that size, or a null icon.
  QIcon IconByName(const QString& Name, int Size);
  // An action's icon: the named image at 16, 24 and 32 pixels in one icon;
  // null when there is no such image.
  QIcon ActionIcon(const QString& Name);

 private:
  std::unique_ptr<TResImageList> FImages16, FImages24, FImages32;
};

TResImages& ResImages();
// The names of all images the program carries (not their "_150"/"_200"
// variants), for checks and contact sheets.
QStringList ResImageNames();
