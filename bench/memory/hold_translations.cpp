// Memory of one loaded translation set: N entries of the Strings list (identifier, English,
// German) held by the engine from its text file or its binary file, by Qt's QTranslator from a
// .qm file, or split into a std::unordered_map (the floor of any hash-map store), each in a
// process of its own; "floor" loads nothing. Each way prints the process's resident and peak
// memory (VmRSS, VmHWM) after loading. Run by bench/memory/run_memory.sh:
//   hold_translations make DIR [N]   writes DIR/strings.lng, DIR/strings.qlb and DIR/strings.ts
//   hold_translations floor | text FILE | binary FILE | qm FILE | qm-all FILE | hashmap FILE
#include <QtCore/QString>
#include <QtCore/QTranslator>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "bench/engine/bench_window.h"
#include "engine/component/lang_component.h"
#include "engine/files/qlb_file_manager.h"
#include "engine/unit.h"
#include "platform/rtl/codepage.h"

namespace {

std::string Ident(int i) {
  return "SText" + std::to_string(i);
}
std::string English(int i) {
  return "The English text of message number " + std::to_string(i);
}
std::string German(int i) {
  return "Der deutsche Text der Meldung Nummer " + std::to_string(i);
}

// The window the text file's keys name (TBenchWindow) with its language component.
struct Holder {
  plat::Owned<ql_bench::TBenchWindow> form{new ql_bench::TBenchWindow(nullptr)};
  ql::TqlLang* lang = new ql::TqlLang(form.get());
  Holder() { form->SetName("BenchWindow"); }
};

void Fill(ql::TqlLang* lang, int count) {
  lang->LangNames()->SetText("English\r\nGerman\r\n");
  lang->SetNumOfLanguages(2);
  plat::TStrings* strings = lang->Strings();
  const char d = lang->LangDelim();
  strings->BeginUpdate();
  for (int i = 0; i < count; ++i) strings->Add(Ident(i) + d + English(i) + d + German(i) + d);
  strings->EndUpdate();
}

int Make(const std::string& dir, int count) {
  {
    Holder holder;
    Fill(holder.lang, count);
    holder.lang->SaveAllToFile(dir + "/strings.lng", "~!@#");
  }
  {
    auto* lang = new ql::TqlLang(nullptr);
    lang->SetName("qlLang1");
    Fill(lang, count);
    ql::TQLBFileManager file;
    file.AddStoredComponent("TBenchWindow", lang);
    file.SaveToFile(dir + "/strings.qlb");
  }
  std::ofstream ts(dir + "/strings.ts");
  ts << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
        "<TS version=\"2.1\" language=\"de_DE\">\n<context>\n<name>TBenchWindow</name>\n";
  for (int i = 0; i < count; ++i) {
    ts << "<message><source>" << English(i) << "</source><translation>" << German(i)
       << "</translation></message>\n";
  }
  ts << "</context>\n</TS>\n";
  return ts ? 0 : 1;
}

// VmRSS and VmHWM of this process, in kB.
void PrintMemory(const std::string& way, long entries) {
  std::ifstream status("/proc/self/status");
  std::string line;
  long rss = -1, hwm = -1;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) rss = std::stol(line.substr(6));
    if (line.starts_with("VmHWM:")) hwm = std::stol(line.substr(6));
  }
  std::cout << way << " entries " << entries << " rss_kb " << rss << " peak_kb " << hwm << "\n";
}

// The value of key in the text file's [Strings] section, split at the first "=".
long LoadHashMap(const std::string& file, std::unordered_map<std::string, std::string>& map) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  bool in_strings = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("[")) {
      in_strings = line == "[Strings]";
      continue;
    }
    const size_t eq = line.find('=');
    if (in_strings && eq != std::string::npos) map.emplace(line.substr(0, eq), line.substr(eq + 1));
  }
  return static_cast<long>(map.size());
}

}  // namespace

int main(int argc, char** argv) {
  ql::StartEngineUnits();
  const std::string way = argc > 1 ? argv[1] : "";
  const std::string file = argc > 2 ? argv[2] : "";
  if (way == "make" && argc >= 3) return Make(file, argc > 3 ? std::stoi(argv[3]) : 100000);
  if (way == "floor") {
    Holder holder;
    PrintMemory(way, 0);
    return 0;
  }
  if (way == "text" || way == "binary") {
    Holder holder;
    if (way == "text") {
      holder.lang->LoadAllFromFile(file, true);
    } else {
      holder.lang->LoadFromQLBFile(file);
    }
    holder.lang->SetActiveLanguage(2);
    // The set must be there, and looked up as a program would.
    if (holder.lang->LookupString("SText7") != German(7)) {
      std::cerr << "hold_translations: " << way << ": the loaded set lacks SText7\n";
      return 1;
    }
    PrintMemory(way, holder.lang->Strings()->Count());
    return 0;
  }
  if (way == "qm" || way == "qm-all") {
    // QTranslator maps the file: only the pages a look-up reads become resident. "qm-all" looks
    // every entry up once, so that the whole set is in memory as the engine's is.
    QTranslator translator;
    if (!translator.load(QString::fromStdString(file)) ||
        translator.translate("TBenchWindow", English(7).c_str()) !=
            QString::fromStdString(German(7))) {
      std::cerr << "hold_translations: qm: " << file << " does not translate SText7\n";
      return 1;
    }
    long found = -1;
    if (way == "qm-all") {
      found = 0;
      for (int i = 0;; ++i) {
        if (translator.translate("TBenchWindow", English(i).c_str()).isEmpty()) break;
        ++found;
      }
    }
    PrintMemory(way, found);
    return 0;
  }
  if (way == "hashmap") {
    std::unordered_map<std::string, std::string> map;
    const long count = LoadHashMap(file, map);
    if (map.find("TBenchWindow.SText7") == map.end() && map.find("SText7") == map.end()) {
      std::cerr << "hold_translations: hashmap: " << file << " lacks SText7\n";
      return 1;
    }
    PrintMemory(way, count);
    return 0;
  }
  std::cerr << "usage: hold_translations make DIR [N] | floor | text FILE | binary FILE | qm FILE"
               " | qm-all FILE | hashmap FILE\n";
  return 2;
}
