// The main window's commands offscreen: Calculate by F9, the report
// commands handing reports to the print stand-in, the save's overwrite
// question, the about box's place and the passport's OK.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstring>

#include "core/constants.h"
#include "core/exchange/report_kind.h"
#include "main_window_fixture.h"
#include "ui/logic/page_rules.h"

namespace korvel::test {
namespace {

using runs::ResultList;
using ui::logic::CalcAction;
using ui::logic::kTabCalc;
using ui::logic::kTabLibData;

class CommandsTest : public MainWindowTest {
protected:
    // print_ is rooted in folder_.Path(), so folder_ must already exist when it is built. It does,
    // because a base class is always constructed before the derived class's own members.
    CommandsTest() : print_(folder_.Path()) {}

    // Opens on the composition page with `selected` of three chromatograms
    // selected and a fake composition run that counts its calls.
    void OpenOnComposition(int selected)
    {
        // Three chromatograms in the calc folder give the composition list three rows, and
        // `selected` of them are chosen below. With 1 selected, F9 does nothing; with 2, the
        // composition runs.
        SetFolder(kTabCalc, ChromFolder("calc", 3));
        // LastPage is written before Open so that the new window starts on the composition page.
        Instrument().LastPage = kTabCalc;
        Open();
        // The handler can only be registered after Open, because the dispatcher belongs to the
        // window that Open creates. It stands in for the composition run: it counts its calls in
        // runs_ and returns 2 as the run's result.
        window_->Dispatcher().Register(CalcAction::RunCalc_2020, [this] {
            ++runs_;
            return 2;
        });
        SelectRows("ListView_ChromCalc", selected);
    }

    // Makes the window active and then sends a key press, so that shortcuts which need an active
    // window also fire offscreen.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        window_->activateWindow();
        QApplication::setActiveWindow(window_.get());
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        // The key goes to the focused widget, or to the window when nothing has focus. sendEvent
        // delivers it at once, so the key's effects can be checked on the very next line.
        QApplication::sendEvent(window_->focusWidget() ? window_->focusWidget() : window_.get(), &press);
    }

    std::vector<unsigned char> ReceivedHeader() { return print_.Take(); }

    // Keeps only each journal event's Kind, so events of one kind can be counted with std::count.
    std::vector<int> JournalKinds()
    {
        std::vector<int> kinds;
        for (const core::TChromEvent& event : Journal()) kinds.push_back(event.Kind);
        return kinds;
    }

