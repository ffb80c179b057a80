// Saving "firstgradgas.dat": the optimal calibration and the calibration control.
#include "core/calibration/optimal_grad_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "core/calibration/date_time_text.h"
#include "core/constants.h"
#include "core/journal/journal_events.h"
#include "core/program/program_box.h"
#include "core/state/atomic_file.h"
#include "core/state/shared_file_lock.h"
#include "korvel/cp1251.h"
#include "korvel/input_records.h"
#include "korvel/memory_stream.h"
#include "platform/file_io.h"
#include "platform/regular_file.h"

namespace korvel::core {
namespace {

constexpr char kBlank = ' ';

// `text` cut to the field, its zero, blanks up to the field's end, CR LF.
template <std::size_t N>
void SetLine(OptGradLine<N>& line, std::string_view text)
{
    const std::size_t length = std::min(text.size(), N - 1);
    if (length != 0) std::memcpy(line.Text, text.data(), length);
    line.Text[length] = '\0';
    std::memset(line.Text + length + 1, kBlank, N - length - 1);
    std::memcpy(line.LineEnd, "\r\n", 2);
}

// An empty field of the control part: CR LF and a zero at its start, blanks after.
template <std::size_t N>
void SetEmptyControlField(OptGradLine<N>& line)
{
    std::memset(&line, kBlank, sizeof line);
    std::memcpy(line.Text, "\r\n", 3);
}

std::string FilePath(const Program& program)
{
    return program.ProgramDir + FirstGradFileName;
}

// Saves the record, while `lock` is held; an error naming the file when that
// fails or another process kept the file for the whole wait.
bool SaveFile(const Program& program, const SharedFileLock& lock, const TYPE_OPTGRAD_FILE_12& file)
{
    const std::string_view bytes(reinterpret_cast<const char*>(&file), sizeof file);
    if (lock.MayRewrite() && TryWriteFileAtomically(FilePath(program), bytes)) return true;
    ShowErrorBox(program, Utf8ToCp1251("Ошибка записи файла ") + FilePath(program));
    return false;
}

// The reference gas mixtures of the calibration's chromatograms, each once,
// in the order they first occur.
std::vector<const TYPE_DATACHROM_OPTGRAD_12*> Levels(std::span<const TYPE_DATACHROM_OPTGRAD_12> records)
{
    std::vector<const TYPE_DATACHROM_OPTGRAD_12*> levels;
    for (const TYPE_DATACHROM_OPTGRAD_12& record : records) {
        const std::string_view path = FieldText(record.GsoPath);
        const bool known = std::any_of(levels.begin(), levels.end(), [&](const TYPE_DATACHROM_OPTGRAD_12* level) {
            return FieldText(level->GsoPath) == path;
        });
        if (!known) levels.push_back(&record);
    }
    return levels;
}

}  // namespace

bool ReadOptGradFile(const Program& program, TYPE_OPTGRAD_FILE_12& file)
{
    const platform::FileDescriptor in(platform::OpenRegularFile(FilePath(program).c_str(), O_RDONLY));
    return in.IsOpen() && platform::ReadAt(in.Get(), 0, &file, sizeof file) == sizeof file;
}

bool SaveOptimalGrad(const Program& program, const TYPE_DATA_ALL_DLL& d)
{
    if (d.InputStream == nullptr) return false;
    const std::size_t count = d.InputStream->Size() / sizeof(TYPE_DATACHROM_OPTGRAD_12);
    if (count == 0) return false;
    std::vector<TYPE_DATACHROM_OPTGRAD_12> records(count);
    d.InputStream->ReadAt(0, records.data(), count * sizeof(TYPE_DATACHROM_OPTGRAD_12));

    auto file = std::make_unique<TYPE_OPTGRAD_FILE_12>();
    std::memset(file.get(), kBlank, sizeof *file);
    SetLine(file->CalibrationTime, DateTimeToStr(program.Clock->Now()));
    const std::vector<const TYPE_DATACHROM_OPTGRAD_12*> levels = Levels(records);
    for (std::size_t i = 0; i < kOptGradLevelCount; ++i) {
        const bool used = i < levels.size();
        SetLine(file->GsoId[i], used ? FieldText(levels[i]->GsoId) : std::string_view());
        SetLine(file->GsoDate[i], used ? FieldText(levels[i]->GsoDate) : std::string_view());
    }
    std::memcpy(file->LevelsEnd, "\r\n", 3);
    SetEmptyControlField(file->ControlTime);
    SetEmptyControlField(file->ControlGso);
    for (auto& chrom : file->ControlChrom) SetEmptyControlField(chrom);

    // The file is shared by the processes of all instruments: a calibration
    // control being added elsewhere finishes before the file is replaced.
    const SharedFileLock lock(FilePath(program));
    if (!SaveFile(program, lock, *file)) return false;
    PostJournalEvent(program.InstrumentIndex, jev_RESULT, Utf8ToCp1251("Первичная градуировка сохранена"));
    return true;
}

bool SaveGradControl(const Program& program, std::span<const std::string> gradListCaptions)
{
    // Read, changed and written back under the lock of the file, which the
    // processes of all instruments share, so that no other save falls between.
    const SharedFileLock lock(FilePath(program));
    auto file = std::make_unique<TYPE_OPTGRAD_FILE_12>();
    std::memset(file.get(), 0, sizeof *file);
    {
        const platform::FileDescriptor in(platform::OpenRegularFile(FilePath(program).c_str(), O_RDONLY));
        if (in.IsOpen()) platform::ReadAt(in.Get(), 0, file.get(), sizeof *file);
        if (!in.IsOpen() || file->CalibrationTime.Text[0] == '\0') {
            ShowErrorBox(program, Utf8ToCp1251("Результаты контроля градуировки не сохранены"));
            return false;
        }
    }

    const InstrumentState& instrument = *program.CurInstrument;
    SetLine(file->ControlGso, FieldText(instrument.Grad12));
    SetLine(file->ControlTime, DateTimeToStr(program.Clock->Now()));
    for (std::size_t j = 0; j < std::size(file->ControlChrom); ++j) {
        const std::int32_t index = instrument.SelGrad[j];
        if (index < 0 || static_cast<std::size_t>(index) >= gradListCaptions.size()) {
            SetEmptyControlField(file->ControlChrom[j]);
            continue;
        }
        const std::string& caption = gradListCaptions[static_cast<std::size_t>(index)];
        const std::string name = caption.empty() ? std::string() : caption.substr(1);
        SetLine(file->ControlChrom[j], std::string(FieldText(instrument.FolderGrad)) + "/" + name);
    }

    if (!SaveFile(program, lock, *file)) return false;
    ReportResult(program, Utf8ToCp1251("Контроль градуировки сохранен"));
    return true;
}

}  // namespace korvel::core
