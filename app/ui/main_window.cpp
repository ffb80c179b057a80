// The main window: for now its frame only (caption, placement, close query).
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QScreen>

#include "core/program_version.h"
#include "core/startup.h"
#include "core/window_placement.h"
#include "ui/qt_cursor_display.h"
#include "ui/qt_message_sink.h"

namespace korvel::ui {
namespace {

class TFormMain final : public QMainWindow {
public:
    explicit TFormMain(core::Program& program) : program_(program)
    {
        core::StartUp(program_);
        setWindowTitle(QString::fromUtf8("Ridizeded oza V%1, прибор № %2")
                           .arg(QString::fromUtf8(core::ProgramVersion).left(3))
                           .arg(program_.InstrumentIndex + 1));
        setCentralWidget(new QWidget(this));
    }

    // Shows the window where the state store last saw it.
    void ShowPlaced()
    {
        const QSize screen = QGuiApplication::primaryScreen()->availableSize();
        const core::WindowPlacement placed = core::RestoreWindowPlacement(
            *program_.CurInstrument, core::kSlotMainWindow, true, Placement(), {screen.width(), screen.height()});
        move(placed.Left, placed.Top);
        resize(placed.Width, placed.Height);
        if (placed.State == core::kWindowMaximised) showMaximized();
        else if (placed.State == core::kWindowMinimised) showMinimized();
        else show();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!core::SaveStateAtClose(program_, Placement())) {
            event->ignore();
            return;
        }
        QCoreApplication::processEvents();
        core::ShutDown(program_);
        event->accept();
    }

private:
    core::WindowPlacement Placement() const
    {
        const std::uint8_t state = isMaximized()   ? core::kWindowMaximised
                                   : isMinimized() ? core::kWindowMinimised
                                                   : core::kWindowNormal;
        return {y(), x(), height(), width(), state};
    }

    core::Program& program_;
};

}  // namespace

int RunMainWindow(core::Program& program, int& argc, char** argv)
{
    QApplication application(argc, argv);
    QtMessageSink messages;
    QtCursorDisplay cursor;
    {
        TFormMain form(program);
        form.ShowPlaced();
        application.exec();
    }
    return 0;
}

}  // namespace korvel::ui
