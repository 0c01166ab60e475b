// The program's image lists (16, 24 and 32 pixels), looked up by name.
#pragma once

#include <QIcon>
#include <QString>

class TResImages {
 public:
  // Index of the named image in the list of that size, loaded on first use;
  // -1 for an empty name, a size other than 16, 24 or 32, or no such image.
  int GetImageIndex(const QString& Name, int Size);
  int GetDefaultImageIndex(int Size) { return GetImageIndex(QStringLiteral("Default"), Size); }
  int GetPointerImageIndex(int Size) { return GetImageIndex(QStringLiteral("TMouse"), Size); }
  // The image at Index of the list of that size; a null icon when there is none.
  QIcon Icon(int Index, int Size) const;
};

TResImages& ResImages();
