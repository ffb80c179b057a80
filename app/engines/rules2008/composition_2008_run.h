// The working state of one composition by GOST 31371.7-2008: what it read
// from its records, what it found for each component, its remark lists and
// the report it is building.
#pragma once

#include <cstddef>
#include <vector>

#include "engines/frame/engine_context.h"
#include "engines/rules2008/excluded_block_2008.h"
#include "korvel/calc_record.h"
#include "korvel/cell_texts.h"
#include "korvel/input_records.h"
#include "korvel/name_list.h"
#include "korvel/norms_2008.h"
#include "korvel/report_calc_2008.h"
#include "korvel/report_cells.h"
#include "korvel/report_writer.h"

namespace korvel::engines {

using CompositionReport2008 = ReportWriter<INFORM_REPORT_CALC, INFORM_REPORT_CALC_ONECOMP>;

struct CompositionRemarks2008 {
    NameList NoNormData = RemarkList("Нет данных в ГОСТ 31371.7-2008 для компонентов: ");
    NameList OutOfRange = RemarkList("Не соответствуют диапазону молярной доли компоненты ГГП: ");
    NameList Deviation =
        RemarkList("Не удовлетворяют требованиям относительного отклонения градуировочного газа и пробы: ");
    NameList ExtendedRange = RemarkList("Используется расширенный диапазон молярной доли для компонентов ГСО: ");
    NameList UncertaintyExceeds = RemarkList(
        "Значения расширенной неопределенности молярной доли превышают допустимое значение для компонентов: ");
    NameList NoUncertainty = RemarkList("Не задана неопределенность молярной доли для компонентов: ");
    NameList Excluded =
        RemarkList("При расчете не учитываются компоненты, концентрация которых меньше 0.005%: ");

    // The properties are then computed without uncertainties.
    bool Warning() const
    {
        return !NoNormData.Empty() || !OutOfRange.Empty() || !Deviation.Empty() || !ExtendedRange.Empty();
    }
};

struct CompositionRun2008 {
    CompositionRun2008(TYPE_DATA_ALL_DLL& data, const EngineContext& context);

    TYPE_DATA_ALL_DLL& Data;
    const EngineContext& Context;
    const bool Use2021;    // the GOST 31369-2021 data and properties
    const int Passport;    // 0..5
    const std::vector<TYPE_DATACHROM_COMP> Records;  // the one or two analyses; none without input
    const int Count;       // components
    const int ChromCount;  // components from the peaks; the added ones follow
    const int MethaneIndex;  // methane by difference, kMethaneByAnalysis or kNoMethane
    const CellTexts Texts;
    CompositionReport2008 Report;
    CompositionRemarks2008 Remarks;

    std::vector<double> Mean;    // per component, %; 0 once left out
    std::vector<double> U;       // expanded uncertainty, % mol; 0 none
    std::vector<double> Spread;  // |x1 - x2| / 100
    double MeanSum = 0;          // of the means before the exclusion
    double ChromSum[2] = {0, 0};  // of each chromatogram's values
    double Excess = 0;           // below their ranges, moved into methane by difference
    ExcludedComponents2008 Excluded;

    int Analyses() const { return static_cast<int>(Records.size()); }
    bool PassportPasses() const { return Passport >= 1 && Passport <= 3; }
    bool Additional(int i) const { return i >= ChromCount; }
    // Value of component i in analysis k: normalised with methane by analysis.
    double Value(int k, int i) const;
    // The lines of class c for component i: methane by difference has its own.
    norms2008::NormLine UncertaintyLine(int i, int c) const;
    norms2008::NormLine RepeatabilityLine(int i, int c) const;
};

// The component rows, each judged by the standard's tables.
void ComputeComponentRows2008(CompositionRun2008& run);

}  // namespace korvel::engines
