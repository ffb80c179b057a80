// Exports of the GOST 31371.7-2008 library Tarnwick. Every export but the two
// loaders works on the record that LoadDataBeginDLL handed out last.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/component_tables.h"

extern "C" {
// Copies the GOST 31369-2008 component table, 62 rows of ComponentTable2008Row
// (9672 bytes), into dest; the caller provides at least 9672 bytes.
void LoadLibraryDataDLL(unsigned char* dest);
// A new current record: zeroed, with a reference gas block and two empty streams.
TYPE_DATA_ALL_DLL* LoadDataBeginDLL();
// Releases the current record and the text last handed out by SendTextErrorDLL.
void FreeMemDLL();
// A copy of the message of the last failed check (CP1251, empty when none),
// owned by the library until the next SendTextErrorDLL or FreeMemDLL.
char* SendTextErrorDLL();

// Composition checks of the current record: true when the input passes,
// otherwise false with the message for SendTextErrorDLL.
// The measured molar fractions of every chromatogram add up to 98..102 %.
bool TestSumConcDLL();
// The same known components in every chromatogram, the reference gas's
// components known, every chromatographic component calibrated; fills the
// record's LibraryIndex and GsoIndex.
bool TestPresentCompDLL();
// No calibrated component has a zero certified value in the reference gas.
bool TestPresentConcGradDLL();

// GOST 31371.7-2008 calculations on the current record (LibraryIndex and
// GsoIndex filled, as TestPresentCompDLL fills them); each clears the report
// stream and writes its report there. Without a current record they do nothing.
// Calibration control from three chromatograms of the calibration gas.
void CalcControlGradDLL();
// Composition with uncertainty, checks and GOST 31369-2008 properties.
void CalcControlCalcDLL();
// GOST 31369-2008 properties per chromatogram, without checks.
void CalcControlCalc2DLL();
// Accuracy control from two chromatograms of the control gas.
void CalcControlAccuracyDLL();
}
