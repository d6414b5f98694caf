// TqlLangCombo: an owner-drawn drop-down list of the languages of a linked language component (or
// language dispatcher), each row showing the language's flag and its name written in a font and
// charset chosen per language.
//
// The item strings always come from the linked component's LangNames (optionally overridden per
// row by LanguageInfos[i].LanguageName); they are rebuilt whenever a link is assigned and once
// more when the combo has been loaded, which also selects the linked component's active language.
// The combo never changes the language itself: the application handles OnChange. Links are not
// owning: each is cleared when the linked component is removed, also when it lives on another
// owner. When both links are set the dispatcher wins.
#pragma once

#include <cstdint>
#include <string>

#include "platform/classes/collection.h"
#include "platform/controls/list_controls.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/font.h"

namespace ql {

class TqlCustomLang;
class TqlLangCombo;
class TqlLangDispatcher;

// One language's row settings: the font and charset its name is written in, its flag and an
// optional name shown in place of the linked component's. A new item has "Tahoma",
// DEFAULT_CHARSET, an empty flag and no name.
class TLanguageInfo : public plat::TCollectionItem {
  QL_CLASS(TLanguageInfo, plat::TCollectionItem)

 public:
  // Joins collection (when not null); the combo owning that collection is repainted by the
  // setters below.
  explicit TLanguageInfo(plat::TCollection* collection);
  ~TLanguageInfo() override;

  const std::string& FontName() const noexcept { return font_name_; }
  // Stores a different name and repaints the combo; the same name does nothing.
  void SetFontName(const std::string& value);
  plat::TFontCharset FontCharset() const noexcept { return font_charset_; }
  // Stores a different charset and repaints the combo; the same charset does nothing.
  void SetFontCharset(plat::TFontCharset value);
  // The owned flag bitmap; it lives exactly as long as the item.
  plat::TBitmap* FlagImage() const noexcept { return flag_image_.get(); }
  // Copies value's picture into the owned bitmap (null empties it), then repaints the combo.
  void SetFlagImage(plat::TBitmap* value);
  const std::string& LanguageName() const noexcept { return language_name_; }
  // Only stores the name: the item strings are not rebuilt and nothing is repainted.
  void SetLanguageName(const std::string& value) { language_name_ = value; }

  // The combo whose collection the item was created in; null without one.
  TqlLangCombo* Combo() const noexcept { return combo_; }

  // Copies the four settings of another TLanguageInfo; other sources go to the base.
  void Assign(plat::TPersistent* source) override;

 private:
  void RepaintCombo();

  plat::TFontCharset font_charset_ = 1;
  std::string font_name_ = "Tahoma";
  plat::Owned<plat::TBitmap> flag_image_;
  std::string language_name_;
  TqlLangCombo* combo_ = nullptr;
};

// The combo's collection of TLanguageInfo items; its owner is the combo that created it.
class TLanguageInfos : public plat::TOwnedCollection {
  QL_CLASS(TLanguageInfos, plat::TOwnedCollection)

 public:
  explicit TLanguageInfos(TqlLangCombo* combo);

  TqlLangCombo* Combo() const noexcept { return combo_; }
  // Raises EListError "List index out of bounds (<index>)" for a bad index.
  TLanguageInfo* Items(int index) const;

 private:
  TqlLangCombo* combo_;
};

class TqlLangCombo : public plat::TCustomComboBox {
  QL_CLASS(TqlLangCombo, plat::TCustomComboBox)

 public:
  // Unsorted, owner-drawn with variable row heights, no links, an empty LanguageInfos.
  explicit TqlLangCombo(plat::TComponent* owner);
  ~TqlLangCombo() override;

  TqlCustomLang* qlLang() const noexcept { return lang_; }
  // Stores the link (null clears it) and rebuilds the items.
  void SetqlLang(TqlCustomLang* value);

  // The linked dispatcher; its LangNames and ActiveLanguage win over the language component's.
  TqlLangDispatcher* qlLangDispatcher() const noexcept { return dispatcher_; }
  // Stores the link (null clears it) and rebuilds the items.
  void SetqlLangDispatcher(TqlLangDispatcher* value);

  TLanguageInfos* LanguageInfos() const noexcept { return language_infos_.get(); }
  // Copies value's items into the own collection; the combo keeps its own collection.
  void SetLanguageInfos(TLanguageInfos* value);

  // Rebuilds the item strings from the linked component's language names (dispatcher first) and
  // makes LanguageInfos exactly as long, dropping or adding items at the end. Without a link the
  // items stay empty and LanguageInfos is untouched. Repaints unless the combo is loading.
  void FillLanguageItems();

  // The row: background, flag at (Left + 1, Top + 2), name at (Left + 23, Top + 1) in the row's
  // font and charset; OnDrawItem replaces all but the reading-order update. A row without a
  // LanguageInfos item (or a negative index) only gets its background.
  void DrawItem(int index, const plat::TRect& rect, plat::TOwnerDrawState state) override;
  // Raises height to the height of "H" in the canvas font plus 3; OnMeasureItem replaces this.
  void MeasureItem(int index, int& height) override;

  // Fills the items and selects the linked component's active language.
  void Loaded() override;
  void Notification(plat::TComponent* component, plat::TOperation operation) override;

 private:
  // The language names of the dispatcher, else of the language component; null with neither.
  plat::TStrings* SourceNames() const;
  // Links this combo to component for removal notices, dropping the notice of old unless the
  // other link still needs it.
  void Relink(plat::TComponent* old_link, plat::TComponent* new_link);

  TqlCustomLang* lang_ = nullptr;
  TqlLangDispatcher* dispatcher_ = nullptr;
  plat::Owned<TLanguageInfos> language_infos_;
};

}  // namespace ql
