// qlcapture: captures the texts of a text form (.form) into the translation data of its language
// component, as switching languages in a designer would, and writes the form back.
//
// The form is read for design; its current texts go into the column of the chosen language, new
// controls get new entries, entries of vanished components and properties go. Only the language
// component's part of the form changes: the rest stays as the form text converter writes it. The
// form file is replaced atomically (written beside it, flushed, renamed) or not at all.
//
// Exit codes: 0 done (also when nothing changed), 1 the form could not be read, captured or
// written, 2 bad command line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "combo/unit.h"
#include "engine/component/lang_component.h"
#include "engine/design/designer_renames.h"
#include "engine/unit.h"
#include "platform/classes/strings.h"
#include "platform/controls/design_form.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_text.h"
#include "platform/streaming/parser_error.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr const char* kHelp =
    R"(Usage: qlcapture [OPTIONS] FORM

Captures the current texts of the text form FORM (.form) into the translation data of its
language component, the way switching languages in the designer does, and writes FORM back.
New components get new entries (their text in language 1's column), the chosen language's column
follows what the form shows (an empty column of another language than 1 is never filled), and the
entries of vanished components and properties are removed. Everything in FORM outside the
language component stays as the form text converter writes it.

Options:
  -l, --language LANG   the language column to capture into: its number (1 = the first) or its
                        name as listed in the component's LangNames (case ignored). Default: the
                        component's active language.
  -r, --rename OLD=NEW  the component now named NEW (or the form itself) was called OLD: its
                        entries, DoNotTranslate and SmartExcludeProps lines and extended
                        translations move to NEW before capturing. May be given more than once.
  -n, --dry-run         print what would change and write nothing.
  -h, --help            print this help.

What changes is printed one entry per line: "+" added, "~" updated, "-" removed, with the list's
name; language columns are separated by "|".

Exit codes: 0 done (also when nothing changed), 1 the form could not be read, captured or
written (FORM is then left as it was), 2 bad command line.
)";

struct Failure {
  std::string message;
};

struct Options {
  std::string form_path;
  std::optional<std::string> language;
  std::vector<std::pair<std::string, std::string>> renames;
  bool dry_run = false;
};

// Parses the command line; false after printing a usage error. Sets help when asked for it.
bool ParseArgs(int argc, char** argv, Options& options, bool& help) {
  auto usage_error = [](const std::string& message) {
    std::cerr << "qlcapture: " << message << "\nTry 'qlcapture --help'.\n";
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value_of = [&](std::string_view long_name, std::string& value) {
      if (arg.starts_with(std::string(long_name) + "=")) {
        value = arg.substr(long_name.size() + 1);
        return true;
      }
      if (i + 1 >= argc) return false;
      value = argv[++i];
      return true;
    };
    std::string value;
    if (arg == "-h" || arg == "--help") {
      help = true;
      return true;
    } else if (arg == "-n" || arg == "--dry-run") {
      options.dry_run = true;
    } else if (arg == "-l" || arg == "--language" || arg.starts_with("--language=")) {
      if (!value_of("--language", value) || value.empty()) {
        return usage_error("--language needs a number or a name");
      }
      options.language = value;
    } else if (arg == "-r" || arg == "--rename" || arg.starts_with("--rename=")) {
      if (!value_of("--rename", value)) return usage_error("--rename needs OLD=NEW");
      const size_t eq = value.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == value.size()) {
        return usage_error("--rename needs OLD=NEW, got '" + value + "'");
      }
      options.renames.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    } else if (arg.starts_with("-") && arg != "-") {
      return usage_error("unknown option '" + arg + "'");
    } else if (options.form_path.empty()) {
      options.form_path = arg;
    } else {
      return usage_error("only one form can be given");
    }
  }
  if (options.form_path.empty()) return usage_error("no form given");
  return true;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{path + ": cannot open: " + std::strerror(errno)};
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw Failure{path + ": cannot read"};
  return content.str();
}