    PrintStandIn print_;
    // Calls of the fake composition handler; each test starts it at zero through the fixture's
    // construction.
    int runs_ = 0;
};

// With one of three rows selected, F9 neither runs the composition nor enables the report
// commands. With two selected it runs once, marks the results present, enables preview, print and
// save-as, and journals a calculation that names both files.
TEST_F(CommandsTest, F9RunsOnlyWhatTheSelectionAllows)
{
    OpenOnComposition(1);
    Press(Qt::Key_F9);
    EXPECT_EQ(runs_, 0);
    EXPECT_FALSE(Enabled("M2FilePreView"));

    // The same window is reused; only the selection grows to two, which is enough for F9 to run.
    SelectRows("ListView_ChromCalc", 2);
    Press(Qt::Key_F9);
    EXPECT_EQ(runs_, 1);
    EXPECT_EQ(window_->ResultsPresent[kTabCalc], 1);
    for (const char* name : {"M2FilePreView", "M2FilePrint", "M2FileSaveAs"}) EXPECT_TRUE(Enabled(name)) << name;
    EXPECT_EQ(Journal().back().Kind, core::jev_CALC);
    const QAbstractItemModel* listed = List("ListView_ChromCalc")->model();
    // The captions begin with a blank: they follow the prefix and the commas directly.
    const std::string expected = "Выполнен расчет по ГОСТ 31371.7-2020 Метод В, 31369-2021, файлы:" +
                                 listed->index(0, 0).data().toString().toStdString() + "," +
                                 listed->index(1, 0).data().toString().toStdString();
    // The expected text is built from the list's own captions, so only the prefix and the comma
    // separators are fixed. The journal stores text in code page 1251, hence the conversion.
    EXPECT_EQ(Cp1251ToUtf8(Journal().back().Text), expected);
}

// The linearity page's Calculate reaches the detector linearity control,
// which refuses chromatograms that name none of the settings' mixtures.
TEST_F(CommandsTest, TheLinearityPageRunsItsControl)
{
    // The linearity page lists primary-calibration chromatograms.
    const std::filesystem::path folder = folder_.Path() / "linedet";
    // The folder is made inside the test folder and filled before Open, so the linearity list
    // reads all 25 files.
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 25; ++i) {
        tools::ChromatogramDescription chrom;
        chrom.Header.IsFirstGrad = 1;
        std::string name = std::to_string(i);
        // The name gets a single 'f' in front. For example, i = 7 gives "7", then "f7", then
        // "f7.chr". This is why the journal prefix checked below ends in "f".
        name.insert(0, 1, 'f');
        name += ".chr";
        WriteBytes(folder / name, tools::ChromatogramBytes(chrom));
    }
    SetFolder(ui::logic::kTabLineDet, folder.string());
    Instrument().LastPage = ui::logic::kTabLineDet;
    Open();
    SelectRows("ListView_LineDet", 25);
    // A stale result line is added before Calculate, so the checks below show that a refused run
    // leaves this page's results empty rather than keeping old lines.
    window_->Results().AddLine(runs::ResultList::LineDet, "old; line");
    // ASSERT stops the test here: if the window opened on another page, the checks below would be
    // about the wrong list.
    ASSERT_EQ(window_->ActivePage(), ui::logic::kTabLineDet);
    EXPECT_EQ(List("ListView_LineDet")->model()->rowCount(), 25);
    EXPECT_EQ(Selected("ListView_LineDet"), 25);
    EXPECT_TRUE(Enabled("MCalc"));
    window_->BCalcClick();
    EXPECT_EQ(Journal().back().Kind, core::jev_CALC);
    // rfind with position 0 searches only at the start, so comparing its result to 0 is a
    // starts-with test.
    EXPECT_EQ(Cp1251ToUtf8(Journal().back().Text).rfind("Выполнена проверка линейности сигнала детектора f", 0), 0u);
    ASSERT_FALSE(services_.Messages_.Shown.empty());
    EXPECT_EQ(Cp1251ToUtf8(services_.Messages_.Shown.back().Caption), "Ошибка");
    EXPECT_EQ(window_->ResultsPresent[ui::logic::kTabLineDet], 0);
    EXPECT_TRUE(window_->Results().Lines(runs::ResultList::LineDet).empty());
}

