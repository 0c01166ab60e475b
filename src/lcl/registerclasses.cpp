/*
 * Fills the component factory registry. A factory for plain TComponent comes first, then each
 * unit's registration function runs in a fixed sequence, from collections and string lists through
 * graphics, controls and forms to menus, actions and extra controls.
 */
#include "actnlist.h"
#include "catalogue.h"
#include "classes.h"
#include "collection.h"
#include "comctrls.h"
#include "controls.h"
#include "controls/uExtraControls.h"
#include "dialogs.h"
#include "extctrls.h"
#include "forms.h"
#include "graphics.h"
#include "grids.h"
#include "imglist.h"
#include "menus.h"
#include "picture.h"
#include "stdctrls.h"
#include "stringlist.h"

namespace lcl {

void RegisterLclClasses() {
  // The factory gets the owner and the class info and builds a plain TComponent that carries that
  // class info.
  RegisterComponentFactory("TComponent", [](TComponent* Owner, const TClassInfo* Class) {
    return new TComponent(Owner, Class);
  });
  RegisterCollectionClasses();
  RegisterStringListClasses();
  RegisterGraphics();
  RegisterPictures();
  RegisterControlSubObjects();
  RegisterControls();
  RegisterForms();
  RegisterStdCtrls();
  RegisterExtCtrls();
  RegisterComCtrls();
  RegisterGrids();
  RegisterDialogs();
  RegisterImgList();
  RegisterMenus();
  RegisterActnList();
  RegisterExtraControls();
}

}  // namespace lcl
