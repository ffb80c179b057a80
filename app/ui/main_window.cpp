// The main window's life: the interactive start-up, the set-up and layout by
// the stored state and the rules, and the close that saves and shuts down.
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <chrono>

#include "core/journal/journal_events.h"
#include "core/program/busy_cursor.h"
#include "core/program/error_sound.h"
#include "core/program/startup.h"
#include "core/program/window_display.h"
#include "core/state/view_state.h"
#include "core/state/window_placement.h"
#include "korvel/cp1251.h"
#include "runs/automatic/archive_files.h"
#include "ui/application_start.h"
#include "ui/chrom_list_model.h"
#include "ui/dialog_placement.h"
#include "ui/end_signals.h"
#include "ui/logic/result_list_rules.h"
#include "ui/qt_cursor_display.h"
#include "ui/qt_language.h"
#include "ui/qt_ui_services.h"
#include "ui/reference_grid.h"

namespace korvel::ui {
namespace {

// How soon a close that waits for work under way comes again.
constexpr std::chrono::milliseconds kCloseRetry{50};

QString FromCp1251(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8(text)); }

// The stored heights of the lower panes of pages 0..5.
std::array<std::int32_t, core::kChromPageCount> StoredPaneHeights(const InstrumentState& state)
{
    return {state.SplitCalc, state.SplitCalc2, state.SplitGrad, state.SplitAccuracy, state.SplitFirstGrad,
            state.SplitLineDet};
}

}  // namespace

TFormMain::TFormMain(core::Program& program, UiServices& services, const WindowEnds* ends)
    : program_(program), services_(services)
{
    platform::SetProgramMessageSink(&services_.Messages());
    closeRetry_.setSingleShot(true);
    closeRetry_.setInterval(kCloseRetry);
    connect(&closeRetry_, &QTimer::timeout, this, &QWidget::close);
    if (ends != nullptr) {
        endSignals_ = &ends->Signals;
        endSignals_->Notify([this] { CloseWithoutQuestions(); });
        lostDisplay_.emplace([this, display = ends->Display] { EndOnLostDisplay(display); });
    }
    try {
        FormCreate();
    } catch (...) {
        // A refused start leaves no window, and no sink of its services
        // behind, nor an end that would still reach it.
        if (endSignals_ != nullptr) endSignals_->StopNotifying();
        platform::SetProgramMessageSink(nullptr);
        throw;
    }
    starting_ = false;
    // An end asked for during the start-up comes once the event loop runs,
    // the window shown.
    if (askNothing_) QTimer::singleShot(0, this, [this] { CloseWithoutQuestions(); });
}

TFormMain::~TFormMain()
{
    lostDisplay_.reset();
    if (endSignals_ != nullptr) endSignals_->StopNotifying();
    for (const QMetaObject::Connection& connection : listConnections_) disconnect(connection);
    // The pages' models read the reference page and the result model, which
    // go before the widgets the base class would delete.
    delete takeCentralWidget();
    platform::SetProgramMessageSink(nullptr);
}

void TFormMain::FormCreate()
{
    creating_ = true;
    program_.ProcessMessages = [] {
        QCoreApplication::processEvents();
        return !QCoreApplication::closingDown();
    };
    core::StartUpInteractive(program_);
    program_.AppPrinter = services_.MakePrinters();
    referencePage_ = std::make_unique<core::ReferencePage>(*program_.Tables);
    BuildActions();
    BuildPages();
    std::array<core::ChromListSink*, core::kChromPageCount> sinks{};
    for (int page = 0; page < core::kChromPageCount; ++page) {
        sinks[page] = chromPages_[page].Model;
        runContext_.PageLists[static_cast<std::size_t>(page)] = &chromPages_[page].Model->List();
    }
    chromLists_ = std::make_unique<core::ChromatogramLists>(program_, sinks);
    RegisterRunDrivers();

    SetupMainWindow();
    if (program_.AppPrinter->Count() == 0) setPrintAction_->setEnabled(false);
    SetupMainLayout();
    PageControl_MainChange();
    waveDevicePresent_ = core::DetectWaveDevice(services_.Sound());
    runs::PurgeOldArchives(program_);
    bool noOldVersion = true;
    for (int page = 0; page < core::kChromPageCount; ++page) noOldVersion = ScanPage(page) && noOldVersion;
    creating_ = false;
    UpdateCalcButton();
    // After an end asked for during the start-up no more boxes come.
    if (!noOldVersion && !askNothing_) ShowOldVersionWarning();
}

logic::PageSettings TFormMain::Settings() const
{
    logic::PageSettings settings;
    settings.TypeCalc = program_.TypeCalc;
    settings.Gost31369Option = program_.CurCommon->GOST31369 != 0;
    settings.ChromStream = program_.CurInstrument->ChromStream != 0;
    settings.GeneralBook = program_.CurCommon->GeneralBook != 0;
    settings.Passport = program_.CurInstrument->Passport;
    return settings;
}