// Calculate reaches the page's run driver, which reports chromatograms it
// cannot calculate (no method, no reference gas) and leaves the report
// commands off.
TEST_F(CommandsTest, EachPageRunsItsDriver)
{
    // One case per page and calculation type. Each gives the list widget to select in, how many
    // chromatograms to write and which header flag marks them.
    struct Case {
        int typeCalc, page;
        const char* list;
        int count;
        int kind;  // 0 analysis, 1 calibration, 2 control, 3 primary-calibration chromatograms
    } cases[] = {
        {4, kTabCalc, "ListView_ChromCalc", 2, 0},
        {0, ui::logic::kTabGrad, "ListView_ChromGrad", 3, 1},
        {0, ui::logic::kTabAccuracy, "ListView_Accuracy", 2, 2},
        {0, ui::logic::kTabCalc2, "ListView_ChromCalc2", 1, 0},
        {1, kTabCalc, "ListView_ChromCalc", 2, 0},
        {1, ui::logic::kTabGrad, "ListView_ChromGrad", 3, 1},
        {1, ui::logic::kTabAccuracy, "ListView_Accuracy", 10, 3},
        {4, ui::logic::kTabGrad, "ListView_ChromGrad", 3, 1},
        {4, ui::logic::kTabAccuracy, "ListView_Accuracy", 2, 2},
        {4, ui::logic::kTabFirstGrad, "ListView_FirstGrad", 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The folder name holds both page and type. For example, page 2 with type 4 gives
        // "page2-4", so two cases on one page never share files.
        const std::filesystem::path folder =
            folder_.Path() / ("page" + std::to_string(c.page) + "-" + std::to_string(c.typeCalc));
        std::filesystem::create_directories(folder);
        for (int i = 0; i < c.count; ++i) {
            tools::ChromatogramDescription chrom;
            // Exactly one header flag is set for kinds 1 to 3. Kind 0 sets none, which gives a
            // plain analysis chromatogram.
            chrom.Header.IsGrad = c.kind == 1 ? 1 : 0;
            chrom.Header.IsControl = c.kind == 2 ? 1 : 0;
            chrom.Header.IsFirstGrad = c.kind == 3 ? 1 : 0;
            std::string name = std::to_string(i);
            name += ".chr";
            WriteBytes(folder / name, tools::ChromatogramBytes(chrom));
        }
        // The calculation type and the start page are written to the instrument state before
        // Reopen, so the rebuilt window starts from this case's settings.
        Instrument().TypeCalc = static_cast<std::uint8_t>(c.typeCalc);
        Instrument().LastPage = static_cast<std::uint8_t>(c.page);
        SetFolder(c.page, folder.string());
        Reopen();
        SelectRows(c.list, c.count);
        ASSERT_TRUE(Enabled("MCalc"));
        // Clearing the shown messages makes back() below refer to this case's message only.
        services_.Messages_.Shown.clear();
        window_->BCalcClick();
        // The written chromatograms carry no method or reference gas. Each driver must therefore
        // refuse with an error box, set ErrorText and leave ResultsPresent at 0 for the page.
        ASSERT_FALSE(services_.Messages_.Shown.empty());
        EXPECT_EQ(Cp1251ToUtf8(services_.Messages_.Shown.back().Caption), "Ошибка");
        EXPECT_FALSE(program_.ErrorText.empty());
        EXPECT_EQ(window_->ResultsPresent[static_cast<std::size_t>(c.page)], 0);
    }
}

TEST_F(CommandsTest, PrintOnTheReferencePagePostsNoPrintEvent)
{
    OpenOnComposition(2);
    // The page is switched by index, without the page's own activation path. Print must still work
    // from the page the window is on.
    Pages()->setCurrentIndex(kTabLibData);
    window_->BPrintClick();
    const std::vector<unsigned char> header = ReceivedHeader();
    ASSERT_GE(header.size(), 5u);
    EXPECT_EQ(header[1], core::ReportCode(core::rep_LIBDATA));
    EXPECT_EQ(header[2], 1);  // print
    const std::vector<int> kinds = JournalKinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), core::jev_PRINT), 0);
}

TEST_F(CommandsTest, SavingOverAFileAsksAndNoHandsNothingOver)
{
    OpenOnComposition(2);
    Pages()->setCurrentIndex(kTabLibData);
    // The picker answers with an .xls name and filter 1, yet the warning and the save name the
    // .pdf path. So the extension follows the filter index, and the dot inside "смена.1" stays
    // part of the name.
    const std::filesystem::path target = folder_.Path() / "Отчеты.2024" / "смена.1.pdf";
    std::filesystem::create_directories(target.parent_path());
    // An existing file at the target is what makes the save ask its overwrite question.
    WriteText(target, "old");
    services_.FileAnswers.push_back(ui::PickedFile{(target.parent_path() / "смена.1.xls").string(), 1});
    services_.Messages_.Answers.push_back(platform::MessageAnswer::No);
    window_->BSaveAsClick();
    ASSERT_EQ(services_.Messages_.Shown.size(), 1u);
    EXPECT_EQ(Cp1251ToUtf8(services_.Messages_.Shown[0].Text), "Файл " + target.string() + " существует и будет перезаписан");
    EXPECT_EQ(Cp1251ToUtf8(services_.Messages_.Shown[0].Caption), "Предупреждение");
    EXPECT_EQ(services_.Messages_.Shown[0].Buttons, platform::MessageButtons::YesNo);
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_TRUE(print_.NothingTaken());
    // The program's ReportFormat took the picked filter index 1 even though the save was declined;
    // the test's copy of the instrument is untouched.
    EXPECT_EQ(Instrument().ReportFormat, 0);  // the test's state, not the program's
    EXPECT_EQ(program_.CurInstrument->ReportFormat, 1);

    // Yes: the old file goes and the print program is asked to save.
    services_.FileAnswers.push_back(ui::PickedFile{(target.parent_path() / "смена.1.xls").string(), 1});
    window_->BSaveAsClick();
    EXPECT_FALSE(std::filesystem::exists(target));
    const std::vector<unsigned char> header = ReceivedHeader();
    // The header must reach far enough to hold the path, which starts at byte 6 and is read up to
    // its terminator.
    ASSERT_GE(header.size(), 266u);
    EXPECT_EQ(header[1], core::ReportCode(core::rep_LIBDATA));
    EXPECT_EQ(header[4], 1);  // save
    EXPECT_EQ(header[5], 1);  // pdf
    // Reading from byte 6 as a C string stops at the first zero byte, which yields the saved path
    // in code page 1251.
    EXPECT_EQ(Cp1251ToUtf8(std::string(reinterpret_cast<const char*>(header.data() + 6))), target.string());
    EXPECT_EQ(Journal().back().Kind, core::jev_SAVE);
    EXPECT_EQ(Cp1251ToUtf8(Journal().back().Text), target.string());

    // The picker starts in the instrument's report folder until a report
    // was saved, then in the last one's folder with its name.
    window_->BSaveAsClick();
    // One picker request is recorded per click, and three clicks have happened.
    ASSERT_EQ(services_.FileRequests.size(), 3u);
    // The first two requests come before any save had gone through. They start in the instrument's
    // report folder with no name.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(services_.FileRequests[i].Folder, folder_.Dir() + "Reports_Gas/Report1");
        EXPECT_EQ(services_.FileRequests[i].Name, "");
    }
    EXPECT_EQ(services_.FileRequests[0].FilterIndex, 0);
    // After the successful save, the picker starts in that file's folder. It offers the name
    // without its extension, with the filter that was used.
    EXPECT_EQ(services_.FileRequests[2].Folder, target.parent_path().string());
    EXPECT_EQ(services_.FileRequests[2].Name, "смена.1");
    EXPECT_EQ(services_.FileRequests[2].FilterIndex, 1);
}

