// The program-wide constants: folder and file names, captions and messages,
// unit and month names, report extensions, chromatograph models. Texts are
// UTF-8 here; convert them with Utf8ToCp1251 where they go into records,
// files or messages.
#pragma once

#include <array>

namespace korvel::core {

// Folders of the program folder; most hold one numbered subfolder per
// instrument (see work_folders.h).
inline constexpr const char* DirMethods = "Methods";        // host method files, "Method" + number
inline constexpr const char* DirChroms = "Chroms";          // default chromatogram folders, "Chrom" + number
inline constexpr const char* DirGrads = "Grads";            // reference gas mixture files (".grd")
inline constexpr const char* DirReports = "Reports_Gas";    // saved reports, "Report" + number
inline constexpr const char* DirJournals = "Journals_Gas";  // journal files, "Journal" + number
inline constexpr const char* DirArchives = "Archives_Gas";  // archives, "Archive" + number
inline constexpr const char* DirData = "Data_Gas";          // GOST 31369-2021 data files, "Data" + number
inline constexpr const char* DirSound = "Sound";            // the error sound file
inline constexpr const char* DirPrint = "Print";            // exchange with the print program

// Names of the monthly archives.
inline constexpr std::array<const char*, 12> MonthNames = {
    "январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь", "октябрь", "ноябрь", "декабрь"};

// Text that the header of a chromatogram or of a ".grd" file must contain.
inline constexpr const char* ChromSignature = "Korvel V";

inline constexpr const char* CaptionError = "Ошибка";
inline constexpr const char* CaptionWarning = "Предупреждение";
inline constexpr const char* CaptionRetry = "Повторите ввод";
inline constexpr const char* MsgBadFileName = "Неправильное имя файла";
inline constexpr const char* MsgOpenError = "Ошибка открытия файла";
inline constexpr const char* MsgPrintNotFound = "Не найдена программа печати - KorvelPrintGas.exe";
inline constexpr const char* MsgPrintBusy = "Программа печати занята - повторите попытку";
inline constexpr const char* MsgPrintError = "Ошибка программы печати - повторите попытку";

// The message on a chromatogram whose method is not of the run's kind:
// prefix + file name + suffix.
inline constexpr const char* MsgMethodKindPrefix = "Тип расчета метода хроматограммы ";
inline constexpr const char* MsgMethodKindSuffix = " не <Ridizeded oza>";

// Concentration units of a ".grd" file, by GSO_HEADER.Unit.
inline constexpr std::array<const char*, 17> UnitNames = {
    "мкг/мл", "мг/мл", "мг/л",   "мг/м3",  "мг/кг",   "г/100м3",  "г",       "мл",      "% об.",
    "% мас.", "% об.", "% мас.", "ppm об.", "ppm мас.", "г/л",      "% мол.",  "ppm мол."};

// Chromatograph models, by INFORM_CHROM.Model.
inline constexpr std::array<const char*, 15> ChromatographModelNames = {
    "Модель 0", "Модель 1", "Модель 2",  "Модель 3",  "Модель 4",  "Модель 5",  "Модель 6", "Модель 7",
    "Модель 8", "Модель 9", "Модель 10", "Модель 11", "Модель 12", "Модель 13", "Модель 14"};

// Extensions of saved reports, by InstrumentState.ReportFormat.
inline constexpr std::array<const char*, 8> ReportExtensions = {"fp3", "pdf", "htm", "rtf", "xls", "ods", "xls", "txt"};

// Sibling programs in the program folder (executables carry no extension here).
inline constexpr const char* PrintProgramName = "KorvelPrintGas";
inline constexpr const char* JournalProgramName = "KorvelJournalGas";

// Files of the program folder.
inline constexpr const char* StateFileName = "stategas.dat";
inline constexpr const char* SynonymFileName = "synonymgas.dat";
inline constexpr const char* SynonymFileName2021 = "synonymgas_2021.dat";
inline constexpr const char* FirstGradFileName = "firstgradgas.dat";

// The error sound: its starting file name, and where the user's settings name another.
inline constexpr const char* ErrorSoundFileName = "Error.wav";
inline constexpr const char* SoundSchemeKey = "AppEvents\\Schemes\\Apps\\RozezeZez";
inline constexpr const char* SoundEventKey = "\\KorvelError\\.current";

}  // namespace korvel::core
