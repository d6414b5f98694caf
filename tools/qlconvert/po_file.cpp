/*
 * Reads and writes PO files through libgettextpo. Each library call that can report runs with
 * current_problems pointing at a local TPoProblems: the handler collects errors and longjmps back
 * on fatal ones, then the caller resets the pointer and throws plat::Exception carrying the first
 * errors. ReadPoFile maps each non-obsolete message that has a msgctxt to a TExchangeUnit, and
 * takes line numbers from a separate scan of the file's raw text. PoFileBytes builds a file from
 * units, and MarkPoFileForReview marks chosen messages of an existing file as fuzzy with new
 * sources; both return the bytes that gettext's writer puts into a temporary file.
 */
#include "tools/qlconvert/po_file.h"

#include <gettext-po.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"
#include "platform/rtl/text_compare.h"
#include "tools/common/command_line.h"
#include "tools/qlconvert/exchange_units.h"
#include "tools/qlconvert/language_codes.h"

namespace qlconvert {

namespace {

// Custom header fields carry the set's own language names and code page, which the standard
// "Language" field, holding only a code, cannot give back.
constexpr const char* kSourceLanguageField = "X-Qltranslate-Source-Language";
constexpr const char* kLanguageField = "X-Qltranslate-Language";
constexpr const char* kCodePageField = "X-Qltranslate-Code-Page";
constexpr std::string_view kTypeComment = "type ";
// The extracted comment of a unit whose language-1 value is empty (its msgid is the identifier).
constexpr std::string_view kEmptySourceComment = "empty source";

// What gettext's library reported during one call; a fatal report jumps back to the call.
struct TPoProblems {
  // Only error and fatal reports are kept; warnings are dropped in Report.
  std::vector<std::string> errors;
  std::jmp_buf fatal;
};
// The handler callbacks take no user pointer, so the active call's problems are reached through
// this variable. It is null outside a guarded call, and Report then ignores everything.
thread_local TPoProblems* current_problems = nullptr;

// A lineno of (size_t)-1 stands for no known line. For example, ("a.po", 12) gives "a.po:12",
// ("a.po", -1) gives "a.po", and a null file name gives "".
std::string Where(const char* filename, size_t lineno) {
  std::string where = filename != nullptr ? filename : "";
  if (filename != nullptr && lineno != static_cast<size_t>(-1)) {
    where += ":" + std::to_string(lineno);
  }
  return where;
}

void Report(int severity, const char* filename, size_t lineno, const char* text) {
  if (current_problems == nullptr) return;
  if (severity != PO_SEVERITY_WARNING) {
    std::string message = text != nullptr ? text : "";
    while (!message.empty() && message.back() == '\n') message.pop_back();
    const std::string where = Where(filename, lineno);
    current_problems->errors.push_back(where.empty() ? message : where + ": " + message);
  }
  // The message is recorded before the jump, so the caller still sees it after setjmp returns 1.
  if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(current_problems->fatal, 1);
}

void XError(int severity, po_message_t, const char* filename, size_t lineno, size_t, int,
            const char* text) {
  Report(severity, filename, lineno, text);
}

// Only the first message's place and text are reported for a two-message problem.
void XError2(int severity, po_message_t, const char* filename1, size_t lineno1, size_t, int,
             const char* text1, po_message_t, const char*, size_t, size_t, int, const char*) {
  Report(severity, filename1, lineno1, text1);
}

const po_xerror_handler kHandler = {&XError, &XError2};

// The deleter lets po_file_free run on every exit, thrown exceptions included.
struct TPoFileDeleter {
  void operator()(po_file_t file) const { po_file_free(file); }
};
using TPoFilePtr = std::unique_ptr<std::remove_pointer_t<po_file_t>, TPoFileDeleter>;

// A header field's value; "" when the header lacks it.
std::string HeaderField(const char* header, const char* field) {
  if (header == nullptr) return "";
  // po_header_field returns a malloc'd copy, which is freed once it has been copied into result.
  char* value = po_header_field(header, field);
  if (value == nullptr) return "";
  std::string result = value;
  std::free(value);
  return result;
}

// A msgctxt as it stands quoted on its line when it fits on one line.
std::string Quoted(std::string_view text) {
  // Quoting must escape exactly as the written line does, so that ContextLines' keys match. For
  // example, a"b becomes "a\"b" with the outer quotes.
  std::string quoted = "\"";
  for (char c : text) {
    switch (c) {
      case '\\':
        quoted += "\\\\";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '\r':
        quoted += "\\r";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + "\"";
}

// The line of each one-line "msgctxt" of text, by its quoted context.
std::map<std::string, int> ContextLines(const std::string& text) {
  std::map<std::string, int> lines;
  // Line numbers count from 1.
  int line = 1;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view row(text.data() + start, end - start);
    // CRLF files are handled by dropping the CR before matching, so the key ends at the closing
    // quote.
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    // Only a context written whole on its "msgctxt" line is found, and for a duplicate context
    // emplace keeps the first line.
    if (row.starts_with("msgctxt ")) lines.emplace(std::string(row.substr(8)), line);
    ++line;
    start = end + 1;
  }
  return lines;
}

// A temporary file that is removed when it goes out of scope.
class TTempFile {
 public:
  TTempFile() {
    // mkstemps replaces the six X's and keeps the 3-character ".po" suffix; path_.data() is
    // writable, so the name is filled in place.
    path_ = (std::filesystem::temp_directory_path() / "qlconvert-XXXXXX.po").string();
    const int fd = mkstemps(path_.data(), 3);
    if (fd < 0) throw plat::Exception("cannot create a temporary file in " + path_);
    // Only the name is needed, because gettext's writer opens the file by path.
    close(fd);
  }
  ~TTempFile() { std::filesystem::remove(path_); }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

// libgettextpo 0.21 does not free a message's context when its file is freed: leak checkers
// (AddressSanitizer builds) are told so that the library's own leak does not hide ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgettextpo.so\n";
}

TExchangeFile ReadPoFile(const std::string& file_name) {
  // The raw text is read separately for the line scan, since the parsed messages carry no lines
  // here.
  const std::string text = plat::ReadFileContents(file_name);
  TPoProblems problems;
  TPoFilePtr po;
  current_problems = &problems;
  // setjmp returns 0 on the direct call; after a fatal report it returns 1, the read is skipped
  // and po stays null.
  if (setjmp(problems.fatal) == 0) {
    po.reset(po_file_read(file_name.c_str(), &kHandler));
  }
  // Reset before any throw, so reports from later calls go to no one.
  current_problems = nullptr;
  if (!problems.errors.empty() || po == nullptr) {
    std::string message = problems.errors.empty() ? file_name + ": cannot be read as a PO file"
                                                  : problems.errors.front();
    // At most ten errors are joined into the message.
    for (size_t i = 1; i < problems.errors.size() && i < 10; ++i) {
      message += "\n" + problems.errors[i];
    }
    throw plat::Exception(message);
  }

  TExchangeFile file;
  const char* header = po_file_domain_header(po.get(), nullptr);
  const std::string content_type = HeaderField(header, "Content-Type");
  // The charset runs from "charset=" to the end of the field. "CHARSET" is an unfilled template's
  // placeholder and is accepted along with UTF-8 and ASCII, in any case.
  const size_t charset_at = content_type.find("charset=");
  if (charset_at != std::string::npos) {
    const std::string charset = content_type.substr(charset_at + 8);
    if (!plat::SameText(charset, "UTF-8") && !plat::SameText(charset, "ASCII") &&
        !plat::SameText(charset, "CHARSET")) {
      throw plat::Exception(file_name + ": the file's charset is " + charset +
                            "; only UTF-8 PO files are read");
    }
  }
  file.source_language = HeaderField(header, kSourceLanguageField);
  file.target_language = HeaderField(header, kLanguageField);
  // A file another tool made names the language by its code only.
  if (file.target_language.empty()) file.target_language = HeaderField(header, "Language");
  // atoi gives 0 when the field is missing or not a number.
  file.code_page = std::atoi(HeaderField(header, kCodePageField).c_str());
  file.plural_forms = HeaderField(header, "Plural-Forms");

  const std::map<std::string, int> lines = ContextLines(text);
  po_message_iterator_t iterator = po_message_iterator(po.get(), nullptr);
  while (po_message_t message = po_next_message(iterator)) {
    if (po_message_is_obsolete(message) != 0) continue;
    const char* context = po_message_msgctxt(message);
    const char* msgid = po_message_msgid(message);
    // The header is the one message with an empty msgid and no context.
    if (context == nullptr && msgid[0] == '\0') continue;  // the header
    TExchangeUnit unit;
    unit.context = context != nullptr ? context : "";
    // unit.line stays unset (no ":line" in messages) when the context spans several lines and so
    // was not found by the scan.
    if (auto it = lines.find(Quoted(unit.context)); it != lines.end()) unit.line = it->second;
    const std::string where =
        file_name + (unit.line > 0 ? ":" + std::to_string(unit.line) : std::string()) + ": ";
    if (context == nullptr) {
      // The iterator is freed before throwing, and po is freed by its deleter.
      po_message_iterator_free(iterator);
      throw plat::Exception(where + "the message \"" + msgid +
                            "\" has no context (msgctxt window|list|identifier)");
    }
    unit.source = msgid;
    if (const char* msgid_plural = po_message_msgid_plural(message)) {
      unit.plural = true;
      unit.source_plural = msgid_plural;
      // po_message_msgstr_plural returns null past the last form, so a message with 3 forms gives
      // k 0 to 2.
      for (int k = 0; const char* form = po_message_msgstr_plural(message, k); ++k) {
        unit.plural_targets.emplace_back(form);
      }
      if (const char* previous = po_message_prev_msgid_plural(message)) {
        unit.previous_source_plural = previous;
      }
    } else {
      unit.target = po_message_msgstr(message);
    }
    unit.needs_review = po_message_is_fuzzy(message) != 0;
    if (const char* previous = po_message_prev_msgid(message)) unit.previous_source = previous;
    // Extracted comments are read line by line: "type X" sets the type, the empty-source mark sets
    // the flag, and other lines are ignored.
    if (const char* comments = po_message_extracted_comments(message)) {
      std::string_view rest(comments);
      while (!rest.empty()) {
        // find returns npos on the last line without a newline, and min turns that into the line's
        // end.
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        if (line.starts_with(kTypeComment)) {
          unit.type = std::string(line.substr(kTypeComment.size()));
        } else if (line == kEmptySourceComment) {
          unit.empty_source = true;
        }
        // end + 1 skips the newline, capped at the size so the final line empties rest.
        rest.remove_prefix(std::min(end + 1, rest.size()));
      }
    }
    file.units.push_back(std::move(unit));
  }
  po_message_iterator_free(iterator);
  return file;
}

namespace {

// The time of the file's header fields, as gettext writes it: "2026-12-17 10:14+0000".
std::string HeaderTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills a local copy rather than shared static storage; %z then gives the local
  // offset, such as "+0100".
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M%z", &local);
  return text;
}

// The extracted comments of a unit: its type kind and the mark of an empty source.
std::string ExtractedComments(const TExchangeUnit& unit) {
  std::string comments;
  if (!unit.type.empty()) comments += std::string(kTypeComment) + unit.type + "\n";
  if (unit.empty_source) comments += std::string(kEmptySourceComment) + "\n";
  // The trailing newline is dropped, so type "T" with an empty source gives "type T\nempty
  // source".
  if (!comments.empty()) comments.pop_back();
  return comments;
}

// Writes po to a temporary file with gettext's writer and returns the bytes.
std::string WrittenPoFile(po_file_t po) {
  // The library writes only to a path, so the bytes pass through a temporary file that is removed
  // on return and on throw alike.
  TTempFile temp;
  TPoProblems problems;
  current_problems = &problems;
  if (setjmp(problems.fatal) == 0) po_file_write(po, temp.Path().c_str(), &kHandler);
  current_problems = nullptr;
  if (!problems.errors.empty()) {
    throw plat::Exception("the PO file cannot be written: " + problems.errors.front());
  }
  return plat::ReadFileContents(temp.Path());
}

}  // namespace

std::string PoFileBytes(const TExchangeFile& file) {
  TPoFilePtr po(po_file_create());
  po_message_iterator_t iterator = po_message_iterator(po.get(), nullptr);
  // One timestamp serves both dates, so they are equal.
  const std::string time = HeaderTime();
  // "Language" gets the gettext code, which is "" for a name of no locale, while the custom fields
  // keep the names as given so that ReadPoFile can recover them. Plural-Forms is left out when it
  // is empty.
  const std::string header =
      "Project-Id-Version: qltranslate\n"
      "POT-Creation-Date: " +
      time +
      "\n"
      "PO-Revision-Date: " +
      time +
      "\n"
      "Last-Translator: \n"
      "Language-Team: \n"
      "Language: " +
      PoLanguageCode(file.target_language) +
      "\n"
      "MIME-Version: 1.0\n"
      "Content-Type: text/plain; charset=UTF-8\n"
      "Content-Transfer-Encoding: 8bit\n"
      "X-Generator: qlconvert " +
      std::string(qltools::kToolsVersion) + "\n" + kSourceLanguageField + ": " +
      file.source_language + "\n" + kLanguageField + ": " + file.target_language + "\n" +
      kCodePageField + ": " + std::to_string(file.code_page) + "\n" +
      (file.plural_forms.empty() ? std::string() : "Plural-Forms: " + file.plural_forms + "\n");
  po_message_t head = po_message_create();
  po_message_set_msgid(head, "");
  po_message_set_msgstr(head, header.c_str());
  // The header is inserted first, so it leads the file.
  po_message_insert(iterator, head);
  for (const TExchangeUnit& unit : file.units) {
    po_message_t message = po_message_create();
    po_message_set_msgctxt(message, unit.context.c_str());
    po_message_set_msgid(message, WithoutCR(unit.source).c_str());
    if (unit.plural) {
      po_message_set_msgid_plural(message, WithoutCR(unit.source_plural).c_str());
      // msgstr[k] follows plural_targets' order, which must match the categories of the
      // Plural-Forms header.
      for (size_t k = 0; k < unit.plural_targets.size(); ++k) {
        po_message_set_msgstr_plural(message, static_cast<int>(k),
                                     WithoutCR(unit.plural_targets[k]).c_str());
      }
      if (!unit.previous_source_plural.empty()) {
        po_message_set_prev_msgid_plural(message, WithoutCR(unit.previous_source_plural).c_str());
      }
    } else {
      po_message_set_msgstr(message, WithoutCR(unit.target).c_str());
    }
    if (const std::string comments = ExtractedComments(unit); !comments.empty()) {
      po_message_set_extracted_comments(message, comments.c_str());
    }
    if (unit.needs_review) po_message_set_fuzzy(message, 1);
    if (!unit.previous_source.empty()) {
      po_message_set_prev_msgid(message, WithoutCR(unit.previous_source).c_str());
    }
    // Inserting through the one iterator keeps the messages in file.units' order.
    po_message_insert(iterator, message);
  }
  // Freed before writing; po itself is freed by its deleter after the bytes are read.
  po_message_iterator_free(iterator);
  return WrittenPoFile(po.get());
}

std::string MarkPoFileForReview(const std::string& file_name,
                                const std::vector<TReviewMark>& marks) {
  TPoProblems problems;
  TPoFilePtr po;
  current_problems = &problems;
  if (setjmp(problems.fatal) == 0) po.reset(po_file_read(file_name.c_str(), &kHandler));
  current_problems = nullptr;
  // Unlike ReadPoFile, only the first error is reported.
  if (!problems.errors.empty() || po == nullptr) {
    throw plat::Exception(problems.errors.empty() ? file_name + ": cannot be read as a PO file"
                                                  : problems.errors.front());
  }
  // The index is built once and looked up for each message.
  const TReviewMarkIndex index(marks);
  po_message_iterator_t iterator = po_message_iterator(po.get(), nullptr);
  while (po_message_t message = po_next_message(iterator)) {
    if (po_message_is_obsolete(message) != 0) continue;
    const char* context = po_message_msgctxt(message);
    // Messages without context cannot be matched; the header is one of them.
    if (context == nullptr) continue;
    const bool plural = po_message_msgid_plural(message) != nullptr;
    // The lookup also keys on whether the message is plural, so a mark for a plural text never
    // changes a singular message of the same context.
    if (const TReviewMark* found = index.Find(context, plural)) {
      const TReviewMark& mark = *found;
      // The source it was translated from, then the current one; the rest stays as it was.
      const std::string old_source = po_message_msgid(message);
      // old_source is a copy, so it keeps the old text whatever set_msgid does with the library's
      // storage.
      po_message_set_prev_msgid(message, old_source.c_str());
      po_message_set_msgid(message, WithoutCR(mark.source).c_str());
      if (plural) {
        const std::string old_plural = po_message_msgid_plural(message);
        // For plurals, the old msgid_plural goes to the previous field as well, and the msgstr
        // forms are left as they were.
        po_message_set_prev_msgid_plural(message, old_plural.c_str());
        po_message_set_msgid_plural(message, WithoutCR(mark.source_plural).c_str());
      }
      // The mark of an empty source follows the new source.
      std::string comments;
      if (const char* old = po_message_extracted_comments(message)) {
        std::string_view rest(old);
        while (!rest.empty()) {
          const size_t end = std::min(rest.find('\n'), rest.size());
          const std::string_view line = rest.substr(0, end);
          // Every other comment line, "type" included, is kept in order; only the empty-source
          // mark is rebuilt from the mark.
          if (line != kEmptySourceComment) comments += std::string(line) + "\n";
          rest.remove_prefix(std::min(end + 1, rest.size()));
        }
      }
      if (mark.empty_source) comments += std::string(kEmptySourceComment) + "\n";
      if (!comments.empty()) comments.pop_back();
      // Set even when empty, so a file whose only comment was the empty-source mark loses it.
      po_message_set_extracted_comments(message, comments.c_str());
      // Every matched message becomes fuzzy, whatever its previous state.
      po_message_set_fuzzy(message, 1);
    }
  }
  po_message_iterator_free(iterator);
  // The bytes are returned, and the file read from disk is not changed here.
  return WrittenPoFile(po.get());
}

}  // namespace qlconvert
