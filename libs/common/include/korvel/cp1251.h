// Code page 1251: the encoding of every text inside the system's records and
// files. A small table-driven codec (independent of the C locale) and the
// case folding used to compare component names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// UTF-8 -> CP1251; characters CP1251 has no code for become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
// CP1251 -> UTF-8.
std::string Cp1251ToUtf8(std::string_view cp1251);
// UTF-8 -> CP1251 only when the code page spells every character of the text
// (nullopt where Utf8ToCp1251 would put a '?', invalid UTF-8 included).
std::optional<std::string> Utf8ToCp1251Exactly(std::string_view utf8);

// Upper and lower case of one CP1251 character (Latin and Cyrillic letters, Ё/ё included).
char Cp1251Upper(char c);
char Cp1251Lower(char c);
std::string Cp1251UpperString(std::string_view text);
// Case-insensitive equality of two CP1251 texts.
bool Cp1251EqualNoCase(std::string_view a, std::string_view b);

// Text of a fixed zero-terminated field: up to the first zero or the field's end.
std::string_view FieldText(const char* field, std::size_t fieldSize);
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) { return FieldText(field, N); }

// Copies text into a fixed field, cut to size-1 characters, zero-filled after it.
void SetFieldText(char* field, std::size_t fieldSize, std::string_view text);
template <std::size_t N>
void SetFieldText(char (&field)[N], std::string_view text) { SetFieldText(field, N, text); }

}  // namespace korvel
