/*
 * Reads text translation files into a translation set, and writes a set back into an existing
 * file's text one window at a time through a temporary language component. Reading parses the text
 * once into a model, builds each window from that model's block data, merges the fixed language
 * names and hands the window to AddWindow. Writing checks every value of a window before saving it
 * into a single writer, whose text is returned at the end. Progress is reported before each window
 * and once more when all are done.
 */
#include "tools/qlconvert/text_file_io.h"

#include <vector>

#include "engine/files/text_file_model.h"
#include "engine/files/text_file_model_loading.h"
#include "engine/files/text_file_window.h"
#include "engine/files/text_file_writer.h"
#include "platform/classes/strings.h"
#include "platform/rtl/exception.h"
#include "tools/common/file_windows.h"
#include "tools/qlconvert/lang_bridge.h"
#include "tools/qlconvert/progress.h"

namespace qlconvert {

namespace {

void CheckValue(const TWindow& window, const TUnit& unit, const std::string& value,
                const std::string& delimiter) {
  // The message starts with the unit's context, window|kind|identifier, so the refused value can
  // be found.
  auto refuse = [&](const std::string& why) {
    throw plat::Exception(window.class_name + "|" + std::string(KindName(unit.kind)) + "|" +
                          unit.identifier + ": the value " + why +
                          "; a text translation file cannot hold it");
  };
  // An empty delimiter skips this check.
  if (!delimiter.empty() && value.find(delimiter) != std::string::npos) {
    refuse("holds the delimiter text " + delimiter + " (choose another delimiter)");
  }
  if (value.find_first_of("\x19\x1A") != std::string::npos) {
    refuse("holds a byte 0x19 or 0x1A");
  }
}

}  // namespace

std::string TextFileDelimiter(std::string_view text) {
  return ql::TTextFileModel(text).Delimiter();
}

void ReadTextFile(const std::string& source, std::string_view text, TTranslationSet& set,
                  std::string* warning) {
  // Read once; each window takes its own keys from the model.
  const ql::TTextFileModel file(text);
  const std::vector<std::string>& classes = file.Windows();
  if (classes.empty()) qltools::RefuseWindowlessInput(source, qltools::TInputKind::kTextFile);
  int done = 0;
  for (const std::string& class_name : classes) {
    ReportProgress("reading " + source, done++, static_cast<int>(classes.size()));
    // The window's part as a language component on that window reads it, without one.
    const ql::TQLBBlockData data = ql::TextWindowBlockData(file, class_name);
    TWindow window = WindowFromBlockData(data, class_name);
    const std::vector<std::string>& names = data.language_names;
    // The fixed names are the file's, asked again for each window; each name is added once, in the
    // order first seen.
    for (const std::string& name : file.FixedLanguageNames()) {
      bool known = false;
      for (const std::string& fixed : set.fixed_languages) known = known || fixed == name;
      if (!known) set.fixed_languages.push_back(name);
    }
    // AddWindow raises for a class already in the set, whether it came from this file or an
    // earlier one.
    AddWindow(set, std::move(window), names, source, warning);
  }
  ReportProgress("reading " + source, done, static_cast<int>(classes.size()));
}

std::string WriteTextFile(std::string_view text, const TTranslationSet& set,
                          const std::string& delimiter) {
  // The old text is read once and every window written into it.
  ql::TTextFileWriter writer(text);
  const int total = static_cast<int>(set.windows.size());
  int done = 0;
  for (const TWindow& window : set.windows) {
    ReportProgress("writing", done++, total);
    for (const TUnit& unit : window.units) {
      // A refused value throws before writer.Text() is returned, so no partly written text reaches
      // the caller.
      for (const std::string& value : unit.values) CheckValue(window, unit, value, delimiter);
    }
    TWindowHost host(window.class_name);
    ql::TqlCustomLang& lang = host.Lang();
    PutWindowIntoComponent(window, set.languages, lang);
    ql::SaveAllIntoTextFile(lang, writer, delimiter);
  }
  ReportProgress("writing", done, total);
  return writer.Text();
}

}  // namespace qlconvert
