// The command line: the instrument, the automatic run's chromatogram and the
// flags of a run after an analysis. "/N=", "/R" and "/A" count only before
// "/F=", whose path takes the rest of the line.
#include <gtest/gtest.h>

#include "core/program/command_line.h"

namespace korvel::core {
namespace {

struct Case {
    const char* commandLine;
    int instrument;
    bool autoMode;
    bool afterAnalysis;
    bool addAnalysis;
    const char* file;  // entry 0 of AutoChromFiles
    const char* name;  // entry 0 of AutoChromNames
};

const Case kCases[] = {
    {"", 0, false, false, false, "", ""},
    {"/N=3", 3, false, false, false, "", ""},
    {"/N=7", 7, false, false, false, "", ""},
    {"/N=8", 0, false, false, false, "", ""},
    {"/N=x", 0, false, false, false, "", ""},
    {"/N=", 0, false, false, false, "", ""},
    {"/N=07", 0, false, false, false, "", ""},  // only the first character counts
    {"/R", 0, false, false, false, "", ""},     // "/R" without "/F="
    {"/n=2 /r /a /f=/data/a.chr", 0, false, false, false, "", ""},  // lower case: no keys
    {"/N=1 /A /F=/data/a.chr", 1, true, false, false, "/data/a.chr", "/data/a.chr"},  // "/A" without "/R"
    {"/N=2 /R /F=/data/a.chr", 2, true, true, false, "/data/a.chr", "/data/a.chr"},
    {"/N=2 /R /A /F=/data/Results/a.chr3", 2, true, true, true, "/data/Results/a.chr3", "/data/Results/a.chr"},
    // The path takes the rest of the line, blanks and keys included; keys in it count for nothing.
    // (Its last "/" makes "R" the file name: the dot before it starts no extension.)
    {"/F=/data/a.chr /R", 0, true, false, false, "/data/a.chr /R", "/data/a.chr /R"},
    {"/N=5 /F=/Results/Analysis/a.chr", 5, true, false, false, "/Results/Analysis/a.chr",
     "/Results/Analysis/a.chr"},
    {"/R /F=/data/N=3/a.chr", 0, true, true, false, "/data/N=3/a.chr", "/data/N=3/a.chr"},
    {"/N=4/F=/d/b.chr", 4, true, false, false, "/d/b.chr", "/d/b.chr"},
    // The name drops a character only for an extension longer than ".chr".
    {"/F=/data/sample", 0, true, false, false, "/data/sample", "/data/sample"},
    {"/F=/data/s.chrom", 0, true, false, false, "/data/s.chrom", "/data/s.chro"},
    // Only a dot in the file name starts the extension, none in a folder's name.
    {"/F=/d/v1.2/x", 0, true, false, false, "/d/v1.2/x", "/d/v1.2/x"},
    {"/F=/d/v1.23/x", 0, true, false, false, "/d/v1.23/x", "/d/v1.23/x"},
    {"/F=/d/a.b.c/x.chrom", 0, true, false, false, "/d/a.b.c/x.chrom", "/d/a.b.c/x.chro"},
    {"/F=", 0, true, false, false, "", ""},
};

TEST(CommandLine, Parse)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.commandLine);
        Program program;
        program.CommandLine = c.commandLine;
        program.AutoReportWritten = {1, 1, 1};
        ParseCommandLine(program);
        EXPECT_EQ(program.InstrumentIndex, c.instrument);
        EXPECT_EQ(program.AutoMode, c.autoMode);
        EXPECT_EQ(program.AfterAnalysis, c.afterAnalysis);
        EXPECT_EQ(program.AddAnalysis, c.addAnalysis);
        EXPECT_EQ(program.AutoChromFiles[0], c.file);
        EXPECT_EQ(program.AutoChromNames[0], c.name);
        EXPECT_EQ(program.AutoChromFiles[1], "");
        EXPECT_EQ(program.AutoChromNames[2], "");
        if (c.autoMode) {
            EXPECT_EQ(program.AutoReportWritten, (std::array<std::uint8_t, 3>{0, 0, 0}));
        }
    }
}

TEST(CommandLine, ArgumentsJoinWithSingleBlanks)
{
    const char* argv[] = {"/opt/korvelgas/KorvelGas", "/N=2", "/R", "/F=/data/my analyses/a.chr"};
    EXPECT_EQ(JoinCommandLine(4, argv), "/N=2 /R /F=/data/my analyses/a.chr");
    EXPECT_EQ(JoinCommandLine(1, argv), "");
}

}  // namespace
}  // namespace korvel::core
