#include "fuzz/text_file_fuzz_checks.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "ini/ini_key_order.h"
#include "ini/mem_ini_file.h"
#include "platform/classes/collection.h"
#include "platform/classes/streams.h"
#include "platform/classes/strings.h"
#include "platform/controls/form.h"
#include "platform/controls/std_controls.h"
#include "platform/rtl/text_compare.h"
#include "platform/typinfo/publish.h"

namespace ql_fuzz {
namespace {

using plat::TStrings;

// A language info of the demo's combo box: the two properties its translations name.
class TFuzzLanguageInfo : public plat::TCollectionItem {
  QL_CLASS(TFuzzLanguageInfo, plat::TCollectionItem)

 public:
  explicit TFuzzLanguageInfo(plat::TCollection* collection) : TCollectionItem(collection) {}
  std::string font_name;
  std::string language_name;
};
void DescribeFuzzLanguageInfo(plat::TTypeBuilder& b) {
  plat::Publish<TFuzzLanguageInfo>(b)
      .Property("FontName", &TFuzzLanguageInfo::font_name)
      .Property("LanguageName", &TFuzzLanguageInfo::language_name);
}
plat::TClass TFuzzLanguageInfo::StaticClass() {
  return plat::DefineClass<TFuzzLanguageInfo>("TFuzzLanguageInfo", &DescribeFuzzLanguageInfo);
}

// The demo's combo box as far as the translations see it.
class TFuzzLangCombo : public plat::TComponent {
  QL_CLASS(TFuzzLangCombo, plat::TComponent)

 public:
  explicit TFuzzLangCombo(plat::TComponent* owner)
      : TComponent(owner), infos_(new plat::TCollection(TFuzzLanguageInfo::StaticClass())) {
    infos_->Add();
    infos_->Add();
  }
  plat::TCollection* LanguageInfos() const { return infos_.get(); }
  std::string hint;

 private:
  plat::Owned<plat::TCollection> infos_;
};
void DescribeFuzzLangCombo(plat::TTypeBuilder& b) {
  plat::Publish<TFuzzLangCombo>(b)
      .Property("LanguageInfos", &TFuzzLangCombo::LanguageInfos)
      .Property("Hint", &TFuzzLangCombo::hint);
}
plat::TClass TFuzzLangCombo::StaticClass() {
  return plat::DefineClass<TFuzzLangCombo>("TqlLangCombo", &DescribeFuzzLangCombo);
}

// The demo window: class TForm1, named Form1.
class TFuzzForm1 : public plat::TForm {
  QL_CLASS(TFuzzForm1, plat::TForm)

 public:
  explicit TFuzzForm1(plat::TComponent* owner) : TForm(owner) {}
};
plat::TClass TFuzzForm1::StaticClass() {
  return plat::DefineClass<TFuzzForm1>("TForm1");
}

// The demo window's embedded translations, '|' standing for the delimiter byte 1.
const char* const kDemoTranslations[] = {
#include "fuzz/demo_translations.inc"
};

struct Window {
  plat::Owned<TFuzzForm1> form{new TFuzzForm1(nullptr)};
  ql::TqlLang* lang = nullptr;

