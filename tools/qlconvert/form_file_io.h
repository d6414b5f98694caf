// Text forms (".form"): the language component of a window read into the model, and the model's
// window written back into that component, the rest of the form unchanged.
#pragma once

#include <string>
#include <string_view>

#include "tools/qlconvert/translation_set.h"

namespace qlconvert {

// The language component of the form text form_text, under the class of the form's window, read
// as stored (no loaded hook completes or changes anything). Raises plat::Exception naming source
// when the text is not a form, or the window holds no language component or more than one.
void ReadFormFile(const std::string& source, std::string_view form_text, TTranslationSet& set,
                  std::string* warning);

// form_text with its language component's lists, language names, extended translations and
// IsUTF8 replaced by those of set's window of the form's class (the form as the form text
// converter writes it). The component's other settings stay. Raises plat::Exception naming
// source as ReadFormFile does, and when set has no window of the form's class.
std::string WriteFormFile(const std::string& source, std::string_view form_text,
                          const TTranslationSet& set);

}  // namespace qlconvert
