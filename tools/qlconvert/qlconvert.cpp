// qlconvert: exchanges windows' translations between text forms, text and binary translation
// files, PO files and XLIFF 1.2 files, and counts what is translated.
//
// Exit codes: 0 done; 1 an input was refused or a file could not be written (the message names
// the file; nothing is written then); 2 a usage error.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/unit.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/file_lock.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/replace_file.h"
#include "tools/common/command_line.h"
#include "tools/common/staged_output.h"
#include "tools/qlconvert/component_merge.h"
#include "tools/qlconvert/exchange_units.h"
#include "tools/qlconvert/language_codes.h"
#include "tools/qlconvert/po_file.h"
#include "tools/qlconvert/progress.h"
#include "tools/qlconvert/review_marks.h"
#include "tools/qlconvert/translation_files.h"
#include "tools/qlconvert/xliff_file.h"

namespace {

using qlconvert::TFileKind;

// main returns this after a plat::Exception or any other std::exception. Usage errors go through
// qltools::ReportUsageError instead.
constexpr int kExitFailure = qltools::kExitRefused;
constexpr int kExitUsage = qltools::kExitUsage;
// Progress is shown from this many windows on.
constexpr int kProgressFrom = 10;

// This is the help text given to CLI::App. It is the only place the unit context form
// window|list|identifier and the --technical rule are spelled out for the user.
constexpr const char* kDescription =
    "Exchanges windows' translations between text forms (.form), text translation files (any "
    "other name), binary translation files (.qlb), PO files (.po) and XLIFF 1.2 files (.xlf, "
    ".xliff).\n\n"
    "Each unit of a PO or XLIFF file is one list entry or extended translation: its context\n"
    "(msgctxt, trans-unit id) is window|list|identifier, e.g. TForm1|Captions|Button1; its source\n"
    "is the language-1 value (the identifier, marked, when that is empty), its target the\n"
    "language's value; an empty target is untranslated. Technical entries (Fonts, CharSets,\n"
    "Locales) are exported with --technical only.\n"
    "8-bit values are taken in the code page of each language's charset (the window's CharSets\n"
    "entry; DEFAULT_CHARSET is the system code page, 1252) unless --code-page says otherwise.\n\n"
    "Exit codes: 0 done; 1 an input was refused or a file could not be written (nothing is\n"
    "written then); 2 wrong usage.";

using UsageError = qltools::TUsageError;

// The plat::Exception is caught in main, printed with the "qlconvert: " prefix and turned into
// kExitFailure. A UsageError is reported as a usage problem instead.
void Fail(const std::string& message) {
  throw plat::Exception(message);
}

// The hook is installed only when stderr is a terminal, so redirected output gets no
// carriage-return lines. A run over fewer than kProgressFrom windows prints nothing. With 25
// windows, "window 0 of 25" is overwritten in place by each later report, and only the last one
// (done == total) ends the line.
void ShowProgressOnTerminal() {
  if (isatty(STDERR_FILENO) == 0) return;
  qlconvert::SetProgressHook([](std::string_view what, int done, int total) {
    if (total < kProgressFrom) return;
    std::cerr << "\rqlconvert: " << what << ": window " << done << " of " << total
              << (done == total ? "\n" : "") << std::flush;
  });
}

// Every input's kind is checked before any is read, so a wrong kind is a usage error and nothing
// has been read. All inputs then go into one set, and their warnings are printed only after the
// last input is read.
qlconvert::TTranslationSet ReadWindows(const std::vector<std::string>& inputs) {
  qlconvert::TTranslationSet set;
  std::vector<std::string> warnings;
  for (const std::string& input : inputs) {
    if (!qlconvert::HoldsWindows(qlconvert::FileKindOf(input))) {
      throw UsageError{input + ": an input here is a form, a text or a binary translation file"};
    }
  }
  for (const std::string& input : inputs) qlconvert::ReadTranslations(input, set, &warnings);
  for (const std::string& warning : warnings)
    std::cerr << "qlconvert: warning: " << warning << "\n";
  return set;
}

// The reader is chosen by FileKindOf. A .po file goes to ReadPoFile, and anything else is read as
// XLIFF from the file's whole contents. RunStatistics calls this only for PO and XLIFF names.
qlconvert::TExchangeFile ReadExchange(const std::string& file_name) {
  if (qlconvert::FileKindOf(file_name) == TFileKind::kPo) return qlconvert::ReadPoFile(file_name);
  return qlconvert::ReadXliff(file_name, plat::ReadFileContents(file_name));
}

// original is passed only to the XLIFF writer. RunExport gives it the name of the first input.
std::string ExchangeBytes(const std::string& file_name, const qlconvert::TExchangeFile& file,
                          const std::string& original) {
  if (qlconvert::FileKindOf(file_name) == TFileKind::kPo) return qlconvert::PoFileBytes(file);
  return qlconvert::XliffText(file, original);
}

// The output of a language when several are exported: its code (its UTF-8 name when it has
// none) before the extension, "demo.de.po". A "/" of a name becomes "_".
std::string LanguageOutput(const std::string& output, std::string language) {
  // A "/" in a name would add a directory level, so it becomes "_". For example, output "demo.po"
  // with language "a/b" gives "demo.a_b.po". ext keeps its dot, so "de" gives "demo.de.po", and an
  // output without an extension just gets "." and the language appended.
  for (char& c : language) {
    if (c == '/') c = '_';
  }
  const std::string ext = plat::ExtractFileExt(output);
  return output.substr(0, output.size() - ext.size()) + "." + language + ext;
}

// What the outputs of languages are called: each one's code, or its name where it has no code or
// shares its code with another of them.
std::vector<std::string> LanguageOutputs(const std::string& output,
                                         const std::vector<std::string>& names) {
  // All codes are looked up first so that duplicates can be counted. If two names yield the same
  // code, both outputs use their names instead. A name with an empty code also uses its name. A
  // lone code such as "ru" gives "demo.ru.po".
  std::vector<std::string> codes;
  for (const std::string& name : names) codes.push_back(qlconvert::LanguageCode(name));
  std::vector<std::string> outputs;
  for (size_t i = 0; i < names.size(); ++i) {
    const bool shared = std::count(codes.begin(), codes.end(), codes[i]) > 1;
    outputs.push_back(LanguageOutput(output, codes[i].empty() || shared ? names[i] : codes[i]));
  }
  return outputs;
}

// Report lines go to stderr with the tool's prefix. The callers print them after their outputs are
// committed.
void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::cerr << "qlconvert: " << line << "\n";
}

