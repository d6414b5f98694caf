/*
 * Reads XLIFF 1.2 text into exchange units, writes exchange units as a new XLIFF document, and
 * marks chosen units of an existing XLIFF file for review while keeping the text around its root.
 * All three work through pugixml and share helpers: CollectUnits finds trans-units and plural
 * groups in document order, element names are compared without prefixes, and the tool's own data
 * travels in attributes under the "ql" prefix. Reading and marking parse with end-of-line handling
 * off and blank text kept, so values keep their CRs and blanks; writing turns raw CRs into &#13;
 * so they survive the next read.
 */
#include "tools/qlconvert/xliff_file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/rtl/exception.h"
#include "tools/qlconvert/language_codes.h"

namespace qlconvert {

namespace {

constexpr const char* kXliffNamespace = "urn:oasis:names:tc:xliff:document:1.2";
// Attributes bound to this namespace through the prefix "ql" carry data XLIFF has no place for:
// language names, code page, previous sources and the empty-source flag.
constexpr const char* kOwnNamespace = "urn:qltranslate:xliff";

// The element's name without a namespace prefix.
std::string_view LocalName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const size_t colon = name.find(':');
  // Example: "x:trans-unit" gives "trans-unit", so a file that binds the XLIFF namespace to a
  // prefix reads like one that uses it as default.
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node Child(const pugi::xml_node& node, std::string_view local_name) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element && LocalName(child) == local_name) return child;
  }
  return {};
}

int LineAt(std::string_view text, ptrdiff_t offset) {
  if (offset < 0) return 0;
  const size_t end = std::min(static_cast<size_t>(offset), text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

constexpr std::string_view kPluralGroup = "x-gettext-plurals";

// The trans-units and the plural groups (each one unit) in document order.
void CollectUnits(const pugi::xml_node& node, std::vector<pugi::xml_node>& units) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (LocalName(child) == "trans-unit" ||
        (LocalName(child) == "group" && child.attribute("restype").value() == kPluralGroup)) {
      units.push_back(child);
    } else {
      // Units are not searched into, so a plural group's trans-units are never collected as units
      // of their own.
      CollectUnits(child, units);
    }
  }
}

// The trans-units of a plural group, in document order.
std::vector<pugi::xml_node> GroupUnits(const pugi::xml_node& group) {
  std::vector<pugi::xml_node> units;
  for (pugi::xml_node child : group.children()) {
    // Only direct children count: a nested group's trans-units are not forms of this group.
    if (child.type() == pugi::node_element && LocalName(child) == "trans-unit") {
      units.push_back(child);
    }
  }
  return units;
}

void CheckText(const std::string& text, const std::string& context) {
  for (unsigned char c : text) {
    // Bytes of 0x80 and up pass, as UTF-8 needs. Example: a byte 0x01 is refused with "(1)" in the
    // message.
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') {
      throw plat::Exception(context + ": the text holds a control character (" + std::to_string(c) +
                            ") that XML cannot hold");
    }
  }
}

// Sets node's attribute name to value, adding it when missing.
void SetOwnAttribute(pugi::xml_node node, const char* name, const char* value) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) attribute = node.append_attribute(name);
  attribute = value;
}

// Declares the prefix "ql" on root when no one has, so that its attributes stay well-formed in a
// file another tool wrote.
void EnsureOwnNamespace(pugi::xml_node root) {
  // Only the literal attribute "xmlns:ql" is checked, so a file that already binds ql keeps its
  // own binding.
  if (!root.attribute("xmlns:ql")) root.append_attribute("xmlns:ql") = kOwnNamespace;
}

