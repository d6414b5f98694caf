/*
 * Turns a locale's plural rules, the "keyword: condition; ..." text that plat::PluralRulesText
 * returns, into what a gettext header states: the plural categories that integers can reach and a
 * C expression that picks a form index among them. GettextPluralsOf parses each rule into a
 * condition made of or-groups of and-ed relations and keeps the rules other than "other" in order.
 * It finds the reachable categories by running the rules on sample numbers and renders the
 * remaining conditions through RelationText and ConditionText into a chain of ?: tests. FormOf
 * runs the same rules directly, and SamePluralForms compares two header texts whatever their
 * blanks and trailing semicolons.
 */
#include "tools/qlconvert/gettext_plurals.h"

#include <algorithm>
#include <charconv>

#include "platform/rtl/exception.h"

namespace qlconvert {

namespace {

using TRelation = TGettextPlurals::TRelation;
using TCondition = TGettextPlurals::TCondition;
using TRule = TGettextPlurals::TRule;

// ICU's rule text in words: blanks and commas separate them ("i  in 0..0, 1..1").
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  // Each pass skips separators and then takes one word, so a trailing separator gives no empty
  // word: "i in 0..0, 1..1" gives i, in, 0..0 and 1..1.
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

[[noreturn]] void Unparsable(std::string_view locale, std::string_view text) {
  throw plat::Exception("the plural rules of locale \"" + std::string(locale) +
                        "\" cannot be stated for gettext: " + std::string(text));
}

// Accepts only a whole word of decimal digits: "12x", "-1" and "" fail, and so does a value too
// large for unsigned long long.
bool ParseNumber(std::string_view word, unsigned long long& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// One "keyword: condition" rule's condition, for integers: n and i are the number, the operands of
// fraction digits and exponents (v, w, f, t, c, e) are 0.
TCondition ParseCondition(std::string_view locale, std::string_view text) {
  const std::vector<std::string_view> words = Words(text);
  TCondition condition;
  if (words.empty()) return condition;  // "other: " holds always
  // This is the first and-group; each "or" opens another. The condition holds when every relation
  // of any one group holds.
  condition.emplace_back();
  size_t i = 0;
  while (i < words.size()) {
    TRelation relation;
    const std::string_view operand = words[i++];
    // For integers i equals n, so both operands are tested on the number itself.
    const bool on_n = operand == "n" || operand == "i";
    if (!on_n && operand != "v" && operand != "w" && operand != "f" && operand != "t" &&
        operand != "c" && operand != "e") {
      Unparsable(locale, text);
    }
    // A modulus of 0 is refused because Holds and RelationText read mod 0 as no modulus at all.
    if (i < words.size() && (words[i] == "mod" || words[i] == "%")) {
      if (i + 1 >= words.size() || !ParseNumber(words[i + 1], relation.mod) || relation.mod == 0)
        Unparsable(locale, text);
      i += 2;
    }
    if (i < words.size() && (words[i] == "not" || words[i] == "!=")) {
      relation.negated = true;
      // Leaving i on "!=" lets the operator check below accept it as well, so "n != 1" reads as "n
      // not in 1", while "not" itself is skipped.
      if (words[i] == "!=") --i;  // "!=" stands for "not in"
      ++i;
    }
    if (i >= words.size() ||
        (words[i] != "in" && words[i] != "within" && words[i] != "=" && words[i] != "!=")) {
      Unparsable(locale, text);
    }
    ++i;
    // Ranges up to the next "and", "or" or the end.
    while (i < words.size() && words[i] != "and" && words[i] != "or") {
      const std::string_view range = words[i++];
      const size_t dots = range.find("..");
      unsigned long long low = 0;
      unsigned long long high = 0;
      // A single number is the range low..low. "2..4" splits at the dots into 2 and 4, and both
      // sides must parse.
      if (dots == std::string_view::npos) {
        if (!ParseNumber(range, low)) Unparsable(locale, text);
        high = low;
      } else if (!ParseNumber(range.substr(0, dots), low) ||
                 !ParseNumber(range.substr(dots + 2), high)) {
        Unparsable(locale, text);
      }
      relation.ranges.emplace_back(low, high);
    }
    if (relation.ranges.empty()) Unparsable(locale, text);
    if (!on_n) {
      // The operand is 0 for every integer.
      relation.constant = true;
      // Example: "v = 0" folds to true, "v != 0" folds to false, and "f in 1..5" folds to false.
      bool in = false;
      for (const auto& [low, high] : relation.ranges) in = in || (low == 0);
      relation.value = in != relation.negated;
    }
    condition.back().push_back(std::move(relation));
    // The word after the ranges is "and" or "or". Either one is consumed, and only "or" starts a
    // new group.
    if (i < words.size()) {
      if (words[i] == "or") condition.emplace_back();
      ++i;
    }
  }
  return condition;
}

bool Holds(const TRelation& relation, unsigned long long n) {
  if (relation.constant) return relation.value;
  // Example: for n = 112 and "n % 100 in 11..14" the value tested is 12, which lies in the range,
  // so the relation holds, or fails when negated.
  const unsigned long long value = relation.mod == 0 ? n : n % relation.mod;
  bool in = false;
  for (const auto& [low, high] : relation.ranges) in = in || (value >= low && value <= high);
  return in != relation.negated;
}

bool Holds(const TCondition& condition, unsigned long long n) {
  // An empty condition, as in the "other" rule or an empty rule text, holds for every number.
  if (condition.empty()) return true;
  return std::any_of(condition.begin(), condition.end(), [n](const std::vector<TRelation>& all) {
    return std::all_of(all.begin(), all.end(),
                       [n](const TRelation& relation) { return Holds(relation, n); });
  });
}

// The relation as C; "" when it is constant (the caller folds it).
std::string RelationText(const TRelation& relation) {
  // Each range becomes one alternative. A single number gives ==. A range starting at 0 needs only
  // an upper bound because the value is unsigned. Any other range needs both bounds, so "n % 100
  // in 11..14" gives "(n % 100 >= 11 && n % 100 <= 14)".
  const std::string value =
      relation.mod == 0 ? std::string("n") : "n % " + std::to_string(relation.mod);
  std::vector<std::string> parts;
  for (const auto& [low, high] : relation.ranges) {
    if (low == high) {
      // A negated single number is written with != and returned directly at the check below, for
      // example "n % 10 != 1". Other negated relations are wrapped in !(...).
      parts.push_back(value + (relation.negated && relation.ranges.size() == 1 ? " != " : " == ") +
                      std::to_string(low));
    } else if (low == 0) {
      parts.push_back(value + " <= " + std::to_string(high));
    } else {
      parts.push_back(value + " >= " + std::to_string(low) + " && " + value +
                      " <= " + std::to_string(high));
    }
  }
  if (relation.negated && parts.size() == 1 &&
      relation.ranges[0].first == relation.ranges[0].second)
    return parts[0];
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += " || ";
    text += parts.size() > 1 ? "(" + part + ")" : part;
  }
  if (relation.negated) return "!(" + text + ")";
  // The parentheses keep a compound test whole when ConditionText joins it with && and the ?:
  // chain follows it. A lone comparison such as "n == 1" stays bare.
  return parts.size() > 1 || text.find("&&") != std::string::npos ? "(" + text + ")" : text;
}

// The condition as C with its constant relations folded: "1" or "0" when nothing is left.
std::string ConditionText(const TCondition& condition) {
  std::vector<std::string> alternatives;
  for (const std::vector<TRelation>& all : condition) {
    std::vector<std::string> tests;
    bool impossible = false;
    for (const TRelation& relation : all) {
      if (relation.constant) {
        // A constant false relation makes its whole and-group impossible, while a constant true
        // one simply drops out of the group.
        impossible = impossible || !relation.value;
      } else {
        tests.push_back(RelationText(relation));
      }
    }
    if (impossible) continue;
    // A group left with only true constants holds for every integer, so the whole condition
    // becomes "1" whatever the other groups say.
    if (tests.empty()) return "1";
    std::string text;
    for (const std::string& test : tests) text += (text.empty() ? "" : " && ") + test;
    alternatives.push_back(std::move(text));
  }
  if (alternatives.empty()) return "0";
  if (alternatives.size() == 1) return alternatives[0];
  std::string text;
  for (const std::string& alternative : alternatives) {
    // Example: two groups give "(n == 1) || (n % 10 == 2 && n % 100 != 12)".
    text += (text.empty() ? "(" : " || (") + alternative + ")";
  }
  return text;
}

}  // namespace

std::string TGettextPlurals::Header() const {
  // There is one form per reachable category, and the expression yields an index into categories.
  return "nplurals=" + std::to_string(categories.size()) + "; plural=" + expression + ";";
}

// The first rule whose condition holds decides, and the result is that rule's category's position
// in categories. After GettextPluralsOf the last rule has an empty condition, so some rule always
// matches; the final return serves only an empty rule list.
int TGettextPlurals::FormOf(unsigned long long n) const {
  for (const TRule& rule : rules) {
    if (Holds(rule.condition, n)) {
      const auto at = std::find(categories.begin(), categories.end(), rule.category);
      return static_cast<int>(at - categories.begin());
    }
  }
  return static_cast<int>(categories.size()) - 1;
}

TGettextPlurals GettextPluralsOf(std::string_view locale) {
  const std::string text = plat::PluralRulesText(locale);
  std::vector<TRule> parsed;
  TCondition other;
  std::string_view rest(text);
  while (!rest.empty()) {
    // Rules are split at each ';' and then at their first ':'. A rule without a colon, or with an
    // unknown keyword, raises plat::Exception through Unparsable.
    const size_t end = std::min(rest.find(';'), rest.size());
    std::string_view rule = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const size_t colon = rule.find(':');
    if (colon == std::string_view::npos) Unparsable(locale, text);
    std::string_view keyword = rule.substr(0, colon);
    while (!keyword.empty() && keyword.front() == ' ') keyword.remove_prefix(1);
    const std::optional<plat::TPluralCategory> category = plat::PluralCategoryOfName(keyword);
    if (!category) Unparsable(locale, text);
    TCondition condition = ParseCondition(locale, rule.substr(colon + 1));
    // The "other" rule's condition is still parsed, so a malformed one raises, but the rule is
    // then dropped. An always-holding other rule is appended after the parsed rules instead.
    if (*category != plat::TPluralCategory::kOther) parsed.push_back({*category, condition});
  }

  // The categories integers reach, found on witnesses: all numbers below 2000, and around every
  // multiple of a power of ten up to 10^12 (the rules' large moduli are powers of ten).
  TGettextPlurals plurals;
  plurals.rules = parsed;
  plurals.rules.push_back({plat::TPluralCategory::kOther, {}});
  // reached is indexed by each category's enum value. reach marks only the first rule that holds
  // for n, which is the same order FormOf uses.
  bool reached[plat::kPluralCategoryCount] = {};
  auto reach = [&](unsigned long long n) {
    for (const TRule& rule : plurals.rules) {
      if (Holds(rule.condition, n)) {
        reached[static_cast<int>(rule.category)] = true;
        return;
      }
    }
  };
  for (unsigned long long n = 0; n < 2000; ++n) reach(n);
  // Example: with power 1000 and k 2, the samples are 2000, 2001, 2002, 2003, 2005, 2011, 2021 and
  // 2100. power is multiplied up to 10^12, so 9 * 10^12 + 100 is the largest sample.
  for (unsigned long long power = 1000; power <= 1000000000000ULL; power *= 10) {
    for (unsigned long long k = 1; k <= 9; ++k) {
      for (unsigned long long offset : {0, 1, 2, 3, 5, 11, 21, 100}) reach(k * power + offset);
    }
  }
  // Categories are listed in enum order, not rule order. That order sets the form indices used by
  // both the header and FormOf.
  for (int c = 0; c < plat::kPluralCategoryCount; ++c) {
    if (reached[c]) plurals.categories.push_back(static_cast<plat::TPluralCategory>(c));
  }
  // The rules that matter, in order; when "other" is out of reach, the last one needs no test.
  std::vector<TRule> tested;
  // A rule whose category no sample reached is left out of the expression.
  for (const TRule& rule : parsed) {
    if (reached[static_cast<int>(rule.category)]) tested.push_back(rule);
  }
  auto index_of = [&](plat::TPluralCategory category) {
    return std::to_string(
        std::find(plurals.categories.begin(), plurals.categories.end(), category) -
        plurals.categories.begin());
  };
  std::string fallback = index_of(plat::TPluralCategory::kOther);
  // When no sample reaches "other", the last reached rule becomes the final else branch and is not
  // tested. For example, if rules for one and few cover every integer, the expression tests one
  // and falls back to few's index.
  if (!reached[static_cast<int>(plat::TPluralCategory::kOther)] && !tested.empty()) {
    fallback = index_of(tested.back().category);
    tested.pop_back();
  }
  plurals.rules = tested;
  // The rules FormOf uses then match the expression: the tested rules, followed by an
  // always-holding rule for the fallback category, or "other" when no category was reached.
  plurals.rules.push_back({plurals.categories.empty() ? plat::TPluralCategory::kOther
                                                      : plurals.categories[std::stoul(fallback)],
                           {}});
  // A single category needs no test, so the header becomes "nplurals=1; plural=0;".
  if (plurals.categories.size() <= 1) {
    plurals.expression = "0";
    return plurals;
  }
  // Example: tests for one and few give "n == 1 ? 0 : (n >= 2 && n <= 4) ? 1 : 2" when categories
  // lists one, few and other in that order.
  for (const TRule& rule : tested) {
    plurals.expression += ConditionText(rule.condition) + " ? " + index_of(rule.category) + " : ";
  }
  plurals.expression += fallback;
  return plurals;
}

// Compares two Plural-Forms texts with every blank, tab and line break removed and trailing
// semicolons cut, so "nplurals=2; plural=n != 1;" equals "nplurals=2;plural=n!=1".
bool SamePluralForms(std::string_view a, std::string_view b) {
  auto squeeze = [](std::string_view text) {
    std::string result;
    for (char c : text) {
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') result += c;
    }
    while (!result.empty() && result.back() == ';') result.pop_back();
    return result;
  };
  return squeeze(a) == squeeze(b);
}

}  // namespace qlconvert