// Counts as the file's readers count: a PO plural message once (msgfmt), an XLIFF file's forms
// apart (one trans-unit each).
void PrintStatistics(const std::string& what, const qlconvert::TExchangeFile& file) {
  // Whether the XLIFF way of counting applies is decided by the extension of what, which is also
  // the label printed before the counts.
  const bool xliff = qlconvert::FileKindOf(what) == TFileKind::kXliff;
  std::cout << what << ": " << qlconvert::StatisticsLine(qlconvert::CountUnits(file, xliff))
            << "\n";
}

// --- export ----------------------------------------------------------------------------------

struct ExportOptions {
  std::vector<std::string> inputs;
  std::string output;
  // These are names or codes given with -l. When empty, every language from 2 on is exported.
  std::vector<std::string> languages;
  // 0 forces no code page, so each language's charset decides how its 8-bit values are read.
  int code_page = 0;
  bool statistics = false;
  bool technical = false;
};

// The output kind is checked before any input is read. Each -l is resolved by FindLanguage, and a
// result of 0 means the inputs lack it. Every output is built in memory first, so a failure for
// any language stops the run before Commit.
void RunExport(const ExportOptions& options) {
  const TFileKind kind = qlconvert::FileKindOf(options.output);
  if (kind != TFileKind::kPo && kind != TFileKind::kXliff) {
    throw UsageError{options.output + ": the output of export is a .po, .xlf or .xliff file"};
  }
  const qlconvert::TTranslationSet set = ReadWindows(options.inputs);
  std::vector<int> languages;
  for (const std::string& name : options.languages) {
    const int index = qlconvert::FindLanguage(set, name, options.code_page);
    if (index == 0) Fail("the inputs have no language named " + name);
    languages.push_back(index);
  }
  if (options.languages.empty()) {
    // Languages are numbered from 1, and language 1 is the source. With three languages this
    // exports 2 and 3.
    for (size_t k = 2; k <= set.languages.size(); ++k) languages.push_back(static_cast<int>(k));
  }
  // This is reached only when no -l was given and the set holds a single language.
  if (languages.empty()) Fail("the inputs hold no language to translate into (only one language)");

  std::vector<std::pair<std::string, std::string>> outputs;
  std::vector<std::string> warnings;
  std::vector<std::string> names;
  // The UTF-8 names are used for the file names only when more than one language is exported. A
  // single language is written to -o exactly as given.
  for (int language : languages) {
    names.push_back(qlconvert::LanguageNameUtf8(set, language, options.code_page));
  }
  const std::vector<std::string> output_names = languages.size() == 1
                                                    ? std::vector<std::string>{options.output}
                                                    : LanguageOutputs(options.output, names);
  for (size_t i = 0; i < languages.size(); ++i) {
    // All languages share one warnings list. Statistics are printed for each file as it is built,
    // before anything is written.
    const qlconvert::TExchangeFile file = qlconvert::ExportLanguage(
        set, languages[i], options.code_page, &warnings, options.technical);
    const std::string& name = output_names[i];
    outputs.emplace_back(name, ExchangeBytes(name, file, options.inputs.front()));
    if (options.statistics) PrintStatistics(name, file);
  }
  // The warnings of every language are printed together, after all outputs are built and before
  // they are written.
  for (const std::string& warning : warnings)
    std::cerr << "qlconvert: warning: " << warning << "\n";
  // Every output is staged before Commit writes them together. An exception in an earlier step
  // leaves Commit unrun.
  qltools::TStagedOutput staged;
  for (auto& [name, bytes] : outputs) staged.Stage(name, std::move(bytes));
  staged.Commit();
}

