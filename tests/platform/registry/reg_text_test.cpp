// The registry file text: values of every type, strings that must read back byte for byte, and
// files that are not registry files.
#include <gtest/gtest.h>

#include <string>

#include "platform/registry/reg_text.h"
#include "platform/registry/registry_error.h"

namespace plat {
namespace {

using namespace std::string_literals;

// Parses one hand-written file holding a byte-order mark, a comment line and one value of each
// kind, then checks each value's type, bytes and number.
TEST(RegTextTest, ReadsEveryValueType) {
  // dword:ffffffd6 is read as a signed 32-bit number, -42. The hex(b) bytes are little-endian, so
  // seven 00 bytes followed by 80 give 0x8000000000000000, which is INT64_MIN. The Blob line ends
  // in a backslash and goes on in the indented next line.
  const std::string text =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; a comment\r\n"
      "[HKEY_CURRENT_USER\\Software\\Demo]\r\n"
      "\"Text\"=\"say \\\"hi\\\" C:\\\\dir\"\r\n"
      "@=\"default\"\r\n"
      "\"Neg\"=dword:ffffffd6\r\n"
      "\"Big\"=hex(b):00,00,00,00,00,00,00,80\n"  // LF alone is read too
      "\"Blob\"=hex:01,02,\\\r\n"
      "  03,FF\r\n"
      "\"Umlaut\"=hex(1):e4,0d,0a,00\r\n";
  // The file name here only shows up in error messages. The root given must match the root in the
  // key lines, or the file is refused.
  TRegHive hive = ParseRegistryText(text, HKEY_CURRENT_USER, "user.reg");
  // Only Software\Demo has a key line in the file, yet its parent can be found, and the lookup
  // ignores case.
  ASSERT_NE(hive.FindKey("software"), nullptr) << "parents exist";
  const TRegKey* key = hive.FindKey("SOFTWARE\\demo");
  ASSERT_NE(key, nullptr);
  // path keeps the spelling from the file, not the one used in the lookup.
  EXPECT_EQ(key->path, "Software\\Demo");
  struct Row {
    const char* name;
    TRegDataType type;
    // Strings and binary values carry their content in bytes and leave number at 0. dword and
    // hex(b) values do the opposite.
    std::string bytes;
    int64_t number;
  };
  // "text" is lower case although the file says "Text", so value lookup ignores case too. The
  // empty name stands for the @ line. The hex(1) value reads back as a string without its closing
  // 00.
  const Row rows[] = {
      {"text", rdString, "say \"hi\" C:\\dir", 0},
      {"", rdString, "default", 0},
      {"Neg", rdInteger, "", -42},
      {"Big", rdInt64, "", INT64_MIN},
      {"Blob", rdBinary, "\x01\x02\x03\xFF", 0},
      {"Umlaut", rdString, "\xE4\r\n", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TRegValue* v = key->FindValue(row.name);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->type, row.type);
    EXPECT_EQ(v->bytes, row.bytes);
    EXPECT_EQ(v->number, row.number);
  }
}

// Each string is written in the form the row names and reads back exactly.
TEST(RegTextTest, StringsReadBackExactly) {
  // value is what gets stored; line is the value line expected in the text, without its CRLF.
  struct Row {
    const char* rule;
    std::string value;
    std::string line;
  };
  // In these rows a line break, tab, 8-bit byte or NUL turns the whole value into hex(1) with a
  // closing 00 added. So "a\0" becomes 61,00,00: its own NUL, then the terminator. The long row's
  // first line takes 25 bytes before the backslash continuation and the two-space indent.
  const Row rows[] = {
      {"plain text stays quoted", "Normal", "\"V\"=\"Normal\""},
      {"quotes and backslashes are escaped", "a\"b\\c\\\\", "\"V\"=\"a\\\"b\\\\c\\\\\\\\\""},
      {"the empty string", "", "\"V\"=\"\""},
      {"line breaks go to hex(1)", "a\r\nb\n", "\"V\"=hex(1):61,0d,0a,62,0a,00"},
      {"a tab goes to hex(1)", "\t", "\"V\"=hex(1):09,00"},
      {"8-bit code page bytes go to hex(1)", "\xE4\xF6\xFC\x81\x8D",
       "\"V\"=hex(1):e4,f6,fc,81,8d,00"},
      {"NUL inside", "a\0b"s, "\"V\"=hex(1):61,00,62,00"},
      {"a trailing NUL", "a\0"s, "\"V\"=hex(1):61,00,00"},
      {"long text wraps", std::string(30, 'x') + "\n",
       "\"V\"=hex(1):78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,"
       "\\\r\n"
       "  78,78,78,78,78,0a,00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    TRegHive hive;
    hive.CreateKey("K").SetValue({"V", rdString, row.value, 0});
    // Searching for the key line framed by CRLF on both sides, with the value line right after,
    // checks that nothing comes between them.
    const std::string text = FormatRegistryText(hive, HKEY_LOCAL_MACHINE);
    EXPECT_NE(text.find("\r\n[HKEY_LOCAL_MACHINE\\K]\r\n" + row.line + "\r\n"), std::string::npos)
        << text;
    TRegHive again = ParseRegistryText(text, HKEY_LOCAL_MACHINE, "m.reg");
    // bytes compares as a std::string, so embedded and trailing NULs count in the comparison.
    EXPECT_EQ(again.FindKey("K")->FindValue("V")->bytes, row.value);
    // Comparing whole hives also checks that the type stayed rdString and that nothing was added.
    EXPECT_TRUE(again == hive);
  }
}

TEST(RegTextTest, NumbersAndNamesRoundTrip) {
  TRegHive hive;
  // The key name holds a space and an 8-bit byte, so it must pass through key-line formatting
  // unchanged.
  TRegKey& key = hive.CreateKey("A\\B c\\\xC4");
  // The search below expects the values in the order they are set here. The name with a quote and
  // a backslash, and the 60-byte value, must come back through escaping and line wrapping.
  key.SetValue({"Max", rdInteger, {}, INT32_MAX});
  key.SetValue({"Min", rdInteger, {}, INT32_MIN});
  key.SetValue({"Q", rdInt64, {}, 0x0123456789ABCDEFll});
  key.SetValue({"Empty", rdBinary, {}, 0});
  key.SetValue({"na\"me\\", rdBinary, std::string(60, '\x7F'), 0});
  key.SetValue({"", rdString, "default", 0});
  const std::string text = FormatRegistryText(hive, HKEY_CURRENT_USER);
  // INT32_MIN is written as its bits, 80000000. hex(b) is little-endian, so 0x0123456789ABCDEF
  // comes out as ef first and 01 last. An empty binary value is hex: with nothing after it.
  EXPECT_NE(text.find("\"Max\"=dword:7fffffff\r\n\"Min\"=dword:80000000\r\n"
                      "\"Q\"=hex(b):ef,cd,ab,89,67,45,23,01\r\n\"Empty\"=hex:\r\n"),
            std::string::npos)
      << text;
  // The value with the empty name is written as @.
  EXPECT_NE(text.find("\r\n@=\"default\"\r\n"), std::string::npos) << text;
  EXPECT_TRUE(ParseRegistryText(text, HKEY_CURRENT_USER, "u.reg") == hive);
}

// Each row must be refused with ERegistryFileError whose message starts with the file name and a
// line number and contains the row's fragment.
TEST(RegTextTest, BadFilesRaiseAnErrorNamingFileAndLine) {
  const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n";
  const std::string key = "[HKEY_CURRENT_USER\\K]\r\n";
  struct Row {
    const char* rule;
    std::string text;
    const char* message;
  };
  const Row rows[] = {
      {"empty file", "", "bad.reg, line 0: empty file"},
      {"other header", "REGEDIT4\r\n", "bad.reg, line 1: not a registry file"},
      {"truncated inside a line", header + key + "\"Top\"=dword:0000",
       "line 4: the file ends inside"},
      {"binary garbage",
       "\x7F"
       "ELF\x02\x01\x01\0\0\0\n"s,
       "line 1: not a registry file"},
      {"key line without its end", header + "[HKEY_CURRENT_USER\\K\r\n",
       "line 3: key line without its closing \"]\""},
      {"key of another root", header + "[HKEY_LOCAL_MACHINE\\K]\r\n", "line 3: key line outside"},
      {"root name as a prefix", header + "[HKEY_CURRENT_USERS\\K]\r\n", "line 3: key line outside"},
      {"empty key name", header + "[HKEY_CURRENT_USER\\A\\\\B]\r\n",
       "line 3: Invalid registry key"},
      {"value before any key", header + "\"A\"=\"b\"\r\n",
       "line 3: value line before the first key"},
      {"unknown value type", header + key + "\"A\"=hex(2):41,00\r\n",
       "line 4: unknown value type \"hex(2)\""},
      {"unknown word", header + key + "\"A\"=str:x\r\n", "line 4: unknown value type \"str\""},
      {"no equals sign", header + key + "\"A\" \"b\"\r\n", "line 4: \"=\" expected"},
      {"string without its end", header + key + "\"A\"=\"b\r\n", "line 4: string without its"},
      {"text after the string", header + key + "\"A\"=\"b\"x\r\n",
       "line 4: text after the closing"},
      {"bad escape", header + key + "\"A\"=\"a\\nb\"\r\n", "line 4: invalid escape"},
      {"control byte in a string", header + key + "\"A\"=\"a\tb\"\r\n",
       "line 4: control character"},
      {"short dword", header + key + "\"A\"=dword:2a\r\n", "line 4: dword value must have eight"},
      {"bad dword digit", header + key + "\"A\"=dword:0000002g\r\n", "line 4: invalid hex digit"},
      {"hex(b) of seven bytes", header + key + "\"A\"=hex(b):01,02,03,04,05,06,07\r\n",
       "line 4: hex(b) value must have eight"},
      {"hex(1) without 00", header + key + "\"A\"=hex(1):41\r\n", "line 4: hex(1) string without"},
      {"bad hex byte", header + key + "\"A\"=hex:0x\r\n", "line 4: invalid hex byte \"0x\""},
      {"hex without commas", header + key + "\"A\"=hex:0102\r\n", "line 4: hex bytes must be"},
      {"trailing comma", header + key + "\"A\"=hex:01,\r\n", "line 4: hex list ends with a comma"},
      {"continued past the end", header + key + "\"A\"=hex:01,\\\r\n",
       "line 4: hex list continued past the end"},
      {"deleting line of a merge file", header + "[-HKEY_CURRENT_USER\\K]\r\n", "line 3: key line"},
      {"stray text", header + key + "Top=1\r\n", "line 4: unexpected text"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // Only ERegistryFileError is caught, so any other exception type escapes and fails the test.
    try {
      ParseRegistryText(row.text, HKEY_CURRENT_USER, "bad.reg");
      ADD_FAILURE() << "read without error";
    } catch (const ERegistryFileError& e) {
      EXPECT_TRUE(e.Message().starts_with("bad.reg, line ")) << e.Message();
      EXPECT_NE(e.Message().find(row.message), std::string::npos) << e.Message();
    }
  }
}

}  // namespace
}  // namespace plat
