// Drawn icons on a 24-pixel grid: a few lines and shapes each.
#include "ui/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace korvel::ui {
namespace {

// The pixmap's side in pixels; every glyph coordinate below lies inside this 24 by 24 square.
constexpr int kSize = 24;

const QColor kInk(60, 60, 60);
const QColor kPaper(250, 250, 250);

// A sheet of paper with a few lines of text.
void DrawPage(QPainter& p, const QRectF& sheet)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(sheet);
    for (double y = sheet.top() + 4; y < sheet.bottom() - 2; y += 3)
        p.drawLine(QPointF(sheet.left() + 3, y), QPointF(sheet.right() - 3, y));
}

void DrawGlyph(QPainter& p, ToolGlyph glyph)
{
    // Each case sets its own pen and brush before drawing, so no case relies on the state left by
    // another.
    switch (glyph) {
    case ToolGlyph::Folder:
        p.setPen(QPen(QColor(150, 110, 20), 1.2));
        p.setBrush(QColor(240, 200, 80));
        // The tab is drawn first so the body's outline covers its lower edge.
        p.drawRect(QRectF(2.5, 5.5, 8, 3));
        p.drawRect(QRectF(2.5, 7.5, 19, 12));
        break;
    case ToolGlyph::Preview:
        DrawPage(p, QRectF(3.5, 2.5, 13, 17));
        p.setPen(QPen(QColor(30, 90, 170), 2));
        p.setBrush(QColor(200, 225, 250, 200));
        // The lens is drawn over the page, and the handle runs from the lens edge to the lower
        // right corner.
        p.drawEllipse(QPointF(14, 14), 4.5, 4.5);
        p.drawLine(QPointF(17.5, 17.5), QPointF(21.5, 21.5));
        break;
    case ToolGlyph::Print:
        DrawPage(p, QRectF(6.5, 2.5, 11, 8));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(170, 170, 180));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(6.5, 15.5, 11, 6));
        break;
    case ToolGlyph::Save:
        p.setPen(QPen(QColor(20, 50, 110), 1.2));
        p.setBrush(QColor(60, 110, 190));
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 1.5, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(7.5, 3.5, 9, 6));
        p.drawRect(QRectF(6.5, 13.5, 11, 7));
        break;
    case ToolGlyph::Refresh: {
        p.setPen(QPen(QColor(30, 130, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree: the arc starts at 60° and spans 280°, leaving
        // an 80° gap on the right around 0°, and the arrow head fills that gap at the upper right.
        p.drawArc(QRectF(4.5, 4.5, 15, 15), 60 * 16, 280 * 16);
        QPainterPath head;
        head.moveTo(15, 2);
        head.lineTo(20.5, 6.5);
        head.lineTo(14, 9);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 130, 60));
        p.drawPath(head);
        break;
    }
    case ToolGlyph::Run: {
        QPainterPath triangle;
        triangle.moveTo(6, 3);
        triangle.lineTo(20, 12);
        triangle.lineTo(6, 21);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(20, 110, 40), 1.2));
        p.setBrush(QColor(60, 180, 80));
        p.drawPath(triangle);
        break;
    }
    case ToolGlyph::Settings:
        p.setPen(QPen(QColor(90, 90, 100), 3.5, Qt::SolidLine, Qt::RoundCap));
        // Four lines through the centre, each turned a further 45°, make eight spokes; save and
        // restore undo the translate and rotate every pass, and the hub is then drawn over them.
        for (int spoke = 0; spoke < 4; ++spoke) {
            p.save();
            p.translate(12, 12);
            p.rotate(45.0 * spoke);
            p.drawLine(QPointF(-9, 0), QPointF(9, 0));
            p.restore();
        }
        p.setPen(QPen(QColor(90, 90, 100), 1.2));
        p.setBrush(QColor(150, 150, 160));
        p.drawEllipse(QPointF(12, 12), 6, 6);
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
        break;
    case ToolGlyph::Passport:
        DrawPage(p, QRectF(4.5, 2.5, 15, 19));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QPointF(15, 17), 3, 3);
        break;
    case ToolGlyph::Journal:
        p.setPen(QPen(QColor(90, 50, 20), 1.2));
        p.setBrush(QColor(170, 100, 50));
        p.drawRect(QRectF(4.5, 2.5, 15, 19));
        DrawPage(p, QRectF(8.5, 5.5, 9, 13));
        break;
    case ToolGlyph::Help: {
        p.setPen(QPen(QColor(20, 70, 150), 1.2));
        p.setBrush(QColor(60, 120, 210));
        p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
        // The painter's font is copied and changed to bold at 15 px, so the "?" fills the 19 px
        // circle whatever the default size.
        QFont font = p.font();
        font.setPixelSize(15);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, "?");
        break;
    }
    }
}

QIcon Drawn(const std::function<void(QPainter&)>& draw)
{
    // The pixmap is cleared to transparent because a new QPixmap has undefined contents; the
    // painter is ended before the QIcon is built so all drawing is finished.
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

QIcon ToolIcon(const char* themeName, ToolGlyph glyph)
{
    // An icon from the current theme wins whenever the theme has one under this name; the drawn
    // glyph is used only otherwise.
    const QString name = QString::fromLatin1(themeName);
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    return Drawn([glyph](QPainter& p) { DrawGlyph(p, glyph); });
}

QIcon ProgramIcon()
{
    // This icon is always drawn, never taken from the theme: a rounded frame with a trace of four
    // cubic segments, a tall peak at x 8 and a lower one at x 15.5, both rising from the line y
    // 19.
    return Drawn([](QPainter& p) {
        p.setPen(QPen(QColor(20, 60, 120), 1.2));
        p.setBrush(QColor(230, 240, 250));
        p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 3, 3);
        QPainterPath trace;
        trace.moveTo(3, 19);
        trace.cubicTo(6, 19, 6, 6, 8, 6);
        trace.cubicTo(10, 6, 10, 19, 12, 19);
        trace.cubicTo(14, 19, 14, 12, 15.5, 12);
        trace.cubicTo(17, 12, 17, 19, 21, 19);
        p.setPen(QPen(QColor(200, 60, 30), 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trace);
    });
}

}  // namespace korvel::ui
