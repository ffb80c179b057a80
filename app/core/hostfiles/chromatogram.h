// core/hostfiles/: the host's files and folders: chromatograms and their
// lists, method files, reference gas mixture files, the work folders and the
// rich text kept in them.
//
// The host chromatogram in hand: ReadChromatogram loads a whole ".chr" file
// (header, method block, embedded report, peak tables and the further
// blocks), the program reads and changes it in memory, WriteChromatogram
// replaces the file by it and FreeChromatogram lets it go. One chromatogram at
// a time; its method block goes to the MethodFile object, so that the method
// navigation works on it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/hostfiles/chrom_record.h"
#include "core/hostfiles/method_file.h"
#include "platform/in_place_file.h"

namespace korvel::core {

class Chromatogram {
public:
    explicit Chromatogram(MethodFile& method) : method_(method) {}

    // Reads the whole chromatogram; false, holding nothing and with the file
    // closed, when it does not open for reading and writing, its version is
    // above 14, or a size or count of its header does not fit its bytes.
    bool ReadChromatogram(const std::string& path);
    // Replaces the file whole and atomically by the header and the blocks in
    // memory, with the sizes and counts of the header in memory; the raw
    // signal is copied from the file read. True with nothing in hand, and with
    // `onlyWithReport` and no report (nothing is written then). False, with
    // the file unchanged, when a block in memory does not have the size the
    // header gives it, the signal cannot be read, or the file cannot be
    // replaced (a read-only file or folder among others).
    bool WriteChromatogram(bool onlyWithReport);
    // Closes the file and releases every block.
    void FreeChromatogram();

    int ChromFileHandle() const { return file_.Handle(); }

    std::unique_ptr<INFORM_CHROM> ChromHeader;   // null when nothing is in hand
    std::vector<std::uint8_t> ChromReport;       // the embedded report (ReportSize bytes)
    std::vector<std::uint8_t> ChromPeaks;        // the peak tables of the detectors in use, one after another
    std::vector<std::uint8_t> ChromIdentPeaks;
    std::vector<std::uint8_t> ChromGroups;
    std::vector<std::uint8_t> ChromExtras;
    std::vector<std::uint8_t> ChromTail;

    // Record i of the peak tables and of the identified components; null
    // when there is no such record.
    const CHROM_PEAK* Peak(std::int64_t index) const;
    // The same with the second response; null also when the records are
    // shorter than CHROM_PEAK2.
    const CHROM_PEAK2* Peak2(std::int64_t index) const;
    const CHROM_IDENT_PEAK* IdentPeak(std::int64_t index) const;

private:
    bool ReadWhole(const std::string& path);

    MethodFile& method_;
    // The file read; after a write-back it still holds the content read,
    // and the raw signal is copied from it.
    platform::InPlaceFile file_;
    std::string path_;
};

// The index, among the peak records of the detectors in use, of the peak of
// an identified component; none when its detector is not in use or the peak
// lies outside that detector's table.
std::optional<std::int64_t> DetectorPeakIndex(const INFORM_CHROM& header, const CHROM_IDENT_PEAK& peak);

// The refusal of the chromatogram in hand, named fileName (code page 1251),
// whose identified peak p (from 0) names a component that the method stored
// with it does not hold (code page 1251; the peak and the component numbered
// from 1); none when the peak is not there or the method counts its component.
std::optional<std::string> MissingComponentRefusal(const Chromatogram& chrom, const MethodFile& method,
                                                   std::string_view fileName, int p);

}  // namespace korvel::core
