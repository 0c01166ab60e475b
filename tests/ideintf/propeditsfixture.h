// The fixture the property-editor tests share: a form that is the design
// root, a hook whose change handler records each step, and a finder for a
// row by its path through sub-rows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ideintf/propeditorclasses.h"
#include "lcl/controls.h"
#include "lcl/forms.h"
#include "lcl/sysutils.h"

namespace propedits_test {

using namespace lcl;

struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};

struct TChangeCall {
  std::string Caption;
  std::vector<TComponent*> Components;
};

struct PropEdits : ::testing::Test {
  std::unique_ptr<TForm, TFreeLater> Owned{new TForm(nullptr)};
  TForm* Form = Owned.get();
  TPropertyEditorHook Hook;
  std::vector<TChangeCall> Calls;
  // Editors found by path stay alive with their parents.
  std::vector<TPropertyEditorList> Kept;

  void SetUp() override {
    Form->SetName("Form1");
    Hook.SetLookupRoot(Form);
    Hook.SetChangeHandler(
        this, [this](const std::string& Caption, const std::vector<TComponent*>& Components,
                     const std::function<void()>& Change) {
          Calls.push_back({Caption, Components});
          Change();
        });
  }

  TComponent* Add(std::string_view ClassName, const std::string& Name,
                  TComponent* Parent = nullptr) {
    TComponent* C = FindClassInfo(ClassName)->CreateComponent(Form);
    C->SetName(Name);
    if (auto* Ctl = dynamic_cast<TControl*>(C)) {
      auto* P = dynamic_cast<TWinControl*>(Parent);
      Ctl->SetParent(P ? P : Form);
    }
    return C;
  }

  // The editor of a row by its path through sub-rows ("Font.Style", "Anchors.akRight").
  TPropertyEditor* Find(const std::vector<TPersistent*>& Sel, std::string_view Path,
                        bool Events = false) {
    Kept.push_back(GetPersistentProperties(Sel, &Hook, Events));
    for (;;) {
      size_t Dot = Path.find('.');
      std::string_view Step = Path.substr(0, Dot);
      TPropertyEditor* Found = nullptr;
      for (auto& E : Kept.back())
        if (SameText(E->GetName(), Step)) Found = E.get();
      if (!Found || Dot == std::string_view::npos) return Found;
      Path = Path.substr(Dot + 1);
      TPropertyEditorList Subs;
      Found->GetProperties(Subs);
      Kept.push_back(std::move(Subs));
    }
  }
};

inline std::string ErrorOf(const std::function<void()>& F) {
  try {
    F();
  } catch (const EPropertyEditorError& E) {
    return E.what();
  }
  return "(no error)";
}

}  // namespace propedits_test
