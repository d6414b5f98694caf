#include "tools/qlconvert/text_file_io.h"

#include <set>
#include <vector>

#include "engine/files/text_file_format.h"
#include "ini/mem_ini_file.h"
#include "platform/classes/streams.h"
#include "platform/classes/strings.h"
#include "platform/rtl/exception.h"
#include "tools/qlconvert/lang_bridge.h"
#include "tools/qlconvert/progress.h"

namespace qlconvert {

namespace tf = ql::text_file;

namespace {

// The window classes that prefix the keys of the list sections and "Extended", in first-seen
// order; a prefix P seen beside "T" + P is that window's component name, not a window of its own.
std::vector<std::string> WindowClasses(const ql::TMemIniFile& ini) {
  std::vector<std::string> prefixes;
  std::set<std::string> seen;
  auto collect = [&](std::string_view section_name) {
    const ql::TMemIniEntry* section = ini.FindSection(section_name);
    if (section == nullptr) return;
    for (int i = 0; i < section->Count(); ++i) {
      const std::string& key = section->Key(i);
      const size_t dot = key.find('.');
      if (dot == std::string::npos || dot == 0) continue;
      std::string prefix = key.substr(0, dot);
      if (seen.insert(prefix).second) prefixes.push_back(std::move(prefix));
    }
  };
  for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
    collect(tf::KindSection(static_cast<ql::TStringsType>(kind)));
  }
  collect(tf::kExtendedSection);
  std::vector<std::string> classes;
  for (const std::string& prefix : prefixes) {
    if (seen.count("T" + prefix) == 0) classes.push_back(prefix);
  }
  return classes;
}

void CheckValue(const TWindow& window, const TUnit& unit, const std::string& value,
                const std::string& delimiter) {
  auto refuse = [&](const std::string& why) {
    throw plat::Exception(window.class_name + "|" + std::string(KindName(unit.kind)) + "|" +
                          unit.identifier + ": the value " + why +
                          "; a text translation file cannot hold it");
  };
  if (!delimiter.empty() && value.find(delimiter) != std::string::npos) {
    refuse("holds the delimiter text " + delimiter + " (choose another delimiter)");
  }
  if (value.find_first_of("\x19\x1A") != std::string::npos) {
    refuse("holds a byte 0x19 or 0x1A");
  }
}

}  // namespace

std::string TextFileDelimiter(std::string_view text) {
  ql::TMemIniFile ini;
  ini.LoadFromText(text);
  return ini.GetString(tf::kOptionsSection, tf::kDelimiterKey, tf::kDefaultDelimiter);
}

void ReadTextFile(const std::string& source, std::string_view text, TTranslationSet& set,
                  std::string* warning) {
  ql::TMemIniFile ini;
  ini.LoadFromText(text);
  const std::vector<std::string> classes = WindowClasses(ini);
  int done = 0;
  for (const std::string& class_name : classes) {
    ReportProgress("reading " + source, done++, static_cast<int>(classes.size()));
    TWindowHost host(class_name);
    ql::TqlCustomLang& lang = host.Lang();
    for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
      if (lang.GetTranslationList(static_cast<ql::TStringsType>(kind)) == nullptr) continue;
      plat::TStringStream stream{std::string(text)};
      if (lang.LoadKindFromStream(static_cast<ql::TStringsType>(kind), &stream, true) < 0) {
        throw plat::Exception(source + ": the section " +
                              std::string(tf::KindSection(static_cast<ql::TStringsType>(kind))) +
                              " of " + class_name + " cannot be read");
      }
    }
    plat::TStringStream stream{std::string(text)};
    lang.LoadExtendedFromStream(&stream, true);
    std::vector<std::string> names;
    TWindow window = WindowFromComponent(lang, class_name, &names);
    for (int i = 0; i < lang.FixedLanguageNames()->Count(); ++i) {
      const std::string name = lang.FixedLanguageNames()->Strings(i);
      bool known = false;
      for (const std::string& fixed : set.fixed_languages) known = known || fixed == name;
      if (!known) set.fixed_languages.push_back(name);
    }
    AddWindow(set, std::move(window), names, source, warning);
  }
  ReportProgress("reading " + source, done, static_cast<int>(classes.size()));
}

std::string WriteTextFile(std::string_view text, const TTranslationSet& set,
                          const std::string& delimiter) {
  plat::TStringStream stream{std::string(text)};
  const int total = static_cast<int>(set.windows.size());
  int done = 0;
  for (const TWindow& window : set.windows) {
    ReportProgress("writing", done++, total);
    for (const TUnit& unit : window.units) {
      for (const std::string& value : unit.values) CheckValue(window, unit, value, delimiter);
    }
    TWindowHost host(window.class_name);
    ql::TqlCustomLang& lang = host.Lang();
    PutWindowIntoComponent(window, set.languages, lang);
    for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
      lang.SaveKindToStream(static_cast<ql::TStringsType>(kind), &stream, delimiter);
    }
    lang.SaveExtendedToStream(&stream, delimiter);
  }
  ReportProgress("writing", done, total);
  return stream.DataString();
}

}  // namespace qlconvert
