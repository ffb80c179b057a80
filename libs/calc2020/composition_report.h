// The report of a composition by method C as it is laid out in the report
// stream: the header at position 0, the rows of the calibration gases, one
// row per component, then the blocks appended one after another (property
// pairs, the block of excluded components, the passport block). The header
// and the component rows are held here and written at their places whenever
// the calculation has completed them.
#pragma once

#include <cstddef>
#include <vector>

#include "korvel/memory_stream.h"
#include "korvel/report_calc_2020.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

class CompositionReport {
public:
    explicit CompositionReport(MemoryStream& stream) : stream_(stream) {}

    INFORM_REPORT_CALC_2020 Header{};
    std::vector<INFORM_REPORT_CALC_2020_ONECOMP> Rows;

    // Replaces the header by the one at position 0 of the stream; a stream
    // that does not hold a whole header leaves it as it is.
    void ReadHeaderBack();
    // Clears the stream and writes the header as a placeholder.
    void Begin();
    void WriteHeader() { stream_.WriteRecord(0, Header); }

    void AppendGasRow(const INFORM_REPORT_GRADMIX_ONECOMP& row) { Append(row); }
    // Reserves the places of `count` component rows right after the gas rows.
    void StartRows(int count);
    void WriteRow(int i) { stream_.WriteRecord(rowsStart_ + i * sizeof(INFORM_REPORT_CALC_2020_ONECOMP), Rows[i]); }
    void WriteRows();

    // Writes a block after everything written so far; returns its position.
    template <typename Block>
    std::size_t Append(const Block& block)
    {
        const std::size_t position = end_;
        stream_.WriteRecord(position, block);
        end_ += sizeof block;
        return position;
    }
    template <typename Block>
    void WriteAt(std::size_t position, const Block& block) { stream_.WriteRecord(position, block); }

private:
    MemoryStream& stream_;
    std::size_t rowsStart_ = 0;
    std::size_t end_ = 0;
};

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