// The text of document as XML: a CR that pugixml writes as a raw byte in text becomes the
// character reference &#13; (an XML reader turns a raw CR into LF; attributes are escaped by
// pugixml itself).
std::string SavedText(const pugi::xml_document& document, unsigned format) {
  std::ostringstream out;
  document.save(out, "  ", format);
  const std::string saved = out.str();
  std::string text;
  text.reserve(saved.size());
  for (char c : saved) {
    if (c == '\r') {
      text += "&#13;";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

TExchangeFile ReadXliff(const std::string& file_name, std::string_view text) {
  pugi::xml_document document;
  // parse_ws_pcdata keeps text made only of blanks, so a target of spaces is read as written;
  // leaving out parse_eol keeps CR and CRLF inside texts instead of turning them into LF.
  const unsigned flags = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), flags);
  if (!result) {
    throw plat::Exception(file_name + ":" + std::to_string(LineAt(text, result.offset)) +
                          ": not well-formed XML: " + result.description());
  }
  auto where = [&](const pugi::xml_node& node) {
    return file_name + ":" + std::to_string(LineAt(text, node.offset_debug())) + ": ";
  };
  const pugi::xml_node root = document.document_element();
  // Any other version, such as 2.0, is refused, as is a root with another local name.
  if (LocalName(root) != "xliff" || std::string_view(root.attribute("version").value()) != "1.2") {
    throw plat::Exception(where(root) + "not an XLIFF 1.2 file (<xliff version=\"1.2\">)");
  }
  TExchangeFile file;
  // Only the first file element supplies the header, while units come from every file element
  // because CollectUnits starts at the root.
  if (pugi::xml_node first = Child(root, "file")) {
    file.source_language = first.attribute("ql:source-language-name").value();
    file.target_language = first.attribute("ql:target-language-name").value();
    // A file without the tool's own name falls back to the standard target-language tag.
    if (file.target_language.empty()) {
      file.target_language = first.attribute("target-language").value();
    }
    // atoi gives 0 when the attribute is missing or not a number.
    file.code_page = std::atoi(first.attribute("ql:code-page").value());
    file.plural_forms = first.attribute("ql:plural-forms").value();
  }
  std::vector<pugi::xml_node> nodes;
  CollectUnits(root, nodes);
  for (const pugi::xml_node& node : nodes) {
    TExchangeUnit unit;
    unit.line = LineAt(text, node.offset_debug());
    unit.context = node.attribute("id").value();
    if (unit.context.empty()) throw plat::Exception(where(node) + "a trans-unit without an id");
    auto read_text = [&](const pugi::xml_node& element) {
      std::string value;
      for (pugi::xml_node child : element.children()) {
        // Text and CDATA pieces are joined in order; an element inside a text is refused.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
          value += child.value();
        } else if (child.type() == pugi::node_element) {
          throw plat::Exception(where(child) + unit.context + ": inline markup <" + child.name() +
                                "> is not supported in texts");
        }
      }
      return value;
    };
    // A trans-unit's source and target; the unit's review mark follows the target's state.
    auto read_pair = [&](const pugi::xml_node& trans_unit, std::string& source_text,
                         std::string& target_text) {
      const pugi::xml_node source = Child(trans_unit, "source");
      if (!source) {
        throw plat::Exception(where(trans_unit) + unit.context + ": the trans-unit has no source");
      }
      source_text = read_text(source);
      if (const pugi::xml_node target = Child(trans_unit, "target")) {
        target_text = read_text(target);
        const std::string_view state = target.attribute("state").value();
        // A target that is not approved is a suggestion, as a fuzzy PO entry is.
        const bool approved = std::string_view(trans_unit.attribute("approved").value()) == "yes";
        // Example: a target "Hallo" without approved="yes" needs review; an empty target with
        // state "needs-translation" does not. The flag is only ever turned on, so one form that
        // needs review marks the whole plural unit.
        unit.needs_review = unit.needs_review || state.starts_with("needs-review") ||
                            (!target_text.empty() && !approved);
      }
    };
    if (LocalName(node) == "group") {
      // One trans-unit per form: the first one's source is msgid, the others' msgid_plural.
      unit.plural = true;
      const std::vector<pugi::xml_node> forms = GroupUnits(node);
      if (forms.empty()) {
        throw plat::Exception(where(node) + unit.context + ": the plural group has no trans-unit");
      }
      // Example: a group of three trans-units gives source from the first, source_plural from the
      // second and three plural targets; a group of one uses its source for both.
      for (size_t k = 0; k < forms.size(); ++k) {
        std::string source;
        std::string target;
        read_pair(forms[k], source, target);
        if (k == 0) unit.source = source;
        if (k == 1) unit.source_plural = source;
        unit.plural_targets.push_back(std::move(target));
      }
      if (forms.size() == 1) unit.source_plural = unit.source;
      unit.previous_source_plural = node.attribute("ql:previous-source-plural").value();
    } else {
      read_pair(node, unit.source, unit.target);
      unit.type = node.attribute("ql:type").value();
      unit.empty_source = std::string_view(node.attribute("ql:empty-source").value()) == "yes";
    }
    // The previous source is read from the group or the trans-unit alike; the plural previous
    // source only from a group.
    unit.previous_source = node.attribute("ql:previous-source").value();
    file.units.push_back(std::move(unit));
  }
  return file;
}

