// The GOST 31369-2021 input dialog's rows, keys, commands, checks and files.
#include "ui/logic/data31369_model.h"

#include <fcntl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/constants.h"
#include "core/hostfiles/chromatogram.h"
#include "core/hostfiles/method_file.h"
#include "core/hostfiles/rich_edit_text.h"
#include "core/hostfiles/work_folders.h"
#include "core/state/atomic_file.h"
#include "korvel/cp1251.h"
#include "korvel/number_text.h"
#include "platform/file_io.h"
#include "platform/regular_file.h"
#include "reports/rtf_reader.h"
#include "ui/logic/file_names.h"
#include "ui/logic/folder_text.h"
#include "ui/logic/settings_view.h"

namespace korvel::ui::logic {
namespace {

// Control codes that the key filters let through, besides digits and the decimal comma.
constexpr char kBackspace = 8;
constexpr char kCopy = 3;   // Ctrl+C
constexpr char kPaste = 22; // Ctrl+V
// Text length caps: a name cell, a number cell, and each information row in the order sample,
// place, operator. Code page 1251 is single-byte, so bytes equal characters.
constexpr std::size_t kNameLimit = 50;
constexpr std::size_t kNumberLimit = 10;
constexpr std::array<std::size_t, kInformRows> kInformLimits = {243, 60, 60};
// The accepted band for the sum of the normalized molar fractions.
constexpr double kSumLow = 99.99;
constexpr double kSumHigh = 100.01;
// Sums are compared at the two decimals the limits carry: what shows as 99.99 passes.
constexpr double kSumSlack = 1e-9;

std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

// An error box with the shared error caption and a single OK button.
platform::Message ErrorBox(const std::string& text)
{
    return {text, Cp(core::CaptionError), platform::MessageIcon::Error, platform::MessageButtons::Ok};
}

// Accepts either a decimal comma or a point. An empty text, trailing characters, or a non-finite
// value gives nullopt. For example, "12,5" gives 12.5, while "12,5x" and "" are refused.
std::optional<double> CellNumber(const std::string& text)
{
    std::string number = text;
    for (char& c : number)
        if (c == ',') c = '.';
    char* end = nullptr;
    const double value = number.empty() ? 0 : std::strtod(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Cut(std::string text, std::size_t limit)
{
    if (text.size() > limit) text.resize(limit);
    return text;
}

// A fresh row numbered n, with an empty name and "0" in all four number columns.
Data31369Model::Row EmptyRow(int n)
{
    return {Data31369Model::NumberText(n), "", "0", "0", "0", "0"};
}

}  // namespace

// The model starts with one blank row numbered 1.
Data31369Model::Data31369Model() { Rows.push_back(EmptyRow(1)); }

// Built once, on the first call. Layout multiplies these captions' lengths into column widths, so
// their padding sets the grid's proportions.
const std::array<std::string, kDataColumnCount>& Data31369Model::Captions()
{
    static const std::array<std::string, kDataColumnCount> captions = {
        Cp("   N "), Cp(" Компонент") + std::string(19, ' '), Cp(" Молярная доля, %"), Cp(" Неопределенность, %"),
        Cp(" Ненорм.мол.доля, %"), Cp(" Ненорм.неопр-ть, %")};
    return captions;
}

const std::array<std::string, kInformRows>& Data31369Model::InformCaptions()
{
    static const std::array<std::string, kInformRows> captions = {Cp("Проба"), Cp("Место отбора "), Cp("Оператор")};
    return captions;
}

// Pads the number so it right-aligns: 7 gives "   7" and 12 gives "  12".
std::string Data31369Model::NumberText(int n) { return (n < 10 ? "   " : "  ") + std::to_string(n); }

// Any nonzero byte in the record counts as 1.
void Data31369Model::FillFromRecord(const SYSSTATE_31369& record)
{
    Metan = record.Metan != 0 ? 1 : 0;
    Matrix = record.Matrix != 0 ? 1 : 0;
    // A record from outside never names more rows than the dialog holds.
    const int count = std::min<int>(record.Count, kMaxDataRows);
    Rows.clear();
    for (int k = 0; k < count; ++k) {
        Rows.push_back({NumberText(k + 1), std::string(FieldText(record.Name[k])), FloatToStr(record.Conc[k]),
                        FloatToStr(record.Unc[k]), FloatToStr(record.ConcRaw[k]), FloatToStr(record.UncRaw[k])});
    }
    // A record with Count 0 still leaves one blank row to edit.
    if (Rows.empty()) Rows.push_back(EmptyRow(1));
    Inform = {std::string(FieldText(record.Proba)), std::string(FieldText(record.PlaceProba)),
              std::string(FieldText(record.Operator))};
}

// Scans at most 1000 lines and stops at the first empty one. resultsLine ends as the last line
// holding the heading, and metan takes the verdict of the last methane line, or 0 when there is
// none.
bool Data31369Model::FillFromReport(std::string_view reportText, int identLast, const std::string& sample,
                                    const std::string& place, const std::string& operatorName)
{
    constexpr int kMaxScannedLines = 1000;
    const std::string results = Cp("Результаты расчета");
    const std::string methaneLine = Cp("Способ определения доли метана");
    int resultsLine = -1;
    int metan = 0;
    for (int n = 0; n < kMaxScannedLines; ++n) {
        const std::string line = core::GetRichEditLine(reportText, n);
        if (line.empty()) break;
        if (line.find(results) != std::string::npos) resultsLine = n;
        if (line.find(methaneLine) != std::string::npos) {
            // The reports write "по разности"; "по разнице" is taken as well.
            if (line.find(Cp("по разности")) != std::string::npos || line.find(Cp("по разнице")) != std::string::npos)
                metan = 0;
            if (line.find(Cp("по анализу")) != std::string::npos) metan = 1;
        }
    }
    // Nothing has been changed before this return, so a report without results leaves the model as
    // it was.
    if (resultsLine < 0) return false;
    Rows.clear();
    // One row per identified peak, where identLast is the last index: identLast 4 gives 5 rows,
    // capped at 99.
    const int count = std::min(identLast + 1, kMaxDataRows);
    for (int i = 0; i < count; ++i) {
        // The component table starts four lines below the heading. Value 1 is the molar fraction
        // and value 2 the uncertainty, and a missing value shows as 0.
        const int line = resultsLine + 4 + i;
        Rows.push_back({NumberText(i + 1), Cut(core::GetRichEditName(reportText, line), kNameLimit),
                        FloatToStr(core::GetRichEditValue(reportText, line, 1).value_or(0)),
                        FloatToStr(core::GetRichEditValue(reportText, line, 2).value_or(0)), "0", "0"});
    }
    // An identLast below 0 leaves no rows, so one blank row is put back.
    if (Rows.empty()) Rows.push_back(EmptyRow(1));
    // FixedColCount 2 makes DataKey refuse every key in the name column. The matrix choice is
    // reset to unit.
    FixedColCount = 2;
    Metan = metan;
    Matrix = 0;
    Inform = {Cut(sample, kInformLimits[0]), Cut(place, kInformLimits[1]), Cut(operatorName, kInformLimits[2])};
    return true;
}

// A row 1 with an empty number cell is the state DeleteAll leaves, and it refuses every key. A
// point becomes a comma before any other check, so the single-comma rule holds whichever key was
// pressed.
std::optional<char> Data31369Model::DataKey(GridCell cell, char key) const
{
    if (Rows.empty() || Rows[0][0].empty()) return std::nullopt;  // cleared by "Удалить все"
    if (key == '.' || key == ',') key = ',';
    // The number column and cells outside the rows are refused.
    if (cell.Row < 1 || cell.Row > static_cast<int>(Rows.size()) || cell.Column < 1 || cell.Column >= kDataColumnCount)
        return std::nullopt;
    const std::string& text = Rows[static_cast<std::size_t>(cell.Row - 1)][static_cast<std::size_t>(cell.Column)];
    // Any key passes while a name is under 50 characters; at the limit only backspace passes.
    if (cell.Column == 1) {
        if (FixedColCount == 2) return std::nullopt;
        if (text.size() < kNameLimit || key == kBackspace) return key;
        return std::nullopt;
    }
    // A number cell of 10 characters, such as "1234567,89", takes only backspace.
    if (text.size() >= kNumberLimit) return key == kBackspace ? std::optional<char>(key) : std::nullopt;
    if (key == kCopy || key == kPaste || key == kBackspace || (key >= '0' && key <= '9')) return key;
    // A second comma is refused, so a cell holds at most one comma.
    if (key == ',' && text.find(',') == std::string::npos) return key;
    return std::nullopt;
}

std::optional<char> Data31369Model::InformKey(int row, int column, char key) const
{
    // Only column 1 is editable. Each row has its own cap, and backspace still passes at that cap.
    if (column != 1 || row < 0 || row >= kInformRows) return std::nullopt;
    if (Inform[static_cast<std::size_t>(row)].size() < kInformLimits[static_cast<std::size_t>(row)] || key == kBackspace)
        return key;
    return std::nullopt;
}

void Data31369Model::Add(GridCell& cursor)
{
    // An empty number cell in row 1 marks the cleared grid, and Add then refills that single row
    // instead of appending. At 99 rows nothing is added, but the cursor still moves to the last
    // row.
    if (static_cast<int>(Rows.size()) < kMaxDataRows || Rows[0][0].empty()) {
        if (Rows[0][0].empty()) Rows[0] = EmptyRow(1);
        else Rows.push_back(EmptyRow(static_cast<int>(Rows.size()) + 1));
    }
    cursor = {static_cast<int>(Rows.size()), 1};
}

void Data31369Model::Delete(GridCell& cursor)
{
    const int last = static_cast<int>(Rows.size());
    // The only remaining row is never deleted.
    if (last <= 1) return;
    // Removing the last row only pops it and moves the cursor up. Removing an earlier row shifts
    // columns 1 to 5 of every later row up one and pops the tail, leaving the number column intact
    // so numbering stays 1..n. For example, with 3 rows and the cursor on 2, row 3 moves into row
    // 2 and the cursor stays on 2.
    if (cursor.Row >= last) {
        cursor.Row = std::max(1, cursor.Row - 1);
    } else {
        for (int row = std::max(cursor.Row, 1); row < last; ++row)
            for (int column = 1; column < kDataColumnCount; ++column)
                Rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)] =
                    Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    Rows.pop_back();
    cursor.Column = 1;
    if (Rows.size() == 1) cursor.Row = 1;
}

void Data31369Model::DeleteAll(GridCell& cursor)
{
    cursor = {1, 1};
    // Leaves one row of empty strings, number cell included; DataKey and Add treat this as the
    // cleared state.
    Rows.assign(1, Row{});
}

// The layout is wide only with both a full matrix and methane by analysis. The narrow layout gives
// the two raw columns width 0. A shown column's width is its caption length times gridCharWidth,
// and the methane choice is enabled only under a full matrix.
DataLayout Data31369Model::Layout(int gridCharWidth) const
{
    DataLayout layout;
    layout.Wide = Matrix == 1 && Metan == 1;
    layout.GridWidth = layout.Wide ? 681 : 451;
    layout.FormWidth = layout.Wide ? 702 : 472;
    layout.ButtonsLeft = layout.Wide ? 614 : 384;
    for (int column = 0; column < kDataColumnCount; ++column) {
        const bool shown = layout.Wide || column < 4;
        layout.ColumnWidths[static_cast<std::size_t>(column)] =
            shown ? static_cast<int>(Captions()[static_cast<std::size_t>(column)].size()) * gridCharWidth : 0;
    }
    layout.MetanEnabled = Matrix == 1;
    return layout;
}

// Counts leading rows with a non-empty name and stops at the first blank name, so rows after a gap
// are not counted.
int Data31369Model::NamedRows() const
{
    int count = 0;
    while (count < static_cast<int>(Rows.size()) && !Rows[static_cast<std::size_t>(count)][1].empty()) ++count;
    return count;
}

std::optional<DataMessage> Data31369Model::CopyRows(SYSSTATE_31369& record, int count, std::vector<double>* conc,
                                                    std::vector<double>* concRaw) const
{
    // The record is packed: its numbers are written byte-wise.
    char* targets[] = {reinterpret_cast<char*>(record.Conc), reinterpret_cast<char*>(record.Unc),
                       reinterpret_cast<char*>(record.ConcRaw), reinterpret_cast<char*>(record.UncRaw)};
    // Columns 2 to 5 map in order to Conc, Unc, ConcRaw and UncRaw. The first cell that is not a
    // number returns its box and its cell (grid row k+1), with earlier rows already written into
    // the record. conc and concRaw, when given, receive the values as read back from the record.
    for (int k = 0; k < count; ++k) {
        const Row& row = Rows[static_cast<std::size_t>(k)];
        for (int column = 2; column < kDataColumnCount; ++column) {
            const std::optional<double> value = CellNumber(row[static_cast<std::size_t>(column)]);
            if (!value) return DataMessage{ErrorBox(NotANumberText(row[static_cast<std::size_t>(column)])), GridCell{k + 1, column}};
            std::memcpy(targets[column - 2] + k * sizeof(double), &*value, sizeof(double));
        }
        SetFieldText(record.Name[k], Cut(row[1], kNameLimit));
        if (conc) conc->push_back(double{record.Conc[k]});
        if (concRaw) concRaw->push_back(double{record.ConcRaw[k]});
    }
    // The choices, count and texts are written only after every row has parsed.
    record.Metan = static_cast<std::uint8_t>(Metan);
    record.Matrix = static_cast<std::uint8_t>(Matrix);
    record.Count = static_cast<std::uint8_t>(count);
    SetFieldText(record.Proba, Cut(Inform[0], kInformLimits[0]));
    SetFieldText(record.PlaceProba, Cut(Inform[1], kInformLimits[1]));
    SetFieldText(record.Operator, Cut(Inform[2], kInformLimits[2]));
    return std::nullopt;
}

std::optional<DataMessage> Data31369Model::Accept(SYSSTATE_31369& record) const
{
    // With no named first row there is nothing to check, and the box focuses no cell.
    const int count = NamedRows();
    if (count == 0) return DataMessage{ErrorBox(Cp("Нет данных для расчета")), std::nullopt};
    // The rows are read into a copy: a refused OK leaves the record as it was.
    auto copy = std::make_unique<SYSSTATE_31369>(record);
    std::vector<double> conc;
    std::vector<double> concRaw;
    if (auto failed = CopyRows(*copy, count, &conc, &concRaw)) return failed;
    // In the wide layout, a nonzero normalized fraction needs a nonzero raw one.
    if (Matrix == 1 && Metan == 1) {
        for (int k = 0; k < count; ++k)
            if (conc[static_cast<std::size_t>(k)] != 0 && concRaw[static_cast<std::size_t>(k)] == 0)
                return DataMessage{ErrorBox(Cp("Не задана ненормализованная молярная доля")), std::nullopt};
    }
    // For example, 33.33 + 33.33 + 33.33 = 99.99 passes, but a sum of 99.98 or 100.02 is refused.
    double sum = 0;
    for (double value : conc) sum += value;
    if (sum < kSumLow - kSumSlack || sum > kSumHigh + kSumSlack)
        return DataMessage{ErrorBox(Cp("Сумма нормализованных молярных долей не равна 100%")), std::nullopt};
    record = *copy;
    return std::nullopt;
}

std::optional<DataMessage> Data31369Model::ToFileRecord(SYSSTATE_31369& record, const std::string& storedPath) const
{
    // Starting from all zeros makes rows past the named ones, and any fields not set, zero in the
    // file. Accept's raw-fraction and sum checks are not made here.
    auto fresh = std::make_unique<SYSSTATE_31369>();
    std::memset(fresh.get(), 0, sizeof *fresh);
    SetFieldText(fresh->FileName, storedPath);
    if (auto failed = CopyRows(*fresh, NamedRows(), nullptr, nullptr)) return failed;
    record = *fresh;
    return std::nullopt;
}

bool FillFromChromatogram(Data31369Model& model, const std::string& path, double& analysisTime)
{
    core::MethodFile method;
    core::Chromatogram chrom(method);
    // A failed read returns before FreeChromatogram. Every other path frees the chromatogram.
    if (!chrom.ReadChromatogram(path)) return false;
    const INFORM_CHROM& header = *chrom.ChromHeader;
    bool filled = false;
    // analysisTime is set before FillFromReport, so it changes even when the report then has no
    // results heading.
    if (header.ReportSize != 0 && header.IdentLast >= 0) {
        analysisTime = header.AnalysisTime;
        const std::string_view rtf(reinterpret_cast<const char*>(chrom.ChromReport.data()), chrom.ChromReport.size());
        filled = model.FillFromReport(reports::RtfText(rtf), header.IdentLast, std::string(FieldText(header.Sample)),
                                      std::string(FieldText(header.Place)), std::string(FieldText(header.Operator)));
    }
    chrom.FreeChromatogram();
    return filled;
}

std::optional<std::string> ReadDat2(const std::string& path, SYSSTATE_31369& record)
{
    // Reads exactly one record's size from offset 0 into a separate buffer. A short read or a
    // Count above 99 leaves `record` untouched.
    const platform::FileDescriptor file(platform::OpenRegularFile(path.c_str(), O_RDONLY));
    if (!file.IsOpen()) return Cp(core::MsgOpenError);
    auto buffer = std::make_unique<SYSSTATE_31369>();
    if (platform::ReadAt(file.Get(), 0, buffer.get(), sizeof *buffer) != sizeof *buffer ||
        buffer->Count > kMaxDataRows)
        return Cp("Ошибка чтения файла");
    record = *buffer;
    return std::nullopt;
}

std::optional<std::string> WriteDat2(const std::string& path, const SYSSTATE_31369& record)
{
    // Writes the struct's raw bytes, so the file layout is the record's memory layout.
    const std::string_view bytes(reinterpret_cast<const char*>(&record), sizeof record);
    if (!core::TryWriteFileAtomically(path, bytes)) return Cp("Ошибка записи файла");
    return std::nullopt;
}

Dat2Start Dat2PickerStart(const std::string& storedFileName, const std::string& programDir, int instrumentIndex)
{
    // The instrument's data folder is the default start. The stored folder replaces it only if it
    // exists as a directory, and the name is set only if the stored path is a regular file. The
    // error_code overloads do not throw; a failed check counts as false.
    const std::string stored = StoredFolderToPath(storedFileName);
    Dat2Start start{core::InstrumentFolder(programDir, core::DirData, "Data", instrumentIndex + 1), ""};
    std::error_code error;
    const std::string folder = FolderPart(stored);
    if (!stored.empty() && !folder.empty() && std::filesystem::is_directory(folder, error)) start.Folder = folder;
    if (!stored.empty() && std::filesystem::is_regular_file(stored, error)) start.Name = NamePart(stored);
    return start;
}

// For example, "a" becomes "a.dat2", while "a.dat2" stays as it is.
std::string Dat2Path(const std::string& chosen) { return AppendUnlessContained(chosen, ".dat2"); }

}  // namespace korvel::ui::logic
