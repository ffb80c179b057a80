// Tarnwick's frame: the message of the last check handed out as copies, the
// release of the record and the copy, and exports called without a record.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "calc_input_builder.h"
#include "korvel/cp1251.h"
#include "korvel/memory_stream.h"
#include "tarnwick.h"

namespace {

using korvel::test::CalcInput;

const std::string kSumMessage = korvel::Utf8ToCp1251("Сумма молярных долей находится вне пределов диапазона 98-102%");

// Fails the sum check on a fresh record, so that the library holds the sum message.
void FailSumCheck(CalcInput& input)
{
    input.AddChromatogram({{"Метан", 50}});
    ASSERT_FALSE(TestSumConcDLL());
}

// A copy of the library in a folder of its own, loaded as a second, fresh
// instance: its globals are as at load, whatever this process did before.
class FreshLibrary {
public:
    FreshLibrary()
    {
        folder_ = std::filesystem::temp_directory_path() / ("tarnwick-fresh-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        const auto copy = folder_ / "libTarnwick.so";
        std::filesystem::copy_file(std::filesystem::path(KORVEL_BIN_DIR) / "libTarnwick.so", copy,
                                   std::filesystem::copy_options::overwrite_existing);
        handle_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    ~FreshLibrary()
    {
        if (handle_ != nullptr) dlclose(handle_);
        std::filesystem::remove_all(folder_);
    }
    template <class Function>
    Function* Export(const char* name) const
    {
        return handle_ == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(handle_, name));
    }

private:
    std::filesystem::path folder_;
    void* handle_ = nullptr;
};

TEST(LibraryFrame, MessageIsEmptyWhenTheLibraryIsLoaded)
{
    const FreshLibrary library;
    auto* sendTextError = library.Export<char*()>("SendTextErrorDLL");
    auto* freeMem = library.Export<void()>("FreeMemDLL");
    ASSERT_NE(sendTextError, nullptr) << dlerror();
    ASSERT_NE(freeMem, nullptr);
    const char* text = sendTextError();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    freeMem();  // frees the copy
}

TEST(LibraryFrame, EveryRequestHandsOutAFreshCopyAndFreesThePreviousOne)
{
    CalcInput input;
    FailSumCheck(input);
    const char* first = SendTextErrorDLL();
    const std::string firstText = first;
    const char* second = SendTextErrorDLL();  // frees `first`: ASan reports any later use
    EXPECT_EQ(firstText, kSumMessage);
    EXPECT_EQ(std::string(second), kSumMessage);
}

TEST(LibraryFrame, ReleaseFreesTheCopyButKeepsTheMessage)
{
    {
        CalcInput input;
        FailSumCheck(input);
        ASSERT_NE(SendTextErrorDLL(), nullptr);
    }  // FreeMemDLL frees the record and the copy
    FreeMemDLL();  // a second release with nothing left does nothing
    EXPECT_EQ(std::string(SendTextErrorDLL()), kSumMessage);
    FreeMemDLL();
}

TEST(LibraryFrame, CalculationsWithoutACurrentRecordDoNothing)
{
    {
        CalcInput input;
        input.AddChromatogram({{"Метан", 100}});
    }  // released
    CalcControlGradDLL();  // ASan reports any use of the released record
    CalcControlCalcDLL();
    CalcControlCalc2DLL();
    CalcControlAccuracyDLL();

    CalcInput input;
    delete input.Record().ReportStream;  // a record whose stream was taken away
    input.Record().ReportStream = nullptr;
    input.AddChromatogram({{"Метан", 100}});
    CalcControlCalcDLL();
}

TEST(LibraryFrame, ChecksWithoutACurrentRecordFailAndLeaveTheMessage)
{
    {
        CalcInput input;
        FailSumCheck(input);
    }
    EXPECT_FALSE(TestSumConcDLL());
    EXPECT_FALSE(TestPresentCompDLL());
    EXPECT_FALSE(TestPresentConcGradDLL());
    EXPECT_EQ(std::string(SendTextErrorDLL()), kSumMessage);
    FreeMemDLL();
}

}  // namespace
