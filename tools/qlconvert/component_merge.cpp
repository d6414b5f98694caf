/*
 * Applies the language component's own file operations (merge of a translation file, import of one
 * language) to every window of a translation set. Each window is loaded into a fresh component,
 * the change runs there, and the component's contents are read back into a new set. That new set
 * replaces the old one only after every window succeeded, so a failure leaves the caller's set as
 * it was. The merge then compares the set before and after by kind and case-folded identifier, to
 * count what changed and optionally to drop units the target lacked.
 */
#include "tools/qlconvert/component_merge.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/component/lang_component.h"
#include "engine/files/text_file_model.h"
#include "engine/files/text_file_model_loading.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/replace_file.h"
#include "tools/common/file_windows.h"
#include "tools/qlconvert/lang_bridge.h"
#include "tools/qlconvert/progress.h"

namespace qlconvert {

namespace {

// Runs change on a component holding each window of set (batch loading held, so that nothing is
// pruned or applied) and replaces set by what the components hold afterwards.
void ChangeEachWindow(TTranslationSet& set, const std::string& file_name,
                      const std::function<void(ql::TqlCustomLang&)>& change,
                      std::vector<std::string>* warnings) {
  // Checked first, so that a missing file is reported by name before anything else is read.
  if (!plat::FileExists(file_name)) throw plat::Exception(file_name + ": the file does not exist");
  // A file that holds no window would change nothing: it is refused.
  const std::string bytes = plat::ReadFileContents(file_name);
  qltools::ListFileWindows(file_name, bytes);
  // A text file is read once for every window.
  std::shared_ptr<ql::TTextFileModel> file;
  // A text file is parsed once into a shared model that each window's read_once reuses. For a
  // ".qlb" name no model is made, and read_once stays empty.
  if (!ql::TqlCustomLang::IsQLBFileName(file_name)) {
    file = std::make_shared<ql::TTextFileModel>(bytes);
  }
  // Results go into a separate set, and the caller's set is replaced only after the loop. An
  // exception from change or AddWindow therefore leaves it untouched.
  TTranslationSet changed;
  changed.fixed_languages = set.fixed_languages;
  const int total = static_cast<int>(set.windows.size());
  for (int i = 0; i < total; ++i) {
    const TWindow& window = set.windows[static_cast<size_t>(i)];
    ReportProgress(file_name, i, total);
    TWindowHost host(window.class_name);
    PutWindowIntoComponent(window, set.languages, host.Lang());
    // Lives only for this window's iteration: it is made before change runs and destroyed after
    // the window has been read back.
    std::optional<ql::TTextFileReadOnce> read_once;
    if (file != nullptr) read_once.emplace(host.Lang(), file_name, file);
    change(host.Lang());
    std::vector<std::string> names;
    // The names read back go to AddWindow. A warning it returns is kept only when the caller asked
    // for warnings.
    TWindow result = WindowFromComponent(host.Lang(), window.class_name, &names);
    std::string warning;
    AddWindow(changed, std::move(result), names, file_name, &warning);
    if (!warning.empty() && warnings != nullptr) warnings->push_back(warning);
  }
  // A last call with i equal to total marks the file as done.
  ReportProgress(file_name, total, total);
  set = std::move(changed);
}

// The key of a unit as the engine's merge matches entries: kind and identifier, ASCII case
// folded.
std::string MatchKey(const TUnit& unit) {
  // Only ASCII letters are folded. For example, kind 3 with identifier "btnOk" gives "3|BTNOK".
  std::string key = std::to_string(unit.kind) + "|" + unit.identifier;
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

// Compares each window of after with the same window of before: counts what changed and, unless
// add_new, takes the units before lacks out of after.
TMergeReport CompareMerged(const TTranslationSet& before, TTranslationSet& after, bool add_new) {
  TMergeReport report;
  for (TWindow& window : after.windows) {
    const TWindow* old = before.FindWindow(window.class_name);
    std::unordered_map<std::string, const TUnit*> old_units;
    if (old != nullptr) {
      // try_emplace keeps the first of several units with the same key, the one a lookup by
      // identifier would find.
      for (const TUnit& unit : old->units) old_units.try_emplace(MatchKey(unit), &unit);
    }
    std::vector<TUnit> kept;
    for (TUnit& unit : window.units) {
      auto found = old_units.find(MatchKey(unit));
      if (found == old_units.end()) {
        // Without add_new, a unit the old window lacked is dropped from the result and reported by
        // its context instead of counted as added.
        if (!add_new) {
          report.not_in_target.push_back(UnitContext(window, unit));
          continue;
        }
        ++report.added;
      } else {
        const TUnit& was = *found->second;
        // Columns are compared over the wider of the two value lists. Emptied takes precedence
        // over applied. For example, was {"Ok","Gut"} and now {"Ok",""} counts as emptied only.
        const size_t columns = std::max(was.values.size(), unit.values.size());
        bool changed = false;
        bool emptied = false;
        for (size_t k = 1; k <= columns; ++k) {
          const std::string& a = was.Value(static_cast<int>(k));
          const std::string& b = unit.Value(static_cast<int>(k));
          changed = changed || a != b;
          emptied = emptied || (!a.empty() && b.empty());
        }
        if (emptied) {
          ++report.emptied;
        } else if (changed) {
          ++report.applied;
        }
      }
      // Units without a match in before stay in kept only when add_new is on (the not-added ones
      // already continued). Units with a match are always kept.
      kept.push_back(std::move(unit));
    }
    window.units = std::move(kept);
  }
  return report;
}

}  // namespace

TMergeReport MergeFile(TTranslationSet& set, const std::string& file_name,
                       std::vector<std::string>* warnings, bool add_new) {
  // A copy of the set taken before the merge. CompareMerged matches the merged result against it.
  const TTranslationSet before = set;
  ChangeEachWindow(
      set, file_name,
      [&](ql::TqlCustomLang& lang) {
        // Every list kind is merged. The first kind that fails throws, and the caller's set then
        // stays as it was, because ChangeEachWindow has not replaced it yet.
        for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
          if (!lang.MergeKindFromFile(static_cast<ql::TStringsType>(kind), file_name)) {
            throw plat::Exception(file_name + ": the list " +
                                  std::string(ql::kStringsTypeNames[kind].substr(2)) + " of " +
                                  lang.Owner()->ClassName() + " cannot be merged");
          }
        }
      },
      warnings);
  return CompareMerged(before, set, add_new);
}

void ImportFileLanguage(TTranslationSet& set, const std::string& file_name,
                        const std::string& language_name, std::vector<std::string>* warnings) {
  ChangeEachWindow(
      set, file_name,
      [&](ql::TqlCustomLang& lang) {
        lang.SetDoRaiseExceptions(true);
        for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
          lang.ImportLanguageKind(static_cast<ql::TStringsType>(kind), file_name, language_name);
        }
        // The extended translations are imported after all list kinds of the window.
        lang.ImportLanguageExtended(file_name, language_name);
      },
      warnings);
}

}  // namespace qlconvert
