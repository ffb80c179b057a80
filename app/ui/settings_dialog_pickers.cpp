// The settings dialog's file pickers (".grd" with its preview panel, ".rtf")
// and the periodic archive's "Записать".
#include <QPointer>
#include <filesystem>
#include <system_error>

#include "core/constants.h"
#include "core/hostfiles/work_folders.h"
#include "core/journal/journal_events.h"
#include "core/program/print_report.h"
#include "korvel/cp1251.h"
#include "ui/grd_panel.h"
#include "ui/logic/file_names.h"
#include "ui/logic/folder_text.h"
#include "ui/logic/report_commands.h"
#include "ui/logic/settings_pickers.h"
#include "ui/settings_dialog.h"

namespace korvel::ui {
namespace {

// Passes the text and caption through Utf8ToCp1251 and fixes the icon to Error and the buttons to
// a lone Ok, so each call site names only its two constants.
platform::Message Box(const char* text, const char* caption)
{
    return {Utf8ToCp1251(text), Utf8ToCp1251(caption), platform::MessageIcon::Error, platform::MessageButtons::Ok};
}

// Holds the archive job in the program for one hand-over; empty again on every way out.
class ArchiveJobScope {
public:
    // The job is moved into program_.ArchiveRecord, and the destructor resets it, so the record is
    // cleared whether PrintReport returns normally or by an exception; copying is deleted so only
    // one scope ever resets it.
    ArchiveJobScope(core::Program& program, std::unique_ptr<INFORM_ARCHIVE> job) : program_(program)
    {
        program_.ArchiveRecord = std::move(job);
    }
    ~ArchiveJobScope() { program_.ArchiveRecord.reset(); }
    ArchiveJobScope(const ArchiveJobScope&) = delete;
    ArchiveJobScope& operator=(const ArchiveJobScope&) = delete;

private:
    core::Program& program_;
};

}  // namespace

// The answer from Show is dropped, so this suits only boxes with a single button.
void TForm_Property::ShowBox(const platform::Message& message) { ui_.Messages().Show(message); }

void TForm_Property::SpeedButton_MixClick(const std::string& button)
{
    // A button name that GrdTargetOf does not map for the current instrument returns an empty
    // optional, and the click then does nothing.
    const std::optional<logic::GrdTarget> target = logic::GrdTargetOf(button, *program_.CurInstrument);
    if (!target) return;
    const std::string stored = logic::StoredFolderToPath(target->StoredPath);
    // When nothing usable is stored, the start is the instrument's Grad folder, numbered from one:
    // InstrumentIndex 0 gives folder 1.
    const logic::PickerStart start = logic::PickerStartOf(
        stored, core::InstrumentFolder(program_.ProgramDir, core::DirGrads, "Grad", program_.InstrumentIndex + 1));
    // The panel lives for this one run of the picker.
    QPointer<TForm_DirGrad> panel = new TForm_DirGrad(this);
    FilePicker picker;
    picker.Title = "Список градуировок";
    picker.OkText = "&Открыть";
    picker.Folder = start.Folder;
    picker.Name = logic::NamePart(stored);
    picker.Filters = {"Градуировки (*.grd)"};
    picker.Panel = panel;
    // Returning false keeps the picker open after the retry box; the path is taken by reference,
    // so GrdCanClose may alter it.
    picker.CanClose = [this](std::string& path) {
        if (logic::GrdCanClose(path)) return true;
        ShowBox(Box(core::MsgBadFileName, core::CaptionRetry));
        return false;
    };
    picker.CurrentChanged = [this, panel](const std::string& path) {
        const logic::GrdPreviewResult preview = logic::ReadGrdPreview(path);
        // A read error shows a box; only a successful read reaches the panel, and only while the
        // panel exists.
        if (std::holds_alternative<logic::PreviewReadError>(preview)) ShowBox(Box(core::MsgOpenError, core::CaptionError));
        if (const auto* shown = std::get_if<logic::GrdPreview>(&preview); shown && panel) panel->Show(*shown);
    };
    const std::optional<PickedFile> chosen = ui_.PickFile(picker);
    // The panel is deleted before the cancel check, so it is removed whether or not a file was
    // chosen.
    delete panel.data();
    if (!chosen) return;
    const std::string path = logic::GrdPath(chosen->Path);
    // The view keeps the CP1251 form of the path, the edit shows only its name part, and the
    // journal gets the UTF-8 path.
    const std::string storedPath = Utf8ToCp1251(path);
    view_.Path(target->Edit) = storedPath;
    view_[target->Edit].Text = logic::NamePart(storedPath);
    core::PostJournalEvent(program_.InstrumentIndex, core::jev_SELECT, logic::GrdJournalText(path));
    // Sync runs after the view changes so the widgets show the new file.
    Sync();
}

void TForm_Property::SpeedButton_BegClick(const std::string& button)
{
    // Only "SpeedButton_Beg" selects the header file; any other button name edits the end file.
    const bool header = button == "SpeedButton_Beg";
    const std::string edit = header ? "Edit_FileBeg" : "Edit_FileEnd";
    const std::string stored =
        logic::StoredFolderToPath(FieldText(header ? program_.CurCommon->FileBeg : program_.CurCommon->FileEnd));
    const logic::PickerStart start = logic::PickerStartOf(stored, program_.ProgramDir + core::DirPrint);
    FilePicker picker;
    picker.Title = "Список файлов";
    picker.OkText = "OK";
    picker.Folder = start.Folder;
    picker.Name = start.Name;
    picker.Filters = {"Файлы (*.rtf)"};
    picker.CanClose = [this](std::string& path) {
        // ".rtf" is added only when the path does not already contain it: "head" is checked as
        // "head.rtf", and "head.rtf" is checked unchanged.
        if (logic::IsValidFileName(logic::AppendUnlessContained(path, ".rtf"))) return true;
        ShowBox(Box(core::MsgBadFileName, core::CaptionRetry));
        return false;
    };
    const std::optional<PickedFile> chosen = ui_.PickFile(picker);
    if (!chosen) return;
    std::string pending;
    // TakeRtfFile either fills pending or returns a message; on refusal the view is left
    // untouched.
    if (const auto refused = logic::TakeRtfFile(chosen->Path, pending)) {
        ShowBox(*refused);
        return;
    }
    // The view stores the full path, while the edit shows only the name without its extension.
    view_.Path(edit) = Utf8ToCp1251(pending);
    view_[edit].Text = Utf8ToCp1251(logic::NameWithoutExtension(pending));
    Sync();
}

void TForm_Property::ButtonWriteClick()
{
    // The view's dates, hour and periodic flag are combined with program settings, and
    // MakePeriodicArchiveJob decides the target, the month folder and any refusal.
    logic::PeriodicArchiveInput input;
    input.Begin = view_["DatePickerBeg"].Date;
    input.End = view_["DatePickerEnd"].Date;
    input.Hour = view_["ComboBox_Hour"].Value;
    input.Periodic = view_["GroupBox_ArchPeriodHand"].Value != 0;
    input.Sum100Percent = program_.CurCommon->Sum100Percent;
    input.NumDigitCalc = program_.CurInstrument->NumDigitCalc;
    input.ProgramDir = program_.ProgramDir;
    input.InstrumentIndex = program_.InstrumentIndex;
    input.Today = program_.Clock->Now();
    logic::PeriodicArchiveJob job = logic::MakePeriodicArchiveJob(input);
    // The end-date reset is applied before the refusal check, so the Sync on the refusal path
    // shows the reset date.
    if (job.EndReset) view_["DatePickerEnd"].Date = view_["DatePickerBeg"].Date;
    if (job.Refusal) {
        Sync();
        ShowBox(*job.Refusal);
        return;
    }
    // The error_code overloads do not throw: a create_directory failure, including a folder that
    // already exists, is ignored, and exists reports false on error.
    std::error_code error;
    std::filesystem::create_directory(job.MonthFolder, error);
    if (std::filesystem::exists(job.Target, error)) {
        const platform::MessageAnswer answer =
            ui_.Messages().Show({logic::OverwriteQuestion(job.Target), Utf8ToCp1251(core::CaptionWarning),
                                 platform::MessageIcon::Information, platform::MessageButtons::YesNo});
        // Any answer but Yes leaves the old file in place and prints nothing.
        if (answer != platform::MessageAnswer::Yes) return;
        std::filesystem::remove(job.Target, error);
    }
    // The record stays in the program only for this PrintReport call.
    const ArchiveJobScope scope(program_, std::move(job.Record));
    core::PrintReport(program_, core::rep_ARCHIVE, core::pm_PREVIEW);
}

}  // namespace korvel::ui
