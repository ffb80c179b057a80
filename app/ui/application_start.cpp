// Making the application object under a message handler that refuses the
// start on Qt's fatal message.
#include "ui/application_start.h"

#include <unistd.h>

#include <mutex>
#include <vector>

#include "core/program/window_display.h"

namespace korvel::ui {
namespace {

// A message Qt sent while the application object was made, with copies of
// its context's texts.
struct HeldMessage {
    QtMsgType Type;
    QByteArray File;
    int Line;
    QByteArray Function;
    QByteArray Category;
    QString Text;
};

const char* TextOrNull(const QByteArray& text) { return text.isNull() ? nullptr : text.constData(); }

// What the message handler, a plain function, works on while the
// application object is made. Qt may send messages from its own threads.
struct StartingApplication {
    core::Program* Program = nullptr;
    std::mutex Lock;
    std::vector<HeldMessage> Held;
};
StartingApplication Starting;

void HoldOrRefuse(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt aborts the process as soon as this handler returns: the refusal
        // ends it first, with nothing more to run in a half-made application.
        ::_exit(core::RefuseStartWithoutDisplay(*Starting.Program));
    }
    const std::lock_guard lock(Starting.Lock);
    Starting.Held.push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

std::unique_ptr<QApplication> StartApplication(core::Program& program, int& argc, char** argv)
{
    Starting.Program = &program;
    const QtMessageHandler previous = qInstallMessageHandler(HoldOrRefuse);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    const std::lock_guard lock(Starting.Lock);
    for (const HeldMessage& message : Starting.Held)
        previous(message.Type,
                 QMessageLogContext(TextOrNull(message.File), message.Line, TextOrNull(message.Function),
                                    TextOrNull(message.Category)),
                 message.Text);
    Starting.Held.clear();
    return application;
}

}  // namespace korvel::ui