void TFormMain::SetupMainWindow()
{
    const logic::PageSettings settings = Settings();
    captions_.SetGost31369Option(settings.Gost31369Option);
    QApplication::setWindowIcon(windowIcon());
    const logic::PageCaptions captions = logic::MainPageCaptions(settings, captions_);
    {
        // Hiding the active tab makes Qt show a neighbour; that is no page
        // change of the user's: the caller decides which page is shown.
        const QSignalBlocker blocker(pages_);
        for (int page = 0; page < logic::kMainPageCount; ++page) {
            pages_->setTabText(page, FromCp1251(captions.Tabs[static_cast<std::size_t>(page)]));
            pages_->setTabVisible(page, logic::TabShown(page, settings.TypeCalc));
        }
    }
    QTabWidget* accuracyPane = chromPages_[logic::kTabAccuracy].Results;
    accuracyPane->setTabText(accuracyPane->indexOf(dataAccuracySheet_), FromCp1251(captions.DataAccuracy));
    ShowActivePageCaption();
}

void TFormMain::SetupMainLayout()
{
    const QFontMetrics metrics(referenceGrid_->font());
    GridCharWidth = logic::GridCharWidth(metrics.horizontalAdvance(QString::fromUtf8("н")), metrics.averageCharWidth());
    referenceGrid_->SetColumnWidths(GridCharWidth);
    const logic::PageSettings settings = Settings();
    referencePage_->FillReferenceGrid(program_.Synonyms, settings.TypeCalc, settings.Gost31369Option);
    referenceGrid_->Refresh();

    ApplyColumnWidths(ColumnTable::StartUp);

    shownPage_ = logic::OpeningPage(program_.CurInstrument->LastPage, settings.TypeCalc);
    {
        const QSignalBlocker blocker(pages_);
        pages_->setCurrentIndex(shownPage_);
    }
    for (ChromPage& page : chromPages_) page.Results->setCurrentIndex(0);
}

void TFormMain::ApplyColumnWidths(ColumnTable table)
{
    const logic::PageSettings settings = Settings();
    listRules_ = {settings.TypeCalc, settings.Use2021Library()};
    for (ResultListView* view : resultViews_) {
        const std::optional<std::vector<int>> widths =
            table == ColumnTable::StartUp
                ? logic::StartWidths(view->List(), listRules_.TypeCalc, listRules_.Use2021Library)
                : logic::SettingsOkWidths(view->List(), listRules_.TypeCalc, listRules_.Use2021Library);
        if (widths) view->SetSectionWidths(*widths, GridCharWidth);
    }
}

