// Which chromatogram paths the host's path fields can hold. Each field takes
// 259 bytes of code page 1251 before its terminating zero, and a chromatogram
// stands in them under its path and, after a verdict that is not positive,
// under its name with ".chr3". A path they cannot hold would reach the host
// cut short or with '?' in place of characters, naming a file that does not
// exist; an automatic run works on no such chromatogram.
#pragma once

#include <string>

namespace korvel::runs {

// Why the host's fields cannot hold the path of a chromatogram, as a phrase
// for messages (code page 1251); empty when they can.
std::string UnsendablePathReason(const std::string& localPath);

}  // namespace korvel::runs
