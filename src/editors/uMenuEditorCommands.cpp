// The menu editor's commands: each one a single undo step on the design,
// the tree reloaded from the menu afterwards.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTreeWidget>
#include <exception>

#include "lcl/menus.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/streams.h"
#include "lcl/streaming/writer.h"
#include "lcl/sysutils.h"
#include "uEditorDialogs.h"
#include "uMenuEditor.h"

using lcl::TMenuItem;

namespace {

// Uses the string's size, so the UTF-8 text is not cut at an embedded null.
QString Text(const std::string& S) {
  return QString::fromUtf8(S.data(), qsizetype(S.size()));
}

bool SameText(const std::string& A, const char* B) {
  // Case-insensitive, so a class name "tmenuitem" in pasted text matches "TMenuItem".
  return QString::fromStdString(A).compare(QLatin1String(B), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The item goes under the current item, or at the top level when there is none. An empty Caption
// gives an item captioned with its own unique name. A non-empty one labels the step "Add menu
// splitter".
void TfrmMenuEditor::AddItem(const std::string& Caption) {
  if (!FMenu) return;
  TMenuItem* Parent = CurrentItem();
  // Made stays null unless the step finishes, so a failed step leaves nothing to expand or select.
  TMenuItem* Made = nullptr;
  const bool Done = Change(Caption.empty() ? "Add menu item" : "Add menu splitter",
                           [&](TComponentEditorDesigner* D) {
                             auto* Item = new TMenuItem(FItemOwner);
                             // If naming or adding throws, the new item is freed and the exception
                             // is rethrown to Change. EditorCreated is called only once the item
                             // is in the menu.
                             try {
                               Item->SetName(D->UniqueName("TMenuItem"));
                               Item->SetCaption(Caption.empty() ? Item->Name() : Caption);
                               (Parent ? Parent : FMenu->Items())->Add(Item);
                             } catch (...) {
                               Item->Free();
                               throw;
                             }
                             D->EditorCreated(Item);
                             Made = Item;
                           });
  if (!Done || !Made) return;
  // Expands the parent's node so the new item can be seen, then selects the item in the inspector.
  if (QTreeWidgetItem* Node = NodeOf(Parent)) Node->setExpanded(true);
  if (TComponentEditorDesigner* D = LiveDesigner()) D->SelectPersistents({Made});
}

void TfrmMenuEditor::DeleteCurrent() {
  QTreeWidgetItem* Node = TreeView1->currentItem();
  TMenuItem* Item = ItemOf(Node);
  if (!Item) return;
  // The node after the whole branch, in tree order; "<Root>" when none.
  TMenuItem* Next = nullptr;
  // Walks up from the deleted node. It takes the next sibling, else the parent's next sibling, and
  // so on. Deleting the last child of A selects A's next sibling. This runs before the delete,
  // while the nodes still exist.
  for (QTreeWidgetItem* N = Node; N && !Next;) {
    QTreeWidgetItem* P = N->parent();
    const int Index = P ? P->indexOfChild(N) : TreeView1->indexOfTopLevelItem(N);
    const int Count = P ? P->childCount() : TreeView1->topLevelItemCount();
    if (Index + 1 < Count)
      Next = ItemOf(P ? P->child(Index + 1) : TreeView1->topLevelItem(Index + 1));
    N = P;
  }
  if (!Change("Delete menu item", [&](TComponentEditorDesigner* D) {
        // The designer is told before Free, while Item is still valid.
        D->EditorWillDestroy(Item);
        Item->Free();
      }))
    return;
  SelectNode(Next ? NodeOf(Next) : RootNode());
  // The deleted item must not stay in the inspector: the menu stands in.
  if (TComponentEditorDesigner* D = LiveDesigner())
    D->SelectPersistents({Next ? static_cast<lcl::TPersistent*>(Next) : FMenu});
}

void TfrmMenuEditor::MoveCurrent(int Delta) {
  TMenuItem* Item = CurrentItem();
  // An item without a parent is not moved. For example, index 0 with Delta -1 gives To = -1, which
  // is rejected.
  if (!Item || !Item->Parent()) return;
  const int To = Item->MenuIndex() + Delta;
  if (To < 0 || To >= Item->Parent()->Count()) return;
  Change(Delta < 0 ? "Move menu item up" : "Move menu item down", [&](TComponentEditorDesigner* D) {
    D->EditorWillChange(Item);
    Item->SetMenuIndex(To);
  });
}

void TfrmMenuEditor::MoveLeft() {
  TMenuItem* Item = CurrentItem();
  // Needs a grandparent. The item is appended as the grandparent's last child, not placed next to
  // its old parent.
  if (!Item || !Item->Parent() || !Item->Parent()->Parent()) return;
  TMenuItem* Grand = Item->Parent()->Parent();
  Change("Move menu item left", [&](TComponentEditorDesigner* D) {
    D->EditorWillChange(Item);
    Item->Parent()->Remove(Item);
    Grand->Add(Item);
  });
}

void TfrmMenuEditor::MoveRight() {
  TMenuItem* Item = CurrentItem();
  // The first child cannot move right. Any other item becomes the last child of its previous
  // sibling, whose node is then expanded.
  if (!Item || !Item->Parent() || Item->MenuIndex() < 1) return;
  TMenuItem* Before = Item->Parent()->Items(Item->MenuIndex() - 1);
  Change("Move menu item right", [&](TComponentEditorDesigner* D) {
    D->EditorWillChange(Item);
    Item->Parent()->Remove(Item);
    Before->Add(Item);
  });
  if (QTreeWidgetItem* Node = NodeOf(Before)) Node->setExpanded(true);
}

void TfrmMenuEditor::CopyCurrent() {
  TMenuItem* Item = CurrentItem();
  if (!Item || !FItemOwner) return;
  try {
    lcl::TComponent* List[] = {Item};
    // The item is written as object text relative to FItemOwner. Any error is shown in a dialog
    // instead of propagating.
    QApplication::clipboard()->setText(Text(lcl::ComponentsToText(List, FItemOwner)));
  } catch (const std::exception& E) {
    EditorDialogs().ShowError(this, QString::fromUtf8(E.what()));
  }
}

void TfrmMenuEditor::Paste() {
  if (!FMenu || !FItemOwner) return;
  const std::string Clip = QApplication::clipboard()->text().toStdString();
  // A clipboard holding only whitespace does nothing.
  if (Clip.find_first_not_of(" \t\r\n") == std::string::npos) return;
  // Pasted items go after the current one, or at the end of the top level.
  TMenuItem* Current = CurrentItem();
  TMenuItem* Parent = Current ? Current->Parent() : FMenu->Items();
  int At = Current ? Current->MenuIndex() + 1 : Parent->Count();
  std::vector<lcl::TComponent*> Made;
  Change("Paste menu items", [&](TComponentEditorDesigner* D) {
    std::string Binary;
    // All the binaries are joined into one stream and read in a single ReadComponents call.
    for (const std::string& B : lcl::ObjectTextToBinaries(Clip)) Binary += B;
    lcl::TReadOnlyMemoryStream Stream(Binary);
    lcl::TReader Reader(Stream);
    Reader.OnFindComponentClass = [](lcl::TReader&, const std::string& ClassName,
                                     const lcl::TClassInfo*&) {
      // Any class other than TMenuItem throws, which undoes everything read so far.
      if (!SameText(ClassName, "TMenuItem"))
        throw lcl::EReadError("Only menu items can be pasted into a menu (found " + ClassName +
                              ")");
    };
    Reader.OnPropertyNotFound = [](lcl::TReader&, lcl::TPersistent*, std::string&, bool, bool&,
                                   bool& Skip) { Skip = true; };
    // Handlers need not exist in this design; references it lacks are dropped.
    Reader.OnFindMethod = [](lcl::TReader&, const std::string&, lcl::TMethod&, bool& Error) {
      Error = false;
    };
    Reader.OnError = [](lcl::TReader&, const std::string& Message, bool& Handled) {
      // Only unresolved-reference errors are swallowed. Any other read error propagates and ends
      // the step.
      Handled = Message.find("Unresolved reference to") != std::string::npos;
    };
    Reader.OnSetName = [&](lcl::TReader&, lcl::TComponent* C, std::string& Name) {
      lcl::TComponent* Taken = FItemOwner->FindComponent(Name);
      // A name already used by another component is replaced with a unique one. A component keeps
      // its own name when it finds itself.
      if (Taken && Taken != C) Name = D->UniqueName(std::string(C->ClassName()));
    };
    try {
      Reader.ReadComponents(FItemOwner, Parent, [&](lcl::TComponent* C) { Made.push_back(C); });
    } catch (...) {
      // Items are freed in the reverse order they were made. Made is cleared so the checks after
      // the step return early.
      for (auto It = Made.rbegin(); It != Made.rend(); ++It) (*It)->Free();
      Made.clear();
      throw;
    }
    for (lcl::TComponent* C : Made) {
      auto* Item = static_cast<TMenuItem*>(C);
      // Items land at consecutive places. With the current item at index 2, pasted items go to 3,
      // 4 and so on.
      Item->SetMenuIndex(At++);
      D->EditorCreated(Item);
    }
  });
  if (Made.empty()) return;
  if (QTreeWidgetItem* Node = NodeOf(static_cast<TMenuItem*>(Made.front()))) SelectNode(Node);
  if (TComponentEditorDesigner* D = LiveDesigner()) {
    std::vector<lcl::TPersistent*> Sel(Made.begin(), Made.end());
    D->SelectPersistents(Sel);
  }
}

void TfrmMenuEditor::UpdateActions() {
  const bool Live = FMenu != nullptr;
  QTreeWidgetItem* Node = TreeView1->currentItem();
  TMenuItem* Item = ItemOf(Node);
  // With no item, Index is -1. With no parent, Count is 0, so Down stays disabled.
  const int Index = Item ? Item->MenuIndex() : -1;
  const int Count = Item && Item->Parent() ? Item->Parent()->Count() : 0;
  actAdd->setEnabled(Live);
  actAddSp->setEnabled(Live);
  actDelete->setEnabled(Item);
  actCopy->setEnabled(Item);
  actPaste->setEnabled(Live && !QApplication::clipboard()->text().trimmed().isEmpty());
  actUp->setEnabled(Item && Index > 0);
  actDown->setEnabled(Item && Index + 1 < Count);
  // Left is enabled by the tree node's parent. Up and Right need the same condition, Index > 0.
  actLeft->setEnabled(Item && Node->parent());
  actRight->setEnabled(Item && Index > 0);
}
