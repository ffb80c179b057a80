// The program's version texts (UTF-8 here; convert with Utf8ToCp1251 for
// records and files). The build reads ProgramVersion as the project's version.
#pragma once

namespace korvel::core {

inline constexpr const char* VersionPrefix = "версия ";
inline constexpr const char* ProgramVersion = "2.1.7.1";
inline constexpr const char* BuildDate = "07.05.2024г";

}  // namespace korvel::core
