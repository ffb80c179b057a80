// Exports of the GOST 31371.7-2020 libraries Tarnwick2020A, Tarnwick2020B and Tarnwick2020C.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/component_tables.h"
#include "korvel/input_records.h"

extern "C" {
TYPE_DATA_ALL_DLL* LoadDataBegin2020ADLL();
TYPE_DATA_ALL_DLL* LoadDataBegin2020BDLL();
TYPE_DATA_ALL_DLL* LoadDataBegin2020CDLL();
void FreeMem2020ADLL();
void FreeMem2020BDLL();
void FreeMem2020CDLL();

// Tarnwick2020B only: copies the GOST 31369-2021 component table, 66 rows of
// ComponentTable2021Row (9570 bytes), into buffer; the caller provides at
// least 9570 bytes.
void LoadLibraryData2021DLL(unsigned char* buffer);

// Calibration control by GOST 31371.7-2020 on three chromatograms of one
// calibration gas (input stream: three TYPE_DATACHROM_COMP records, then the
// control record TYPE_DATACHROM_GRAD_2020): the report INFORM_REPORT_GRAD_2020
// and its rows (method C) or INFORM_REPORT_GRAD_2020_AB and its rows (methods
// A and B) in the report stream; warning bits ORed into other->GradFlags.
void CalcControlGrad_2020ADLL(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other);
void CalcControlGrad_2020BDLL(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other);
void CalcControlGrad_2020CDLL(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other);

// Accuracy control by GOST 31371.7-2020 on the control chromatograms of the
// input stream (TYPE_DATACHROM_COMP records) against the control gas in
// data->Gso: INFORM_REPORT_ACCURACY_2020 and its rows (method C) or
// INFORM_REPORT_ACCURACY_2020_AB and its rows (methods A and B) in the report
// stream. GradMetrologyFailed: the calibration gases of the current
// calibration did not meet the standard. No warning bit is set.
void CalcControlAccuracy_2020ADLL(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other);
void CalcControlAccuracy_2020BDLL(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other);
void CalcControlAccuracy_2020CDLL(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other, bool GradMetrologyFailed);

// Tarnwick2020C only: primary calibration by GOST 31371.7-2020 method C of
// the TYPE_DATACHROM_FIRSTGRAD_2020 record at position 0 of the input stream:
// INFORM_REPORT_FIRSTGRAD_2020 and one row per component in the report
// stream. GradCharFlags (four entries, cleared by the caller, may be null):
// entry g is set where carbon dioxide, oxygen or nitrogen took x = b·y + a on
// account of mixture g. Returns 1.
int CalcControlFirstGrad_2020DLL(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other, bool* GradCharFlags);

// Tarnwick2020C only: the composition of a sample by GOST 31371.7-2020 method
// C (В) from the record's chromatogram records, written as the report of the
// 2020 composition into the record's report stream (INFORM_REPORT_CALC_2020,
// its rows and blocks); warning bits are ORed into other->CalcFlags. grad
// holds the further calibration gases. PassportType: 0 the ordinary report,
// 1..3 the passport passes (a second call after the caller completed the
// header of a first call with 0), 4 the customer report, 5 the passport
// block; any other value behaves as 0. FireCalc and Mesur of the record are
// changed during the passport passes and restored.
void CalcControlCalc_2020CDLL(TYPE_DATA_ALL_DLL* record, TYPE_OTHER_DLL* other, TYPE_OTHER_GRAD* grad,
                              unsigned char PassportType);

// Tarnwick2020A and Tarnwick2020B: the composition of a sample by GOST
// 31371.7-2020 method A or B in the libraries' earlier form, without passport
// types, from the first calibration gas only: INFORM_REPORT_CALC_2020_AB, the
// gas's rows, the component rows and one property pair in the report stream;
// warning bits (cf_DEVIATION among them) are ORed into other->CalcFlags.
void CalcControlCalc_2020ADLL(TYPE_DATA_ALL_DLL* record, TYPE_OTHER_DLL* other);
void CalcControlCalc_2020BDLL(TYPE_DATA_ALL_DLL* record, TYPE_OTHER_DLL* other);
}
