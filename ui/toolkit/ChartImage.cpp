#include "ui/toolkit/ChartImage.h"

#include "core/FileIo.h"
#include "core/ReplacedFile.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/FileDialogs.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/MessageBoxes.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>

#include <cerrno>

namespace {

QByteArray pngBytes(QWidget* chart) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    chart->grab().toImage().save(&buffer, "PNG");
    return bytes;
}

QByteArray svgBytes(QWidget* chart) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // Sized for 96 pixels per inch, as browsers and drawing programs take an SVG's size.
    generator.setResolution(96);
    generator.setSize(chart->size());
    generator.setViewBox(QRect(QPoint(0, 0), chart->size()));
    generator.setTitle(chart->accessibleName());
    QPainter painter(&generator);
    chart->render(&painter);
    painter.end();
    return bytes;
}

void copyImage(QWidget* chart) {
    QApplication::clipboard()->setImage(chart->grab().toImage());
}

void saveAsImage(QWidget* chart) {
    const std::optional<QString> fileName = SaveImageFileName(chart);
    if (!fileName)
        return;
    try {
        saveChartImage(chart, *fileName);
    } catch (const ImageSaveError& e) {
        ShowMessage(qStringToCp1250(QString::fromUtf8(e.what())));
    }
}

} // namespace

void saveChartImage(QWidget* chart, const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const QString shownName = QFileInfo(fileName).fileName();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg"))
        throw ImageSaveError(QStringLiteral("A kép csak .png vagy .svg végű fájlba menthető, ez a név nem ilyen: „%1”.")
                                 .arg(shownName)
                                 .toStdString());
    const QByteArray bytes = suffix == QLatin1String("svg") ? svgBytes(chart) : pngBytes(chart);
    if (bytes.isEmpty())
        throw ImageSaveError(
            QStringLiteral("A kép nem készült el, a fájl nem jött létre („%1”).").arg(shownName).toStdString());
    try {
        ReplacedFile file(fileSystemName(fileName), ReplacedFile::InPlace::Never);
        file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        file.commit(false);
    } catch (const FileError& e) {
        // The quoted name stands last, so no article has to agree with it.
        const QFileInfo folder(QFileInfo(fileName).absolutePath());
        const bool diskFull = e.systemError() == ENOSPC || e.systemError() == EDQUOT;
        const QString why = diskFull ? QStringLiteral("megtelt a lemez, a kép nem fért el rajta („%1”)").arg(shownName)
                            : !folder.isDir() ? QStringLiteral("a mappa nem létezik („%1”)").arg(folder.filePath())
                            : !folder.isWritable()
                                ? QStringLiteral("a mappába nem lehet írni („%1”)").arg(folder.filePath())
                                : QStringLiteral("a fájl nem írható („%1”)").arg(shownName);
        throw ImageSaveError(QStringLiteral("A kép mentése nem sikerült: %1.").arg(why).toStdString());
    }
}

void attachChartMenu(QWidget* chart) {
    auto* copy = new QAction(QStringLiteral("Kép másolása"), chart);
    copy->setObjectName(QStringLiteral("miKepMasolasa"));
    QObject::connect(copy, &QAction::triggered, chart, [chart] { runGuarded([chart] { copyImage(chart); }); });
    auto* save = new QAction(QStringLiteral("Mentés képként..."), chart);
    save->setObjectName(QStringLiteral("miMentesKepkent"));
    QObject::connect(save, &QAction::triggered, chart, [chart] { runGuarded([chart] { saveAsImage(chart); }); });
    chart->addAction(copy);
    chart->addAction(save);
    // One menu for the chart's life: a menu made for each opening (Qt's actions menu) leaves screen
    // readers the first opening's items, which died with it.
    auto* menu = new QMenu(chart);
    menu->addActions(chart->actions());
    chart->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(chart, &QWidget::customContextMenuRequested, menu, [chart, menu](const QPoint& place) {
        // A scrolling chart gets the place in its viewport.
        const auto* area = qobject_cast<QAbstractScrollArea*>(chart);
        menu->exec((area != nullptr ? area->viewport() : chart)->mapToGlobal(place));
    });
}
