// Qt's translations and locale for the windows, and the file list's sizes, dates and folder type.
#include "ui/qt_language.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace korvel::ui {
namespace {

// The columns of Qt's file list whose texts follow a locale.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// Sizes as file lists of the Russian desktop write them: kilobytes of 1024
// bytes, with the unit symbols Б, кБ, МБ ("8,72 кБ"; the locale's own word
// for bytes does not agree with every number).
QString SizeText(qint64 bytes)
{
    constexpr qint64 kKilobyte = 1024;
    if (bytes < kKilobyte) return QLocale().toString(bytes) + QString::fromUtf8(" Б");
    return QLocale().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
}

class DefaultLocaleFileDetails final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kSizeColumn && !files->isDir(source)) return SizeText(files->size(source));
        // Qt's Russian translations lack the folder's type.
        if (index.column() == kTypeColumn && files->isDir(source)) return QString::fromUtf8("Папка");
        if (index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

void UseRussianForQt(QCoreApplication& application)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    auto* translator = new QTranslator(&application);
    if (translator->load(russian, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void ShowFileDetailsInDefaultLocale(QFileDialog& dialog) { dialog.setProxyModel(new DefaultLocaleFileDetails(&dialog)); }

}  // namespace korvel::ui