std::string XliffText(const TExchangeFile& file, const std::string& original) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  // The document is built fresh, so nothing of an earlier file survives; MarkXliffForReview is the
  // path that edits a file in place.
  pugi::xml_node root = document.append_child("xliff");
  root.append_attribute("version") = "1.2";
  root.append_attribute("xmlns") = kXliffNamespace;
  root.append_attribute("xmlns:ql") = kOwnNamespace;
  pugi::xml_node xfile = root.append_child("file");
  xfile.append_attribute("original") = original.c_str();
  xfile.append_attribute("datatype") = "plaintext";
  // The standard attributes take tags made from the language names; the names themselves go into
  // ql attributes, which ReadXliff prefers, so they come back unchanged.
  xfile.append_attribute("source-language") = XliffLanguageTag(file.source_language).c_str();
  xfile.append_attribute("target-language") = XliffLanguageTag(file.target_language).c_str();
  xfile.append_attribute("ql:source-language-name") = file.source_language.c_str();
  xfile.append_attribute("ql:target-language-name") = file.target_language.c_str();
  xfile.append_attribute("ql:code-page") = file.code_page;
  if (!file.plural_forms.empty()) {
    xfile.append_attribute("ql:plural-forms") = file.plural_forms.c_str();
  }
  pugi::xml_node body = xfile.append_child("body");
  auto append_target = [](pugi::xml_node node, bool needs_review, const std::string& text) {
    // A translated unit is approved: other tools take a target without it for a suggestion.
    if (!needs_review && !text.empty()) node.append_attribute("approved") = "yes";
    pugi::xml_node target = node.append_child("target");
    // Example: needs_review with "Hallo" gives needs-review-translation and no approved; no review
    // with "" gives needs-translation and a target without text.
    target.append_attribute("state") = needs_review   ? "needs-review-translation"
                                       : text.empty() ? "needs-translation"
                                                      : "translated";
    if (!text.empty()) target.text() = text.c_str();
  };
  // A trans-unit named id (as its id and its resname) whose text keeps its blanks.
  auto append_unit = [](pugi::xml_node parent, const std::string& id) {
    pugi::xml_node node = parent.append_child("trans-unit");
    node.append_attribute("id") = id.c_str();
    node.append_attribute("resname") = id.c_str();
    node.append_attribute("xml:space") = "preserve";
    return node;
  };
  for (const TExchangeUnit& unit : file.units) {
    if (unit.plural) {
      // Every text is checked before it is written, so a control byte raises with the unit's
      // context.
      CheckText(unit.source, unit.context);
      CheckText(unit.source_plural, unit.context);
      CheckText(unit.previous_source, unit.context);
      CheckText(unit.previous_source_plural, unit.context);
      pugi::xml_node group = body.append_child("group");
      group.append_attribute("id") = unit.context.c_str();
      group.append_attribute("resname") = unit.context.c_str();
      group.append_attribute("restype") = std::string(kPluralGroup).c_str();
      if (!unit.previous_source.empty()) {
        group.append_attribute("ql:previous-source") = unit.previous_source.c_str();
        group.append_attribute("ql:previous-source-plural") = unit.previous_source_plural.c_str();
      }
      for (size_t k = 0; k < unit.plural_targets.size(); ++k) {
        CheckText(unit.plural_targets[k], unit.context);
        // Example: context "TForm1|Captions|Items" with three targets gives trans-units
        // "TForm1|Captions|Items[0]", "[1]" and "[2]"; the first holds source, the others
        // source_plural.
        pugi::xml_node node = append_unit(group, unit.context + "[" + std::to_string(k) + "]");
        node.append_child("source").text() = (k == 0 ? unit.source : unit.source_plural).c_str();
        append_target(node, unit.needs_review, unit.plural_targets[k]);
      }
      continue;
    }
    CheckText(unit.source, unit.context);
    CheckText(unit.target, unit.context);
    CheckText(unit.previous_source, unit.context);
    pugi::xml_node node = append_unit(body, unit.context);
    if (!unit.type.empty()) node.append_attribute("ql:type") = unit.type.c_str();
    if (unit.empty_source) node.append_attribute("ql:empty-source") = "yes";
    if (!unit.previous_source.empty()) {
      node.append_attribute("ql:previous-source") = unit.previous_source.c_str();
    }
    node.append_child("source").text() = unit.source.c_str();
    append_target(node, unit.needs_review, unit.target);
  }
  return SavedText(document, pugi::format_default);
}

