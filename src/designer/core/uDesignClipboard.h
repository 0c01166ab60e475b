// The designer's clipboard commands without the clipboard: the text a copied
// selection becomes, pasting such text into a design, and deleting. The text
// is the platform's component text form, one object block per copied
// component, so it pastes into any open design or reads in a text editor.
//
// Root is the design root: the form, or in a frame document the frame,
// which owns every component of the design.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lcl/controls.h"

// The selection's text, in selection order. Root, the surface's form,
// components Root does not own and components whose parent component (at any
// depth) is selected too are left out: the latter are written inside it.
// UTF-8 is kept as is. Empty when nothing is left.
std::string SelectionToText(lcl::TComponent* Root, const std::vector<lcl::TPersistent*>& Selection);

// Where pasted controls go: Form (the surface's root control, the design form
// or the frame) unless the first selected item is a control; then that
// control when it accepts controls, else its parent when that does, else Form.
lcl::TWinControl* ChoosePasteParent(lcl::TWinControl* Form,
                                    const std::vector<lcl::TPersistent*>& Selection);

struct TPasteResult {
  std::vector<lcl::TComponent*> Components;  // every component read, reading order (nested too)
  std::vector<lcl::TControl*> TopLevel;      // controls whose parent is the paste parent
  std::string Error;                         // empty on success; the failure's message otherwise
};

// Reads Text into the design: owned by Root, top-level controls in Parent.
// A name Root already uses becomes UniqueName(class name); classes come from
// the component registry first; unknown properties are skipped; handler names
// need not resolve; references to components the design lacks are dropped,
// while references between pasted components follow their new names.
// Placement: the pasted group moves by (10, 10), or, with At (in Parent's
// client coordinates), so that its top-left corner is at At; markers of
// non-visual components move with it, clamped to their 16-bit range.
// Text under 5 characters pastes nothing and is no error. On a failure Error
// says why; components read before it stay, complete, and are listed.
TPasteResult PasteText(lcl::TComponent* Root, lcl::TWinControl* Parent, std::string_view Text,
                       const std::function<std::string(const std::string& ClassName)>& UniqueName,
                       const std::optional<lcl::TPoint>& At = std::nullopt);

// Destroys the selected components from last to first, each once: one whose
// parent component is selected too goes with it. WillDestroy hears each
// component about to be destroyed by this call (not those going with a
// selected parent), first, so undo can keep it. Refuses (false, nothing
// changes) when the selection is empty or holds Root or something Root lives
// in (the design form of a frame document).
bool DeleteComponents(lcl::TComponent* Root, const std::vector<lcl::TPersistent*>& Selection,
                      const std::function<void(lcl::TComponent*)>& WillDestroy = {});
