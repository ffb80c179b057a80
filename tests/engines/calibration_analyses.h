// Three analyses of a calibration gas as the calibration-control run drivers
// load them for an engine: the sample's composition records with each
// component's calibration coefficient K in GradCoef.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine_fixture.h"

namespace korvel::test {

// A component of the three analyses: its name and K of each analysis.
struct Coefficients {
    const char* name;
    std::array<double, 3> k;
};

inline void SetAnalyses(EngineFixture& run, const std::vector<Coefficients>& components, int byDifference = -1)
{
    Sample sample;
    for (const Coefficients& c : components) sample.peaks.push_back({c.name, {1, 1, 1}});
    sample.byDifference = byDifference;
    run.SetSample(sample);
    MemoryStream& input = *run.Record().InputStream;
    for (std::size_t j = 0; j < 3; ++j) {
        TYPE_DATACHROM_COMP record{};
        ASSERT_TRUE(input.ReadRecord(j * sizeof record, record));
        for (std::size_t i = 0; i < components.size(); ++i) record.GradCoef[i] = components[i].k[j];
        input.WriteRecord(j * sizeof record, record);
    }
}

}  // namespace korvel::test
