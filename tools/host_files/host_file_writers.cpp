// Writers of method files, chromatograms and reference gas mixture files.
#include "host_files/host_file_writers.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "core/gso_records.h"
#include "core/method_records.h"

namespace korvel::tools {
namespace {

// The host's bytes of a block: a pattern that depends on the block.
void FillPattern(std::uint8_t* bytes, std::size_t size, std::uint8_t block)
{
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(block * 37 + i * 7 + 1);
}

// Appends an area of `size` bytes filled with the block's pattern and, at its
// start, as much of `record` as fits.
template <typename Record>
void AppendArea(Bytes& out, std::size_t size, std::uint8_t block, const Record& record)
{
    const std::size_t at = out.size();
    out.resize(at + size);
    FillPattern(out.data() + at, size, block);
    std::memcpy(out.data() + at, &record, std::min(size, sizeof record));
}

void AppendPattern(Bytes& out, std::size_t size, std::uint8_t block)
{
    const std::size_t at = out.size();
    out.resize(at + size);
    FillPattern(out.data() + at, size, block);
}

std::size_t Size(std::int32_t size)
{
    return static_cast<std::size_t>(std::max<std::int32_t>(size, 0));
}

// The blocks, each with a pattern of its own.
enum Block : std::uint8_t {
    kHeaderTail = 1, kFixed, kCount, kPoint, kGroup, kSignal, kPeak, kIdent, kChromGroup, kExtra, kTail, kRecord
};

METHOD_HEADER MethodHeaderRecord(const MethodSpec& spec)
{
    METHOD_HEADER header{};
    SetFieldText(header.Signature, "Korvel V");
    header.HeaderSize = spec.HeaderSize;
    header.CompFixedSize = spec.CompFixedSize;
    header.GroupFixedSize = spec.GroupFixedSize;
    header.CompCountSize = spec.CompCountSize;
    header.GroupCountSize = spec.GroupCountSize;
    header.PointSize = spec.PointSize;
    header.GroupItemSize = spec.GroupItemSize;
    header.CompCount = static_cast<std::int32_t>(spec.Components.size());
    header.GroupCount = static_cast<std::int32_t>(spec.GroupItemCounts.size());
    header.MethodClass = spec.MethodClass;
    header.MethodKind = spec.MethodKind;
    header.DifferenceComponent = spec.DifferenceComponent;
    header.GradMetrologyFailed = spec.GradMetrologyFailed;
    SetText(header.GsoPath1, spec.GsoPaths[0]);
    SetText(header.GsoPath2, spec.GsoPaths[1]);
    header.RulesCode = spec.RulesCode;
    SetText(header.GsoPath3, spec.GsoPaths[2]);
    SetText(header.GsoPath4, spec.GsoPaths[3]);
    SetText(header.GsoPath5, spec.GsoPaths[4]);
    SetText(header.GsoPath6, spec.GsoPaths[5]);
    return header;
}

void AppendComponent(Bytes& out, const MethodSpec& spec, const MethodComponentSpec& component)
{
    const std::uint8_t slot = component.Detector;
    METHOD_COMP fixed{};
    SetText(fixed.Name, component.Name);
    fixed.SecondResponse = component.SecondResponse ? 1 : 0;
    fixed.Detector = slot;
    AppendArea(out, Size(spec.CompFixedSize), kFixed, fixed);

    METHOD_COMP_COUNT count{};
    count.PointCount = static_cast<std::int32_t>(component.Points.size());
    count.CalibKind = component.CalibKind;
    if (slot < 10) {
        count.Intercept[slot].Value = component.Intercept;
        count.Slope[slot].Value = component.Slope;
    }
    AppendArea(out, Size(spec.CompCountSize), kCount, count);

    for (const MethodPointSpec& pointSpec : component.Points) {
        METHOD_POINT point{};
        if (slot < 10) {
            point.Response[slot] = pointSpec.Response;
            point.Response2[slot] = pointSpec.Response2;
        }
        point.Conc = pointSpec.Conc;
        point.Excluded = pointSpec.Excluded ? 1 : 0;
        SetText(point.ChromName, pointSpec.ChromName);
        SetText(point.DateText, pointSpec.DateText);
        SetText(point.TimeText, pointSpec.TimeText);
        AppendArea(out, Size(spec.PointSize), kPoint, point);
    }
}

}  // namespace

INFORM_CHROM NewChromHeader()
{
    INFORM_CHROM header{};
    header.Version = core::kChromVersion;
    SetFieldText(header.Signature, "Korvel V");
    return header;
}

Bytes MethodFileBytes(const MethodSpec& spec)
{
    Bytes out;
    AppendArea(out, Size(spec.HeaderSize), kHeaderTail, MethodHeaderRecord(spec));
    for (const MethodComponentSpec& component : spec.Components) AppendComponent(out, spec, component);
    for (const std::int32_t items : spec.GroupItemCounts) {
        AppendPattern(out, Size(spec.GroupFixedSize), kGroup);
        AppendArea(out, Size(spec.GroupCountSize), kGroup, METHOD_GROUP_COUNT{items});
        AppendPattern(out, Size(items) * Size(spec.GroupItemSize), kGroup);
    }
    return out;
}

ChromBlockOffsets ChromatogramOffsets(const ChromatogramSpec& spec)
{
    std::size_t peaks = 0;
    for (const DetectorSpec& detector : spec.Detectors)
        if (detector.On) peaks += detector.Responses.size();
    const std::size_t idents = spec.Idents.size();
    const std::size_t extraSize = spec.ExtraSize == 0 ? core::kDefaultExtraSize : Size(spec.ExtraSize);
    const std::size_t tailSize = spec.TailSize == 0 ? core::kDefaultTailSize : Size(spec.TailSize);

    ChromBlockOffsets at;
    at.method = Size(spec.HeaderSize) + Size(spec.SignalPoints) * spec.ChannelCount * 4;
    at.report = at.method + MethodFileBytes(spec.Method).size();
    at.peaks = at.report + spec.Report.size();
    at.idents = at.peaks + peaks * Size(spec.PeakSize);
    at.groups = at.idents + idents * Size(spec.IdentSize);
    at.extras = at.groups + Size(spec.GroupCount) * Size(spec.GroupSize);
    at.tail = at.extras + (spec.ExtraOn ? idents * extraSize : 0);
    at.end = at.tail + Size(spec.TailCount) * tailSize;
    return at;
}

Bytes ChromatogramBytes(const ChromatogramSpec& spec)
{
    const Bytes method = MethodFileBytes(spec.Method);
    INFORM_CHROM header = spec.Header;
    header.HeaderSize = spec.HeaderSize;
    header.PeakSize = spec.PeakSize;
    header.IdentSize = spec.IdentSize;
    header.GroupSize = spec.GroupSize;
    header.ReportSize = static_cast<std::int32_t>(spec.Report.size());
    header.ChannelCount = spec.ChannelCount;
    header.MethodSize = static_cast<std::int32_t>(method.size());
    for (std::size_t k = 0; k < spec.Detectors.size(); ++k) {
        header.DetectorOn[k] = spec.Detectors[k].On ? 1 : 0;
        header.PeakLast[k] = static_cast<std::int32_t>(spec.Detectors[k].Responses.size()) - 1;
    }
    header.IdentLast = static_cast<std::int32_t>(spec.Idents.size()) - 1;
    header.GroupLast = spec.GroupCount - 1;
    header.SignalPoints = spec.SignalPoints;
    header.ExtraSize = spec.ExtraSize;
    header.ExtraOn = spec.ExtraOn ? 1 : 0;
    header.TailSize = spec.TailSize;
    header.TailCount = spec.TailCount;

    Bytes out;
    const std::size_t headerBytes = Size(spec.HeaderSize);
    AppendArea(out, headerBytes, kHeaderTail, header);
    AppendPattern(out, Size(spec.SignalPoints) * spec.ChannelCount * 4, kSignal);
    out.insert(out.end(), method.begin(), method.end());
    out.insert(out.end(), spec.Report.begin(), spec.Report.end());
    for (const DetectorSpec& detector : spec.Detectors) {
        if (!detector.On) continue;
        for (const double response : detector.Responses) {
            CHROM_PEAK peak{};
            peak.Response = response;
            AppendArea(out, Size(spec.PeakSize), kPeak, peak);
        }
    }
    for (const IdentSpec& identSpec : spec.Idents) {
        CHROM_IDENT_PEAK ident{};
        ident.Conc = identSpec.Conc;
        ident.Detector = identSpec.Detector;
        ident.PeakIndex = identSpec.PeakIndex;
        ident.ComponentId = identSpec.ComponentId;
        AppendArea(out, Size(spec.IdentSize), kIdent, ident);
    }
    const ChromBlockOffsets at = ChromatogramOffsets(spec);
    AppendPattern(out, at.extras - at.groups, kChromGroup);
    AppendPattern(out, at.tail - at.extras, kExtra);
    AppendPattern(out, at.end - at.tail, kTail);
    out.insert(out.end(), spec.Trailer.begin(), spec.Trailer.end());
    return out;
}

Bytes MixtureFileBytes(const MixtureSpec& spec)
{
    GSO_HEADER header{};
    header.Version = spec.Version;
    SetFieldText(header.Signature, spec.Signature);
    header.HeaderSize = spec.HeaderSize;
    header.RecordSize = spec.RecordSize;
    SetText(header.Name, spec.Name);
    SetText(header.Comment, spec.Comment);
    header.CompCount = static_cast<std::int32_t>(spec.Records.size());
    header.Unit = spec.Unit;
    SetText(header.Passport, spec.Passport);
    header.Date = spec.Date;
    header.GsoType = spec.GsoType;

    Bytes out;
    AppendArea(out, Size(spec.HeaderSize), kHeaderTail, header);
    for (const MixtureRecordSpec& recordSpec : spec.Records) {
        GSO_RECORD record{};
        SetText(record.Name, recordSpec.Name);
        record.Conc = recordSpec.Conc;
        record.Unc = recordSpec.Unc;
        AppendArea(out, Size(spec.RecordSize), kRecord, record);
    }
    return out;
}

bool WriteFileBytes(const std::filesystem::path& file, const Bytes& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace korvel::tools
