// Host files for the tests, described once: a natural-gas method with groups,
// a chromatogram that holds every kind of block, and a reference gas mixture.
#pragma once

#include <cstring>
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "host_files/host_file_writers.h"

namespace korvel::test {

inline tools::MethodDescription NaturalGasMethod()
{
    tools::MethodDescription method;
    method.GsoPaths[0] = "Grads/Grad1/natural_gas.grd";
    method.Components = {
        {"Метан", 0, false, 0, 0.0, 1000.0, {{95000.0, 94000.0, 95.0, false, "grad_0001", "04.03.24", "09:30:00"},
                                              {95100.0, 94100.0, 95.0, true, "grad_0002", "04.03.24", "09:40:00"}}},
        {"Этан", 0, true, 1, 12.5, 1150.0, {{2300.0, 2200.0, 2.0, false, "grad_0001", "04.03.24", "09:30:00"}}},
        {"Азот", 1, false, 0, 0.0, 640.0, {}},
        {"Диоксид углерода", 1, false, 0, 0.0, 810.0, {{567.0, 560.0, 0.7, false, "grad_0001", "04.03.24", "09:30:00"}}},
    };
    method.GroupItemCounts = {2, 0, 3};
    return method;
}

inline tools::ChromatogramDescription NaturalGasChromatogram()
{
    tools::ChromatogramDescription chrom;
    tools::SetText(chrom.Header.DateText, "05.03.24");
    tools::SetText(chrom.Header.TimeText, "10:15:00");
    tools::SetText(chrom.Header.Sample, "Природный газ");
    tools::SetText(chrom.Header.Operator, "Петрова");
    chrom.Header.AnalysisTime = 45356.427083;
    chrom.Header.DosingPressure = 101.325;
    chrom.SignalPoints = 50;
    chrom.ChannelCount = 2;
    chrom.Method = NaturalGasMethod();
    chrom.Report = "{\\rtf1 report}";
    chrom.Detectors[0] = {true, {96500.0, 2070.0}};
    chrom.Detectors[3] = {true, {576.0, 243.0, 11.0}};
    chrom.Idents = {{96.5, 0, 0, 0}, {1.8, 0, 1, 1}, {0.9, 3, 0, 2}, {0.3, 3, 1, 3}};
    chrom.GroupCount = 2;
    chrom.ExtraOn = true;
    chrom.TailCount = 3;
    return chrom;
}

inline tools::MixtureDescription NaturalGasMixture()
{
    tools::MixtureDescription mixture;
    mixture.Name = "ГСО природного газа";
    mixture.Passport = "10536-2014";
    mixture.Records = {{"Метан", 95.0, 0.1}, {"Этан", 2.0, 0.02}, {"Азот", 1.5, 0.02}, {"Диоксид углерода", 0.7, 0.01}};
    return mixture;
}

// Puts a value into a file image at a byte offset (to spoil a header).
template <typename T>
void Patch(std::vector<unsigned char>& bytes, std::size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A host file the program must refuse, named for a table of tests.
struct SpoiledFile {
    const char* name;
    std::function<tools::Bytes()> bytes;
};
inline void PrintTo(const SpoiledFile& file, std::ostream* out)
{
    *out << file.name;
}
inline std::string SpoiledFileName(const ::testing::TestParamInfo<SpoiledFile>& info)
{
    return info.param.name;
}

}  // namespace korvel::test
