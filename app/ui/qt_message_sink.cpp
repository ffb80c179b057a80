// Showing the program's messages in Qt message boxes.
#include "ui/qt_message_sink.h"

#include <algorithm>

#include "korvel/cp1251.h"

namespace korvel::ui {
namespace {

// Texts and captions arrive in CP1251 and are converted to UTF-8 before Qt gets them, so the box
// shows the same characters.
QString FromCp1251(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8(text)); }

// Maps the program's icon kinds onto Qt's icons. Information, and any value the switch does not
// name, falls through to the Information icon.
QMessageBox::Icon BoxIcon(platform::MessageIcon icon)
{
    switch (icon) {
    case platform::MessageIcon::Warning: return QMessageBox::Warning;
    case platform::MessageIcon::Error: return QMessageBox::Critical;
    case platform::MessageIcon::Question: return QMessageBox::Question;
    case platform::MessageIcon::Information: break;
    }
    return QMessageBox::Information;
}

}  // namespace

// The sink is installed when this object is constructed and removed when it is destroyed, so the
// program's message sink lasts exactly as long as this object.
QtMessageSink::QtMessageSink() { platform::SetProgramMessageSink(this); }

// The sink is cleared rather than left pointing at an object that is being destroyed.
QtMessageSink::~QtMessageSink() { platform::SetProgramMessageSink(nullptr); }

std::unique_ptr<QMessageBox> MakeMessageBox(const platform::Message& message)
{
    // Lines up to this many characters are never broken.
    constexpr qsizetype kWholeLineLimit = 100;
    // Decides the buttons: YesNo gives Yes and No, and every other kind gives a single OK.
    const bool yesNo = message.Buttons == platform::MessageButtons::YesNo;
    QString text = FromCp1251(message.Text);
    // CR LF pairs become LF, so the split below and the box both see one break per line.
    text.replace("\r\n", "\n");
    qsizetype longest = 0;
    // Longest line in characters. For example, "ab\ncdef" gives 4.
    for (const QString& line : text.split('\n')) longest = std::max(longest, line.size());
    auto box = std::make_unique<QMessageBox>(BoxIcon(message.Icon), FromCp1251(message.Caption), text,
                                             yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // The box breaks lines it finds long; a text as wide as its longest line
    // keeps each line whole.
    if (longest <= kWholeLineLimit) {
        int widest = 0;
        // Measures each line in pixels with the box's font. If the widest line is 300 px, the
        // label gets a min-width of 302 px, so no line is wrapped.
        for (const QString& line : text.split('\n')) widest = std::max(widest, box->fontMetrics().horizontalAdvance(line));
        box->setStyleSheet(QString("QLabel#qt_msgbox_label { min-width: %1px; }").arg(widest + 2));
    }
    return box;
}

platform::MessageAnswer QtMessageSink::Show(const platform::Message& message)
{
    const bool yesNo = message.Buttons == platform::MessageButtons::YesNo;
    // exec blocks until the box closes. The temporary box is destroyed once this statement ends.
    const int answer = MakeMessageBox(message)->exec();
    // An OK-only box always answers Ok, whatever exec returned, for example when the box was
    // closed with Escape.
    if (!yesNo) return platform::MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No;
}

}  // namespace korvel::ui