// --- import ----------------------------------------------------------------------------------

struct ImportOptions {
  std::string target;
  std::vector<std::string> files;
  std::string output;
  // When empty, the language the imported file names is filled.
  std::string language;
  // This is used only when a text translation file is written anew.
  std::string delimiter;
  int code_page = 0;
  // This suppresses the review marks written back into the PO and XLIFF files, but stale units are
  // still counted and reported.
  bool no_mark = false;
  bool statistics = false;
  // Without this flag, units whose identifier the target lacks are listed by ReportNotInTarget and
  // left out.
  bool add_new = false;
  // Without this flag, an empty target leaves the existing value as it is.
  bool apply_empty = false;
};

// For example, 3, 1 and 0 give "3 applied, 1 added, 0 emptied". Only the merge report uses it.
std::string CountsLine(int applied, int added, int emptied) {
  return std::to_string(applied) + " applied, " + std::to_string(added) + " added, " +
         std::to_string(emptied) + " emptied";
}

// One line per unit whose identifier the target lacks, and how to add them.
void ReportNotInTarget(const std::string& file, const std::vector<std::string>& contexts,
                       std::vector<std::string>& report) {
  // Each missing context gets its own line, in the form "file: context: the target has no such
  // entry; ...", appended after the file's summary line.
  for (const std::string& context : contexts) {
    report.push_back(file + ": " + context +
                     ": the target has no such entry; not added (--add-new adds it)");
  }
}