// Replaces path by content through the platform's whole-file replacement, so that path holds
// either the old or the new content, whatever happens.
void ReplaceFile(const std::string& path, const std::string& content) {
  try {
    plat::ReplaceFileContents(path, content);
  } catch (const plat::Exception& e) {
    throw Failure{e.Message()};
  }
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The lines [first, last] of the object block of the component name: class_name in text (its
// "object"/"inherited"/"inline" line to its "end" line at the same indentation).
bool FindBlock(const std::vector<std::string>& lines, const std::string& name,
               const std::string& class_name, size_t& first, size_t& last) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos) continue;
    std::string_view rest(line);
    rest.remove_prefix(indent);
    bool opens = false;
    for (std::string_view keyword : {"object ", "inherited ", "inline "}) {
      if (rest.starts_with(keyword)) {
        std::string_view head = rest.substr(keyword.size());
        const std::string expected = name + ": " + class_name;
        opens = head == expected || head.starts_with(expected + " [");
      }
    }
    if (!opens) continue;
    const std::string end_line = line.substr(0, indent) + "end";
    for (size_t j = i + 1; j < lines.size(); ++j) {
      if (lines[j] == end_line) {
        first = i;
        last = j;
        return true;
      }
    }
    return false;
  }
  return false;
}

// text with the block of lang replaced by its block in written, re-indented to text's.
std::string SpliceLangBlock(const std::string& text, const std::string& written,
                            const ql::TqlCustomLang& lang) {
  const std::vector<std::string> old_lines = SplitLines(text);
  const std::vector<std::string> new_lines = SplitLines(written);
  size_t old_first = 0, old_last = 0, new_first = 0, new_last = 0;
  if (!FindBlock(old_lines, lang.Name(), lang.ClassName(), old_first, old_last) ||
      !FindBlock(new_lines, lang.Name(), lang.ClassName(), new_first, new_last)) {
    throw Failure{"the language component's part of the form could not be located"};
  }
  const size_t old_indent = old_lines[old_first].find_first_not_of(' ');
  const size_t new_indent = new_lines[new_first].find_first_not_of(' ');
  std::string result;
  for (size_t i = 0; i < old_first; ++i) result += old_lines[i] + "\n";
  for (size_t i = new_first; i <= new_last; ++i) {
    const std::string& line = new_lines[i];
    result += std::string(old_indent, ' ');
    result += line.size() >= new_indent ? line.substr(new_indent) : line;
    result += "\n";
  }
  for (size_t i = old_last + 1; i < old_lines.size(); ++i) result += old_lines[i] + "\n";
  return result;
}

// The entries of every list of lang, keyed "list name" then identifier, in list order.
using Snapshot = std::vector<std::pair<std::string, std::vector<std::string>>>;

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
  for (size_t l = 0; l < before.size() && l < after.size(); ++l) {
    const std::string& list_name = before[l].first;
    auto ident = [delim](const std::string& entry) { return entry.substr(0, entry.find(delim)); };
    std::multimap<std::string, const std::string*> old_by_ident;
    std::multimap<std::string, const std::string*> new_by_ident;
    for (const std::string& e : before[l].second) old_by_ident.emplace(ident(e), &e);
    for (const std::string& e : after[l].second) new_by_ident.emplace(ident(e), &e);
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
    if (choice.size() > 9 || (index = std::stoi(choice)) < 1 || index > lang.NumOfLanguages()) {
      throw Failure{"language " + choice + " is out of range: the form has " +
                    std::to_string(lang.NumOfLanguages()) + " language(s)"};
    }
    return index;
  }
  const int line = lang.LangNames()->IndexOf(choice);
  if (line < 0 || line >= lang.NumOfLanguages()) {
    std::string known;
    for (int i = 0; i < lang.LangNames()->Count(); ++i) {
      known += (i > 0 ? ", " : "") + lang.LangNames()->Strings(i);
    }
    throw Failure{"the form has no language named '" + choice + "' (languages: " + known + ")"};
  }
  return line + 1;
}