std::string MarkXliffForReview(const std::string& file_name, std::string_view text,
                               const std::vector<TReviewMark>& marks) {
  pugi::xml_document document;
  // parse_full keeps comments, processing instructions and the doctype as nodes, so those inside
  // the root survive the save below; the other flags are as in ReadXliff.
  const unsigned flags = (pugi::parse_full | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), flags);
  if (!result) {
    throw plat::Exception(file_name + ":" + std::to_string(LineAt(text, result.offset)) +
                          ": not well-formed XML: " + result.description());
  }
  std::vector<pugi::xml_node> nodes;
  CollectUnits(document.document_element(), nodes);
  // The index lives only in this call, so its pointers into marks stay valid.
  const TReviewMarkIndex index(marks);
  for (pugi::xml_node node : nodes) {
    const bool plural = LocalName(node) == "group";
    // Singular and plural units are looked up apart, so a group's mark never lands on a trans-unit
    // with the same id.
    if (const TReviewMark* found = index.Find(node.attribute("id").value(), plural)) {
      const TReviewMark& mark = *found;
      auto mark_unit = [](pugi::xml_node trans_unit, const std::string& source) {
        pugi::xml_node source_node = Child(trans_unit, "source");
        // The source it was translated from, then the current one.
        if (!trans_unit.attribute("ql:previous-source")) {
          trans_unit.append_attribute("ql:previous-source");
        }
        // The old source is taken before the next line replaces it; an earlier previous source is
        // overwritten.
        trans_unit.attribute("ql:previous-source") = source_node.text().get();
        source_node.text() = source.c_str();
        // Removing approved and setting the state makes ReadXliff see the unit as needing review
        // whether or not the target is empty.
        trans_unit.remove_attribute("approved");
        pugi::xml_node target = Child(trans_unit, "target");
        if (!target) {
          target = trans_unit.insert_child_after("target", source_node);
        }
        if (!target.attribute("state")) target.append_attribute("state");
        target.attribute("state") = "needs-review-translation";
      };
      if (plural) {
        const std::vector<pugi::xml_node> forms = GroupUnits(node);
        if (!forms.empty()) {
          // The group's previous sources are read before mark_unit replaces each form's source; a
          // group of one form uses its only source for both.
          SetOwnAttribute(node, "ql:previous-source", Child(forms[0], "source").text().get());
          SetOwnAttribute(node, "ql:previous-source-plural",
                          Child(forms.size() > 1 ? forms[1] : forms[0], "source").text().get());
        }
        for (size_t k = 0; k < forms.size(); ++k) {
          mark_unit(forms[k], k == 0 ? mark.source : mark.source_plural);
        }
      } else {
        mark_unit(node, mark.source);
        // Removed and then added from the mark, so a source that is no longer empty loses the
        // flag.
        node.remove_attribute("ql:empty-source");
        if (mark.empty_source) node.append_attribute("ql:empty-source") = "yes";
      }
    }
  }
  const pugi::xml_node root = document.document_element();
  EnsureOwnNamespace(root);
  // The root element as pugixml writes it; what stands around it (the declaration, comments, the
  // line ends) exactly as the file has it.
  const std::string saved = SavedText(document, pugi::format_raw);
  const std::string open_tag = std::string("<") + root.name();
  // The search starts after the declaration pugixml writes, if there is one.
  const size_t saved_root = saved.find(open_tag, saved.starts_with("<?") ? saved.find("?>") : 0);
  const size_t root_at =
      text.rfind('<', static_cast<size_t>(std::max<ptrdiff_t>(root.offset_debug(), 0)));
  const std::string close_tag = std::string("</") + root.name();
  const size_t close_at = text.rfind(close_tag);
  // The last close tag with the root's name ends the root; its '>' is the last byte replaced.
  const size_t end_at = close_at == std::string_view::npos ? close_at : text.find('>', close_at);
  if (saved_root == std::string::npos || root_at == std::string_view::npos ||
      end_at == std::string_view::npos) {
    // A root with no close tag, such as <xliff/>, or any position not found falls back to
    // pugixml's whole text, declaration included.
    return saved;
  }
  // Example: for "<?xml ...?>\r\n<!-- c -->\r\n<xliff ...>...</xliff>\r\n", the declaration, the
  // comment and the final CRLF stay byte for byte and only the root is replaced.
  return std::string(text.substr(0, root_at)) + saved.substr(saved_root) +
         std::string(text.substr(end_at + 1));
}

}  // namespace qlconvert
