// What the checks and the calculation of the detector linearity control read
// alike: the identity of a component name (a row of the method C component
// table, by its name or synonym), the five reference gas mixtures of the
// settings, and the paths of the selected chromatograms.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/component_tables.h"
#include "korvel/report_linedet_2020.h"

namespace korvel::core {
struct Program;
}

struct InstrumentState;

namespace korvel::engines {

// At most this many identified components are held.
constexpr int kLineDetMaxComponents = 20;

// The method C copy of the GOST 31369-2021 component table with the synonyms
// of its rows (cut to 24 characters).
class LineDetTable {
public:
    explicit LineDetTable(const core::Program& program);
    // The first row that `name` (code page 1251) equals, ignoring case, by
    // its name or its synonym; -1 when none.
    int FindRow(std::string_view name) const;
    // The row's group code of method C, 1..20; 0 without normative data.
    int GroupCode(int row) const;

private:
    const ComponentTable2021Row* rows_;
    std::vector<std::string> synonyms_;
};

struct MixtureRecord {
    std::string Name;  // code page 1251
    double Conc;       // certified molar fraction, %
};

struct Mixture {
    int Type = 0;  // 1: ГСО-ИПГ (СО-ИПГ)
    std::vector<MixtureRecord> Records;
};

enum class MixtureRead { Ok, Missing, Unreadable };

// Reads a reference gas mixture file (its path a file-system path) whole and
// releases it.
MixtureRead ReadMixture(const std::string& path, Mixture& mixture);

// The settings' mixture file of each level (code page 1251 texts).
std::array<std::string, kLineDetLevels> LineDetMixturePaths(const InstrumentState& state);

// A path stored in the settings or a host file (code page 1251) as a file-system path.
std::string LocalFilePath(std::string_view hostPath);
// The file name of a stored path (after its last "/" or "\"), code page 1251.
std::string StoredName(std::string_view hostPath);

// The selected chromatograms in selection order: their file-system paths and
// file names (code page 1251). The selection count is kept within 0..100.
struct SelectedChromatogram {
    std::string Path;
    std::string Name;
};
class LineDetPage;
std::vector<SelectedChromatogram> SelectedChromatograms(const InstrumentState& state, const LineDetPage& page);

}  // namespace korvel::engines
