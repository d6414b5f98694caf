/*
 * Keeps a process-wide list of finder functions for global components and resolves the dotted
 * names that component streams store for references. FindNestedComponent walks a path through
 * owned components. ResolveComponentReference tries that walk first, then falls back to the root's
 * own name or the global finders for the first name.
 */
#include "platform/streaming/component_lookup.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/rtl/text_compare.h"

namespace plat {
namespace {

struct FinderList {
  std::mutex mutex;
  std::vector<TFindGlobalComponent> procs;
};

// The list is a function-local static, so it is built on first use and its initialization is
// thread-safe.
FinderList& Finders() {
  static FinderList list;
  return list;
}

// Splits off the text before the first '.'; rest is what follows it (empty without a dot).
std::string_view FirstName(std::string_view path, std::string_view& rest) {
  const size_t dot = path.find('.');
  if (dot == std::string_view::npos) {
    rest = {};
    return path;
  }
  rest = path.substr(dot + 1);
  return path.substr(0, dot);
}

}  // namespace

void RegisterFindGlobalComponentProc(TFindGlobalComponent proc) {
  if (proc == nullptr) return;
  FinderList& list = Finders();
  std::lock_guard lock(list.mutex);
  // The linear search makes registering the same finder twice leave a single entry.
  if (std::find(list.procs.begin(), list.procs.end(), proc) == list.procs.end()) {
    list.procs.push_back(proc);
  }
}

void UnregisterFindGlobalComponentProc(TFindGlobalComponent proc) {
  FinderList& list = Finders();
  std::lock_guard lock(list.mutex);
  std::erase(list.procs, proc);
}

TComponent* FindGlobalComponent(std::string_view name) {
  if (name.empty()) return nullptr;
  std::vector<TFindGlobalComponent> procs;
  {
    FinderList& list = Finders();
    std::lock_guard lock(list.mutex);
    // The list is copied under the lock and the finders are called after it is released. A finder
    // can therefore register or unregister finders without deadlocking on this mutex.
    procs = list.procs;
  }
  for (TFindGlobalComponent proc : procs) {
    if (TComponent* found = proc(name)) return found;
  }
  return nullptr;
}

TComponent* FindNestedComponent(TComponent* root, std::string_view name_path) {
  if (root == nullptr || name_path.empty()) return nullptr;
  TComponent* current = root;
  std::string_view rest = name_path;
  while (!rest.empty()) {
    // FirstName takes its path by value, so passing rest as both the input and the output is well
    // defined.
    std::string_view name = FirstName(rest, rest);
    TComponent* found = current->FindComponent(name);
    // "Owner" applies only when no component has that name, so a component actually named Owner
    // wins. Otherwise "Owner" stays on the current component.
    if (found == nullptr && SameText(name, "Owner")) found = current;
    if (found == nullptr) return nullptr;
    current = found;
  }
  return current;
}

TComponent* ResolveComponentReference(TComponent* root, std::string_view name_path) {
  if (TComponent* found = FindNestedComponent(root, name_path)) return found;
  std::string_view rest;
  const std::string_view head = FirstName(name_path, rest);
  TComponent* base = nullptr;
  // For "Form1.Button1" read with root Form1, the head matches root, so Button1 is looked up
  // inside root. For "Form2.Button1", Form2 comes from the global finders.
  if (root != nullptr && !head.empty() && SameText(head, root->Name())) {
    base = root;
  } else {
    base = FindGlobalComponent(head);
  }
  // Without a dot the whole name was the head, so base is the answer itself.
  if (base == nullptr || rest.empty()) return base;
  return FindNestedComponent(base, rest);
}

}  // namespace plat
