// The GOST 31371.1-2-2008 mode ready for a composition: analyses whose
// method is of that kind with ten calibration points per component, the
// record of an optimal calibration with seven levels and of a calibration
// control (a control mixture and three control chromatograms) in
// "firstgradgas.dat", all written by the fixture writers.
#pragma once

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/calibration/optimal_grad_file.h"
#include "run_fixture.h"

namespace korvel::test {

struct Peak12 {
    std::string name;  // UTF-8
    double conc;       // molar fraction the host computed, %
};

inline std::vector<Peak12> Gas12() { return {{"Метан", 95}, {"Этан", 3}, {"Азот", 2}}; }

class Mode12Test : public RunTest {
protected:
    Mode12Test()
    {
        SetTypeCalc(1);
        common_.PressCalc = 101.325;
        common_.DigitNoGost = 1;
        instrument_.NumDigitCalc = 4;
        WriteControl(Gas12(), Gas12());
        WriteOptGradFile(7);
    }

    // An analysis of the mode: each component calibrated on `points` points
    // around its fraction, c = K1 · R with K1 0.1 and the response 10 c.
    static tools::ChromatogramDescription Chrom12(const std::vector<Peak12>& peaks, int points = 10)
    {
        tools::ChromatogramDescription chrom;
        chrom.Method.RulesCode = 1;
        chrom.Method.MethodKind = 12;
        chrom.Detectors[0].On = true;
        for (std::size_t i = 0; i < peaks.size(); ++i) {
            tools::MethodComponentDescription component;
            component.Name = peaks[i].name;
            component.CalibKind = 1;
            component.Slope = 0.1;
            for (int j = 0; j < points; ++j) {
                const double conc = peaks[i].conc * (0.5 + j / static_cast<double>(points));
                component.Points.push_back({.Response = conc * 10, .Conc = conc, .ChromName = "opt" + std::to_string(j),
                                            .DateText = "01.02.24", .TimeText = "10:20:30"});
            }
            chrom.Method.Components.push_back(component);
            chrom.Detectors[0].Responses.push_back(peaks[i].conc * 10);
            chrom.Idents.push_back({.Conc = peaks[i].conc, .Detector = 0, .PeakIndex = static_cast<std::int32_t>(i),
                                    .ComponentId = static_cast<std::int32_t>(i)});
        }
        chrom.Header.AnalysisTime = 45000.5;
        return chrom;
    }

    // The control mixture with `certified` and three control chromatograms measuring `measured`.
    void WriteControl(const std::vector<Peak12>& certified, const std::vector<Peak12>& measured)
    {
        std::vector<std::pair<std::string, double>> mixture;
        for (const Peak12& peak : certified) mixture.emplace_back(peak.name, peak.conc);
        tools::MixtureDescription description = Mixture(mixture);
        description.Name = "Контрольная смесь";
        // Uncertainties small enough for analyses that agree to pass the repeatability check.
        for (tools::MixtureRecordDescription& record : description.Records) record.Unc = record.Conc / 10000;
        controlGso_ = WriteGas("control.grd", description);
        controlChroms_.clear();
        for (int j = 0; j < 3; ++j) {
            tools::ChromatogramDescription chrom = Chrom12(measured);
            chrom.Header.IsGrad = 1;
            controlChroms_.push_back(WriteChrom("control" + std::to_string(j + 1) + ".chr", chrom));
        }
    }

    // "firstgradgas.dat" with `levels` levels and the control written last.
    void WriteOptGradFile(int levels, const std::string& controlTime = "04.03.2024 09:15:30")
    {
        TYPE_OPTGRAD_FILE_12 file;
        std::memset(&file, ' ', sizeof file);
        auto set = [](auto& line, const std::string& text) {
            std::memset(line.Text, 0, sizeof line.Text);
            std::memcpy(line.Text, text.data(), text.size());
            std::memcpy(line.LineEnd, "\r\n", 2);
        };
        set(file.CalibrationTime, "01.03.2024 10:00:00");
        for (int i = 0; i < 20; ++i) {
            char id[8]{};
            char date[16]{};
            if (i < levels) {
                std::snprintf(id, sizeof id, "ID%d", i + 1);
                std::snprintf(date, sizeof date, "%02d.01.2024", i + 1);
            }
            set(file.GsoId[i], id);
            set(file.GsoDate[i], date);
        }
        std::memcpy(file.LevelsEnd, "\r\n", 3);
        set(file.ControlTime, controlTime);
        set(file.ControlGso, Utf8ToCp1251(controlGso_));
        for (int j = 0; j < 3; ++j) set(file.ControlChrom[j], Utf8ToCp1251(controlChroms_[static_cast<std::size_t>(j)]));
        Write("firstgradgas.dat", tools::Bytes(reinterpret_cast<const std::uint8_t*>(&file),
                                               reinterpret_cast<const std::uint8_t*>(&file) + sizeof file));
    }

    // The two analyses of the run, changed by `change`; automatic or from the page's selection.
    std::vector<std::string> Analyses(bool automatic, const std::vector<Peak12>& peaks = Gas12(),
                                      const std::function<void(int, tools::ChromatogramDescription&)>& change = {})
    {
        std::vector<std::string> paths;
        list_.Items.clear();
        for (int k = 0; k < 2; ++k) {
            tools::ChromatogramDescription chrom = Chrom12(peaks);
            chrom.Header.AnalysisTime = 45100 + k;
            if (change) change(k, chrom);
            const std::string name = "a" + std::to_string(k + 1) + ".chr";
            paths.push_back(WriteChrom(name, chrom));
            list_.Items.push_back({.Caption = " " + name, .DateText = "", .TimeText = "", .Sample = ""});
        }
        if (automatic) {
            AutoRun(paths);
        } else {
            program_.AutoMode = false;
            context_.PageLists[0] = &list_;
            SetFieldText(instrument_.FolderCalc, Utf8ToCp1251(folder_.Path().string()));
            instrument_.SelCountCalc = 2;
            instrument_.SelCalc[0] = 0;
            instrument_.SelCalc[1] = 1;
        }
        return paths;
    }

    core::ChromList list_;
    std::string controlGso_;
    std::vector<std::string> controlChroms_;
};

}  // namespace korvel::test
