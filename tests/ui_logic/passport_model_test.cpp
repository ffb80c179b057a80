// The passport dialog's data: loading with the dates of a fresh state,
// storing, the header-file checks and choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "korvel/cp1251.h"
#include "korvel/date_time.h"
#include "temp_folder.h"
#include "ui/logic/passport_model.h"

namespace korvel::ui::logic {
namespace {

using test::TempFolder;
using test::WriteText;

constexpr TDateTime kNow = 45419.4375;  // 07.05.2024 10:30

// Each test gets a fresh InstrumentState and its own temporary folder for header files.
class PassportData : public testing::Test {
protected:
    InstrumentState& State() { return *state_; }
    std::unique_ptr<InstrumentState> state_ = std::make_unique<InstrumentState>();
    TempFolder folder_;
};

// On a fresh state, LoadPassport first writes kNow into both stored dates and then splits them:
// the days give the date and the fraction gives the time. Once the dates are set they are kept. So
// 45000.25 gives date 45000 and time 0.25, while IssueDate2 44000.75 keeps only its days, 44000.
TEST_F(PassportData, AFreshStateShowsTodayAndNow)
{
    PassportModel model = LoadPassport(State(), kNow);
    EXPECT_EQ(double{State().IssueDateTime}, kNow);
    EXPECT_EQ(double{State().IssueDate2}, kNow);
    EXPECT_EQ(model.IssueDate, 45419.0);
    EXPECT_DOUBLE_EQ(model.IssueTime, 0.4375);
    EXPECT_EQ(model.IssueDate2, 45419.0);

    State().IssueDateTime = 45000.25;
    State().IssueDate2 = 44000.75;
    model = LoadPassport(State(), kNow);
    EXPECT_EQ(model.IssueDate, 45000.0);
    EXPECT_DOUBLE_EQ(model.IssueTime, 0.25);
    EXPECT_EQ(model.IssueDate2, 44000.0);
}

TEST_F(PassportData, TheDateOfIssueTakesTheDaysOfTheDateAndTheTimeOfTheTime)
{
    EXPECT_DOUBLE_EQ(IssueDateTime(45419.9, 45000.25), 45419.25);
    EXPECT_DOUBLE_EQ(IssueDateTime(45419.0, 0.5), 45419.5);
}

// Under TypeCalc 1 the model forces header 0 and marks it fixed, ignoring the stored 2. Under
// TypeCalc 4 the stored header comes through unchanged.
TEST_F(PassportData, TheOneTwoRulesFixTheFirstHeader)
{
    State().Header = 2;
    State().TypeCalc = 1;
    PassportModel model = LoadPassport(State(), kNow);
    EXPECT_TRUE(model.HeaderFixed);
    EXPECT_EQ(model.Header, 0);
    State().TypeCalc = 4;
    model = LoadPassport(State(), kNow);
    EXPECT_FALSE(model.HeaderFixed);
    EXPECT_EQ(model.Header, 2);
}

// StorePassport cuts each text to its field: 60 letters keep 49 and 11 digits keep 9. It joins the
// days of IssueDate with the time to make 45000.5, and drops the fraction of IssueDate2, leaving
// 45001. The header path is stored in FileAdd in 1251.
TEST_F(PassportData, StoresEveryFieldCutToItsSize)
{
    PassportModel model = LoadPassport(State(), kNow);
    model.Lab = std::string(60, 'L');
    model.NumPassport = "12345678901";
    model.Injener = Utf8ToCp1251("Иванов");
    model.MainLab = Utf8ToCp1251("Петров");
    model.Input = "input";
    model.NumProba = "7";
    model.Interval = "8-10";
    model.Age = "2";
    model.ManProba = "Smith";
    model.IssueDate = 45000.7;
    model.IssueTime = 0.5;
    model.IssueDate2 = 45001.3;
    model.Header = 1;
    model.HeaderFileName = folder_.Dir() + "шапка.rtf";
    StorePassport(model, State());
    EXPECT_EQ(FieldText(State().Lab), std::string(49, 'L'));
    EXPECT_EQ(FieldText(State().NumPassport), "123456789");
    EXPECT_EQ(Cp1251ToUtf8(FieldText(State().Injener)), "Иванов");
    EXPECT_EQ(FieldText(State().ManProba), "Smith");
    EXPECT_DOUBLE_EQ(double{State().IssueDateTime}, 45000.5);
    EXPECT_EQ(double{State().IssueDate2}, 45001.0);
    EXPECT_EQ(State().Header, 1);
    EXPECT_EQ(Cp1251ToUtf8(FieldText(State().FileAdd)), model.HeaderFileName);
    // Reopened, the same header file comes back.
    EXPECT_EQ(LoadPassport(State(), kNow).HeaderFileName, model.HeaderFileName);
}

// Only the file layout needs a file. An empty name and a missing file get different texts and
// captions; once the file exists there is no box. Header 0 with no name passes.
TEST_F(PassportData, TheThirdHeaderNeedsAnExistingFile)
{
    PassportModel model = LoadPassport(State(), kNow);
    model.Header = kHeaderFileLayout;
    auto box = CheckPassport(model);
    ASSERT_TRUE(box);
    EXPECT_EQ(Cp1251ToUtf8(box->Text), "Не задан файл заголовка");
    EXPECT_EQ(Cp1251ToUtf8(box->Caption), "Повторите ввод");
    model.HeaderFileName = folder_.Dir() + "none.rtf";
    box = CheckPassport(model);
    ASSERT_TRUE(box);
    EXPECT_EQ(Cp1251ToUtf8(box->Text), "Файла заголовка не существует");
    EXPECT_EQ(Cp1251ToUtf8(box->Caption), "Ошибка");
    WriteText(folder_.Path() / "none.rtf", "{\\rtf1}");
    EXPECT_FALSE(CheckPassport(model));
    model.Header = 0;
    model.HeaderFileName.clear();
    EXPECT_FALSE(CheckPassport(model));
}

// TakeHeaderFile adds ".rtf" to a name without it and stores the full path. It returns no box and
// gives the owner write permission back. A missing file returns a box and leaves the previous name
// in place.
TEST_F(PassportData, AChosenHeaderFileGetsItsExtensionAndItsOwnerWriteBit)
{
    const std::filesystem::path file = folder_.Path() / "шапка.rtf";
    WriteText(file, "{\\rtf1}");
    // The file is made owner-read only so the test can see the write bit being restored.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    PassportModel model = LoadPassport(State(), kNow);
    EXPECT_FALSE(TakeHeaderFile(model, folder_.Dir() + "шапка"));
    EXPECT_EQ(model.HeaderFileName, file.string());
    // The caption is the file name without its folder and extension.
    EXPECT_EQ(HeaderFileCaption(model.HeaderFileName), "шапка");
    EXPECT_NE(std::filesystem::status(file).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);

    const auto box = TakeHeaderFile(model, folder_.Dir() + "other.rtf");
    ASSERT_TRUE(box);
    EXPECT_EQ(Cp1251ToUtf8(box->Text), "Такой файл не существует");
    EXPECT_EQ(model.HeaderFileName, file.string());
}

}  // namespace
}  // namespace korvel::ui::logic
