// The method of this build of the GOST 31371.7-2020 library (A, B or C) and
// the spelling of its export names, which carry the method letter.
#pragma once

#define KORVEL_CONCAT3_(a, b, c) a##b##c
#define KORVEL_CONCAT3(a, b, c) KORVEL_CONCAT3_(a, b, c)
// KORVEL_METHOD_EXPORT(LoadDataBegin2020, DLL) -> LoadDataBegin2020CDLL in the method C build.
#define KORVEL_METHOD_EXPORT(prefix, suffix) KORVEL_CONCAT3(prefix, KORVEL_METHOD_LETTER, suffix)

namespace korvel::calc2020 {

enum class Method { A, B, C };

#if defined(KORVEL_METHOD_A)
constexpr Method kMethod = Method::A;
#elif defined(KORVEL_METHOD_B)
constexpr Method kMethod = Method::B;
#elif defined(KORVEL_METHOD_C)
constexpr Method kMethod = Method::C;
#else
#error "build with KORVEL_METHOD_A, KORVEL_METHOD_B or KORVEL_METHOD_C"
#endif

}  // namespace korvel::calc2020
