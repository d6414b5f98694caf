// The class references of the language components and their published settings, in the order
// the form writer stores them (after the component's Name and Tag).
#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/extended/extended_items.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/prop_values.h"
#include "platform/typinfo/publish.h"

namespace ql {

using plat::TTypeBuilder;

namespace {

// Stored predicate for a published string list: the property is written only when the list that
// Getter returns has at least one line. For example, an empty SmartExcludeProps leaves nothing in
// the form.
template <auto Getter>
bool HasLines(TqlCustomLang& lang) {
  return (lang.*Getter)()->Count() > 0;
}

// Stored predicate for ExtendedTranslations: written only when there is at least one item.
bool HasItems(TqlCustomLang& lang) {
  return lang.ExtendedTranslations()->Count() > 0;
}

// The chain's order is the order the properties are stored in. Each Default or Stored call
// qualifies the property named just before it. Version, StringsTypes and the other properties
// without either call carry no default of their own here.
void DescribeCustomLang(TTypeBuilder& b) {
  plat::Publish<TqlCustomLang>(b)
      .Property("Version", &TqlCustomLang::Version, &TqlCustomLang::SetVersion)
      .Property("IsInheritedOwner", &TqlCustomLang::IsInheritedOwner,
                &TqlCustomLang::SetIsInheritedOwner)
      .Default(false)
      .Property("StringsTypes", &TqlCustomLang::StringsTypes, &TqlCustomLang::SetStringsTypes)
      .Property("SmartExcludeProps", &TqlCustomLang::SmartExcludeProps,
                &TqlCustomLang::SetSmartExcludeProps)
      .Stored(&HasLines<&TqlCustomLang::SmartExcludeProps>)
      .Property("HandleResourceStrings", &TqlCustomLang::HandleResourceStrings,
                &TqlCustomLang::SetHandleResourceStrings)
      .Default(false)
      .Property("ResourceLanguageIndex", &TqlCustomLang::ResourceLanguageIndex,
                &TqlCustomLang::SetResourceLanguageIndex)
      .Default(1)
      .Property("UseInheritedData", &TqlCustomLang::UseInheritedData,
                &TqlCustomLang::SetUseInheritedData)
      .Default(false)
      .Property("TranslateExtendedFirst", &TqlCustomLang::TranslateExtendedFirst,
                &TqlCustomLang::SetTranslateExtendedFirst)
      .Default(false)
      .Property("UseDefaultLanguage", &TqlCustomLang::UseDefaultLanguage,
                &TqlCustomLang::SetUseDefaultLanguage)
      .Default(false)
      .Property("DefaultLanguage", &TqlCustomLang::DefaultLanguage,
                &TqlCustomLang::SetDefaultLanguage)
      .Default(1)
      .Property("IsUTF8", &TqlCustomLang::IsUTF8, &TqlCustomLang::SetIsUTF8)
      .Default(false);
}

// The getters and setters are TqlCustomLang's, so this class adds only publishing. The eleven
// lists marked Stored(false) stay published, which is what lets GetTranslationList reach them by
// property name. ChangingCursor is published under the type name TCursor with default -1, the
// value that SetActiveLanguage reads as "no busy cursor". DoNotTranslate and ExcludedProperties
// are written only when they hold lines.
void DescribeLang(TTypeBuilder& b) {
  // The lists travel in "TranslationData", never as properties of their own.
  plat::Publish<TqlLang>(b)
      .Property("Captions", &TqlCustomLang::Captions, &TqlCustomLang::SetCaptions)
      .Stored(false)
      .Property("Hints", &TqlCustomLang::Hints, &TqlCustomLang::SetHints)
      .Stored(false)
      .Property("DisplayLabels", &TqlCustomLang::DisplayLabels, &TqlCustomLang::SetDisplayLabels)
      .Stored(false)
      .Property("Strings", &TqlCustomLang::Strings, &TqlCustomLang::SetStrings)
      .Stored(false)
      .Property("Fonts", &TqlCustomLang::Fonts, &TqlCustomLang::SetFonts)
      .Stored(false)
      .Property("MultiLines", &TqlCustomLang::MultiLines, &TqlCustomLang::SetMultiLines)
      .Stored(false)
      .Property("OtherStrings", &TqlCustomLang::OtherStrings, &TqlCustomLang::SetOtherStrings)
      .Stored(false)
      .Property("Locales", &TqlCustomLang::Locales, &TqlCustomLang::SetLocales)
      .Stored(false)
      .Property("CharSets", &TqlCustomLang::CharSets, &TqlCustomLang::SetCharSets)
      .Stored(false)
      .Property("Collections", &TqlCustomLang::Collections, &TqlCustomLang::SetCollections)
      .Stored(false)
      .Property("DlgsCaptions", &TqlCustomLang::DlgsCaptions, &TqlCustomLang::SetDlgsCaptions)
      .Stored(false)
      .Property("NumOfLanguages", &TqlCustomLang::NumOfLanguages, &TqlCustomLang::SetNumOfLanguages)
      .Default(1)
      .Property("ActiveLanguage", &TqlCustomLang::ActiveLanguage, &TqlCustomLang::SetActiveLanguage)
      .Default(1)
      .Property("ChangeLocales", &TqlCustomLang::ChangeLocales, &TqlCustomLang::SetChangeLocales)
      .Default(false)
      .Property("LangDispatcher", &TqlCustomLang::LangDispatcher, &TqlCustomLang::SetLangDispatcher)
      .Property("OnChangeLanguage", &TqlCustomLang::OnChangeLanguage,
                &TqlCustomLang::SetOnChangeLanguage)
      // Declared default 9 while new components use 1: a delimiter of 1 is always stored.
      .Property("LangDelim", &TqlCustomLang::LangDelimByte, &TqlCustomLang::SetLangDelim)
      .Default(9)
      .Property("DoNotTranslate", &TqlCustomLang::DoNotTranslate, &TqlCustomLang::SetDoNotTranslate)
      .Stored(&HasLines<&TqlCustomLang::DoNotTranslate>)
      .Property("LangNames", &TqlCustomLang::LangNames, &TqlCustomLang::SetLangNames)
      .Property("Language", &TqlCustomLang::Language, &TqlCustomLang::SetLanguage)
      .Property("TranslateType", &TqlCustomLang::TranslateType, &TqlCustomLang::SetTranslateType)
      .Default(ttNoChange)
      .Property("Options", &TqlCustomLang::Options, &TqlCustomLang::SetOptions)
      .Default({})
      .Property("NeedAllDlgs", &TqlCustomLang::NeedAllDlgs, &TqlCustomLang::SetNeedAllDlgs)
      .Default(false)
      .Property("ChangingCursor", &TqlCustomLang::ChangingCursor, &TqlCustomLang::SetChangingCursor)
      .TypeName("TCursor")
      .Default(-1)
      .Property("ExcludedProperties", &TqlCustomLang::ExcludedProperties,
                &TqlCustomLang::SetExcludedProperties)
      .Stored(&HasLines<&TqlCustomLang::ExcludedProperties>)
      .Property("DoRaiseExceptions", &TqlCustomLang::DoRaiseExceptions,
                &TqlCustomLang::SetDoRaiseExceptions)
      .Default(false)
      .Property("ExtendedTranslations", &TqlCustomLang::ExtendedTranslations,
                &TqlCustomLang::SetExtendedTranslations)
      .Stored(&HasItems);
}

}  // namespace

// Builds the class reference from the class name and DescribeCustomLang.
plat::TClass TqlCustomLang::StaticClass() {
  return plat::DefineClass<TqlCustomLang>("TqlCustomLang", &DescribeCustomLang);
}

// Builds the class reference from the class name and DescribeLang.
plat::TClass TqlLang::StaticClass() {
  return plat::DefineClass<TqlLang>("TqlLang", &DescribeLang);
}

// Finds a kind's list through its published property, whose name is the kind's entry in
// kStringsTypeNames with the first two characters dropped. Null comes back for a kind at or past
// kStringsTypeCount, when there is no such non-method property, when the property is not
// object-typed, or when its object is not a TStrings. ConvertLists walks every kind through this
// function and skips the nulls.
plat::TStrings* TqlCustomLang::GetTranslationList(TStringsType kind) {
  if (kind >= kStringsTypeCount) return nullptr;
  std::string_view name = kStringsTypeNames[kind].substr(2);
  plat::PPropInfo prop = plat::GetPropInfo(this, name, plat::tkAny - plat::tkMethods);
  if (prop == nullptr || prop->Kind() != plat::tkClass) return nullptr;
  return plat::As<plat::TStrings>(plat::GetObjectProp(this, prop));
}

}  // namespace ql