// The stored pane heights need the panels' real heights: they are applied
// once the window is first laid out.
void TFormMain::ApplyPaneHeights()
{
    const auto stored = StoredPaneHeights(*program_.CurInstrument);
    for (int page = 0; page < core::kChromPageCount; ++page) {
        QSplitter* panel = chromPages_[static_cast<std::size_t>(page)].Panel;
        const int height = panel->height();
        const int storedHeight = stored[static_cast<std::size_t>(page)];
        if (!logic::StoredPaneHeightApplies(storedHeight, height)) continue;
        panel->setSizes({height - storedHeight - panel->handleWidth(), storedHeight});
    }
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (paneHeightsApplied_) return;
    paneHeightsApplied_ = true;
    // The tab pages of hidden tabs are laid out with the visible one.
    for (ChromPage& page : chromPages_) page.Panel->resize(pages_->currentWidget()->size());
    ApplyPaneHeights();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        for (std::size_t page = 0; page < chromPages_.size(); ++page)
            if (watched == chromPages_[page].Panel) paneShown_[page] = true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::ShowPlaced()
{
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    const core::WindowPlacement placed = core::RestoreWindowPlacement(
        *program_.CurInstrument, core::kSlotMainWindow, true, Placement(), {screen.width(), screen.height()});
    PlaceWindowArea(*this, placed, true);
    if (placed.State == core::kWindowMaximised) showMaximized();
    else if (placed.State == core::kWindowMinimised) showMinimized();
    else show();
}

core::WindowPlacement TFormMain::Placement() const
{
    const std::uint8_t state = isMaximized()   ? core::kWindowMaximised
                               : isMinimized() ? core::kWindowMinimised
                                               : core::kWindowNormal;
    return WindowAreaPlacement(*this, state);
}

core::MainViewState TFormMain::ViewState() const
{
    core::MainViewState view;
    const auto stored = StoredPaneHeights(*program_.CurInstrument);
    for (int page = 0; page < core::kChromPageCount; ++page) {
        const ChromPage& parts = chromPages_[static_cast<std::size_t>(page)];
        std::vector<bool>& selected = view.Selected[static_cast<std::size_t>(page)];
        selected.assign(static_cast<std::size_t>(parts.Model->rowCount()), false);
        for (const QModelIndex& row : parts.List->selectionModel()->selectedRows())
            selected[static_cast<std::size_t>(row.row())] = true;
        // A panel never shown has never been laid out: its page keeps the stored height.
        view.PanelHeights[static_cast<std::size_t>(page)] = paneShown_[static_cast<std::size_t>(page)]
                                                                ? parts.Panel->sizes().value(1)
                                                                : stored[static_cast<std::size_t>(page)];
    }
    view.ActivePage = ActivePage();
    return view;
}

void TFormMain::M2FileExitClick() { close(); }

void TFormMain::CloseWithoutQuestions()
{
    askNothing_ = true;
    // A box of the start-up (its text already journalled) or of a close
    // under way (journalled by closeBoxes_ once it is cancelled) is
    // cancelled; the start-up then ends the window once it stands, and the
    // close goes on asking nothing.
    if (starting_ || queryingClose_) {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        return;
    }
    close();
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    if (MainClosing) {
        event->accept();
        return;
    }
    if (CloseMustWait()) {
        event->ignore();
        DeferClose();
        return;
    }
    EndDeferredClose();
    if (!QueryClose()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TFormMain::CloseMustWait()
{
    // The hand-over's loop, further down the stack, still uses the exchange
    // and the archive job.
    if (program_.PrintProgramWaits > 0) return true;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return false;
    if (askNothing_) modal->close();  // as Cancel or No would
    return true;
}

void TFormMain::DeferClose()
{
    if (!closeDeferred_) {
        closeDeferred_ = true;
        core::BeginBusyCursor();
    }
    closeRetry_.start();
}

void TFormMain::EndDeferredClose()
{
    if (!closeDeferred_) return;
    closeDeferred_ = false;
    core::EndBusyCursor();
}

bool TFormMain::QueryClose()
{
    queryingClose_ = true;
    platform::SetProgramMessageSink(&closeBoxes_);
    const bool mayClose = FormCloseQuery();
    platform::SetProgramMessageSink(&services_.Messages());
    queryingClose_ = false;
    return mayClose || askNothing_;
}

bool TFormMain::FormCloseQuery()
{
    if (ActivePage() == logic::kTabLibData) {
        const std::string message = referencePage_->CheckSynonyms();
        if (message.empty()) {
            referencePage_->CopyGridSynonyms(program_.Synonyms);
        } else {
            platform::ProgramMessageSink().Show(
                {message, Utf8ToCp1251("Ошибка"), platform::MessageIcon::Error, platform::MessageButtons::Ok});
            // A close that asks nothing saves the rest with the synonyms as they were.
            if (!askNothing_) return false;
        }
    }
    core::SaveViewState(*program_.CurInstrument, ViewState());
    return core::SaveStateAtClose(program_, Placement());
}

void TFormMain::FormClose()
{
    // Nothing that still arrives from the lists may touch the state, which
    // the shutdown frees.
    MainClosing = true;
    closeRetry_.stop();
    for (const QMetaObject::Connection& connection : listConnections_) disconnect(connection);
    listConnections_.clear();
    QCoreApplication::processEvents();
    core::ShutDown(program_);
    shutDown_ = true;
    program_.ProcessMessages = {};
}

void TFormMain::EndOnLostDisplay(const std::string& display)
{
    // Nothing here may run the event loop: the window library is ending the
    // process from inside it.
    program_.ProcessMessages = {};
    if (shutDown_) return;
    std::string why = "Потеряна связь с дисплеем";
    if (!display.empty()) why += " " + display;
    core::PostJournalEvent(program_.InstrumentIndex, core::jev_RESULT,
                           Utf8ToCp1251(why + " - программа завершает работу"));
    if (starting_) {
        // The exchange's objects go; the start-up changed nothing to save.
        core::FreeGlobalObjects(program_);
        return;
    }
    if (!MainClosing) {
        askNothing_ = true;
        QueryClose();
        MainClosing = true;
    }
    core::ShutDown(program_);
    shutDown_ = true;
}

int RunMainWindow(core::Program& program, int& argc, char** argv)
{
    // As the environment names it, before the window library takes its arguments.
    const std::string display = core::NamedDisplay(core::ProcessWindowPlatform(argc, argv));
    const std::unique_ptr<QApplication> application = StartApplication(program, display, argc, argv);
    // The windows speak Russian whatever the machine's locale.
    UseRussianForQt(*application);
    QtUiServices services;
    QtCursorDisplay cursor;
    EndSignals endSignals;
    const WindowEnds ends{endSignals, display};
    {
        TFormMain form(program, services, &ends);
        services.SetDialogParent(&form);
        form.ShowPlaced();
        application->exec();
    }
    return 0;
}

}  // namespace korvel::ui