// All usage checks come before the lock and before any file is read: the target kind, the output
// matching the target's kind, and only .po, .xlf or .xliff files to import. Every file is imported
// into the same set in the order given. The target and any re-marked files are staged together
// after the last file is read, so an exception from any file stops the run before anything is
// written.
void RunImport(const ImportOptions& options) {
  const TFileKind target_kind = qlconvert::FileKindOf(options.target);
  if (!qlconvert::HoldsWindows(target_kind)) {
    throw UsageError{options.target +
                     ": the target is a form, a text or a binary translation file"};
  }
  // An empty -o writes back into the target. The bytes are made by TranslationsFileBytes for the
  // target's name, so the output must be of the same kind.
  const std::string output = options.output.empty() ? options.target : options.output;
  if (qlconvert::FileKindOf(output) != target_kind) {
    throw UsageError{output + ": the output must be of the target's kind"};
  }
  for (const std::string& file : options.files) {
    const TFileKind kind = qlconvert::FileKindOf(file);
    if (kind != TFileKind::kPo && kind != TFileKind::kXliff) {
      throw UsageError{file + ": the files to import are .po, .xlf or .xliff files"};
    }
  }
  // Read, change and replace under the lock the engine's saves of the output take, so that a
  // program saving its windows into the same file at the same moment loses nothing.
  const plat::TFileLock lock(plat::UpdateLockName(output));
  // The lock lives until RunImport returns. It covers the read, the commit and the report.
  qlconvert::TTranslationSet set = ReadWindows({options.target});

  std::vector<std::string> report;
  std::vector<std::pair<std::string, std::string>> marks;
  qlconvert::TImportOptions import_options;
  import_options.language_name = options.language;
  import_options.forced_code_page = options.code_page;
  import_options.add_new = options.add_new;
  import_options.apply_empty = options.apply_empty;
  for (const std::string& name : options.files) {
    // The text is read for PO files too, though only ReadXliff and MarkXliffForReview use it. This
    // way an XLIFF file is re-marked from the same bytes it was imported from.
    const std::string text = plat::ReadFileContents(name);
    qlconvert::TExchangeFile file = qlconvert::FileKindOf(name) == TFileKind::kPo
                                        ? qlconvert::ReadPoFile(name)
                                        : qlconvert::ReadXliff(name, text);
    const qlconvert::TImportReport result =
        qlconvert::ImportLanguage(set, file, name, import_options);
    // This is one summary line per file, for example "de.po: 5 applied (2 changed), 0 added, 0
    // emptied, 1 marked for review ...". The counts come straight from the TImportReport.
    report.push_back(name + ": " + std::to_string(result.applied) + " applied (" +
                     std::to_string(result.changed) + " changed), " + std::to_string(result.added) +
                     " added, " + std::to_string(result.emptied) + " emptied" + ", " +
                     std::to_string(result.stale.size()) + " marked for review (changed " +
                     "at the source), " + std::to_string(result.skipped_review) +
                     " left for review, " + std::to_string(result.untranslated) +
                     " untranslated, " + std::to_string(result.not_in_target.size()) +
                     " not in the target");
    for (const std::string& message : result.messages) report.push_back(message);
    ReportNotInTarget(name, result.not_in_target, report);
    // Marks are made only when some units went stale and --no-mark was not given. The edited bytes
    // wait in marks until the commit at the end.
    if (!result.stale.empty() && !options.no_mark) {
      // The file that was read is edited: only the marks change.
      const std::vector<qlconvert::TReviewMark> review = qlconvert::ReviewMarks(file, result);
      marks.emplace_back(name, qlconvert::FileKindOf(name) == TFileKind::kPo
                                   ? qlconvert::MarkPoFileForReview(name, review)
                                   : qlconvert::MarkXliffForReview(name, text, review));
      // The stale units are flagged in memory as well, so --statistics on the next line counts
      // them as the marked file now stands.
      for (const auto& stale : result.stale) file.units[stale.index].needs_review = true;
    }
    if (options.statistics) PrintStatistics(name, file);
  }
  // The bytes are shaped by the target's name. --delimiter matters only for a text translation
  // file.
  const std::string bytes =
      qlconvert::TranslationsFileBytes(options.target, set, options.delimiter);
  qltools::TStagedOutput staged;
  staged.Stage(output, bytes);
  // The re-marked PO and XLIFF files are staged next to the output, so one Commit writes them all.
  for (auto& [name, content] : marks) staged.Stage(name, std::move(content));
  staged.Commit();
  // These lines are added only after Commit succeeds, so they describe files that were actually
  // written.
  for (const auto& [name, content] : marks) {
    report.push_back(name + ": the units changed at the source are marked for review");
  }
  PrintLines(report);
}

// --- convert and statistics ----------------------------------------------------------------

void RunConvert(const std::vector<std::string>& inputs, const std::string& output,
                const std::string& delimiter) {
  // The output kind is checked before reading. PO and XLIFF outputs are refused, pointing to
  // export. Unlike import, merge and import-language, no update lock is taken.
  if (!qlconvert::HoldsWindows(qlconvert::FileKindOf(output))) {
    throw UsageError{output +
                     ": the output of convert is a form, a text or a binary translation file; "
                     "use export for PO and XLIFF"};
  }
  const qlconvert::TTranslationSet set = ReadWindows(inputs);
  qltools::TStagedOutput staged;
  staged.Stage(output, qlconvert::TranslationsFileBytes(output, set, delimiter));
  staged.Commit();
}

