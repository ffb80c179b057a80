// Making the application object under a message handler that refuses the
// start on Qt's fatal message.
#include "ui/application_start.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>

#include <mutex>
#include <string>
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
    std::string Display;  // as the environment names it, before Qt reads it
    std::mutex Lock;
    std::vector<HeldMessage> Held;
};
StartingApplication Starting;

// Whether a held message is one Qt's window platform sent about itself.
bool FromWindowPlatform(const HeldMessage& message)
{
    return message.Type != QtDebugMsg && message.Category.startsWith("qt.qpa");
}

// Appends each non-blank line of `text` to `reason`, as sentences of one line.
void AppendLines(std::string& reason, const QString& text)
{
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) continue;
        if (!reason.empty()) reason += reason.back() == '.' || reason.back() == ':' ? " " : ". ";
        reason += trimmed.toStdString();
    }
}

// Qt's own reason for a start it cannot go on with: what it said on the way
// that `counts` (as "could not connect to display", a plugin not found or
// not loaded and why), then its last word `finalText`; one line.
std::string WindowLibraryReason(bool (*counts)(const HeldMessage&), const QString& finalText)
{
    std::string reason;
    const std::lock_guard lock(Starting.Lock);
    for (const HeldMessage& message : Starting.Held)
        if (counts(message)) AppendLines(reason, message.Text);
    AppendLines(reason, finalText);
    return reason;
}

// Whether a held message is more than a debug message. A platform that
// starts without a screen says why in Qt's general category ("Failed to
// open framebuffer ..."), not in the platforms' own.
bool AboveDebug(const HeldMessage& message) { return message.Type != QtDebugMsg; }

void HoldOrRefuse(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt aborts the process as soon as this handler returns: the refusal
        // ends it first, with nothing more to run in a half-made application.
        ::_exit(core::RefuseFailedWindowStart(*Starting.Program, Starting.Display,
                                              WindowLibraryReason(FromWindowPlatform, text)));
    }
    const std::lock_guard lock(Starting.Lock);
    Starting.Held.push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

std::unique_ptr<QApplication> StartApplication(core::Program& program, const std::string& display, int& argc,
                                               char** argv)
{
    Starting.Program = &program;
    Starting.Display = display;
    const QtMessageHandler previous = qInstallMessageHandler(HoldOrRefuse);
    auto application = std::make_unique<QApplication>(argc, argv);
    if (QGuiApplication::primaryScreen() == nullptr) {
        // A platform that started without a screen (linuxfb without its frame
        // buffer, say) has nowhere to show a window: every placement would
        // read a screen that is not there. The start ends as on a fatal
        // message, with what Qt said on the way.
        const QString noScreen = QStringLiteral("нет экрана для окна программы");
        ::_exit(core::RefuseFailedWindowStart(*Starting.Program, Starting.Display,
                                              WindowLibraryReason(AboveDebug, noScreen)));
    }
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
