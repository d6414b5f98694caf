/*
 * Captures the current state of a text form into its language component and returns the updated
 * form text with a list of changes. CaptureForm reads the form as a design form and snapshots the
 * component's lists. It then replays the designer's renames, captures the chosen language and
 * snapshots again; ReportChanges prints the difference as "+", "~" and "-" lines. The component is
 * written before and after, and only when those bytes differ is the text rewritten through
 * ReplaceFormLanguageComponent, with CR LF line ends restored when the form used them.
 */
#include "tools/qlcapture/form_capture.h"

#include <map>
#include <sstream>

#include "engine/component/lang_component.h"
#include "engine/design/designer_renames.h"
#include "engine/lists/translation_entry.h"
#include "platform/classes/streams.h"
#include "platform/classes/strings.h"
#include "platform/controls/design_form.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_text.h"
#include "platform/streaming/parser_error.h"
#include "tools/common/file_windows.h"
#include "tools/common/form_language_component.h"

namespace qlcapture {

namespace {

// The entries of every list of lang, keyed "list name" then identifier, in list order.
using Snapshot = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Takes each non-null translation list under its name, then DoNotTranslate and SmartExcludeProps,
// in a fixed order so that two snapshots line up list by list.
Snapshot TakeSnapshot(ql::TqlCustomLang& lang) {
  Snapshot snapshot;
  for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
    plat::TStrings* list = lang.GetTranslationList(static_cast<ql::TStringsType>(kind));
    if (list == nullptr) continue;
    std::vector<std::string> entries;
    for (int i = 0; i < list->Count(); ++i) entries.push_back(list->Strings(i));
    snapshot.emplace_back(std::string(ql::kStringsTypeNames[kind].substr(2)), std::move(entries));
  }
  std::vector<std::string> lines;
  for (int i = 0; i < lang.DoNotTranslate()->Count(); ++i) {
    lines.push_back(lang.DoNotTranslate()->Strings(i));
  }
  snapshot.emplace_back("DoNotTranslate", std::move(lines));
  lines.clear();
  for (int i = 0; i < lang.SmartExcludeProps()->Count(); ++i) {
    lines.push_back(lang.SmartExcludeProps()->Strings(i));
  }
  snapshot.emplace_back("SmartExcludeProps", std::move(lines));
  return snapshot;
}

// Makes an entry printable on one line: with delim ';', "Btn;Caption\r\n" becomes "Btn|Caption  ".
std::string Shown(std::string text, char delim) {
  for (char& c : text) {
    if (c == delim) c = '|';
    if (c == '\r') c = ' ';
    if (c == '\n') c = ' ';
  }
  return text;
}

// Prints the differences of two snapshots; returns how many there are.
int ReportChanges(const Snapshot& before, const Snapshot& after, char delim, std::ostream& out) {
  int changes = 0;
  // Lists are paired by position, since both snapshots come from one component through
  // TakeSnapshot.
  for (size_t l = 0; l < before.size() && l < after.size(); ++l) {
    const std::string& list_name = before[l].first;
    auto ident = [delim](const std::string& entry) {
      return std::string(ql::EntryIdent(entry, delim));
    };
    std::multimap<std::string, const std::string*> old_by_ident;
    std::multimap<std::string, const std::string*> new_by_ident;
    // Entries are keyed by identifier; find returns the first entry with an identifier, so among
    // duplicates only that one is compared.
    for (const std::string& e : before[l].second) old_by_ident.emplace(ident(e), &e);
    for (const std::string& e : after[l].second) new_by_ident.emplace(ident(e), &e);
    // An entry of after whose identifier is new is reported with "+"; one with the same identifier
    // but other text is reported with "~".
    for (const std::string& e : after[l].second) {
      auto it = old_by_ident.find(ident(e));
      if (it == old_by_ident.end()) {
        out << "+ " << list_name << ": " << Shown(e, delim) << "\n";
        ++changes;
      } else if (*it->second != e) {
        out << "~ " << list_name << ": " << Shown(*it->second, delim) << " -> " << Shown(e, delim)
            << "\n";
        ++changes;
      }
    }
    // An identifier of before that is missing from after is reported with "-".
    for (const std::string& e : before[l].second) {
      if (new_by_ident.find(ident(e)) == new_by_ident.end()) {
        out << "- " << list_name << ": " << Shown(e, delim) << "\n";
        ++changes;
      }
    }
  }
  return changes;
}

// The language index that choice names among lang's languages.
int ResolveLanguage(ql::TqlCustomLang& lang, const std::string& choice) {
  if (choice.find_first_not_of("0123456789") == std::string::npos) {
    int index = 0;
    // At most nine digits keeps stoi within int, so "999999999" is the largest accepted; languages
    // count from 1, so "0" is out of range.
    if (choice.size() > 9 || (index = std::stoi(choice)) < 1 || index > lang.NumOfLanguages()) {
      throw plat::Exception("language " + choice + " is out of range: the form has " +
                            std::to_string(lang.NumOfLanguages()) + " language(s)");
    }
    return index;
  }
  const int line = lang.LangNames()->IndexOf(choice);
  if (line < 0 || line >= lang.NumOfLanguages()) {
    std::string known;
    for (int i = 0; i < lang.LangNames()->Count(); ++i) {
      known += (i > 0 ? ", " : "") + lang.LangNames()->Strings(i);
    }
    throw plat::Exception("the form has no language named '" + choice + "' (languages: " + known +
                          ")");
  }
  return line + 1;
}

// Sets the active language without capturing or applying it.
void SetActiveQuietly(ql::TqlCustomLang& lang, int index) {
  // Loading is cleared again on both paths, so an exception from SetActiveLanguage does not leave
  // the component loading.
  lang.SetLoading(true);
  try {
    lang.SetActiveLanguage(index);
  } catch (...) {
    lang.SetLoading(false);
    throw;
  }
  lang.SetLoading(false);
}

// The form's line ends, CR LF when its first line ends so.
bool EndsLinesWithCrLf(std::string_view text) {
  // E.g. "object Form1\r\n" finds '\n' at 13 preceded by '\r', so the result is true; lf > 0 keeps
  // a text starting with '\n' from reading before its start.
  const size_t lf = text.find('\n');
  return lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r';
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  // Reserving one extra byte per 16 covers lines of 16 bytes or more on average without regrowing.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace

TCaptureResult CaptureForm(const std::string& source, std::string_view form_text,
                           const TCaptureOptions& options) {
  // A form that cannot be taken is refused with the hint for a form given under a designer's
  // name (".dfm", ".lfm") rather than as a text form.
  const auto refuse = [&source](const std::string& problem) {
    throw plat::Exception(source + ": " + problem + qltools::FormFileHint(source));
  };
  std::string binary;
  try {
    binary = plat::ObjectTextToBinary(form_text);
  } catch (const plat::EParserError& e) {
    // refuse throws, so binary is used only when the conversion succeeded.
    refuse("not a valid text form: " + e.Message());
  }

  plat::TStringStream input(binary);
  plat::Owned<plat::TDesignForm> form;
  try {
    // The design form read here is owned by form, which frees it on every exit.
    form.reset(plat::ReadDesignForm(input));
  } catch (const plat::Exception& e) {
    refuse("cannot read the form: " + e.Message());
  }
  ql::TqlCustomLang* lang = nullptr;
  // The first component of the form that is a language component is used.
  for (int i = 0; i < form->ComponentCount() && lang == nullptr; ++i) {
    lang = plat::As<ql::TqlCustomLang>(form->Components(i));
  }
  if (lang == nullptr) refuse("the form has no language component");
  qltools::TFormLanguageComponent stored;
  try {
    // The stored span is located in the given text itself, so the later splice starts from the
    // bytes as stored.
    stored = qltools::FindFormLanguageComponent(source, form_text);
  } catch (const plat::Exception& e) {
    // The message already begins with source, so only the hint is added.
    throw plat::Exception(e.Message() + qltools::FormFileHint(source));
  }
  // Written before any rename or capture, as the baseline that ReplaceFormLanguageComponent
  // compares against.
  const std::string written_before = qltools::WrittenLanguageComponent(lang);

  const Snapshot before = TakeSnapshot(*lang);
  ql::FollowRenamesInDesigner(form.get());
  for (const auto& [old_name, new_name] : options.renames) {
    // The form holds the new name already; it is given once more, as the designer would.
    plat::TComponent* renamed =
        plat::SameText(form->Name(), new_name) ? form.get() : form->FindComponent(new_name);
    if (renamed == nullptr) {
      throw plat::Exception("--rename " + old_name + "=" + new_name +
                            ": the form has no component named " + new_name);
    }
    // The old name must be free, since the component takes it for a moment below.
    if (form->FindComponent(old_name) != nullptr || plat::SameText(form->Name(), old_name)) {
      throw plat::Exception("--rename " + old_name + "=" + new_name +
                            ": the form still has a component named " + old_name);
    }
    const std::string current = renamed->Name();
    // The form's rename hook is cleared before the temporary renames.
    form->SetOnRename(nullptr);
    // The component briefly takes its old name while FollowRenamesInDesigner runs, and its current
    // name is then set back, so the form keeps the names it was read with.
    renamed->SetName(old_name);
    ql::FollowRenamesInDesigner(form.get());
    renamed->SetName(current);
  }

  const int stored_language = lang->ActiveLanguage();
  const int language =
      options.language ? ResolveLanguage(*lang, *options.language) : stored_language;
  // The chosen language is active only for the capture; the stored active language is set back so
  // the written component keeps it.
  SetActiveQuietly(*lang, language);
  lang->CaptureLanguage();
  SetActiveQuietly(*lang, stored_language);
  const Snapshot after = TakeSnapshot(*lang);

  TCaptureResult result;
  std::ostringstream report;
  ReportChanges(before, after, lang->LangDelim(), report);
  std::istringstream lines(report.str());
  // The report is split into one entry per line for result.changes.
  for (std::string line; std::getline(lines, line);) result.changes.push_back(line);

  std::string written_after;
  try {
    written_after = qltools::WrittenLanguageComponent(lang);
  } catch (const plat::Exception& e) {
    throw plat::Exception(source + ": cannot write the form: " + e.Message());
  }
  // Comparing the written bytes rather than the snapshots catches a change to any stored property.
  if (written_after == written_before) {
    // The component stores exactly what it stored: the form stays byte for byte.
    result.text = std::string(form_text);
    return result;
  }
  std::string text = qltools::ReplaceFormLanguageComponent(stored, written_before, written_after);
  // The converter's output gets CR LF only when the form's first line ended that way.
  if (EndsLinesWithCrLf(form_text)) text = WithCrLf(text);
  // changed compares with the given form text, so a rewrite that produces the same text counts as
  // unchanged.
  result.changed = text != form_text;
  result.text = std::move(text);
  return result;
}

}  // namespace qlcapture
