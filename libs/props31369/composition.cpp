// Where the composition of a call comes from, and its scaling.
#include "composition.h"

#include <cstddef>
#include <cstring>

#include "korvel/calc_input.h"
#include "korvel/input_records.h"
#include "korvel/memory_stream.h"

namespace korvel::props31369 {
namespace {

// Counts above this are refused, whichever source the composition comes from.
constexpr int kMaxComponents = 100;
constexpr double kPercentToFraction = 0.01;
// An expanded uncertainty in % is halved and turned into a fraction. For example, 0.2 % becomes
// 0.001.
constexpr double kExpandedPercentToStandard = 0.005;

// Only record 0 is read, for its component count. The caller's arrays must hold at least that many
// entries.
std::optional<Composition> FromInputRecords(const TYPE_DATA_ALL_DLL& dataAll, double* conc, double* unc)
{
    TYPE_DATACHROM_COMP first;
    if (dataAll.InputStream == nullptr || !dataAll.InputStream->ReadRecord(0, first)) return std::nullopt;
    if (conc == nullptr || unc == nullptr) return std::nullopt;
    if (first.CompCount <= 0 || first.CompCount > kMaxComponents) return std::nullopt;
    Composition composition;
    composition.conc.assign(conc, conc + first.CompCount);
    composition.unc.assign(unc, unc + first.CompCount);
    composition.methaneByAnalysis = dataAll.MethaneIndex == kMethaneByAnalysis;
    // The pointers are kept so that ScaleToFractions can scale the caller's arrays in place.
    composition.callerConc = conc;
    composition.callerUnc = unc;
    return composition;
}

// The column at `offset` of the packed record (its doubles are not aligned).
std::vector<double> Column(const SYSSTATE_31369& record, std::size_t offset)
{
    // Count doubles are read starting at `offset`.
    std::vector<double> values(record.Count);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    std::memcpy(values.data(), bytes + offset, values.size() * sizeof(double));
    return values;
}

std::optional<Composition> FromRecordCopy(const LibraryState& state)
{
    const SYSSTATE_31369* record = state.SysState31369Copy.get();
    // A missing copy, or a count of 0 or above 100, gives none.
    if (record == nullptr || record->Count == 0 || record->Count > kMaxComponents) return std::nullopt;
    Composition composition;
    composition.conc = Column(*record, offsetof(SYSSTATE_31369, Conc));
    composition.unc = Column(*record, offsetof(SYSSTATE_31369, Unc));
    // Without Matrix the raw columns stay empty, and scaling them does nothing.
    if (state.Matrix) {
        composition.concRaw = Column(*record, offsetof(SYSSTATE_31369, ConcRaw));
        composition.uncRaw = Column(*record, offsetof(SYSSTATE_31369, UncRaw));
    }
    composition.methaneByAnalysis = state.Metan;
    return composition;
}

void Scale(std::vector<double>& values, double factor)
{
    for (double& value : values) value *= factor;
}

// A null pointer is skipped. This is the record-copy case, where no caller arrays exist.
void Scale(double* values, int count, double factor)
{
    if (values == nullptr) return;
    for (int i = 0; i < count; ++i) values[i] *= factor;
}

}  // namespace

std::optional<Composition> FindComposition(const LibraryState& state, const TYPE_DATA_ALL_DLL& dataAll,
                                           double* conc, double* unc)
{
    // Methods below kTypeMethodRecord take the caller's arrays. Every other method takes the
    // library's record copy.
    if (state.TypeMethod < kTypeMethodRecord) return FromInputRecords(dataAll, conc, unc);
    return FromRecordCopy(state);
}

void ScaleToFractions(Composition& composition)
{
    Scale(composition.conc, kPercentToFraction);
    Scale(composition.unc, kExpandedPercentToStandard);
    Scale(composition.concRaw, kPercentToFraction);
    Scale(composition.uncRaw, kExpandedPercentToStandard);
    // Count() is the length copied from the caller's arrays, so exactly those entries are scaled.
    Scale(composition.callerConc, composition.Count(), kPercentToFraction);
    Scale(composition.callerUnc, composition.Count(), kExpandedPercentToStandard);
}

}  // namespace korvel::props31369
