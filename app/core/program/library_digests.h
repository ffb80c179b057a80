// The MD5 digests of the five calculation libraries, which the user can look
// at from the main window's "Проверка" menu item: one text per library, the
// digest or why it could not be taken.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/message_sink.h"

namespace korvel::core {

inline constexpr std::size_t kCalcLibraryCount = 5;

// The library files in the program folder, in the order the box lists them.
inline constexpr std::array<const char*, kCalcLibraryCount> LibraryFileNames = {
    "libTarnwick.so", "libTarnwick2020A.so", "libTarnwick2020B.so", "libTarnwick2020C.so", "libTarnwick31369.so"};

// One entry per library: empty until computed, then 32 lowercase hexadecimal
// characters or an error text (code page 1251).
using LibraryDigestTexts = std::array<std::string, kCalcLibraryCount>;

// Recomputes every entry from the library files in `programDir` (with a
// trailing '/'): "Ошибка открытия файла " or "Ошибка чтения файла " + the file
// name, "Ошибка работы алгоритма MD5", or empty when the value could not be
// taken. One failure never stops the others.
void ComputeLibraryDigests(const std::string& programDir, LibraryDigestTexts& digests);

// The box of the "Проверка" menu item: caption "Хэш-код по алгоритму MD5",
// one line per library (its label and its entry), an empty line between them.
platform::Message LibraryDigestsMessage(const LibraryDigestTexts& digests);

}  // namespace korvel::core
