// Descriptions of host files for the writers: a method, a chromatogram (with
// its method block) and a reference gas mixture. The writers set every size,
// count and offset from the description, so what they write is always
// consistent; tests spoil it afterwards where they need a bad file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/hostfiles/chrom_record.h"
#include "korvel/cp1251.h"

namespace korvel::tools {

// Sets a code page 1251 field from UTF-8 text.
template <std::size_t N>
void SetText(char (&field)[N], std::string_view utf8)
{
    SetFieldText(field, Utf8ToCp1251(utf8));
}

struct MethodPointDescription {
    double Response = 0;    // first and second value, in the component's slot
    double Response2 = 0;
    double Conc = 0;        // molar fraction in the calibration gas, %
    bool Excluded = false;
    std::string ChromName;  // UTF-8 texts
    std::string DateText;
    std::string TimeText;
};

struct MethodComponentDescription {
    std::string Name;             // UTF-8
    std::uint8_t Detector = 0;    // value slot H
    bool SecondResponse = false;
    std::uint8_t CalibKind = 0;
    double Intercept = 0;         // coefficients of slot H
    double Slope = 0;
    std::vector<MethodPointDescription> Points;
    double Coef2 = 0;             // higher terms of a quadratic or cubic calibration, slot H
    double Coef3 = 0;
};

struct MethodDescription {
    // Sizes of the header and of the parts of the entries; the program's
    // records fit in them, the bytes behind the records are the host's.
    std::int32_t HeaderSize = 19101;
    std::int32_t CompFixedSize = 160;
    std::int32_t CompCountSize = 2000;
    std::int32_t PointSize = 320;
    std::int32_t GroupFixedSize = 40;
    std::int32_t GroupCountSize = 8;
    std::int32_t GroupItemSize = 24;
    std::uint8_t MethodClass = 2;   // gas analyses
    std::uint8_t MethodKind = 6;    // natural gas
    std::uint8_t RulesCode = 0;     // as TypeCalc
    std::uint8_t GradMetrologyFailed = 0;
    std::int32_t DifferenceComponent = -1;
    std::array<std::string, 6> GsoPaths;  // UTF-8
    std::vector<MethodComponentDescription> Components;
    std::vector<std::int32_t> GroupItemCounts;  // one group entry per count
};

struct DetectorDescription {
    bool On = false;
    std::vector<double> Responses;  // one peak record each; PeakLast = count - 1
    // The second response of each peak (CHROM_PEAK2, records of 70 bytes or
    // more); none written when empty.
    std::vector<double> Responses2{};
};

struct IdentDescription {
    double Conc = 0;
    std::uint8_t Detector = 0;
    std::int32_t PeakIndex = 0;
    std::int32_t ComponentId = 0;
};

// A header record with the version and signature of a readable chromatogram.
INFORM_CHROM NewChromHeader();

struct ChromatogramDescription {
    // Every field as given, but for the sizes and counts of the blocks below.
    INFORM_CHROM Header = NewChromHeader();
    std::int32_t HeaderSize = 12209;   // stored; beyond 12209 the host's bytes follow the record
    std::int32_t SignalPoints = 0;
    std::uint8_t ChannelCount = 1;
    MethodDescription Method;
    std::string Report;                // the embedded report, as bytes
    std::array<DetectorDescription, 10> Detectors;
    std::int32_t PeakSize = 80;
    std::vector<IdentDescription> Idents;
    std::int32_t IdentSize = 64;
    std::int32_t GroupCount = 0;
    std::int32_t GroupSize = 32;
    bool ExtraOn = false;
    std::int32_t ExtraSize = 128;      // stored; 0 gives records of 128 bytes
    std::int32_t TailCount = 0;
    std::int32_t TailSize = 66;        // stored; 0 gives records of 66 bytes
    std::string Trailer;               // bytes behind the last block
};

struct MixtureRecordDescription {
    std::string Name;  // UTF-8
    double Conc = 0;
    double Unc = 0;
};

struct MixtureDescription {
    std::uint8_t Version = 11;
    std::string Signature = "Korvel V";
    std::int32_t HeaderSize = 700;
    std::int32_t RecordSize = 80;
    std::string Name;      // UTF-8 texts
    std::string Comment;
    std::uint8_t Unit = 15;  // "% мол."
    std::string Passport;
    double Date = 0;
    std::uint8_t GsoType = 1;
    std::vector<MixtureRecordDescription> Records;
};

}  // namespace korvel::tools
