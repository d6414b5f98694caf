// A language's plural rules as gettext states them in a PO file's "Plural-Forms" header: how many
// forms a message has (nplurals), which form a number takes (the C expression "plural" of n), and
// which plural category each form stands for. Made from the language's CLDR rules (ICU's), so that
// gettext's choice of a form for an integer is the category the engine's look-up picks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/plural_rules.h"

namespace qlconvert {

struct TGettextPlurals {
  // The categories an integer can take, in CLDR's order: msgstr[k] holds categories[k]. Categories
  // only fractions take (Russian "other") are not among them: gettext counts integers only.
  std::vector<plat::TPluralCategory> categories;
  // The "plural" expression of n, such as "n == 1 ? 0 : 1"; "0" for one form.
  std::string expression;

  // "nplurals=<N>; plural=<expression>;"
  std::string Header() const;
  // The form (index into categories) the expression gives for n.
  int FormOf(unsigned long long n) const;

  // The parsed rules, kept for FormOf.
  struct TRelation {
    bool constant = false;       // the relation does not depend on n (it reads v, f, t, w, c or e)
    bool value = false;          // its value when constant
    unsigned long long mod = 0;  // 0: n itself; else n % mod
    bool negated = false;
    std::vector<std::pair<unsigned long long, unsigned long long>> ranges;
  };
  using TCondition = std::vector<std::vector<TRelation>>;  // or of ands
  struct TRule {
    plat::TPluralCategory category;
    TCondition condition;
  };
  std::vector<TRule> rules;  // in the order the expression tests them; the last one has no test
};

// The gettext plurals of locale (plat::PluralLocaleOfLanguage's locale; "" is the root, one form).
// Raises plat::Exception when ICU's rule text does not parse.
TGettextPlurals GettextPluralsOf(std::string_view locale);

// Whether two "Plural-Forms" values say the same, blanks ignored.
bool SamePluralForms(std::string_view a, std::string_view b);

}  // namespace qlconvert