  Window() {
    form->SetName("Form1");
    form->SetCaption("Form1");
    auto* b1 = new plat::TButton(form.get());
    b1->SetName("Button1");
    auto* b2 = new plat::TButton(form.get());
    b2->SetName("Button2");
    auto* combo = new TFuzzLangCombo(form.get());
    combo->SetName("qlLangCombo1");
    lang = new ql::TqlLang(form.get());
    lang->SetName("qlLang1");
    lang->SetNumOfLanguages(2);
    plat::TStringList names;
    names.Add("English");
    names.Add("German");
    lang->SetLangNames(&names);
    std::string data;
    for (const char* line : kDemoTranslations) {
      std::string l = line;
      std::replace(l.begin(), l.end(), '|', '\x01');
      data += l + "\r\n";
    }
    plat::TStringStream stream(data);
    lang->ReadTranslationData(stream);
  }
};

struct Snapshot {
  std::vector<std::vector<std::string>> lists;
  std::vector<std::string> names;
  std::vector<std::string> extended;
  int languages = 0;
};

std::vector<std::string> LinesOf(const TStrings* list) {
  std::vector<std::string> out;
  if (list == nullptr) return out;
  for (int i = 0; i < list->Count(); ++i) out.push_back(list->Strings(i));
  return out;
}

Snapshot Take(ql::TqlCustomLang* lang) {
  Snapshot s;
  for (int k = 0; k < ql::kStringsTypeCount; ++k) {
    s.lists.push_back(LinesOf(lang->GetTranslationList(static_cast<ql::TStringsType>(k))));
  }
  s.names = LinesOf(lang->LangNames());
  ql::TqlExtendedItems* items = lang->ExtendedTranslations();
  for (int i = 0; i < items->Count(); ++i) {
    ql::TqlExtendedItem* item = items->Items(i);
    s.extended.push_back(item->StoredIdentifier() + "\n" + item->Values() + "\n" +
                         std::to_string(item->PropertyType()));
  }
  s.languages = lang->NumOfLanguages();
  return s;
}

std::string Identifier(const std::string& entry) {
  return entry.substr(0, entry.find('\x01'));
}

// Drops the entries that pruning kept for their place alone. In Captions, Hints, Fonts and
// CharSets pruning passes over the first entry, the place of the window's own entry, without
// looking at it. When a file has no entry for the window itself, the first entry in key order
// takes that place, whatever component it names. Saving writes every key under the window's
// class name (keys read under its component name sort elsewhere then), so after a reload another
// entry may come first and the one that stood there is pruned like any entry of a missing
// component. Only an entry that names neither the window's class nor one of its components can
// be lost so, and it is never applied (applying looks for the window's class name there).
void DropEntriesKeptByPlace(Snapshot& s, const plat::TComponent* window) {
  for (ql::TStringsType kind : {ql::stCaptions, ql::stHints, ql::stFonts, ql::stCharSets}) {
    std::vector<std::string>& list = s.lists[kind];
    if (list.empty()) continue;
    const std::string id = Identifier(list.front());
    if (!plat::SameText(id, window->ClassName()) && window->FindComponent(id) == nullptr) {
      list.erase(list.begin());
    }
  }
}

// Whether the format can carry the lists: no identifier with a line break, no two identifiers of
// one list that name one key, no "-" or "+" in an identifier with item indexes, no value holding
// the delimiter text, and at least one language name.
bool Carriable(const Snapshot& s, const std::string& delimiter) {
  // A file whose names section names no language leaves no names to write.
  if (s.languages < 1) return false;
  auto order = ql::IniKeyOrder::Current();
  for (int k = 0; k < ql::kStringsTypeCount; ++k) {
    std::vector<std::string> ids;
    for (const std::string& entry : s.lists[k]) {
      const std::string id = Identifier(entry);
      if (id.find_first_of("\r\n\x19\x1A") != std::string::npos) return false;
      if ((k == ql::stCollections) && id.find_first_of("-+") != std::string::npos) return false;
      if (entry.find(delimiter) != std::string::npos) return false;
      ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end(),
              [&](const std::string& a, const std::string& b) { return order->Compare(a, b) < 0; });
    for (size_t i = 1; i < ids.size(); ++i) {
      if (order->Compare(ids[i - 1], ids[i]) == 0) return false;
    }
  }
  for (const std::string& e : s.extended) {
    if (e.find(delimiter) != std::string::npos) return false;
  }
  return true;
}

std::string Describe(const Snapshot& a, const Snapshot& b, bool as_sets) {
  if (a.languages != b.languages) return "number of languages differs";
  if (a.names != b.names) return "language names differ";
  for (int k = 0; k < ql::kStringsTypeCount; ++k) {
    std::vector<std::string> x = a.lists[k], y = b.lists[k];
    if (as_sets) {
      std::sort(x.begin(), x.end());
      std::sort(y.begin(), y.end());
    }
    if (x != y) {
      // The first entry that differs, with byte 1 shown as "|".
      size_t i = 0;
      while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
      auto shown = [](const std::vector<std::string>& v, size_t at) {
        if (at >= v.size()) return std::string("(none)");
        std::string e = v[at];
        std::replace(e.begin(), e.end(), '\x01', '|');
        return "\"" + e + "\"";
      };
      return "list " + std::string(ql::kStringsTypeNames[k]) + " differs at entry " +
             std::to_string(i) + ": " + shown(x, i) + " then " + shown(y, i);
    }
  }
  std::vector<std::string> x = a.extended, y = b.extended;
  if (as_sets) {
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
  }
  if (x != y) return "extended translations differ";
  return "";
}

std::string SaveAll(ql::TqlCustomLang* lang, const std::string& delimiter) {
  plat::TStringStream stream;
  lang->SaveAllToStream(&stream, delimiter);
  return stream.DataString();
}

Snapshot LoadIntoFreshWindow(const std::string& text) {
  Window w;
  plat::TStringStream stream(text);
  w.lang->LoadAllFromStream(&stream, true);
  return Take(w.lang);
}

}  // namespace

void RegisterTextFileFuzzClasses() {
  (void)TFuzzForm1::StaticClass();
  (void)TFuzzLangCombo::StaticClass();
  (void)TFuzzLanguageInfo::StaticClass();
}

std::string CheckMemIniText(std::string_view bytes) {
  ql::TMemIniFile from_text;
  from_text.LoadFromText(bytes);
  plat::TStringList lines;
  lines.SetText(bytes);
  ql::TMemIniFile from_lines;
  from_lines.LoadFromLines(&lines);
  const std::string saved = from_text.SaveToText();
  if (from_lines.SaveToText() != saved) return "LoadFromLines and LoadFromText disagree";

  ql::TMemIniFile again;
  plat::TStringList saved_lines;
  from_text.SaveToLines(&saved_lines);
  again.LoadFromLines(&saved_lines);
  if (again.SectionCount() != from_text.SectionCount()) return "sections lost or added";
  auto order = ql::IniKeyOrder::Current();
  for (int s = 0; s < from_text.SectionCount(); ++s) {
    const std::string& section = from_text.SectionName(s);
    if (again.SectionName(s) != section) return "section " + section + " reads back differently";
    const ql::TMemIniEntry* entry = from_text.Section(s);
    const ql::TMemIniEntry* back = again.Section(s);
    // Every key line comes back; equal keys come back in reverse order (the newest is written
    // first and read as the oldest), so they are compared as sets.
    std::multiset<std::string> a, b;
    for (int i = 0; i < entry->Count(); ++i) a.insert(entry->Key(i) + "=" + entry->Value(i)->Value);
    for (int i = 0; i < back->Count(); ++i) b.insert(back->Key(i) + "=" + back->Value(i)->Value);
    if (a != b) return "the keys of section " + section + " read back differently";
    for (int i = 0; i < entry->Count(); ++i) {
      const bool single =
          (i == 0 || order->Compare(entry->Key(i - 1), entry->Key(i)) != 0) &&
          (i + 1 == entry->Count() || order->Compare(entry->Key(i), entry->Key(i + 1)) != 0);
      if (single && again.GetString(section, entry->Key(i), "\x01none") != entry->Value(i)->Value) {
        return "key " + entry->Key(i) + " of section " + section + " reads back differently";
      }
    }
  }
  return "";
}

std::string CheckTextTranslationFile(std::string_view bytes) {
  try {
    const Snapshot first = LoadIntoFreshWindow(std::string(bytes));
    // A delimiter text that occurs in no value, where one can be found.
    std::string delimiter = "~!@#";
    for (int n = 0; n < 50; ++n) {
      bool used = false;
      for (const auto& list : first.lists) {
        for (const std::string& e : list) used = used || e.find(delimiter) != std::string::npos;
      }
      for (const std::string& e : first.extended) {
        used = used || e.find(delimiter) != std::string::npos;
      }
      if (!used) break;
      delimiter = "~" + std::to_string(n) + "#";
    }

    Window w;
    plat::TStringStream input{std::string(bytes)};
    w.lang->LoadAllFromStream(&input, true);
    const std::string saved = SaveAll(w.lang, delimiter);
    Window second_window;
    plat::TStringStream saved_stream(saved);
    second_window.lang->LoadAllFromStream(&saved_stream, true);
    const Snapshot second = Take(second_window.lang);
    if (Carriable(first, delimiter)) {
      Snapshot first_placed = first, second_placed = second;
      DropEntriesKeptByPlace(first_placed, w.form.get());
      DropEntriesKeptByPlace(second_placed, w.form.get());
      std::string problem = Describe(first_placed, second_placed, true);
      if (!problem.empty()) return "save and reload: " + problem;
    }
    const Snapshot third = LoadIntoFreshWindow(SaveAll(second_window.lang, delimiter));
    std::string problem = Describe(second, third, false);
    if (!problem.empty()) return "a second save and reload: " + problem;
  } catch (const std::exception& e) {
    return std::string("raised: ") + e.what();
  }
  return "";
}

}  // namespace ql_fuzz