TEST_F(CommandsTest, TheAboutBoxReopensWhereItWasLeft)
{
    Open();
    // OnModal plays the user in each modal dialog. This first one moves the about box and accepts
    // it, so the window has a place to remember.
    services_.OnModal = [](QDialog& dialog) {
        dialog.move(321, 234);
        dialog.accept();
    };
    window_->M2AboutClick();
    QPoint reopened;
    QString version;
    // The second opening records where the dialog appeared and the version label's text, then
    // closes it by reject.
    services_.OnModal = [&](QDialog& dialog) {
        reopened = dialog.pos();
        version = dialog.findChild<QWidget*>("LMDLabelVersion")->property("text").toString();
        dialog.reject();
    };
    window_->M2AboutClick();
    EXPECT_EQ(reopened, QPoint(321, 234));
    EXPECT_EQ(version.toStdString(), "версия 2.1.7.1");
    // Both openings were modal dialogs of the same form.
    EXPECT_EQ(services_.ModalDialogs, (std::vector<std::string>{"Form_About", "Form_About"}));
}

// Every dialog with a placement slot opens where the slot keeps it, the same
// place every time: the slot keeps the dialog's own area, not the frame
// around it, whose place is the window manager's to choose.
TEST_F(CommandsTest, EachDialogOpensAtOnePlaceEveryTime)
{
    // One stored place, given as left and top, for every dialog's slot.
    const std::pair<int, int> stored{140, 120};  // left, top
    const struct Dialog {
        const char* name;
        int slot;
        // A pointer to the member that opens the dialog, so one loop can open each of them.
        void (ui::TFormMain::*open)();
    } dialogs[] = {{"settings", core::kSlotSettings, &ui::TFormMain::BPropertyClick},
                   {"data", core::kSlotData31369, &ui::TFormMain::ShowDataDialog},
                   {"about", core::kSlotAbout, &ui::TFormMain::M2AboutClick},
                   {"passport", core::kSlotPassport, &ui::TFormMain::MPassportClick}};
    // The slots are written before Open so that the window reads them when it starts.
    for (const Dialog& dialog : dialogs) {
        Instrument().PlaceLeft[dialog.slot] = stored.first;
        Instrument().PlaceTop[dialog.slot] = stored.second;
    }
    Open();
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        std::vector<std::pair<int, int>> opened;
        services_.OnModal = [&opened](QDialog& shown) {
            // Pending move and resize events are processed first, so that geometry gives the
            // dialog's final place.
            QApplication::processEvents();
            // geometry() is the client area without the frame, which is what the slot keeps.
            opened.emplace_back(shown.geometry().x(), shown.geometry().y());
            shown.reject();
        };
        // Five openings in a row check that the place does not drift. A frame offset added on each
        // open, for example, would shift every later opening.
        for (int time = 0; time < 5; ++time) (window_.get()->*dialog.open)();
        EXPECT_EQ(opened, decltype(opened)(5, stored));
        // Rejecting the dialog leaves the slot at its stored place.
        EXPECT_EQ(std::pair(Instrument().PlaceLeft[dialog.slot], Instrument().PlaceTop[dialog.slot]), stored);
    }
}

