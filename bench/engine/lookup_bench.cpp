// Speed of looking a string up by identifier and translating a text by its exact wording, on one
// catalogue of 10^4 or 10^5 entries shared by every contender, run side by side:
//   Ours      a language component holding the catalogue in its Strings list, with German active:
//             its LookupString by identifier, and TranslateText into German on its
//             StringsByResourceText, sorted by the English text, as resource strings are
//             translated;
//   Gettext   GNU gettext's dgettext on .mo files that msgfmt compiles from generated .po files;
//   Qt        QTranslator::translate on .qm files that lrelease compiles from generated .ts files;
//   HashMap   std::unordered_map of the same strings, the practical limit: HashMap finds the
//             entry and gives a reference to its text; HashMapCopy also copies the text into a
//             std::string, the result type of ours.
// Every contender is first checked to return the right translation for every entry. Queries go
// through the entries in a fixed random order. bench/setup-peers.sh installs msgfmt and lrelease.
#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTranslator>

#include <libintl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/strings/string_collection.h"
#include "engine/unit.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/text_compare.h"

namespace {

namespace fs = std::filesystem;

// --- the catalogue ---

const char* const kSubjectsEn[] = {"The file",         "The document", "The selected record",
                                   "The connection",   "The printer",  "The report",
                                   "The user account", "The backup"};
const char* const kSubjectsDe[] = {
    "Die Datei",         "Das Dokument", "Der ausgew\xE4hlte Datensatz",
    "Die Verbindung",    "Der Drucker",  "Der Bericht",
    "Das Benutzerkonto", "Die Sicherung"};
const char* const kVerbsEn[] = {"could not be opened", "has been changed by another user",
                                "is not available at the moment", "was saved successfully",
                                "cannot be deleted while it is in use"};
const char* const kVerbsDe[] = {
    "konnte nicht ge\xF6"
    "ffnet werden",
    "wurde von einem anderen Benutzer ge\xE4ndert", "ist im Moment nicht verf\xFCgbar",
    "wurde erfolgreich gespeichert", "kann nicht gel\xF6scht werden, solange es verwendet wird"};
const char* const kTailsEn[] = {"Please try again later.", "Do you want to save the changes?",
                                "Contact your administrator.", "Press OK to continue."};
const char* const kTailsDe[] = {"Bitte versuchen Sie es sp\xE4ter erneut.",
                                "M\xF6"
                                "chten Sie die \xC4nderungen speichern?",
                                "Wenden Sie sich an Ihren Administrator.",
                                "Klicken Sie auf OK, um fortzufahren."};

// One entry: identifier, English and German text, in the system code page (1252).
struct Entry {
  std::string id, en, de;
};

std::vector<Entry> MakeEntries(int count) {
  std::vector<Entry> entries;
  entries.reserve(static_cast<size_t>(count));
  for (int n = 0; n < count; ++n) {
    const size_t s = static_cast<size_t>(n) % 8, v = static_cast<size_t>(n / 8) % 5,
                 t = static_cast<size_t>(n / 40) % 4;
    const std::string num = std::to_string(n);
    entries.push_back(
        {"IDS_RES_" + num,
         std::string(kSubjectsEn[s]) + " " + num + " " + kVerbsEn[v] + ". " + kTailsEn[t],
         std::string(kSubjectsDe[s]) + " " + num + " " + kVerbsDe[v] + ". " + kTailsDe[t]});
  }
  return entries;
}

std::string Quoted(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string XmlEscaped(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

std::string Lrelease() {
  if (fs::exists("/usr/lib/qt6/bin/lrelease")) return "/usr/lib/qt6/bin/lrelease";
  return "lrelease";
}

// All contenders loaded with one catalogue; keys and expected results per lookup kind.
struct Contenders {
  std::vector<Entry> entries;
  std::vector<size_t> order;  // the query order: a fixed random permutation
  fs::path dir;
  std::string id_domain, text_domain;
  plat::Owned<plat::TComponent> window;
  ql::TqlLang* lang = nullptr;
  std::unique_ptr<QTranslator> qt_id, qt_text;
  std::unordered_map<std::string, std::string> map_id, map_text;
  std::vector<std::string> de_utf8;

  explicit Contenders(int count) {
    entries = MakeEntries(count);
    order.resize(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    for (const Entry& e : entries) de_utf8.push_back(plat::AnsiToUtf8(e.de));

    // Ours: the translation list, one line per entry, with byte 1 after every column.
    plat::Owned<plat::TStringList> lines(new plat::TStringList);
    for (const Entry& e : entries) lines->Add(e.id + '\x01' + e.en + '\x01' + e.de + '\x01');
    window.reset(new plat::TComponent(nullptr));
    lang = new ql::TqlLang(window.get());
    lang->SetNumOfLanguages(2);
    lang->SetHandleResourceStrings(true);
    lang->Strings()->Assign(lines.get());
    lang->RebuildStringCollections();
    lang->SetActiveLanguage(2);

    for (const Entry& e : entries) {
      map_id.emplace(e.id, e.de);
      map_text.emplace(e.en, e.de);
    }

    dir = fs::temp_directory_path() /
          ("ql_lookup_bench_" + std::to_string(getpid()) + "_" + std::to_string(count));
    fs::create_directories(dir / "de" / "LC_MESSAGES");
    id_domain = "ql_bench_id_" + std::to_string(count);
    text_domain = "ql_bench_text_" + std::to_string(count);
    WriteCatalogues(true, id_domain);
    WriteCatalogues(false, text_domain);
    qt_id = LoadQm(id_domain);
    qt_text = LoadQm(text_domain);
  }
  ~Contenders() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // A .po compiled by msgfmt and a .ts compiled by lrelease, keyed by identifier or by text.
  void WriteCatalogues(bool by_ident, const std::string& domain) {
    const fs::path po = dir / (domain + ".po"), ts = dir / (domain + ".ts");
    {
      std::ofstream out(po);
      out << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
      for (size_t i = 0; i < entries.size(); ++i) {
        const std::string key = by_ident ? entries[i].id : plat::AnsiToUtf8(entries[i].en);
        out << "msgid " << Quoted(key) << "\nmsgstr " << Quoted(de_utf8[i]) << "\n\n";
      }
    }
    {
      std::ofstream out(ts);
      out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
             "<TS version=\"2.1\" language=\"de_DE\">\n<context>\n<name>bench</name>\n";
      for (size_t i = 0; i < entries.size(); ++i) {
        const std::string key = by_ident ? entries[i].id : plat::AnsiToUtf8(entries[i].en);
        out << "<message><source>" << XmlEscaped(key) << "</source><translation>"
            << XmlEscaped(de_utf8[i]) << "</translation></message>\n";
      }
      out << "</context>\n</TS>\n";
    }
    Run("msgfmt -o '" + (dir / "de" / "LC_MESSAGES" / (domain + ".mo")).string() + "' '" +
        po.string() + "'");
    Run(Lrelease() + " -silent '" + ts.string() + "' -qm '" + (dir / (domain + ".qm")).string() +
        "' > /dev/null");
    bindtextdomain(domain.c_str(), dir.c_str());
    bind_textdomain_codeset(domain.c_str(), "UTF-8");
  }

  std::unique_ptr<QTranslator> LoadQm(const std::string& domain) {
    auto tr = std::make_unique<QTranslator>();
    if (!tr->load(QString::fromStdString((dir / (domain + ".qm")).string())))
      throw std::runtime_error("QTranslator cannot load " + domain);
    return tr;
  }

  const std::string& Key(size_t i, bool by_ident) const {
    return by_ident ? entries[i].id : entries[i].en;
  }
};

Contenders& Get(int count) {
  static std::map<int, std::unique_ptr<Contenders>> all;
  auto& slot = all[count];
  if (!slot) {
    // Once only: another collation would leave the catalogues built before it unindexed.
    static const bool started = [] {
      ql::StartEngineUnits();
      plat::SetCollationLocale("en_US");
      return true;
    }();
    (void)started;
    // gettext translates only outside the "C" locale; LANGUAGE picks the catalogue's language.
    setenv("LANGUAGE", "de", 1);
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) std::setlocale(LC_ALL, "en_US.UTF-8");
    slot = std::make_unique<Contenders>(count);
  }
  return *slot;
}

// The lookups of each contender, giving the translation as each gives it.
enum class Kind { kOurs, kGettext, kQt, kHashMap, kHashMapCopy };

template <Kind kind>
struct Lookup {
  static auto Do(const Contenders& c, size_t i, bool by_ident) {
    const std::string& key = c.Key(i, by_ident);
    if constexpr (kind == Kind::kOurs) {
      return by_ident ? c.lang->LookupString(key)
                      : c.lang->StringsByResourceText()->TranslateText(key, 2);
    } else if constexpr (kind == Kind::kGettext) {
      return dgettext(by_ident ? c.id_domain.c_str() : c.text_domain.c_str(), key.c_str());
    } else if constexpr (kind == Kind::kQt) {
      return (by_ident ? c.qt_id : c.qt_text)->translate("bench", key.c_str());
    } else if constexpr (kind == Kind::kHashMap) {
      return &(by_ident ? c.map_id : c.map_text).find(key)->second;
    } else {
      return std::string((by_ident ? c.map_id : c.map_text).find(key)->second);
    }
  }
  // Whether the result is entry i's German text (in the contender's encoding).
  static bool Right(const Contenders& c, size_t i, bool by_ident) {
    const auto r = Do(c, i, by_ident);
    if constexpr (kind == Kind::kOurs || kind == Kind::kHashMapCopy) {
      return r == c.entries[i].de;
    } else if constexpr (kind == Kind::kGettext) {
      return c.de_utf8[i] == r;
    } else if constexpr (kind == Kind::kQt) {
      return r.toUtf8().toStdString() == c.de_utf8[i];
    } else {
      return *r == c.entries[i].de;
    }
  }
};

// The English texts are plain ASCII, so the same key bytes serve every contender.
template <Kind kind>
void BM_Lookup(benchmark::State& state, bool by_ident) {
  const int count = static_cast<int>(state.range(0));
  Contenders& c = Get(count);
  for (size_t i = 0; i < c.entries.size(); ++i) {
    if (!Lookup<kind>::Right(c, i, by_ident)) {
      state.SkipWithError(("wrong translation for " + c.Key(i, by_ident)).c_str());
      return;
    }
  }
  if constexpr (kind == Kind::kOurs) {
    // Whether the index answered (1) or the binary search ran (0).
    state.counters["indexed"] = by_ident
                                    ? c.lang->StringsById()->Snapshot()->IdentIndexed()
                                    : c.lang->StringsByResourceText()->Snapshot()->TextIndexed();
  }
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Lookup<kind>::Do(c, c.order[next], by_ident));
    if (++next == c.order.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000);
}

// One registration per contender and lookup kind, named so the table reads side by side.
#define QL_LOOKUP_BENCH(name, kind, by_ident) \
  void name(benchmark::State& state) {        \
    BM_Lookup<kind>(state, by_ident);         \
  }                                           \
  BENCHMARK(name)->Apply(Sizes)

QL_LOOKUP_BENCH(ById_Ours, Kind::kOurs, true);
QL_LOOKUP_BENCH(ById_Gettext, Kind::kGettext, true);
QL_LOOKUP_BENCH(ById_Qt, Kind::kQt, true);
QL_LOOKUP_BENCH(ById_HashMap, Kind::kHashMap, true);
QL_LOOKUP_BENCH(ById_HashMapCopy, Kind::kHashMapCopy, true);
QL_LOOKUP_BENCH(ByText_Ours, Kind::kOurs, false);
QL_LOOKUP_BENCH(ByText_Gettext, Kind::kGettext, false);
QL_LOOKUP_BENCH(ByText_Qt, Kind::kQt, false);
QL_LOOKUP_BENCH(ByText_HashMap, Kind::kHashMap, false);
QL_LOOKUP_BENCH(ByText_HashMapCopy, Kind::kHashMapCopy, false);

}  // namespace