// --- merge and import-language ---------------------------------------------------------------

// Reads target, changes its set with change, writes output (the target when empty).
void RunChange(const std::string& target, const std::string& output_option, const std::string& file,
               const std::string& delimiter,
               const std::function<void(qlconvert::TTranslationSet&, std::vector<std::string>*,
                                        std::vector<std::string>*)>& change) {
  // merge and import-language share this function. It checks the kinds, takes the output's update
  // lock as import does, reads the target, and lets change edit the set and fill warnings and
  // report. The warnings are printed before the write, and the report only after it.
  const TFileKind kind = qlconvert::FileKindOf(target);
  if (!qlconvert::HoldsWindows(kind)) {
    throw UsageError{target + ": the target is a form, a text or a binary translation file"};
  }
  const std::string output = output_option.empty() ? target : output_option;
  if (qlconvert::FileKindOf(output) != kind) {
    throw UsageError{output + ": the output must be of the target's kind"};
  }
  const TFileKind file_kind = qlconvert::FileKindOf(file);
  // Only a text or binary translation file can be merged. import-language narrows this to text
  // files before calling.
  if (file_kind != TFileKind::kTextFile && file_kind != TFileKind::kQlb) {
    throw UsageError{file + ": the file is a text or a binary translation file"};
  }
  const plat::TFileLock lock(plat::UpdateLockName(output));  // as the import's
  qlconvert::TTranslationSet set = ReadWindows({target});
  std::vector<std::string> warnings;
  std::vector<std::string> report;
  change(set, &warnings, &report);
  for (const std::string& warning : warnings)
    std::cerr << "qlconvert: warning: " << warning << "\n";
  qltools::TStagedOutput staged;
  // The bytes are made for target's name but written to output, which is why the two kinds were
  // checked to match.
  staged.Stage(output, qlconvert::TranslationsFileBytes(target, set, delimiter));
  staged.Commit();
  PrintLines(report);
}

