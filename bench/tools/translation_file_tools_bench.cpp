// The tools on a project-wide text translation file: a generated file of N windows (about 1 KB
// each: captions, hints, strings, a collection item and an extended translation, English and
// German) exported to a PO file by qlconvert's library and packed into a binary translation file
// by qlpack's. Both should grow linearly with N: 8 times the windows at most 9 times the time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/unit.h"
#include "platform/rtl/replace_file.h"
#include "tools/qlconvert/exchange_units.h"
#include "tools/qlconvert/po_file.h"
#include "tools/qlconvert/translation_files.h"
#include "tools/qlpack/pack_inputs.h"

namespace {

namespace fs = std::filesystem;

// The keys of window i in the sections they belong to, written as the engine's writer orders
// sections (sorted) though the reader does not need it.
std::string TextFile(int windows) {
  std::map<std::string, std::string> sections;
  for (int w = 0; w < windows; ++w) {
    const std::string cls = "TWindow" + std::to_string(w);
    std::string& captions = sections["Captions"];
    captions += cls + "." + cls + "=Window number " + std::to_string(w) + "~!@#Fenster Nummer " +
                std::to_string(w) + "~!@#\r\n";
    for (int c = 0; c < 6; ++c) {
      captions += cls + ".Button" + std::to_string(c) + "=Press button " + std::to_string(c) +
                  "~!@#Knopf " + std::to_string(c) + " druecken~!@#\r\n";
    }
    for (int h = 0; h < 3; ++h) {
      sections["Hints"] += cls + ".Button" + std::to_string(h) + "=Shows the hint " +
                           std::to_string(h) + "~!@#Zeigt den Hinweis " + std::to_string(h) +
                           "~!@#\r\n";
    }
    for (int s = 0; s < 4; ++s) {
      sections["Strings"] += cls + ".IDS_TEXT_" + std::to_string(s) + "=A message text " +
                             std::to_string(s) + "~!@#Ein Meldungstext " + std::to_string(s) +
                             "~!@#\r\n";
    }
    sections["Collections"] += cls + ".ListView1.Columns-0+.Caption=Name~!@#Name~!@#\r\n";
    sections["Extended"] += cls + ".Panel1.Font.Name=Tahoma~!@#Arial~!@#\r\n" + cls +
                            ".Panel1.Font.Name_TypeKind=tkLString\r\n";
  }
  sections["Language names - for internal use only!"] =
      "Language_1=English\r\nLanguage_2=German\r\n";
  sections["OPTIONS"] = "DELIMITER=~!@#\r\n";
  std::string text;
  for (const auto& [name, keys] : sections) text += "[" + name + "]\r\n" + keys + "\r\n";
  return text;
}

std::string TempPath(const std::string& name) {
  return (fs::temp_directory_path() /
          ("translation_file_tools_bench_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

// The generated files by size (their names and byte counts), removed at the end of the program.
struct TGeneratedFiles {
  std::map<int, std::pair<std::string, size_t>> files;
  ~TGeneratedFiles() {
    for (const auto& [n, file] : files) {
      std::error_code ignored;
      fs::remove(file.first, ignored);
    }
  }
};

// The generated file of n windows, written once per size.
const std::string& TextFilePath(int n, size_t* bytes) {
  static TGeneratedFiles generated;
  auto& files = generated.files;
  auto [it, fresh] = files.try_emplace(n);
  if (fresh) {
    ql::StartEngineUnits();
    const std::string text = TextFile(n);
    it->second = {TempPath(std::to_string(n) + ".lng"), text.size()};
    plat::ReplaceFileContents(it->second.first, text);
  }
  *bytes = it->second.second;
  return it->second.first;
}

// qlconvert export -l German -o OUT.po FILE: the file read, the German units exported, the PO
// file's bytes made.
void BM_ExportTextFileToPo(benchmark::State& state) {
  size_t bytes = 0;
  const std::string& path = TextFilePath(static_cast<int>(state.range(0)), &bytes);
  for (auto _ : state) {
    qlconvert::TTranslationSet set;
    std::vector<std::string> warnings;
    qlconvert::ReadTranslations(path, set, &warnings);
    const std::string po = qlconvert::PoFileBytes(qlconvert::ExportLanguage(set, 2, 0, nullptr));
    benchmark::DoNotOptimize(po.size());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetComplexityN(state.range(0));
}

// qlpack -o OUT.qlb FILE: the file read, every window packed, the binary file written.
void BM_PackTextFile(benchmark::State& state) {
  size_t bytes = 0;
  const std::string& path = TextFilePath(static_cast<int>(state.range(0)), &bytes);
  const std::string out = TempPath("out.qlb");
  for (auto _ : state) {
    qlpack::TPackSet pack;
    pack.AddTextFile(path, plat::ReadFileContents(path));
    pack.SaveToFile(out);
  }
  fs::remove(out);
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ExportTextFileToPo)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackTextFile)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace
