// The input of the primary calibration by the 2020 rules: two passes over the
// selected chromatograms, the mixture files, the checks of their structure
// and names, and the one TYPE_DATACHROM_FIRSTGRAD_2020 record.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calibration/dosing_factor.h"
#include "core/constants.h"
#include "core/hostfiles/work_folders.h"
#include "core/tables/component_tables.h"
#include "korvel/cp1251.h"
#include "korvel/input_records.h"
#include "korvel/name_list.h"
#include "runs/frame/chrom_input.h"
#include "runs/frame/component_names.h"
#include "runs/frame/path_text.h"
#include "runs/frame/reference_gases.h"
#include "runs/rules2020/first_grad_2020.h"

namespace korvel::runs {
namespace {

using Record = TYPE_DATACHROM_FIRSTGRAD_2020;

// At most four mixtures are stored. The chromatograms of any further mixture only set
// moreThanFour_, so that CountChecks still sees one extra mixture and rejects the set.
constexpr int kMaxMixtures = 4;
// CountChecks makes the record's ChromCount five times GasCount: two mixtures give 10, three give
// 15, four give 20.
constexpr int kChromsPerMixture = 5;
// This is the size of each mixture's component arrays. The indices into them are the entry
// positions that ReadGasFile reports.
constexpr int kMaxComponents = 100;
// Prologue passes this to TablesForTypeCalc, so the tables are those of type 4 whatever
// program_.TypeCalc holds. The library row count, by contrast, still follows program_.TypeCalc.
constexpr int kTypeCalcMethodC = 4;
// FirstPass rejects a chromatogram unless its method's class equals this value and its kind equals
// kNaturalGas.
constexpr std::uint8_t kGasAnalyses = 2;
constexpr std::uint8_t kNaturalGas = 6;
constexpr std::uint8_t kTypeIpg = 1;  // ГСО-ИПГ, the only type a primary calibration takes
// Offsets of the record that its packed struct keeps as reserved bytes.
constexpr std::size_t kMixtureCountsOffset = 272;

// The messages are written as UTF-8 literals and converted here. They can then be joined with the
// host-text file names that HostText and FileName return.
std::string Text(const char* utf8) { return Utf8ToCp1251(utf8); }

// One control gas mixture: its file as the methods name it, its
// chromatograms and, once its file is read, its components.
struct Mixture {
    // This is the key that FirstPass and SecondPass match exactly against each chromatogram's
    // GsoPath1. LocateGasFile also uses it to find the mixture file.
    std::string name;  // host text
    // FirstPass counts the chromatograms here, and CountChecks requires exactly five for every
    // stored mixture.
    int chromCount = 0;
    std::string path;  // the file read (file-system path)
    // ReadGasFile's first callback sets this to the number of entries in the file. FindByCount and
    // the structure checks compare mixtures by it.
    int count = 0;
    std::array<std::string, kMaxComponents> names;
    std::array<double, kMaxComponents> conc{};
    std::array<double, kMaxComponents> unc{};
    // This is the index of the entry that matches the methane row, or -1 if none does. When
    // several entries match, the last one wins. ZeroMethane reads it.
    int methane = -1;
    // SecondPass sets this from the first readable chromatogram of the mixture. Every later
    // chromatogram of the mixture must have the same IdentLast.
    std::optional<std::int32_t> identLast;  // of its first chromatogram
    // ReadResponses fills a[c][v] and b[c][v] with the first and second response of component c,
    // divided by the dosing factor. The index v is the next free position in values[c].
    std::array<std::array<double, kChromsPerMixture>, kMaxComponents> a{};
    std::array<std::array<double, kChromsPerMixture>, kMaxComponents> b{};
    // This counts the responses stored for each component. It stops at five, so any further
    // matches are dropped.
    std::array<int, kMaxComponents> values{};
};

// Run calls the steps in a fixed order. The first step that fails stops the chain through Fail.
// Nothing is written to the record's input stream unless every step passes, because Prologue
// clears that stream first.
class FirstGradLoad {
public:
    // Only references are kept, so the context, the record and `paths` must outlive Run.
    FirstGradLoad(RunContext& context, TYPE_DATA_ALL_DLL& record, const std::vector<std::string>& paths)
        : context_(context), program_(context.Program), record_(record), paths_(paths)
    {
    }

    bool Run();

private:
    void Prologue();
    bool FirstPass();
    bool CountChecks();
    bool ReadMixtureFiles();
    bool ReadMixtureFile(Mixture& mixture);
    bool StructureChecks();
    bool ComponentCheck();
    bool MergeNitrogenOxygen();
    bool SecondPass();
    bool ReadResponses(int k, Mixture& mixture);
    void FillSlots();
    void ZeroMethane();
    void WriteRecord();

    // Fail always returns false, which lets callers write `return Fail(...)` and `check ||
    // Fail(...)`. It also frees the current chromatogram, so a check that fails in the middle of a
    // pass leaves none open.
    bool Fail(std::string text)
    {
        program_.ErrorText = std::move(text);
        context_.Chrom.FreeChromatogram();
        return false;
    }
    // Header and Method are only valid between a successful ReadChromatogram and the following
    // FreeChromatogram.
    const INFORM_CHROM& Header() const { return *context_.Chrom.ChromHeader; }
    const METHOD_HEADER& Method() const { return *context_.Method.MethodHeader; }
    std::string FileName(const std::string& path) const { return HostText(core::StoredFileName(path)); }
    // The search is linear and by exact text. It returns nullptr for a name that was never stored,
    // such as that of a fifth mixture.
    Mixture* MixtureNamed(std::string_view name)
    {
        for (Mixture& m : mixtures_)
            if (m.name == name) return &m;
        return nullptr;
    }
    // The mixture with the largest or the smallest count: the first one, or
    // with `last` the last one other than `skip`.
    int FindByCount(bool largest, bool last, int skip) const;
    // This is only valid after StructureChecks has filled slots_, and only for slots holding a
    // mixture index, not -1.
    Mixture& Slot(int s) { return mixtures_[static_cast<std::size_t>(slots_[s])]; }

    RunContext& context_;
    core::Program& program_;
    TYPE_DATA_ALL_DLL& record_;
    const std::vector<std::string>& paths_;
    // Steps write this record field by field, and WriteRecord copies it whole into the input
    // stream.
    std::unique_ptr<Record> input_ = std::make_unique<Record>();
    std::unique_ptr<ComponentNames> names_;
    std::vector<Mixture> mixtures_;
    bool moreThanFour_ = false;
    // Slots 0 and 1 hold the mixtures with the full component lists. Slots 2 and 3 hold the
    // single-component mixtures, and -1 marks a slot with no mixture.
    std::array<int, kMaxMixtures> slots_{};  // mixture of each slot
};

// The order matters. CountChecks needs FirstPass's grouping, the structure checks need the
// component counts from the mixture files, and MergeNitrogenOxygen and FillSlots need slots_. The
// last three steps cannot fail, so the comma expression adds them to the chain as true.
bool FirstGradLoad::Run()
{
    Prologue();
    return FirstPass() && CountChecks() && ReadMixtureFiles() && StructureChecks() && ComponentCheck() &&
           MergeNitrogenOxygen() && SecondPass() && (FillSlots(), ZeroMethane(), WriteRecord(), true);
}

void FirstGradLoad::Prologue()
{
    const InstrumentState& state = context_.Instrument();
    // The row count follows program_.TypeCalc, while the tables are always those of type 4.
    record_.LibraryCount = core::LibraryRowCount(program_.TypeCalc >= 2);
    const core::CalcTables tables = core::TablesForTypeCalc(*program_.Tables, kTypeCalcMethodC);
    record_.Library = tables.Library;
    program_.OtherData->Library2021 = tables.Library2021;
    SetRunSynonyms(context_, record_);
    // The record uses four digits unless the instrument's DigitFirstGrad setting is non-zero.
    record_.NumDigit = state.DigitFirstGrad != 0 ? state.NumDigitFirstGrad : 4;
    record_.DigitNoGost = context_.Common().DigitNoGost;
    // ComponentNames is built from record_, so it must come after the library and the synonyms are
    // set.
    names_ = std::make_unique<ComponentNames>(record_, *program_.OtherData, program_.TypeCalc >= 2);
    record_.InputStream->Clear();
}

// A chromatogram that cannot be read is skipped here and in SecondPass. It is counted in no
// mixture, but CountChecks still compares paths_.size().
bool FirstGradLoad::FirstPass()
{
    for (std::size_t k = 0; k < paths_.size(); ++k) {
        const std::string& path = paths_[k];
        if (!context_.Chrom.ReadChromatogram(path)) continue;
        if (Method().RulesCode != program_.TypeCalc)
            return Fail(Text("В хроматограммах и в KorvelGas разные методы расчета"));
        // The dosing conditions are stored at the path's own index. ReadResponses later takes
        // CalcDosingFactor for that same index k.
        if (k < program_.DosingTemperature.size()) {
            program_.DosingTemperature[k] = Header().DosingTemperature;
            program_.DosingPressure[k] = DosingPressureOf(Header().DosingPressure);
        }
        if (Header().IdentLast < 0)
            return Fail(Text("Нет идентифицированных компонентов в хроматограмме ") + FileName(path));
        if (Header().IsFirstGrad == 0)
            return Fail(Text("Хроматограмма не первичной градуировки - ") + FileName(path));
        if (Method().MethodClass != kGasAnalyses || Method().MethodKind != kNaturalGas)
            return Fail(Text(core::MsgMethodKindPrefix) + FileName(path) + Text(core::MsgMethodKindSuffix));
        // A chromatogram whose method names no mixture passes the checks above but is counted in
        // no mixture.
        const std::string name(FieldText(Method().GsoPath1));
        if (!name.empty()) {
            if (Mixture* mixture = MixtureNamed(name)) {
                ++mixture->chromCount;
            } else if (mixtures_.size() < kMaxMixtures) {
                Mixture& added = mixtures_.emplace_back();
                added.name = name;
                added.chromCount = 1;
            } else {
                moreThanFour_ = true;  // a fifth mixture is never stored
            }
        }
        context_.Chrom.FreeChromatogram();
    }
    return true;
}

// Example: with 15 paths, three mixtures pass and four fail. With 12 paths and three mixtures of
// 5, 5 and 2 chromatograms, the per-mixture check fails.
bool FirstGradLoad::CountChecks()
{
    const std::size_t n = paths_.size();
    // Any mixtures past the fourth add one here, so a fifth mixture makes five and fails on a
    // count above four.
    const std::size_t gases = mixtures_.size() + (moreThanFour_ ? 1 : 0);
    if (n == 10 && gases != 2) return Fail(Text("Должно быть только две контрольных газовых смеси"));
    if (n == 15 && gases != 3) return Fail(Text("Должно быть только три контрольных газовых смеси"));
    if (n == 20 && gases != 4) return Fail(Text("Должно быть только четыре контрольных газовых смеси"));
    if (gases < 2) return Fail(Text("Должно быть только две контрольных газовых смеси"));
    if (gases > kMaxMixtures) return Fail(Text("Должно быть только четыре контрольных газовых смеси"));
    // GasCount counts only the stored mixtures, which is at most four once the checks above have
    // passed.
    input_->GasCount = static_cast<std::int32_t>(mixtures_.size());
    input_->ChromCount = kChromsPerMixture * input_->GasCount;
    for (const Mixture& mixture : mixtures_)
        if (mixture.chromCount != kChromsPerMixture)
            return Fail(Text("Должно быть по 5 хроматограмм от каждой контрольной газовой смеси"));
    return true;
}

bool FirstGradLoad::ReadMixtureFiles()
{
    for (Mixture& mixture : mixtures_)
        if (!ReadMixtureFile(mixture)) return false;
    return true;
}

bool FirstGradLoad::ReadMixtureFile(Mixture& mixture)
{
    RunGlobals& globals = context_.Globals;
    // GsoFilePath stays set to the last file located, including one that failed, and the messages
    // below use it.
    globals.GsoFilePath = LocateGasFile(context_, LocalPath(mixture.name));
    if (!PathExists(globals.GsoFilePath))
        return Fail(Text("Не найден файл контрольной газовой смеси - ") + HostText(globals.GsoFilePath));
    const bool read = ReadGasFile(
        context_, [&mixture](int n) { mixture.count = n; },
        [this, &mixture](int j, const GSO_RECORD& gas) {
            // Names are cut to 24 characters, and every later name comparison uses the cut form.
            mixture.names[j] = std::string(FieldText(gas.Name)).substr(0, 24);
            mixture.conc[j] = gas.Conc;
            mixture.unc[j] = gas.Unc;
            if (names_->Matches(mixture.names[j], kMethaneRow)) mixture.methane = j;
        });
    if (!read) return Fail(Text("Ошибка чтения файла контрольной газовой смеси ") + HostText(globals.GsoFilePath));
    mixture.path = globals.GsoFilePath;
    // The type is read before the file is closed. Globals keep it one lower than the header value.
    const std::uint8_t type = context_.GasFile.GsoHeader->GsoType;
    globals.GsoType = static_cast<std::uint8_t>(type - 1);
    // The file is closed before the type checks, so a rejected type leaves it closed. Type zero
    // and any type other than kTypeIpg each fail with their own message.
    context_.GasFile.ReferenceGasFileAccess(core::go_CLOSE);
    if (type == 0) return Fail(Text("Не определен тип ГСО"));
    if (type != kTypeIpg) return Fail(Text("Разрешено применять только тип ГСО-ИПГ"));
    return true;
}

// The strict comparison keeps the earliest mixture with the extreme count. Example with counts
// {12,1,12,1}: the largest count gives 0 and the smallest gives 1. With `last`, the largest
// skipping 0 gives 2, and the smallest skipping 1 gives 3.
int FirstGradLoad::FindByCount(bool largest, bool last, int skip) const
{
    int best = -1;
    for (int g = 0; g < static_cast<int>(mixtures_.size()); ++g) {
        const int count = mixtures_[g].count;
        const int bestCount = best < 0 ? 0 : mixtures_[best].count;
        if (best < 0 || (largest ? count > bestCount : count < bestCount)) best = g;
    }
    if (!last) return best;
    // The last other mixture with that count.
    int found = -1;
    for (int g = 0; g < static_cast<int>(mixtures_.size()); ++g)
        if (g != skip && mixtures_[g].count == mixtures_[best].count) found = g;
    return found;
}

// Entries are compared position by position up to a.count, so callers check the counts first.
bool SameNames(const Mixture& a, const Mixture& b)
{
    for (int c = 0; c < a.count; ++c)
        if (a.names[c] != b.names[c]) return false;
    return true;
}

bool FirstGradLoad::StructureChecks()
{
    const std::string order = Text("В контрольных газовых смесях неодинаковый порядок компонентов");
    const std::string counts = Text("Неправильное количество компонентов в контрольных газовых смесях");
    const auto onlyMethane = [this](const Mixture& m) {
        return Text("Должен быть только метан в контрольной газовой смеси - ") + HostText(m.path);
    };
    const int n = static_cast<int>(mixtures_.size());
    // Two mixtures must both be full ones with the same count and the same order of names. No
    // methane slot is used.
    if (n == 2) {
        slots_ = {0, 1, -1, -1};
        if (mixtures_[0].count != mixtures_[1].count)
            return Fail(Text("Неодинаковое количество компонентов в контрольных газовых смесях"));
        // This returns true when the orders agree and Fail's false otherwise.
        return SameNames(mixtures_[0], mixtures_[1]) || Fail(order);
    }
    // The main mixture is the first with the most components, and the methane mixture is the first
    // with the fewest. When all counts are equal, both point at mixture 0.
    const int main = FindByCount(true, false, -1);
    const int methane = FindByCount(false, false, -1);
    if (n == 3) {
        int other = -1;
        // The one index that is neither main nor methane fills slot 1.
        for (int g = 0; g < n; ++g)
            if (g != main && g != methane) other = g;
        slots_ = {main, other, methane, -1};
        if (other < 0 || mixtures_[main].count != mixtures_[other].count) return Fail(counts);
        if (mixtures_[methane].count != 1) return Fail(onlyMethane(mixtures_[methane]));
        return SameNames(mixtures_[main], mixtures_[other]) || Fail(order);
    }
    // full2 is the last mixture other than main with main's count. methane2 is the last mixture
    // other than methane with the smallest count.
    const int full2 = FindByCount(true, true, main);
    const int methane2 = FindByCount(false, true, methane);
    // Example with counts {12,12,12,12}: main and methane are 0, while full2 and methane2 are both
    // 3, so the check fails. With {12,12,1,5}, no second mixture has count 1, so methane2 is -1.
    if (full2 < 0 || methane2 < 0 || full2 == methane2) return Fail(counts);
    slots_ = {main, full2, methane, methane2};
    for (const int g : {methane, methane2})
        if (mixtures_[g].count != 1) return Fail(onlyMethane(mixtures_[g]));
    // The two methane mixtures are compared only on their single name.
    if (!SameNames(mixtures_[main], mixtures_[full2]) || mixtures_[methane].names[0] != mixtures_[methane2].names[0])
        return Fail(order);
    return true;
}

// Every missing name of one mixture goes into a single message. The check stops at the first
// mixture that has any.
bool FirstGradLoad::ComponentCheck()
{
    for (const Mixture& mixture : mixtures_) {
        NameList missing(Text("Отсутствуют в справочных данных компоненты : "), " ,");
        for (int c = 0; c < mixture.count; ++c)
            if (names_->FirstRow(mixture.names[c]) < 0) missing.Append(mixture.names[c]);
        if (!missing.Empty()) return Fail(missing.Text());
    }
    return true;
}

bool FirstGradLoad::MergeNitrogenOxygen()
{
    // The merge runs only when the instrument's FirstGradN2O2 setting is non-zero, and it touches
    // only the mixture in slot 0.
    if (context_.Instrument().FirstGradN2O2 == 0) return true;
    Mixture& main = Slot(0);
    int nitrogen = -1, oxygen = -1;
    for (int c = 0; c < main.count; ++c) {
        if (names_->Matches(main.names[c], names_->NitrogenRow())) nitrogen = c;
        if (names_->Matches(main.names[c], names_->OxygenRow())) oxygen = c;
    }
    // When nitrogen is present, oxygen must be present too. Example: 0.8 nitrogen and 0.2 oxygen
    // become 1.0 and 0. The uncertainties stay unchanged.
    if (nitrogen < 0) return true;
    if (oxygen < 0) return Fail(Text("Не найден кислород в ГСО - ") + HostText(main.path));
    main.conc[nitrogen] += main.conc[oxygen];
    main.conc[oxygen] = 0;
    return true;
}

bool FirstGradLoad::SecondPass()
{
    // The index stays -1 when the method names no difference component, when the first path is
    // unreadable, or when no peak of the first chromatogram has that component.
    input_->MethaneDiffIndex = -1;
    for (std::size_t k = 0; k < paths_.size(); ++k) {
        const std::string& path = paths_[k];
        if (!context_.Chrom.ReadChromatogram(path)) continue;
        // The operator of the last chromatogram with a non-empty operator field wins.
        if (const std::string_view op = FieldText(Header().Operator); !op.empty())
            context_.Globals.OperatorName = std::string(op);
        if (k == 0) {
            const std::int32_t difference = Method().DifferenceComponent;
            for (std::int32_t i = 0; difference >= 0 && i <= Header().IdentLast; ++i) {
                const CHROM_IDENT_PEAK* peak = context_.Chrom.IdentPeak(i);
                if (peak != nullptr && peak->ComponentId == difference) {
                    input_->MethaneDiffIndex = i;
                    break;
                }
            }
        }
        // File names and times are stored by path index for the first 30 paths only.
        if (k < kFirstGradMaxChromatograms) {
            SetFieldText(input_->ChromFile[k], HostText(path));
            input_->ChromTime[k] = Header().AnalysisTime;
        }
        // Each chromatogram overwrites this, so the last readable one decides it.
        SetFieldText(input_->MethodFile, FieldText(Header().MethodName));
        if (Mixture* mixture = MixtureNamed(FieldText(Method().GsoPath1))) {
            const std::int32_t identLast = Header().IdentLast;
            if (!mixture->identLast) mixture->identLast = identLast;
            // All chromatograms of one mixture must have as many identified peaks as its first.
            if (*mixture->identLast != identLast)
                return Fail(Text("В хроматограммах разное количество идентифицированных компонентов"));
            if (!ReadResponses(static_cast<int>(k), *mixture)) return false;
        }
        context_.Chrom.FreeChromatogram();
    }
    return true;
}

// For each component of the mixture, the first identified peak of the same
// name with a peak record: its two responses over the dosing factor.
bool FirstGradLoad::ReadResponses(int k, Mixture& mixture)
{
    // The dosing factor uses the path index, which matches the conditions FirstPass stored. A
    // component with no usable peak in a chromatogram does not advance values[c]. Its next
    // response then lands in that free position instead.
    core::MethodFile& method = context_.Method;
    const double dosing = core::CalcDosingFactor(program_, k);
    for (int c = 0; c < mixture.count; ++c) {
        for (std::int32_t i = 0; i <= Header().IdentLast; ++i) {
            const CHROM_IDENT_PEAK* peak = context_.Chrom.IdentPeak(i);
            if (peak == nullptr || method.MethodFileAccess(core::mo_COMPONENT, peak->ComponentId) != 1) continue;
            if (FieldText(method.MethodComp->Name) != mixture.names[c]) continue;
            const std::optional<std::int64_t> index = core::DetectorPeakIndex(Header(), *peak);
            const CHROM_PEAK* record = index ? context_.Chrom.Peak(*index) : nullptr;
            if (record == nullptr) continue;
            // The second response only where the records are long enough to hold it.
            const CHROM_PEAK2* record2 = context_.Chrom.Peak2(*index);
            const double a = record->Response;
            const double b = record2 != nullptr ? record2->Response2 : 0;
            int& v = mixture.values[c];
            // Only five responses are kept per component, so any beyond five are dropped.
            if (v < kChromsPerMixture) {
                mixture.a[c][v] = a / dosing;
                mixture.b[c][v] = b / dosing;
                ++v;
            }
            break;
        }
    }
    return true;
}

// Slot 0 provides the component count and the names. The full mixtures copy their components
// position by position. Each methane mixture copies its one component to slot 0's position of the
// same name.
void FirstGradLoad::FillSlots()
{
    const int n = static_cast<int>(mixtures_.size());
    const Mixture& main = Slot(0);
    input_->ComponentCount = main.count;
    for (int g = 0; g < n; ++g) {
        const std::int32_t count = mixtures_[g].count;
        // The reserved bytes hold one 4-byte count per mixture in first-pass order, not slot
        // order. For example, the third mixture's count goes at offset 280.
        std::memcpy(reinterpret_cast<std::uint8_t*>(input_.get()) + kMixtureCountsOffset + 4 * g, &count, 4);
    }
    for (int c = 0; c < main.count; ++c) SetFieldText(input_->ComponentName[c], main.names[c]);
    for (int s = 0; s < n; ++s) {
        const Mixture& mixture = Slot(s);
        SetFieldText(input_->GasPath[s], mixture.name);
        const auto copy = [&](int from, int to) {
            input_->GasConc[s][to] = mixture.conc[from];
            input_->GasUnc[s][to] = mixture.unc[from];
            for (int v = 0; v < kChromsPerMixture; ++v) {
                input_->GasResponse[s][to][v] = mixture.a[from][v];
                input_->GasResponse2[s][to][v] = mixture.b[from][v];
            }
        };
        if (s < 2) {
            for (int c = 0; c < mixture.count; ++c) {
                copy(c, c);
                // The per-slot names are written only when there are three or four mixtures.
                if (n > 2) SetFieldText(input_->GasComponentName[s][c], mixture.names[c]);
            }
        } else {
            // The methane mixture's one component at the place of the same name in slot 0.
            for (int c = 0; c < main.count; ++c)
                if (main.names[c] == mixture.names[0]) {
                    // When no name in slot 0 matches, that methane slot keeps its zeroed row.
                    copy(0, c);
                    break;
                }
        }
    }
}

void FirstGradLoad::ZeroMethane()
{
    // Record rows of slots 0 and 1 are cleared at the methane index of mixtures_[0] and
    // mixtures_[1], taken in first-pass order. With two mixtures nothing is cleared.
    const auto zero = [this](int slot, const Mixture& mixture) {
        if (mixture.methane < 0) return;  // a mixture without methane zeroes nothing
        input_->GasConc[slot][mixture.methane] = 0;
        input_->GasUnc[slot][mixture.methane] = 0;
    };
    const int n = static_cast<int>(mixtures_.size());
    const Mixture& first = mixtures_[0];
    const Mixture& second = mixtures_[1];
    if (n == 3) {
        // With three mixtures, a methane concentration of the first mixture that lies within the
        // methane ranges clears the second mixture's methane. Otherwise the first mixture's own
        // methane is cleared.
        const bool inRanges = first.methane >= 0 && InMethaneRanges(first.conc[first.methane]);
        if (inRanges)
            zero(1, second);
        else
            zero(0, first);
    } else if (n == 4) {
        zero(0, first);
        zero(1, second);
    }
}

void FirstGradLoad::WriteRecord()
{
    // The library index is the first matching library row for each of slot 0's components.
    // ComponentCheck has already made sure every one exists.
    for (int c = 0; c < Slot(0).count; ++c) record_.LibraryIndex[c] = names_->FirstRow(Slot(0).names[c]);
    // The stream is cleared again so the record alone is written, from its start.
    record_.InputStream->Clear();
    record_.InputStream->Write(input_.get(), sizeof(Record));
}

}  // namespace

std::vector<std::string> FirstGradSelection(const RunContext& context)
{
    std::vector<std::string> paths;
    // The paths keep the page's order, and their indices are the k used for the dosing conditions.
    const int count = RunChromCount(context, lm_FIRSTGRAD);
    for (int k = 0; k < count; ++k) paths.push_back(RunChromPath(context, lm_FIRSTGRAD, k));
    return paths;
}

bool LoadFirstGradData_2020(RunContext& context, TYPE_DATA_ALL_DLL* record, const std::vector<std::string>& paths)
{
    // The record must not be null, because it is dereferenced.
    return FirstGradLoad(context, *record, paths).Run();
}

bool LoadFirstGradData_2020(RunContext& context, TYPE_DATA_ALL_DLL* record)
{
    return LoadFirstGradData_2020(context, record, FirstGradSelection(context));
}

}  // namespace korvel::runs
