// The GOST 31369-2021 input dialog without any widget: the component rows
// as the grid shows them (texts, row 1 first), the methane and matrix
// choices, the three information texts, the key filters of both grids, the
// row commands, the layouts, OK's checks and the ".dat2" files. Texts are
// code page 1251, numbers shown in the general format.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/sysstate_31369.h"
#include "platform/message_sink.h"

namespace korvel::ui::logic {

inline constexpr int kDataColumnCount = 6;  // number, name, four numbers
inline constexpr int kMaxDataRows = 99;
inline constexpr int kInformRows = 3;

// A grid cell: its row (1 for the first component) and column.
struct GridCell {
    int Row = 1;
    int Column = 1;
};

// A message to show and, for a number that is not one, the cell to focus.
struct DataMessage {
    platform::Message Box;
    std::optional<GridCell> Cell;
};

// The two layouts of the dialog.
struct DataLayout {
    bool Wide = false;
    int GridWidth = 0;
    int FormWidth = 0;
    int ButtonsLeft = 0;
    std::array<int, kDataColumnCount> ColumnWidths{};
    bool MetanEnabled = false;
};

class Data31369Model {
public:
    using Row = std::array<std::string, kDataColumnCount>;

    Data31369Model();

    // The dialog's content from a record (the last accepted input or a file).
    void FillFromRecord(const SYSSTATE_31369& record);
    // The dialog's content from the text lines of a chromatogram's stored
    // report (lines ended by CR LF): one row per identified peak after the
    // last "Результаты расчета" line. False, with nothing changed, when the
    // report has no such line.
    bool FillFromReport(std::string_view reportText, int identLast, const std::string& sample,
                        const std::string& place, const std::string& operatorName);

    std::vector<Row> Rows;  // the data rows, grid row r = Rows[r - 1]
    int FixedColCount = 1;  // 2: the names came from a report and are read-only
    int Metan = 0;          // 0 by difference, 1 by analysis
    int Matrix = 0;         // 0 unit, 1 full
    std::array<std::string, kInformRows> Inform;  // sample, sampling place, operator
    bool RowCommandsEnabled = true;

    // The grid's captions and the information grid's captions.
    static const std::array<std::string, kDataColumnCount>& Captions();
    static const std::array<std::string, kInformRows>& InformCaptions();
    // The text of the number cell of row n.
    static std::string NumberText(int n);

    // The key filters: the character that reaches the cell, or nullopt when
    // it is refused (the caller plays the error sound).
    std::optional<char> DataKey(GridCell cell, char key) const;
    std::optional<char> InformKey(int row, int column, char key) const;

    // The row commands; each moves `cursor` as the grid's cursor moves.
    void Add(GridCell& cursor);
    void Delete(GridCell& cursor);
    void DeleteAll(GridCell& cursor);

    DataLayout Layout(int gridCharWidth) const;

    // OK's checks; on success the rows go into `record` (Metan, Matrix,
    // Count, the rows, the texts; the file name and the rows beyond stay).
    std::optional<DataMessage> Accept(SYSSTATE_31369& record) const;
    // What saving writes: a zeroed record with the path, the choices, the
    // rows and the texts, unchecked but for numbers that are not numbers.
    std::optional<DataMessage> ToFileRecord(SYSSTATE_31369& record, const std::string& storedPath) const;

private:
    int NamedRows() const;
    std::optional<DataMessage> CopyRows(SYSSTATE_31369& record, int count, std::vector<double>* conc,
                                        std::vector<double>* concRaw) const;
};

// Fills `model` from the stored report of the chromatogram at `path`; false
// when the chromatogram cannot be read, holds no report or no results.
// `analysisTime` gets the chromatogram's analysis time when it was read.
bool FillFromChromatogram(Data31369Model& model, const std::string& path, double& analysisTime);

// Reads a ".dat2" file (read-only) into `record`; the box text ("Ошибка
// открытия файла", "Ошибка чтения файла") on failure, `record` unchanged then.
std::optional<std::string> ReadDat2(const std::string& path, SYSSTATE_31369& record);
// Writes `record` whole to `path` through a temporary file; "Ошибка записи
// файла" on failure.
std::optional<std::string> WriteDat2(const std::string& path, const SYSSTATE_31369& record);

// Where the ".dat2" pickers start: the folder of `storedFileName` (code page
// 1251) when it exists, else the instrument's data folder; the stored file's
// name when that file exists.
struct Dat2Start {
    std::string Folder;
    std::string Name;
};
Dat2Start Dat2PickerStart(const std::string& storedFileName, const std::string& programDir, int instrumentIndex);
// The chosen name with ".dat2" appended unless its file name holds ".dat2".
std::string Dat2Path(const std::string& chosen);

}  // namespace korvel::ui::logic
