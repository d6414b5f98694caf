/*
 * Connects a text form's language component with the translation set in both directions.
 * ReadFormFile finds the component in the form text and reads it into a language object. It turns
 * that object into a window and its names, adds the window to the set and appends the component's
 * fixed language names. WriteFormFile reads the same component again and puts the set's window for
 * the form's class into it. It passes the component's written text from before and after that step
 * to ReplaceFormLanguageComponent, so only the properties that differ change in the form.
 */
#include "tools/qlconvert/form_file_io.h"

#include <vector>

#include "engine/component/lang_component.h"
#include "platform/classes/component.h"
#include "platform/classes/strings.h"
#include "platform/rtl/exception.h"
#include "tools/common/form_language_component.h"
#include "tools/qlconvert/lang_bridge.h"

namespace qlconvert {

void ReadFormFile(const std::string& source, std::string_view form_text, TTranslationSet& set,
                  std::string* warning) {
  const qltools::TFormLanguageComponent form =
      qltools::FindFormLanguageComponent(source, form_text);
  // holder is passed as the owner of the component read below and stays alive until the function
  // returns, so lang is used only inside this function.
  plat::Owned<plat::TComponent> holder(new plat::TComponent(nullptr));
  ql::TqlCustomLang* lang = qltools::ReadFormLanguageComponent(source, form, holder.get());
  std::vector<std::string> names;
  TWindow window = WindowFromComponent(*lang, form.window_class, &names);
  for (int i = 0; i < lang->FixedLanguageNames()->Count(); ++i) {
    set.fixed_languages.push_back(lang->FixedLanguageNames()->Strings(i));
  }
  AddWindow(set, std::move(window), names, source, warning);
}

std::string WriteFormFile(const std::string& source, std::string_view form_text,
                          const TTranslationSet& set) {
  const qltools::TFormLanguageComponent form =
      qltools::FindFormLanguageComponent(source, form_text);
  // The window is looked up by the form's class before the component is read, so a set without
  // that window raises before any reading is done.
  const TWindow* window = set.FindWindow(form.window_class);
  if (window == nullptr) {
    throw plat::Exception(source + ": there are no translations of the window " +
                          form.window_class);
  }
  plat::Owned<plat::TComponent> holder(new plat::TComponent(nullptr));
  ql::TqlCustomLang* lang = qltools::ReadFormLanguageComponent(source, form, holder.get());
  // What the component writes as read, and what it writes with the set's window put into it: only
  // the properties that differ between the two change in the form.
  const std::string before = qltools::WrittenLanguageComponent(lang);
  PutWindowIntoComponent(*window, set.languages, *lang);
  return qltools::ReplaceFormLanguageComponent(form, before,
                                               qltools::WrittenLanguageComponent(lang));
}

}  // namespace qlconvert
