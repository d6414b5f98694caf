// Conversion between the binary component stream and its text form, the readable source in which
// forms are kept.
//
// The text form of one object, indented by two spaces per level:
//
//   object Form1: TForm1                 (inherited / inline for those prefix flags; an object
//     Caption = 'It''s a form'            with an empty name is written "object TForm1"; a child
//     Font.Style = [fsBold, fsItalic]     position follows the class as "[2]")
//     Tag = 12                            integers of any size
//     Ratio = 1.5                         floats: 80-bit extended plain, single "1.5s",
//     Price = 12.25c                      currency "12.25c", date "45000.5d"
//     Text = 'line'#13#10'next' +         8-bit strings: bytes below 32 as #nnn, bytes from 128
//       'continued'                       raw; long literals continue after " +"
//     Wide = 'Stra'#223'e'                wide strings: every code unit from 128 as #nnn
//     Align = alClient                    identifiers; True, False and nil
//     Items.Strings = (                   lists
//       'a'
//       'b')
//     Data = {                            binary, 64 hex digits per line
//       0A0B0C}
//     Columns = <                         collections; "item [3]" when an item has an order
//       item
//         Width = 64
//       end>
//     object Button1: TButton             children after the properties
//     end
//   end
//
// Lines end in LF; CR LF and lone CR are accepted on input.
//
// Reading a string literal: one with a #nnn of 128 or more is a wide string (vaWString), any other
// an 8-bit string (vaString up to 255 bytes, vaLString beyond). In a wide literal the characters
// written in the text itself are decoded from the system ANSI code page. vaUTF8String values are
// written as the literal of their decoded text, so they come back as the kind that literal denotes.
//
// Round trip: binary -> text -> binary gives the same bytes for every canonical stream, that is
// one written by BinaryBuilder's typed writers (smallest integer kind, vaString/vaLString by
// length, wide strings only with a code unit of 128 or more, vaTrue/vaFalse/vaNil for those
// identifiers, finite floats, prefix byte only with some flag and never with both ffInherited and
// ffInline) with identifiers for all names, and no bytes after the root object. Text -> binary ->
// text gives the same text for any text this writer produced.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Reads the signature and one object with its children and returns its text form. Raises
// EReadError for a malformed stream (see BinaryCursor), for a name that is not an identifier and
// for a non-finite float, which the text form cannot express. Bytes after the object are ignored.
std::string ObjectBinaryToText(std::string_view binary);

// Parses the text form of one object and returns the binary stream. Raises EParserError with the
// line number for malformed text; nothing but white space may follow the object's last "end".
std::string ObjectTextToBinary(std::string_view text);

}  // namespace plat