// The passport's OK: the data stored and saved, then the composition rerun
// when Calculate is available, else its lists emptied.
TEST_F(CommandsTest, PassportOkRerunsTheCompositionOrEmptiesItsLists)
{
    Instrument().Passport = 4;
    OpenOnComposition(2);
    // The handler types a laboratory name, picks header index 1 and presses OK inside the modal
    // dialog.
    services_.OnModal = [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("Edit_Lab")->setText(QString::fromUtf8("Лаборатория"));
        dialog.findChild<QComboBox*>("ComboBox_Header")->setCurrentIndex(1);
        dialog.findChild<QPushButton*>("Button_OK")->click();
    };
    window_->MPassportClick();
    // Two rows are selected, so Calculate is available and OK reruns the composition exactly once.
    EXPECT_EQ(runs_, 1);
    EXPECT_EQ(Cp1251ToUtf8(FieldText(program_.CurInstrument->Lab)), "Лаборатория");
    EXPECT_EQ(program_.CurInstrument->Header, 1);
    // The laboratory reaches both the working instrument and the saved state.
    EXPECT_EQ(Cp1251ToUtf8(FieldText(SavedState()->Instr[0].Lab)), "Лаборатория");
    const std::vector<core::TChromEvent> journal = Journal();
    ASSERT_GE(journal.size(), 2u);
    // The passport change is journaled just before the calculation, which shows that storing comes
    // first and the rerun second.
    EXPECT_EQ(Cp1251ToUtf8(journal[journal.size() - 2].Text), "Изменены настройки паспорта программы");
    EXPECT_EQ(journal.back().Kind, core::jev_CALC);

    // With a single row selected Calculate is off, so the second OK must empty the lists instead
    // of rerunning.
    SelectRows("ListView_ChromCalc", 1);
    // Both lists get a line and a row flag first, so that emptying them is visible.
    for (const ResultList list : {ResultList::Comp, ResultList::ParamGas}) {
        window_->Results().AddLine(list, "a; b");
        window_->Results().SetRowFlag(list == ResultList::Comp ? 0 : 2, 0);
    }
    window_->MPassportClick();
    EXPECT_EQ(runs_, 1);
    EXPECT_TRUE(window_->Results().Lines(ResultList::Comp).empty());
    EXPECT_TRUE(window_->Results().Lines(ResultList::ParamGas).empty());
    // Every row alarm flag has to be zero after the lists are emptied.
    for (std::uint8_t flag : window_->Results().RowAlarmFlags()) ASSERT_EQ(flag, 0);
}

TEST_F(CommandsTest, APassportWithTheHeaderFileLayoutNeedsAFile)
{
    Instrument().Passport = 4;
    OpenOnComposition(2);
    services_.OnModal = [](QDialog& dialog) {
        // Header index 2 with no header file chosen: OK is refused and the dialog stays open, so
        // the handler itself closes it with reject.
        dialog.findChild<QComboBox*>("ComboBox_Header")->setCurrentIndex(2);
        dialog.findChild<QPushButton*>("Button_OK")->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    };
    window_->MPassportClick();
    EXPECT_EQ(runs_, 0);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0], "Не задан файл заголовка");
    // The refused OK stores nothing: the header stays 0, nothing runs, and exactly one message is
    // shown.
    EXPECT_EQ(program_.CurInstrument->Header, 0);
}

