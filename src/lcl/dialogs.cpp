/*
 * Gives a colour dialog its starting custom colours and registers a factory that builds it by
 * class name. The constructor writes name=value pairs into the CustomColors string list, which it
 * reaches through the property system.
 */
#include "dialogs.h"

#include "stringlist.h"

namespace lcl {

TColorDialog::TColorDialog(TComponent* AOwner, const TClassInfo* Class)
    : TComponent(AOwner, Class) {
  static constexpr const char* Colors[] = {"000000", "000080", "008000", "008080", "800000",
                                           "800080", "808000", "808080", "C0C0C0", "0000FF",
                                           "00FF00", "00FFFF", "FF0000", "FF00FF", "FFFF00",
                                           "FFFFFF", "C0DCC0", "F0CAA6", "F0FBFF", "A4A0A0"};
  auto* L = dynamic_cast<TStrings*>(GetObjectProp(this, "CustomColors"));
  // When CustomColors is not a TStrings, the dialog starts with no entries.
  if (!L) return;
  char Name[] = "ColorA";
  for (const char* C : Colors) {
    L->Add(std::string(Name) + "=" + C);
    // Bumping the sixth character steps the names ColorA, ColorB and on; twenty entries end at
    // ColorT.
    ++Name[5];
  }
}

void RegisterDialogs() {
  RegisterComponentFactory("TColorDialog", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TColorDialog(O, C);
  });
}

}  // namespace lcl
