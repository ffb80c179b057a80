// Showing the program's messages in Qt message boxes.
#include "ui/qt_message_sink.h"

#include <QMessageBox>

#include "korvel/cp1251.h"

namespace korvel::ui {
namespace {

QString FromCp1251(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8(text)); }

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

QtMessageSink::QtMessageSink() { platform::SetProgramMessageSink(this); }

QtMessageSink::~QtMessageSink() { platform::SetProgramMessageSink(nullptr); }

platform::MessageAnswer QtMessageSink::Show(const platform::Message& message)
{
    const bool yesNo = message.Buttons == platform::MessageButtons::YesNo;
    QMessageBox box(BoxIcon(message.Icon), FromCp1251(message.Caption), FromCp1251(message.Text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    const int answer = box.exec();
    if (!yesNo) return platform::MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No;
}

}  // namespace korvel::ui
