// What a language component asks of the dispatcher it is linked to: the language components linked
// to it, in the order they were linked. The dispatcher implements this; a language component finds
// it on the component it holds as its dispatcher.
#pragma once

namespace plat {
class TComponent;
}

namespace ql {

class TqlCustomLang;

class TqlDispatcherLink {
 public:
  virtual int LinkedLangCount() const = 0;
  // Index 0 .. LinkedLangCount() - 1; another index is not checked.
  virtual TqlCustomLang* LinkedLang(int index) const = 0;

 protected:
  ~TqlDispatcherLink() = default;
};

// The link offered by a dispatcher component; null when component is null or offers none.
TqlDispatcherLink* DispatcherLinkOf(plat::TComponent* component);

}  // namespace ql
