// A program folder with a state file and chromatogram folders made by our
// writers, and the main window opened on it with scripted services.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QTabWidget>
#include <QTreeView>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <memory>

#include "../support/await_file.h"
#include "../support/host_standin.h"
#include "../support/scripted_ui_services.h"
#include "core/constants.h"
#include "core/journal/chrom_log_maker.h"
#include "core/journal/journal_events.h"
#include "core/journal/journal_reading.h"
#include "core/program/program.h"
#include "core/program/user_settings.h"
#include "core/state/state_file.h"
#include "core/state/stored_selection.h"
#include "host_files/host_file_writers.h"
#include "korvel/cp1251.h"
#include "temp_folder.h"
#include "ui/main_window.h"

namespace korvel::test {

constexpr TDateTime kWindowNow = 45419.4375;  // 07.05.2024 10:30

// The stand-in print program in a program folder, keeping what it takes in
// a folder of its own.
class PrintStandIn {
public:
    explicit PrintStandIn(const std::filesystem::path& programFolder)
    {
        ::setenv("KORVEL_PRINT_DUMP_DIR", dump_.Path().c_str(), 1);
        for (const char* option : {"KORVEL_PRINT_FAIL", "KORVEL_PRINT_WAIT_FOR", "KORVEL_PRINT_HOLD_LOCK_MS"})
            ::unsetenv(option);
        std::filesystem::copy_file(std::string(KORVEL_TOOLS_DIR) + "/" + core::PrintProgramName,
                                   programFolder / core::PrintProgramName);
    }
    // The print header and report it took, once it has (at most a minute);
    // empty when nothing came. The file is removed, so a later hand-over is seen anew.
    std::vector<unsigned char> Take()
    {
        const std::filesystem::path file = dump_.Path() / "7.bin";
        AwaitFile(file);
        // The stand-in writes the file whole before it ends; let it finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!std::filesystem::exists(file)) return {};
        std::vector<unsigned char> bytes = ReadBytes(file);
        std::filesystem::remove_all(dump_.Path());
        std::filesystem::create_directories(dump_.Path());
        return bytes;
    }
    bool NothingTaken() const { return std::filesystem::is_empty(dump_.Path()); }

private:
    TempFolder dump_;
};

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() : services_(kWindowNow)
    {
        // The sibling windows the close looks for are this test's own.
        ::setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
        WriteText(config_.Path() / core::kUserSettingsFileName,
                  "[Software\\KorvelGas]\nHostBlockName=" + UniqueHostBlockName() + "\n");
        // As the program does: the exchange with the print program is named by our process.
        program_.AppHandle = static_cast<std::uint32_t>(::getpid());
        program_.ProgramDir = folder_.Dir();
        program_.UserConfigDir = config_.Dir();
        program_.Clock = &services_.Clock();
        core::DataModuleLog = std::make_unique<core::TDataModuleLog>(program_.ProgramDir, services_.Clock());
        state_ = std::make_unique<SYSSTATE_ALL>();
        core::SetStateDefaults(*state_, kWindowNow);
        Instrument().TypeCalc = 4;
        state_->Common.Sound = 1;
    }
    ~MainWindowTest() override
    {
        const bool closed = window_ && window_->MainClosing;
        window_.reset();
        if (!closed) core::FreeGlobalObjects(program_);
        core::DataModuleLog.reset();
    }

    InstrumentState& Instrument() { return state_->Instr[0]; }

    // A folder under the program folder with `count` chromatograms of a
    // composition ("c0.chr" ...), `grad` of a calibration control.
    std::string ChromFolder(const std::string& name, int count, int grad = 0)
    {
        const std::filesystem::path folder = folder_.Path() / name;
        std::filesystem::create_directories(folder);
        for (int i = 0; i < count + grad; ++i) {
            tools::ChromatogramDescription chrom;
            chrom.Header.IsGrad = i >= count ? 1 : 0;
            tools::SetText(chrom.Header.Sample, "Проба " + std::to_string(i));
            std::string name(i >= count ? "g" : "c");
            name += std::to_string(i) + ".chr";
            WriteBytes(folder / name, tools::ChromatogramBytes(chrom));
        }
        return folder.string();
    }

    void SetFolder(int page, const std::string& path) { core::SetPageFolder(Instrument(), page, Utf8ToCp1251(path)); }

    void Open()
    {
        WriteBytes(folder_.Path() / core::kStateFileName,
                   std::vector<unsigned char>(reinterpret_cast<const unsigned char*>(state_.get()),
                                              reinterpret_cast<const unsigned char*>(state_.get()) + sizeof *state_));
        window_ = std::make_unique<ui::TFormMain>(program_, services_);
        window_->resize(1000, 700);
        window_->show();
    }

    // Opens the window again on the state as the test has set it now.
    void Reopen()
    {
        if (window_) {
            window_.reset();
            core::FreeGlobalObjects(program_);
        }
        Open();
    }

    template <typename T>
    T* Find(const char* name) const
    {
        T* found = window_->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTabWidget* Pages() const { return Find<QTabWidget>("PageControl_Main"); }
    QTreeView* List(const char* name) const { return Find<QTreeView>(name); }
    bool Enabled(const char* action) const { return Find<QAction>(action)->isEnabled(); }
    int Selected(const char* list) const
    {
        return static_cast<int>(List(list)->selectionModel()->selectedRows().size());
    }
    void SelectRows(const char* list, int count)
    {
        QTreeView* view = List(list);
        view->clearSelection();
        for (int row = 0; row < count; ++row)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const platform::Message& message : services_.Messages_.Shown) texts.push_back(Cp1251ToUtf8(message.Text));
        return texts;
    }

    // Today's journal of instrument 1.
    std::vector<core::TChromEvent> Journal()
    {
        std::vector<core::TChromEvent> events;
        core::ReadJournalFile(folder_.Dir() + "Journals_Gas/Journal1/7-5-2024.g_log", events, services_.Clock());
        return events;
    }

    std::unique_ptr<SYSSTATE_ALL> SavedState() const
    {
        auto saved = std::make_unique<SYSSTATE_ALL>();
        const std::vector<unsigned char> bytes = ReadBytes(folder_.Path() / core::kStateFileName);
        EXPECT_EQ(bytes.size(), sizeof *saved);
        std::memcpy(saved.get(), bytes.data(), std::min(bytes.size(), sizeof *saved));
        return saved;
    }

    TempFolder folder_;
    TempFolder config_;
    TempFolder runtime_;
    ScriptedUiServices services_;
    core::Program program_;
    std::unique_ptr<SYSSTATE_ALL> state_;
    std::unique_ptr<ui::TFormMain> window_;
};

}  // namespace korvel::test