// PO and XLIFF files are counted as read. A window file is counted once per language from 2 on, by
// exporting that language in memory with the given code page. nullptr drops the export's warnings.
void RunStatistics(const std::vector<std::string>& files, int code_page) {
  for (const std::string& name : files) {
    const TFileKind kind = qlconvert::FileKindOf(name);
    if (kind == TFileKind::kPo || kind == TFileKind::kXliff) {
      PrintStatistics(name, ReadExchange(name));
      continue;
    }
    const qlconvert::TTranslationSet set = ReadWindows({name});
    for (size_t k = 2; k <= set.languages.size(); ++k) {
      // Counted as export writes it, without the technical entries.
      PrintStatistics(
          name + " [" + qlconvert::LanguageNameUtf8(set, static_cast<int>(k), code_page) + "]",
          qlconvert::ExportLanguage(set, static_cast<int>(k), code_page, nullptr, false));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{kDescription, "qlconvert"};
  qltools::AddVersionFlag(app);
  // At most one subcommand is allowed. Running with none is accepted only for the top-level
  // "--statistics FILE..." form, which is checked after parsing.
  app.require_subcommand(0, 1);
  std::vector<std::string> statistics_files;
  bool statistics = false;
  app.add_flag("--statistics", statistics,
               "print per language: N translated messages, M fuzzy translations, K untranslated "
               "messages (as msgfmt --statistics)");
  app.add_option("files", statistics_files, "files to count (with --statistics)");
  // Only the statistics subcommand sets this. The top-level --statistics form always counts with
  // 0.
  int code_page = 0;

  ExportOptions export_options;
  CLI::App* export_app = app.add_subcommand(
      "export",
      "writes the translations of forms, text or binary translation files to PO or "
      "XLIFF, one file per language");
  export_app->add_option("inputs", export_options.inputs, "forms, text or binary translation files")
      ->required();
  export_app
      ->add_option("-o,--output", export_options.output,
                   "the .po, .xlf or .xliff file; with several languages the language's code "
                   "(its name when it has none) goes before the extension (demo.po: demo.de.po, "
                   "demo.ru.po, ...)")
      ->required();
  export_app->add_option("-l,--language", export_options.languages,
                         "a language to export, by its name or code (repeatable); default: all "
                         "but language 1");
  export_app->add_option("--code-page", export_options.code_page,
                         "the code page of the 8-bit values (e.g. 1251)");
  export_app->add_flag("--statistics", export_options.statistics, "print statistics per file");
  export_app->add_flag("--technical", export_options.technical,
                       "export the technical entries too (the Fonts, CharSets and Locales lists); "
                       "without it they are left out, and an import leaves them as they are");

  ImportOptions import_options;
  CLI::App* import_app = app.add_subcommand(
      "import",
      "takes the translations of PO or XLIFF files into a form, a text or a binary translation "
      "file. A unit whose source no longer matches the language-1 value is reported, not applied, "
      "and marked for review in its file, which is edited in place: only the marks change (PO: "
      "fuzzy with the previous msgid; XLIFF: state needs-review-translation). Units marked for "
      "review in the file (an XLIFF target without approved=\"yes\" too) are not applied. What "
      "changed is reported per file (applied, added, emptied, marked).");
  import_app
      ->add_option("target", import_options.target,
                   "the form, text or binary translation file to import into")
      ->required();
  import_app->add_option("files", import_options.files, "the .po, .xlf or .xliff files")
      ->required();
  import_app->add_option("-o,--output", import_options.output,
                         "write the result here (of the target's kind) instead of the target");
  import_app->add_option("-l,--language", import_options.language,
                         "the language column to fill, by its name or code; default: the "
                         "language the file names (by name or code: de fills German)");
  import_app->add_option("--code-page", import_options.code_page,
                         "the code page of the 8-bit values (e.g. 1251)");
  import_app->add_option("--delimiter", import_options.delimiter,
                         "the column delimiter of a text translation file written anew");
  import_app->add_flag("--no-mark", import_options.no_mark,
                       "leave the PO and XLIFF files as they are");
  import_app->add_flag("--statistics", import_options.statistics, "print statistics per file");
  import_app->add_flag("--add-new", import_options.add_new,
                       "add the units whose identifier the target lacks (without it they are "
                       "reported and left out)");
  import_app->add_flag("--apply-empty", import_options.apply_empty,
                       "an empty target empties the value (a translation the translator removed); "
                       "without it an empty target leaves the value as it is");

  std::vector<std::string> convert_inputs;
  std::string convert_output;
  std::string convert_delimiter;
  CLI::App* convert_app = app.add_subcommand(
      "convert",
      "converts between forms, text and binary translation files: a form output gets "
      "its language component replaced, a text file output keeps other windows' keys");
  convert_app->add_option("inputs", convert_inputs, "forms, text or binary translation files")
      ->required();
  convert_app->add_option("-o,--output", convert_output, "the file to write")->required();
  convert_app->add_option("--delimiter", convert_delimiter,
                          "the column delimiter of a text translation file (default: the file's "
                          "own, else ~!@#)");

  // merge and import-language fill the same variables. Only one subcommand can be parsed, so their
  // values never mix.
  std::string change_target, change_file, change_output, change_delimiter, change_language;
  CLI::App* merge_app = app.add_subcommand(
      "merge",
      "merges a text or binary translation file into the windows of a form, a text or a "
      "binary translation file (MergeKindFromFile for every list kind): the file's "
      "entries replace those with the same identifier, the others stay");
  merge_app->add_option("target", change_target, "the form, text or binary file merged into")
      ->required();
  merge_app->add_option("file", change_file, "the text or binary translation file to merge")
      ->required();
  merge_app->add_option("-o,--output", change_output,
                        "write the result here (of the target's kind) instead of the target");
  merge_app->add_option("--delimiter", change_delimiter,
                        "the column delimiter of a text translation file written anew");
  bool merge_add_new = false;
  merge_app->add_flag("--add-new", merge_add_new,
                      "add the entries whose identifier the target lacks (without it they are "
                      "reported and left out)");
  CLI::App* import_language_app = app.add_subcommand(
      "import-language",
      "takes one language's column of a text translation file into the windows of a form, a text "
      "or a binary translation file (ImportLanguageKind for every list kind and "
      "ImportLanguageExtended); a language the target lacks is added");
  import_language_app->add_option("target", change_target, "the form, text or binary file")
      ->required();
  import_language_app->add_option("file", change_file, "the text translation file")->required();
  import_language_app->add_option("-l,--language", change_language, "the language's name")
      ->required();
  import_language_app->add_option("-o,--output", change_output,
                                  "write the result here (of the target's kind) instead");
  import_language_app->add_option("--delimiter", change_delimiter,
                                  "the column delimiter of a text translation file written anew");

  // Its files go to counted, separate from the top-level statistics_files, so the two forms can be
  // told apart after parsing.
  CLI::App* statistics_app = app.add_subcommand("statistics", "the same as --statistics FILE...");
  std::vector<std::string> counted;
  statistics_app->add_option("files", counted, "files to count")->required();
  statistics_app->add_option("--code-page", code_page, "the code page of the 8-bit values");

  try {
    app.parse(argc, argv);
    // Without a command, both --statistics and at least one file are needed. With a command,
    // neither top-level option may be given, so "qlconvert --statistics export ..." is refused as
    // extra arguments.
    if (app.get_subcommands().empty()) {
      if (!statistics || statistics_files.empty()) {
        throw CLI::RequiredError(
            "a command (export, import, convert, merge, import-language, statistics) or "
            "--statistics FILE...");
      }
    } else if (statistics || !statistics_files.empty()) {
      throw CLI::ExtrasError({"--statistics before a command"});
    }
  } catch (const CLI::Success& e) {
    // --help and the version flag end here through CLI11's Success exception.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Parse errors are reported the same way as a UsageError thrown later.
    return qltools::ReportUsageError(std::cerr, "qlconvert", e.what());
  }

  // The engine units are started only once parsing has succeeded, before any file is read.
  ql::StartEngineUnits();
  // The hook is installed after parsing, so help and usage errors never print progress.
  ShowProgressOnTerminal();
  try {
    if (export_app->parsed()) {
      RunExport(export_options);
    } else if (import_app->parsed()) {
      RunImport(import_options);
    } else if (convert_app->parsed()) {
      RunConvert(convert_inputs, convert_output, convert_delimiter);
    } else if (merge_app->parsed()) {
      RunChange(change_target, change_output, change_file, change_delimiter,
                [&](qlconvert::TTranslationSet& set, std::vector<std::string>* warnings,
                    std::vector<std::string>* report) {
                  const qlconvert::TMergeReport merged =
                      qlconvert::MergeFile(set, change_file, warnings, merge_add_new);
                  report->push_back(change_file + ": " +
                                    CountsLine(merged.applied, merged.added, merged.emptied) +
                                    ", " + std::to_string(merged.not_in_target.size()) +
                                    " not in the target");
                  ReportNotInTarget(change_file, merged.not_in_target, *report);
                });
    } else if (import_language_app->parsed()) {
      // This is checked here rather than in RunChange, which also accepts binary files for merge.
      if (qlconvert::FileKindOf(change_file) != TFileKind::kTextFile) {
        throw UsageError{change_file + ": a language is imported from a text translation file"};
      }
      RunChange(change_target, change_output, change_file, change_delimiter,
                [&](qlconvert::TTranslationSet& set, std::vector<std::string>* warnings,
                    std::vector<std::string>*) {
                  qlconvert::ImportFileLanguage(set, change_file, change_language, warnings);
                });
    } else if (statistics_app->parsed()) {
      RunStatistics(counted, code_page);
    } else {
      // This is the top-level "--statistics FILE..." form, always with code page 0.
      RunStatistics(statistics_files, 0);
    }
  } catch (const UsageError& e) {
    // A UsageError thrown by any Run* function is reported like a parse error.
    return qltools::ReportUsageError(std::cerr, "qlconvert", e.message);
  } catch (const plat::Exception& e) {
    // The message is printed as it stands. ReadQlbFile and the other readers put the file's name
    // into it.
    std::cerr << "qlconvert: " << e.Message() << "\n";
    return kExitFailure;
  } catch (const std::exception& e) {
    std::cerr << "qlconvert: " << e.what() << "\n";
    return kExitFailure;
  }
  return 0;
}
