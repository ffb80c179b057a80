/*
 * Locates and reads the reference gas files of a run in two phases. CheckChromGases runs per
 * chromatogram in the first pass: it compares GSO 1 paths, stores the paths of GSO 2..6 in
 * Globals.GsoFileName2 and checks the control mixtures. LoadRunGases then runs once through a
 * RunGases object whose steps must keep their order, because ReadGso1 records the methane entry
 * that ReadGso2To6 uses. Globals.GsoFilePath is shared state: each step points it at the file in
 * hand, ReadGasFile opens whatever it names, and failure messages quote it.
 */
#include "runs/frame/reference_gases.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "core/constants.h"
#include "core/hostfiles/work_folders.h"
#include "korvel/cp1251.h"
#include "runs/frame/chrom_input.h"
#include "runs/frame/component_names.h"
#include "runs/frame/path_text.h"

namespace korvel::runs {
namespace {

constexpr int kMaxGasComponents = 100;
// Methods with a smaller header carry only GSO 1 and 2; MethodGsoPaths leaves slots 2..5 empty for
// them.
constexpr std::int32_t kGso3To6HeaderSize = 19101;  // hosts that store the paths of GSO 3..6
constexpr std::uint8_t kRulesMethodC = 4;

std::string Text(const char* utf8) { return Utf8ToCp1251(utf8); }

// The six gas paths of the method in hand (host texts); GSO 3..6 only from
// a host that stores them.
std::array<std::string, 6> MethodGsoPaths(const RunContext& context)
{
    const METHOD_HEADER& method = *context.Method.MethodHeader;
    std::array<std::string, 6> paths{std::string(FieldText(method.GsoPath1)), std::string(FieldText(method.GsoPath2))};
    if (method.HeaderSize >= kGso3To6HeaderSize) {
        paths[2] = FieldText(method.GsoPath3);
        paths[3] = FieldText(method.GsoPath4);
        paths[4] = FieldText(method.GsoPath5);
        paths[5] = FieldText(method.GsoPath6);
    }
    return paths;
}

void SetEntry(TYPE_DATA_GSO& block, int g, const GSO_RECORD& record)
{
    SetFieldText(block.Name[g], FieldText(record.Name));
    block.Conc[g] = record.Conc;
    block.Unc[g] = record.Unc;
}

class RunGases {
public:
    RunGases(RunContext& context, TYPE_DATA_ALL_DLL& record, LoadMode mode)
        : context_(context), record_(record), mode_(mode), globals_(context.Globals),
          names_(record, *context.Program.OtherData, context.Use2021())
    {
    }

    bool CheckMixture2008(const RunGasPaths& paths);
    bool LocateGso1(const RunGasPaths& paths);
    bool ReadGso1();
    bool ReadGso2To6();
    bool MergeOxygenIntoNitrogen(int& nitrogenEntry);

private:
    // Every failure of these steps sets cf_GSO_FILE, whatever the mode.
    bool Fail(std::string text) { return runs::Fail(context_, mode_, std::move(text), cf_GSO_FILE); }
    std::string PathText() const { return HostText(globals_.GsoFilePath); }
    bool MethodC() const { return context_.Program.TypeCalc == kRulesMethodC; }
    bool ReadExtraGas(int number);

