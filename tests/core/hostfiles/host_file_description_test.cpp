// The host-file descriptions of the tools: the sample files they describe
// read back through the program's readers; mistakes are named by line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/hostfiles/chromatogram.h"
#include "core/hostfiles/reference_gas_file.h"
#include "host_files/description_text.h"
#include "korvel/date_time.h"
#include "packed_copy.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;

std::string Sample(const std::string& name)
{
    std::ifstream in(std::string(KORVEL_SOURCE_DIR) + "/tools/host_files/samples/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostFileDescription, TheSampleAnalysisReadsBack)
{
    TempFolder folder;
    const std::string path = folder.Dir() + "analysis.chr";
    WriteBytes(path, tools::HostFileFromDescription(Sample("natural_gas_analysis.desc")));
    MethodFile method;
    Chromatogram chrom(method);
    ASSERT_TRUE(chrom.ReadChromatogram(path));
    const INFORM_CHROM& header = *chrom.ChromHeader;
    EXPECT_EQ(FieldText(header.Sample), Utf8ToCp1251("Природный газ\r\nвход ГРС"));
    EXPECT_EQ(FieldText(header.MethodName), "natural_gas.mtd");
    EXPECT_EQ(DecodeDateTime(Copy(header.AnalysisTime)).hour, 10);
    EXPECT_EQ(Copy(header.SampleNumber), 17);
    EXPECT_EQ(Copy(header.SignalPoints), 600);
    EXPECT_EQ(header.AddOn[0], 1);
    EXPECT_EQ(FieldText(header.AddName[0]), Utf8ToCp1251("Вода"));
    EXPECT_EQ(Copy(header.AddValue[0]), 0.012);
    EXPECT_EQ(Copy(header.IdentLast), 4);
    EXPECT_EQ(Copy(chrom.Peak(3)->Response), 576.0);
    EXPECT_EQ(Copy(chrom.IdentPeak(4)->Conc), 0.3);
    ASSERT_EQ(method.MethodFileAccess(mo_COMPONENT, chrom.IdentPeak(4)->ComponentId), 1);
    EXPECT_EQ(FieldText(method.MethodComp->Name), Utf8ToCp1251("Диоксид углерода"));
    EXPECT_EQ(method.MethodComp->Detector, 1);
    ASSERT_EQ(method.MethodFileAccess(mo_POINT, 4, 0), 1);
    EXPECT_EQ(Copy(method.MethodPoint->Response[1]), 324.0);
}

TEST(HostFileDescription, TheSampleMethodAndMixtureReadBack)
{
    TempFolder folder;
    MethodFile method;
    method.MethodFilePath = folder.Dir() + "natural_gas.mtd";
    WriteBytes(method.MethodFilePath, tools::HostFileFromDescription(Sample("natural_gas_method.desc")));
    ASSERT_EQ(method.MethodFileAccess(mo_OPEN), 1);
    method.MethodFileAccess(mo_REWIND);
    EXPECT_EQ(Copy(method.MethodHeader->CompCount), 5);
    ASSERT_EQ(method.MethodFileAccess(mo_POINT, 2, 0), 1);
    EXPECT_EQ(Copy(method.MethodPoint->Conc), 0.6);
    EXPECT_EQ(FieldText(method.MethodPoint->DateText), "04.03.24");
    method.MethodFileAccess(mo_CLOSE);

    ReferenceGasFile gso;
    gso.GsoFilePath = folder.Dir() + "natural_gas.grd";
    WriteBytes(gso.GsoFilePath, tools::HostFileFromDescription(Sample("natural_gas_mixture.desc")));
    ASSERT_EQ(gso.ReferenceGasFileAccess(go_OPEN), 1);
    gso.ReferenceGasFileAccess(go_HEADER);
    EXPECT_EQ(Copy(gso.GsoHeader->CompCount), 5);
    EXPECT_EQ(DecodeDateTime(Copy(gso.GsoHeader->Date)).month, 1);
    ASSERT_EQ(gso.ReferenceGasFileAccess(go_RECORD, 0), 1);
    EXPECT_EQ(FieldText(gso.GsoRecord->Name), Utf8ToCp1251("Метан"));
    EXPECT_EQ(Copy(gso.GsoRecord->Conc), 96.0);
    gso.ReferenceGasFileAccess(go_CLOSE);
}

TEST(HostFileDescription, AMistakeIsNamedByItsLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[chromatogram]\nVersion = 14\nSampel = x\n", "line 3: unknown key Sampel"},
        {"[mixture]\n[record]\nConc = much\n", "line 3: not a number: \"much\""},
        {"# nothing\n[point]\n", "line 2: section [point] is not expected here"},
        {"[method]\nHeaderSize 19101\n", "line 2: expected Key = value"},
        {"# only a comment\n", "no [chromatogram], [method] or [mixture] section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            tools::HostFileFromDescription(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const tools::DescriptionError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace korvel::core
