// The about box.
#include "ui/about_dialog.h"

#include <QFrame>
#include <cmath>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "core/program_version.h"
#include "core/state/window_placement.h"
#include "ui/dialog_placement.h"

namespace korvel::ui {
namespace {

// The dialog has a fixed size; the bevels and the OK button are placed from it.
constexpr int kClientWidth = 548;
constexpr int kClientHeight = 350;

// The program's picture: a chromatogram's peaks over its base line.
QPixmap ProgramPicture(QSize size)
{
    // The curve is a sum of Gaussian peaks, each {centre, height, width} as fractions of the
    // picture. For example, at x = half the width only the third peak matters, giving 0.7 × 0.9 =
    // 0.63 of the height above the base at 0.85, so the curve is drawn at y ≈ 0.22 of the height.
    QPixmap picture(size);
    picture.fill(QColor(235, 242, 250));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double base = size.height() * 0.85;
    const double peaks[][3] = {{0.18, 0.55, 0.025}, {0.35, 0.25, 0.02}, {0.5, 0.7, 0.03}, {0.72, 0.35, 0.025},
                               {0.86, 0.15, 0.02}};
    QPainterPath path(QPointF(0, base));
    // Runs x from 0 through width inclusive, so the path reaches the right edge.
    for (int x = 0; x <= size.width(); ++x) {
        const double at = static_cast<double>(x) / size.width();
        double height = 0;
        for (const auto& peak : peaks) height += peak[1] * std::exp(-std::pow((at - peak[0]) / peak[2], 2));
        path.lineTo(x, base - height * size.height() * 0.9);
    }
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawLine(QPointF(0, base), QPointF(size.width(), base));
    return picture;
}

// Makes a bold, centred, navy label of the given point size; the parent owns it.
QLabel* NavyLabel(QWidget* parent, const char* name, const QString& text, int pointSize)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(pointSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QFrame* Bevel(QWidget* parent, int y)
{
    auto* bevel = new QFrame(parent);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    // The line runs from x 216 with width 316, the same span as the title and text labels.
    bevel->setGeometry(216, y, kClientWidth - 232, 4);
    return bevel;
}

}  // namespace

TForm_About::TForm_About(InstrumentState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName("Form_About");
    setWindowTitle(QString::fromUtf8("О программе"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);

    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setGeometry(8, 8, 201, 189);
    image->setPixmap(ProgramPicture(image->size()));
    image->setScaledContents(true);

    NavyLabel(this, "LMDLabel1", QString::fromUtf8("KorvelGas v.2.1"), 20)->setGeometry(216, 24, 316, 48);
    Bevel(this, 84);
    // The version and date labels start empty. FormCreate fills them by finding them by object
    // name, so those names must stay as they are.
    NavyLabel(this, "LMDLabelVersion", QString(), 12)->setGeometry(216, 104, 316, 28);
    NavyLabel(this, "LMDLabelDate", QString(), 12)->setGeometry(216, 140, 316, 28);
    Bevel(this, 184);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ButtonOK");
    ok->setDefault(true);
    ok->setGeometry(kClientWidth / 2 - 44, kClientHeight - 52, 88, 30);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // finished fires both on OK and on the close button, so the position is saved either way.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    FormCreate();
}

void TForm_About::FormCreate()
{
    findChild<QLabel*>("LMDLabelVersion")
        ->setText(QString::fromUtf8(core::VersionPrefix) + QString::fromUtf8(core::ProgramVersion));
    findChild<QLabel*>("LMDLabelDate")->setText(QString::fromUtf8(core::BuildDate));
    // The dialog reopens at the position saved in its slot by FormClose.
    RestoreDialogPosition(*this, state_, core::kSlotAbout);
}

void TForm_About::FormClose() { SaveDialogPosition(*this, state_, core::kSlotAbout); }

}  // namespace korvel::ui
