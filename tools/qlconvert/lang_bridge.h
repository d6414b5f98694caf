// Between the model and the engine's language component: a window's units taken from a component's
// lists and extended translations, and put back into them; and the stand-in window under which a
// component reads and writes translation files keyed by a window's class name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/files/qlb_file_writer.h"
#include "platform/controls/design_form.h"
#include "tools/qlconvert/translation_set.h"

namespace qlconvert {

// A window of the class class_name that owns nothing but one language component, so that the
// engine's file readers and writers key the component's entries by that class (and accept the
// window's conventional component name, the class name without its leading "T"). The component
// is batch loading for its whole life: a single-kind read neither prunes nor applies.
class TWindowHost {
 public:
  explicit TWindowHost(const std::string& class_name);
  ~TWindowHost();
  TWindowHost(const TWindowHost&) = delete;
  TWindowHost& operator=(const TWindowHost&) = delete;

  ql::TqlCustomLang& Lang() { return *lang_; }

 private:
  plat::Owned<plat::TDesignForm> window_;
  ql::TqlCustomLang* lang_;  // owned by window_
};

// The columns of extended values, or of an entry after its identifier, as the entry reader reads
// them: each delim ends one; text after the last delim is one more.
std::vector<std::string> SplitColumns(std::string_view values, char delim);
// The unit of a list entry of kind: the identifier (before the first delim, all of the entry when
// there is none) and the columns after it.
TUnit UnitFromEntry(int kind, std::string_view entry, char delim);

// The units of lang (its lists in kind order, then its extended translations), under class_name.
// *names receives the component's language names.
TWindow WindowFromComponent(ql::TqlCustomLang& lang, const std::string& class_name,
                            std::vector<std::string>* names);

// Replaces lang's lists, extended translations and language names by window's units and
// languages; IsUTF8 takes the window's flag without converting anything. Each entry is written in
// the canonical form: the identifier, then every column followed by lang's delimiter. Raises
// plat::Exception when a value holds lang's delimiter byte (it would split the value).
void PutWindowIntoComponent(const TWindow& window, const std::vector<std::string>& languages,
                            ql::TqlCustomLang& lang);

// The units of a block's data under class_name: what WindowFromComponent gives for a component
// holding that data.
TWindow WindowFromBlockData(const ql::TQLBBlockData& data, const std::string& class_name);

// The block a new TqlLang without owner holds after PutWindowIntoComponent (window, languages):
// the same entries, names, Language, extended translations and IsUTF8, and the same errors.
ql::TQLBBlockData BlockDataOfWindow(const TWindow& window,
                                    const std::vector<std::string>& languages);

}  // namespace qlconvert
