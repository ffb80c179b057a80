// The method of this build of the GOST 31371.7-2020 library (A, B or C) and
// the spelling of its export names, which carry the method letter.
//
// Everything a build keeps for itself (its method, tables, globals and
// routines) lives in an inline namespace named after the method,
// korvel::calc2020::BuildA, BuildB or BuildC. Code of the build writes
// korvel::calc2020 as usual; the three builds' internals can then stand side
// by side in one test program.
#pragma once

#define KORVEL_CONCAT2_(a, b) a##b
#define KORVEL_CONCAT2(a, b) KORVEL_CONCAT2_(a, b)
#define KORVEL_CONCAT3_(a, b, c) a##b##c
#define KORVEL_CONCAT3(a, b, c) KORVEL_CONCAT3_(a, b, c)
// KORVEL_METHOD_EXPORT(LoadDataBegin2020, DLL) -> LoadDataBegin2020CDLL in the method C build.
#define KORVEL_METHOD_EXPORT(prefix, suffix) KORVEL_CONCAT3(prefix, KORVEL_METHOD_LETTER, suffix)
// Open the build's namespace with: namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {
#define KORVEL_BUILD_NAMESPACE KORVEL_CONCAT2(Build, KORVEL_METHOD_LETTER)

namespace korvel::calc2020 {

enum class Method { A, B, C };

}  // namespace korvel::calc2020

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

#if defined(KORVEL_METHOD_A)
constexpr Method kMethod = Method::A;
#elif defined(KORVEL_METHOD_B)
constexpr Method kMethod = Method::B;
#elif defined(KORVEL_METHOD_C)
constexpr Method kMethod = Method::C;
#else
#error "build with KORVEL_METHOD_A, KORVEL_METHOD_B or KORVEL_METHOD_C"
#endif

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
