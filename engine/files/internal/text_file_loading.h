// What the text translation file operations of the language component share: the owner check
// and the work after one kind was read.
#pragma once

#include <memory>
#include <string>

#include "engine/lists/lang_types.h"

namespace plat {
class TComponent;
class TStream;
class TStrings;
}  // namespace plat

namespace ql {

class TqlCustomLang;
class TTextFileModel;

// The owner of lang, or ELanguageError "A language component without an owner cannot read or
// write translation files!" without one.
plat::TComponent* FileOwner(const TqlCustomLang& lang);
// Pruning, the string collections (Strings) and applying, after a single kind was read.
void FinishKindLoad(TqlCustomLang& lang, TStringsType kind, plat::TStrings* list);

// For an operation over every kind that reads one text file or stream: the file read once and
// lent to the single-kind reads of the same stream or file name that the operation makes (they
// find it in the component's private state) until the scope ends. A file or stream that cannot
// be read lends nothing: each single-kind read then fails as it would have.
class TBatchTextFileScope {
 public:
  TBatchTextFileScope(TqlCustomLang& lang, plat::TStream* stream);
  TBatchTextFileScope(TqlCustomLang& lang, const std::string& file_name);
  // file_name already read into file (by the caller, for many components).
  TBatchTextFileScope(TqlCustomLang& lang, const std::string& file_name,
                      std::shared_ptr<TTextFileModel> file);
  ~TBatchTextFileScope();
  TBatchTextFileScope(const TBatchTextFileScope&) = delete;
  TBatchTextFileScope& operator=(const TBatchTextFileScope&) = delete;

 private:
  TqlCustomLang& lang_;
};

// The model the running batch lends for stream or file_name; null when there is none.
TTextFileModel* BatchTextModel(const TqlCustomLang& lang, const plat::TStream* stream);
TTextFileModel* BatchTextModel(const TqlCustomLang& lang, const std::string& file_name);

}  // namespace ql