TEST_F(CommandsTest, TheJournalAndHelpCommandsStartTheirProgramsByArguments)
{
    // The instrument index set here is the first argument expected from the journal program's
    // start.
    program_.InstrumentIndex = 0;
    Open();
    window_->MJournalClick();
    // Without the journal program in the folder, the command starts nothing.
    EXPECT_TRUE(services_.Started.empty());  // no journal program in the folder
    WriteText(folder_.Path() / core::JournalProgramName, "");
    WriteText(folder_.Path() / "korvelgas.chm", "");
    // Ctrl+J reaches the journal command as a key, not as a direct call.
    Press(Qt::Key_J, Qt::ControlModifier);
    ASSERT_EQ(services_.Started.size(), 1u);
    EXPECT_EQ(services_.Started[0].first, folder_.Dir() + core::JournalProgramName);
    EXPECT_EQ(services_.Started[0].second, (std::vector<std::string>{"0", "8"}));
    window_->BHelpClick();
    EXPECT_EQ(services_.OpenedDocuments, std::vector<std::string>{folder_.Dir() + "korvelgas.chm"});
}

// The primary-calibration page takes 15 chromatograms (three mixtures) though
// the settings keep only ten: the run sees all fifteen, the journal names
// them, and the settings keep none of them, so that a restart selects
// nothing rather than a part the chemist never chose.
TEST_F(CommandsTest, ThePrimaryCalibrationRunsOnTheWholeSelection)
{
    const std::filesystem::path folder = folder_.Path() / "first";
    std::filesystem::create_directories(folder);
    // Fifteen primary-calibration chromatograms, each with one methane component, one detector
    // response and one identification, written before Open.
    for (int i = 0; i < 15; ++i) {
        tools::ChromatogramDescription chrom;
        chrom.Header.IsFirstGrad = 1;
        chrom.Method.RulesCode = 4;
        tools::MethodComponentDescription methane;
        methane.Name = "Метан";
        chrom.Method.Components.push_back(methane);
        chrom.Detectors[0].On = true;
        chrom.Detectors[0].Responses.push_back(960);
        chrom.Idents.push_back({.Conc = 96, .Detector = 0, .PeakIndex = 0, .ComponentId = 0});
        WriteBytes(folder / (std::to_string(i) + ".chr"), tools::ChromatogramBytes(chrom));
    }
    Instrument().TypeCalc = 4;
    Instrument().LastPage = ui::logic::kTabFirstGrad;
    SetFolder(ui::logic::kTabFirstGrad, folder.string());
    Open();
    SelectRows("ListView_FirstGrad", 15);
    // The run refuses with its three-mixture error. The journal entry checked below is still
    // written.
    window_->BCalcClick();
    EXPECT_EQ(Cp1251ToUtf8(program_.ErrorText), "Должно быть только три контрольных газовых смеси");

    const std::vector<core::TChromEvent> journal = Journal();
    // The first calculation event in the journal is the one this run posted.
    const auto calc = std::find_if(journal.begin(), journal.end(),
                                   [](const core::TChromEvent& event) { return event.Kind == core::jev_CALC; });
    ASSERT_NE(calc, journal.end());
    const std::string text = Cp1251ToUtf8(calc->Text);
    const std::string prefix = "Выполнен контроль первичной градуировки по ГОСТ 31371.7-2020 Метод В, файлы:";
    ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
    // The file names are separated by commas, so 14 commas after the prefix mean 15 names.
    EXPECT_EQ(std::count(text.begin() + static_cast<std::ptrdiff_t>(prefix.size()), text.end(), ',') + 1, 15) << text;
    // Each name follows a blank, so " 3.chr" matches file 3 and cannot be a part of " 13.chr".
    for (int i = 0; i < 15; ++i) EXPECT_NE(text.find(" " + std::to_string(i) + ".chr"), std::string::npos) << i;
    EXPECT_EQ(core::StoredSelectionCount(*program_.CurInstrument, ui::logic::kTabFirstGrad), 0);

    window_->M2FileExitClick();
    ASSERT_TRUE(window_->MainClosing);
    // The saved state is copied into the test's state, so the next Open starts from what the
    // program wrote on exit.
    std::memcpy(state_.get(), SavedState().get(), sizeof *state_);
    EXPECT_EQ(core::StoredSelectionCount(Instrument(), ui::logic::kTabFirstGrad), 0);
    // Destroying the window after the exit lets the next Open build a new window from the copied
    // state.
    window_.reset();  // closed: the shutdown has freed the program's objects
    Open();
    // Nothing is selected after the restart, so Calculate stays off.
    EXPECT_EQ(Selected("ListView_FirstGrad"), 0);
    EXPECT_FALSE(Find<QAction>("MCalc")->isEnabled());
}

}  // namespace
}  // namespace korvel::test
