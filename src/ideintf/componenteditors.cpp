/*
 * Keeps a registry of component-editor factories by class name and builds editors from it.
 * GetComponentEditor looks up the component's class, calls the factory found, and falls back to
 * the verb-less default TComponentEditor when none is found or the factory returns null.
 */
#include "componenteditors.h"

#include "lcl/classregistry.h"

namespace {

// A function-local static exists on first use, so registrations made during other files' static
// initialisation still find it.
lcl::TClassRegistry<TComponentEditorFactory>& Editors() {
  static lcl::TClassRegistry<TComponentEditorFactory> Registry;
  return Registry;
}

}  // namespace

void RegisterComponentEditor(std::string_view ClassName, TComponentEditorFactory Factory) {
  Editors().Register(ClassName, std::move(Factory));
}

std::unique_ptr<TComponentEditor> GetComponentEditor(lcl::TComponent* AComponent,
                                                     TComponentEditorDesigner* ADesigner) {
  if (!AComponent) return nullptr;
  bool Found = false;
  TComponentEditorFactory Factory = Editors().Find(AComponent->ClassType(), {}, &Found);
  std::unique_ptr<TComponentEditor> Editor;
  if (Found && Factory) Editor = Factory(AComponent, ADesigner);
  if (!Editor) Editor = std::make_unique<TComponentEditor>(AComponent, ADesigner);
  return Editor;
}
