// The composition of the methods A and B build (Tarnwick2020A,
// Tarnwick2020B): the GOST 31371.7-2020 composition in its earlier library
// form, without passport types, from the first calibration gas, written with
// the shorter report header INFORM_REPORT_CALC_2020_AB. No program of this
// system calls it; the program computes methods A and B in its own engines.
#pragma once

#include "korvel/calc_record.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

static_assert(kMethod != Method::C, "the method C build has its own composition");

// record: the filled calculation record with its input and report streams;
// other: the run's settings, whose CalcFlags receive the warning bits. A
// record without a report stream is left alone.
void CalcControlCalc_2020AB(TYPE_DATA_ALL_DLL& record, TYPE_OTHER_DLL& other);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
