// Speed of loading and saving text translation files of N keys (10^4 and 10^5) over 12 sections
// (options, language names, nine list kinds and the extended translations) with 4 languages, into
// a generated window that has every component the keys name, so pruning keeps them.
//   Load         TqlLang::LoadAllFromFile: parse, every kind, pruning, string collections, apply;
//   LoadNoApply  TqlLang::LoadAllFromFileNoApply: the same without applying the language;
//   MemIni       TMemIniFile on the file's text, then every value read through GetString;
//   QSettings    Qt's QSettings in INI format reading the same file and returning every value;
//   Plain        the file read and its lines split into a std::unordered_map (section/key ->
//                value);
//   Save         TqlLang::SaveAllToFile of the same lists to the file it was loaded from.
// Goals: Load at most QSettings and at most 3 times Plain; 10 times the keys at most 12 times the
// Load time; Save growing no worse than n log n.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <utime.h>

#include <QSettings>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/engine/bench_window.h"
#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "ini/mem_ini_file.h"
#include "platform/rtl/replace_file.h"

namespace {

using ql_bench::AddBenchLabels;
using ql_bench::TBenchWindow;

// Nine keys for each i: seven name component Label<i>, two are strings by identifier.
constexpr int kKeysPerComponent = 9;

std::string Columns(const std::string& base) {
  std::string v;
  for (int lang = 1; lang <= 4; ++lang) v += base + " L" + std::to_string(lang) + "~!@#";
  return v;
}

// The file text of n keys (plus the options, the names and 12 extended translations).
std::string MakeFile(int n) {
  const int components = n / kKeysPerComponent;
  std::vector<std::string> sections[9];
  const char* names[9] = {"Captions", "Hints",   "DisplayLabels", "Fonts",   "Multilines",
                          "Dialogs",  "Strings", "Other",         "CharSets"};
  for (int i = 0; i < components; ++i) {
    const std::string c = "TBenchWindow.Label" + std::to_string(i);
    const std::string s = std::to_string(i);
    sections[0].push_back(c + "=" + Columns("Caption " + s));
    sections[1].push_back(c + "=" + Columns("Hint " + s));
    sections[2].push_back(c + "=" + Columns("Label " + s));
    sections[3].push_back(c + "=Arial~!@#Tahoma~!@#Arial~!@#Tahoma~!@#");
    sections[4].push_back(c + ".Lines=" + Columns("line\x19\x1Anext " + s));
    sections[5].push_back("TBenchWindow.Dialog" + s + "=" + Columns("Dialog " + s));
    sections[6].push_back("TBenchWindow.IDS_" + s + "=" + Columns("String " + s));
    sections[7].push_back(c + ".Prompt=" + Columns("Prompt " + s));
    sections[8].push_back(c + "=ANSI_CHARSET~!@#ANSI_CHARSET~!@#ANSI_CHARSET~!@#ANSI_CHARSET~!@#");
  }
  std::string text =
      "[OPTIONS]\r\nDELIMITER=~!@#\r\n\r\n[Language names - for internal use only!]\r\n"
      "Language_1=English\r\nLanguage_2=German\r\nLanguage_3=French\r\n"
      "Language_4=Italian\r\n\r\n[Extended]\r\n";
  for (int i = 0; i < 12; ++i) {
    const std::string key = "TBenchWindow.Label" + std::to_string(i) + ".Tag";
    text += key + "=1~!@#2~!@#3~!@#4~!@#\r\n" + key + "_TypeKind=tkInteger\r\n";
  }
  text += "\r\n";
  for (int k = 0; k < 9; ++k) {
    text += "[" + std::string(names[k]) + "]\r\n";
    for (const std::string& line : sections[k]) text += line + "\r\n";
    text += "\r\n";
  }
  return text;
}

struct Fixture {
  explicit Fixture(int n) {
    ql::StartEngineUnits();
    path = (std::filesystem::temp_directory_path() /
            ("ql_text_file_bench_" + std::to_string(n) + ".lng"))
               .string();
    plat::ReplaceFileContents(path, MakeFile(n));
    window.reset(new TBenchWindow(nullptr));
    window->SetName("Window1");
    AddBenchLabels(window.get(), n / kKeysPerComponent);
    lang = new ql::TqlLang(window.get());
    lang->SetNumOfLanguages(4);
  }
  std::string path;
  plat::Owned<TBenchWindow> window;
  ql::TqlLang* lang = nullptr;
};

Fixture& FixtureOf(int n) {
  static std::unordered_map<int, std::unique_ptr<Fixture>> fixtures;
  auto& f = fixtures[n];
  if (!f) f = std::make_unique<Fixture>(n);
  return *f;
}

void SetCounters(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Load(benchmark::State& state) {
  Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
  for (auto _ : state) f.lang->LoadAllFromFile(f.path, true);
  if (f.lang->Captions()->Count() != state.range(0) / kKeysPerComponent) {
    state.SkipWithError("pruning lost entries");
  }
  SetCounters(state);
}

void BM_LoadNoApply(benchmark::State& state) {
  Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
  for (auto _ : state) f.lang->LoadAllFromFileNoApply(f.path, true);
  SetCounters(state);
}

void BM_MemIni(benchmark::State& state) {
  Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ql::TMemIniFile ini;
    ini.LoadFromText(plat::ReadFileContents(f.path));
    size_t total = 0;
    plat::TStringList keys;
    for (int s = 0; s < ini.SectionCount(); ++s) {
      const std::string section = ini.SectionName(s);
      ini.GetSectionKeys(section, &keys);
      for (int i = 0; i < keys.Count(); ++i)
        total += ini.GetString(section, keys.Strings(i), "").size();
    }
    benchmark::DoNotOptimize(total);
  }
  SetCounters(state);
}

void BM_QSettings(benchmark::State& state) {
  Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
  int64_t stamp = 1000000000;
  for (auto _ : state) {
    // A new time stamp makes QSettings read the file again instead of answering from its cache.
    state.PauseTiming();
    struct utimbuf times {};
    times.actime = times.modtime = ++stamp;
    ::utime(f.path.c_str(), &times);
    state.ResumeTiming();
    QSettings settings(QString::fromStdString(f.path), QSettings::IniFormat);
    size_t total = 0;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) total += settings.value(key).toString().size();
    benchmark::DoNotOptimize(total);
    if (static_cast<int64_t>(keys.size()) < state.range(0)) state.SkipWithError("keys missing");
  }
  SetCounters(state);
}

void BM_Plain(benchmark::State& state) {
  Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::string text = plat::ReadFileContents(f.path);
    std::unordered_map<std::string, std::string> values;
    std::string section;
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find("\r\n", pos);
      if (end == std::string::npos) end = text.size();
      std::string_view line(text.data() + pos, end - pos);
      pos = end + 2;
      if (line.empty()) continue;
      if (line.front() == '[' && line.back() == ']') {
        section.assign(line.substr(1, line.size() - 2));
        continue;
      }
      const size_t eq = line.find('=');
      std::string key = section;
      key.push_back('/');
      key.append(line.substr(0, eq));
      values[std::move(key)] =
          eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
    }
    benchmark::DoNotOptimize(values.size());
  }
  SetCounters(state);
}

void BM_Save(benchmark::State& state) {
  Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
  f.lang->LoadAllFromFile(f.path, true);
  for (auto _ : state) f.lang->SaveAllToFile(f.path, "~!@#");
  SetCounters(state);
}

}  // namespace

BENCHMARK(BM_Load)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadNoApply)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemIni)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QSettings)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