    RunContext& context_;
    TYPE_DATA_ALL_DLL& record_;
    LoadMode mode_;
    RunGlobals& globals_;
    ComponentNames names_;
    // The GSO 1 entry whose name matches the methane row, -1 when none; ReadGso1 sets it and
    // ReadGso2To6 reads it.
    int methaneEntry_ = -1;
};

bool RunGases::CheckMixture2008(const RunGasPaths& paths)
{
    const InstrumentState& state = context_.Instrument();
    // With the instrument's GradFile switch the mixture comes from its own setting, otherwise from
    // the chromatograms' GSO 1.
    globals_.GsoFilePath = state.GradFile ? LocalPath(FieldText(state.Mix)) : LocalPath(paths.Gso1);
    if (globals_.GsoFilePath.empty()) return Fail(Text("Не задан файл поверочной газовой смеси"));
    // Only the located path is tested; GsoFilePath keeps the unlocated one, which LocateGso1
    // overwrites next.
    if (!PathExists(LocateGasFile(context_, globals_.GsoFilePath)))
        return Fail(Text("Не найден файл поверочной газовой смеси ") + PathText());
    return true;
}

bool RunGases::LocateGso1(const RunGasPaths& paths)
{
    globals_.GsoFilePath = LocateGasFile(context_, LocalPath(paths.Gso1));
    if (PathExists(globals_.GsoFilePath)) return true;
    return Fail(Text(MethodC() ? "Не найден файл поверочной газовой смеси 1 " : "Не найден файл поверочной газовой смеси ") +
                PathText());
}

bool RunGases::ReadGso1()
{
    TYPE_DATA_GSO& gso = *record_.Gso;
    methaneEntry_ = -1;
    const bool read = ReadGasFile(
        context_, [&](int n) { gso.Count = n; },
        [&](int j, const GSO_RECORD& entry) {
            SetEntry(gso, j, entry);
            if (names_.Matches(FieldText(entry.Name), kMethaneRow)) methaneEntry_ = j;
        });
    if (!read) {
        // Gases are numbered in the message only for method C outside a calibration control.
        const bool numbered = MethodC() && mode_ != lm_GRAD;
        return Fail(Text(numbered ? "Ошибка чтения файла поверочной газовой смеси 1 "
                                  : "Ошибка чтения файла поверочной газовой смеси ") +
                    PathText());
    }
    // The type is taken from the header while the file is still open.
    const std::uint8_t type = context_.GasFile.GsoHeader->GsoType;
    context_.GasFile.ReferenceGasFileAccess(core::go_CLOSE);
    if (type == 0 && context_.Program.TypeCalc >= 2) return Fail(Text("Не определен тип ГСО"));
    // Stored one lower: type 1 becomes 0; type 0, which gets past the check above only when
    // TypeCalc is below 2, wraps to 255.
    globals_.GsoType = static_cast<std::uint8_t>(type - 1);
    return true;
}

// GSO `number` (3..6) into its block, entry by entry in the order of GSO 1.
bool RunGases::ReadExtraGas(int number)
{
    // GSO n lives at GsoBlock2[n - 2]: GSO 3 at index 1, GSO 6 at index 4; index 0 holds GSO 2.
    TYPE_DATA_GSO& block = globals_.GsoBlock2[static_cast<std::size_t>(number - 2)];
    const TYPE_DATA_GSO& gso1 = *record_.Gso;
    return ReadGasFile(
        context_, [&](int n) { block.Count = n; },
        [&](int, const GSO_RECORD& entry) {
            // Entries are placed by exact name match with GSO 1, so block entry g lines up with
            // record.Gso entry g. Names absent from GSO 1 are dropped, while Count keeps the
            // file's own count.
            for (int g = 0; g < std::clamp(gso1.Count, 0, kMaxGasComponents); ++g)
                if (FieldText(gso1.Name[g]) == FieldText(entry.Name)) SetEntry(block, g, entry);
        });
}

bool RunGases::ReadGso2To6()
{
    const std::string gso1Path = globals_.GsoFilePath;
    // Zeroing first leaves GSO 3..6 as empty blocks when they are not named.
    for (TYPE_DATA_GSO& block : globals_.GsoBlock2) std::memset(&block, 0, sizeof block);

    globals_.GsoFilePath = globals_.GsoFileName2[0];
    if (globals_.GsoFilePath.empty()) return Fail(Text("Не задан файл контрольной газовой смеси 2 - "));
    globals_.GsoFilePath = LocateGasFile(context_, globals_.GsoFilePath);
    if (!PathExists(globals_.GsoFilePath)) return Fail(Text("Не найден файл контрольной газовой смеси 2 - ") + PathText());
    TYPE_DATA_GSO& gso2 = globals_.GsoBlock2[0];
    if (!ReadGasFile(context_, [&](int n) { gso2.Count = n; },
                     [&](int j, const GSO_RECORD& entry) { SetEntry(gso2, j, entry); }))
        return Fail(Text("Ошибка чтения файла поверочной газовой смеси 2 ") + PathText());
    context_.GasFile.ReferenceGasFileAccess(core::go_CLOSE);

    // Methane serves as a calibration point only within its two ranges.
    if (methaneEntry_ >= 0) {
        // Example: a methane fraction of 97 is kept; 80 is zeroed together with its uncertainty.
        for (TYPE_DATA_GSO* block : {record_.Gso, &gso2}) {
            if (InMethaneRanges(block->Conc[methaneEntry_])) continue;
            block->Conc[methaneEntry_] = 0;
            block->Unc[methaneEntry_] = 0;
        }
    }

    for (int number = 3; number <= 6; ++number) {
        const std::string digit = std::to_string(number);
        globals_.GsoFilePath = globals_.GsoFileName2[static_cast<std::size_t>(number - 2)];
        if (globals_.GsoFilePath.empty()) break;  // the chain ends at the first gas not named
        globals_.GsoFilePath = LocateGasFile(context_, globals_.GsoFilePath);
        if (!PathExists(globals_.GsoFilePath))
            return Fail(Text("Не найден файл контрольной газовой смеси ") + digit + " - " + PathText());
        if (!ReadExtraGas(number))
            return Fail(Text("Ошибка чтения файла поверочной газовой смеси ") + digit + " " + PathText());
        context_.GasFile.ReferenceGasFileAccess(core::go_CLOSE);
    }
    // Restored only on success; a failure leaves GsoFilePath at the gas that failed, which its
    // message quoted.
    globals_.GsoFilePath = gso1Path;
    return true;
}

bool RunGases::MergeOxygenIntoNitrogen(int& nitrogenEntry)
{
    nitrogenEntry = -1;
    const InstrumentState& state = context_.Instrument();
    // Each mode has its own instrument switch saying nitrogen and oxygen are not separated; other
    // modes never merge.
    const bool notSeparated = (mode_ == lm_GRAD && state.GradN2O2) || (mode_ == lm_ACCURACY && state.AccuracyN2O2);
    if (!notSeparated || context_.Program.TypeCalc < 2 || context_.Program.TypeCalc > 4) return true;
    TYPE_DATA_GSO& gso = *record_.Gso;
    int n = -1;
    int o = -1;
    for (int g = 0; g < std::clamp(gso.Count, 0, kMaxGasComponents); ++g) {
        // When several entries match a row, the last one is used.
        if (names_.Matches(FieldText(gso.Name[g]), names_.NitrogenRow())) n = g;
        if (names_.Matches(FieldText(gso.Name[g]), names_.OxygenRow())) o = g;
    }
    // Without nitrogen there is nothing to merge into and the step passes, leaving oxygen as read.
    if (n < 0) return true;
    if (o < 0) return Fail(Text("Не найден кислород в ГСО - ") + PathText());
    // Example: N2 2.0 and O2 0.5 become N2 2.5 and O2 0; the nitrogen uncertainty is unchanged.
    gso.Conc[n] += gso.Conc[o];
    gso.Conc[o] = 0;
    gso.Unc[o] = 0;
    nitrogenEntry = n;
    return true;
}

}  // namespace

std::string LocateGasFile(const RunContext& context, const std::string& localPath)
{
    if (PathExists(localPath)) return localPath;
    // Fallback: the file's stored name inside the instrument's Grad folder, numbered from 1
    // (InstrumentIndex 0 gives 1). The result may be missing too, so callers test it.
    return core::InstrumentFolder(context.Program.ProgramDir, core::DirGrads, "Grad",
                                  context.Program.InstrumentIndex + 1) +
           "/" + std::string(core::StoredFileName(localPath));
}

bool ReadGasFile(RunContext& context, const std::function<void(int)>& count,
                 const std::function<void(int, const GSO_RECORD&)>& record)
{
    core::ReferenceGasFile& file = context.GasFile;
    file.GsoFilePath = context.Globals.GsoFilePath;
    // Both host calls must return exactly 1; && keeps the header from being read after a failed
    // open.
    bool read = file.ReferenceGasFileAccess(core::go_OPEN) == 1 && file.ReferenceGasFileAccess(core::go_HEADER) == 1;
    const int n = read ? file.GsoHeader->CompCount : 0;
    // A count outside 0..100 counts as unreadable before `count` sees it.
    read = read && n >= 0 && n <= kMaxGasComponents;
    if (read) {
        count(n);
        // Stops at the first record that cannot be read or holds a non-finite number; `count` has
        // already run, so a block may hold a count with fewer entries filled.
        for (int j = 0; j < n && read; ++j) {
            read = file.ReferenceGasFileAccess(core::go_RECORD, j) == 1 && AllFinite(*file.GsoRecord);
            if (read) record(j, *file.GsoRecord);
        }
    }
    // Only failure closes the file here; on success the caller still needs the header and closes
    // it.
    if (!read) file.ReferenceGasFileAccess(core::go_CLOSE);
    return read;
}

// Bounds are inclusive: 50 and 95 are in, 50.5 and 94.9 are out.
bool InMethaneRanges(double value) { return (value >= 45 && value <= 50) || (value >= 95 && value <= 99); }

bool CheckChromGases(RunContext& context, LoadMode mode, int i, RunGasPaths& paths, bool& errorSeen)
{
    RunGlobals& globals = context.Globals;
    const std::array<std::string, 6> gasPaths = MethodGsoPaths(context);
    const std::string& gso1 = gasPaths[0];
    if (mode != lm_CALC2) {
        // The first chromatogram fixes the GSO 1 path; a later difference is reported once through
        // errorSeen, and the function still returns true.
        if (i == 0) paths.Gso1 = gso1;
        else if (gso1 != paths.Gso1 && !errorSeen) {
            errorSeen = true;
            std::string text = Text("В хроматограммах разные файлы поверочной газовой смеси - ") + paths.Gso1 + Text(" и ") + gso1;
            if (gso1.empty()) text += Text("не задан файл поверочной газовой смеси");
            context.Program.ErrorText = std::move(text);
            RunWord(context, mode) |= cf_GSO_FILE;
        }
    }

    const bool methodC = context.Method.MethodHeader->RulesCode == kRulesMethodC;
    // GSO 2 always comes from the method; GSO 3..6 only for method C with the larger header,
    // otherwise GsoFileName2 keeps its earlier entries.
    globals.GsoFileName2[0] = LocalPath(gasPaths[1]);
    if (methodC && context.Method.MethodHeader->HeaderSize >= kGso3To6HeaderSize)
        for (std::size_t k = 1; k < globals.GsoFileName2.size(); ++k) globals.GsoFileName2[k] = LocalPath(gasPaths[k + 1]);

    const InstrumentState& state = context.Instrument();
    if (mode == lm_GRAD && methodC) {
        // In a method C calibration control the mixture comes from the instrument's Grad12
        // setting, tested as given, without LocateGasFile.
        globals.GsoFilePath = LocalPath(FieldText(state.Grad12));
        if (globals.GsoFilePath.empty()) return Fail(context, mode, Text("Не задан файл контрольной газовой смеси"), gf_GSO_FILE);
        if (!PathExists(globals.GsoFilePath))
            return Fail(context, mode, Text("Не найден файл контрольной газовой смеси ") + HostText(globals.GsoFilePath),
                        gf_GSO_FILE);
        const std::string_view controlName = core::StoredFileName(FieldText(state.Grad12));
        // Compared by stored file name only, so the same gas stored in another folder passes.
        if (std::none_of(gasPaths.begin(), gasPaths.end(), [&](const std::string& path) { return core::StoredFileName(path) == controlName; }))
            return Fail(context, mode,
                        Text("Контроль градуировки должен выполняться ГСО, которое участвовало в первичной градуировке"),
                        gf_GSO_FILE);
    }
    if (mode == lm_ACCURACY) {
        globals.GsoFilePath = LocalPath(gso1);
        // An automatic run uses GSO 1 when it exists; otherwise the Control setting must be given
        // and present.
        if (context.Program.AutoMode && PathExists(globals.GsoFilePath)) return true;
        globals.GsoFilePath = LocalPath(FieldText(state.Control));
        if (globals.GsoFilePath.empty()) return Fail(context, mode, Text("Не задан файл контрольной газовой смеси"), cf_GSO_FILE);
        if (!PathExists(globals.GsoFilePath))
            return Fail(context, mode, Text("Не найден файл контрольной газовой смеси ") + HostText(globals.GsoFilePath),
                        cf_GSO_FILE);
    }
    return true;
}

bool LoadRunGases(RunContext& context, TYPE_DATA_ALL_DLL& record, LoadMode mode, const RunGasPaths& paths,
                  int& nitrogenEntry)
{
    nitrogenEntry = -1;
    if (mode == lm_CALC2) return true;
    RunGases gases(context, record, mode);
    const std::uint8_t typeCalc = context.Program.TypeCalc;
    if (typeCalc == 0 && !gases.CheckMixture2008(paths)) return false;
    // A method C calibration control keeps the control mixture of the first pass.
    if (!(mode == lm_GRAD && typeCalc == kRulesMethodC) && !gases.LocateGso1(paths)) return false;
    if (!gases.ReadGso1()) return false;
    // Only a method C composition reads GSO 2..6.
    if (mode == lm_CALC && typeCalc == kRulesMethodC && !gases.ReadGso2To6()) return false;
    return gases.MergeOxygenIntoNitrogen(nitrogenEntry);
}

}  // namespace korvel::runs