// Sets the active language without capturing or applying it.
void SetActiveQuietly(ql::TqlCustomLang& lang, int index) {
  lang.SetLoading(true);
  try {
    lang.SetActiveLanguage(index);
  } catch (...) {
    lang.SetLoading(false);
    throw;
  }
  lang.SetLoading(false);
}

int Run(const Options& options) {
  const std::string original = ReadFile(options.form_path);
  std::string binary;
  try {
    binary = plat::ObjectTextToBinary(original);
  } catch (const plat::EParserError& e) {
    throw Failure{options.form_path + ": not a valid text form: " + e.Message()};
  }
  const std::string canonical = plat::ObjectBinaryToText(binary);

  plat::TStringStream input(binary);
  plat::Owned<plat::TDesignForm> form;
  try {
    form.reset(plat::ReadDesignForm(input));
  } catch (const plat::Exception& e) {
    throw Failure{options.form_path + ": cannot read the form: " + e.Message()};
  }
  ql::TqlCustomLang* lang = nullptr;
  for (int i = 0; i < form->ComponentCount() && lang == nullptr; ++i) {
    lang = plat::As<ql::TqlCustomLang>(form->Components(i));
  }
  if (lang == nullptr) throw Failure{options.form_path + ": the form has no language component"};

  const Snapshot before = TakeSnapshot(*lang);
  ql::FollowRenamesInDesigner(form.get());
  for (const auto& [old_name, new_name] : options.renames) {
    // The form holds the new name already; it is given once more, as the designer would.
    plat::TComponent* renamed =
        plat::SameText(form->Name(), new_name) ? form.get() : form->FindComponent(new_name);
    if (renamed == nullptr) {
      throw Failure{"--rename " + old_name + "=" + new_name + ": the form has no component named " +
                    new_name};
    }
    if (form->FindComponent(old_name) != nullptr || plat::SameText(form->Name(), old_name)) {
      throw Failure{"--rename " + old_name + "=" + new_name +
                    ": the form still has a component named " + old_name};
    }
    const std::string current = renamed->Name();
    form->SetOnRename(nullptr);
    renamed->SetName(old_name);
    ql::FollowRenamesInDesigner(form.get());
    renamed->SetName(current);
  }

  const int stored_language = lang->ActiveLanguage();
  const int language =
      options.language ? ResolveLanguage(*lang, *options.language) : stored_language;
  SetActiveQuietly(*lang, language);
  lang->CaptureLanguage();
  SetActiveQuietly(*lang, stored_language);
  const Snapshot after = TakeSnapshot(*lang);

  plat::TStringStream written;
  try {
    plat::WriteComponent(written, form.get());
  } catch (const plat::Exception& e) {
    throw Failure{options.form_path + ": cannot write the form: " + e.Message()};
  }
  const std::string result =
      SpliceLangBlock(canonical, plat::ObjectBinaryToText(written.DataString()), *lang);

  const int changes = ReportChanges(before, after, lang->LangDelim(), std::cout);
  if (result == original) {
    std::cout << options.form_path << ": no changes\n";
    return 0;
  }
  if (options.dry_run) {
    std::cout << options.form_path << ": " << changes << " change(s) would be written (dry run)\n";
    return 0;
  }
  ReplaceFile(options.form_path, result);
  std::cout << options.form_path << ": " << changes << " change(s) written\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool help = false;
  if (!ParseArgs(argc, argv, options, help)) return kExitUsage;
  if (help) {
    std::cout << kHelp;
    return 0;
  }
  try {
    ql::StartEngineUnits();
    ql::InitializeLangComboUnit();
    return Run(options);
  } catch (const Failure& failure) {
    std::cerr << "qlcapture: " << failure.message << "\n";
  } catch (const plat::Exception& e) {
    std::cerr << "qlcapture: " << options.form_path << ": " << e.Message() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "qlcapture: " << options.form_path << ": " << e.what() << "\n";
  }
  return kExitFailure;
}
