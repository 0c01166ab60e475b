// Internal to the property editors: the fresh-object cache defaults are
// read from, the editors that come with the library and the kind fallback.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "propedits.h"

// One fresh object of Class, made once without owner and kept for the
// process; null when the class cannot be made alone.
lcl::TPersistent* FreshInstance(const lcl::TClassInfo* Class);
// RegisterPropertyEditor without the library's own registrations first.
void AddPropertyEditorRegistration(std::string_view TypeName, std::string_view PersistentClass,
                                   std::string_view PropName, TPropertyEditorFactory Factory);
// Registers the library's editors once, before any other registration.
void RegisterBuiltinPropertyEditors();
// The editor for Prop's type kind, when no registration fits.
std::unique_ptr<TPropertyEditor> CreateKindPropertyEditor(TPropertyEditorHook* Hook,
                                                          std::vector<TPropTarget> Targets,
                                                          const lcl::TPropInfo* Prop,
                                                          std::string ParentPath);
