// Host files described in text, for the command-line writer and the demo
// data. A description is a list of sections; each line below a section's
// name sets one field as "Key = value" ("#" starts a comment line):
//
//   [chromatogram]          the header: Version, Sample, AnalysisTime, IsGrad ...
//   Detector = 0 on 12.5 830.2   detector 0 in use, one peak per response
//   Ident = 96.1 0 1 0      conc, detector, peak index, method component
//   Add = 0.01 0.002 Вода   an additional component: value, value 2, name
//   [method]                the method (of the chromatogram, or a method file)
//   [component]             a component entry of the method: Name, Detector ...
//   [point]                 a calibration point of the last component
//   [mixture]               a ".grd" file: Name, Passport, GsoType ...
//   [record]                a component record of the mixture: Name, Conc, Unc
//
// Keys are the field names of the records. Texts are UTF-8 with the escapes
// \n, \r, \t and \\; dates are "2024-03-05 10:15:00" (or a number of days).
#pragma once

#include <stdexcept>
#include <string_view>

#include "host_files/host_file_writers.h"

namespace korvel::tools {

class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of the file a description describes; DescriptionError names the line
// of a mistake.
Bytes HostFileFromDescription(std::string_view text);

}  // namespace korvel::tools
