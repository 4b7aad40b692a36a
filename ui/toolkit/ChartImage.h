#pragma once
// Charts for worksheets: a context menu on a chart with "Kép másolása" (the chart as an image on the
// clipboard) and "Mentés képként..." (a PNG or SVG file, chosen by the name's ending). A chart that
// never takes the focus keeps it so: the menu opens without focusing the chart.

#include <QString>
#include <stdexcept>

class QWidget;

// Adds the two items to `chart`'s context menu.
void attachChartMenu(QWidget* chart);

// An image save that failed; what() is a short Hungarian sentence, as UTF-8.
class ImageSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the chart to `fileName`, as SVG for a name ending in ".svg", as PNG for ".png" (in either
// case). The file is written whole beside its place and only then takes it, so a failed save leaves
// no partial file and an older file as it was. Throws ImageSaveError.
void saveChartImage(QWidget* chart, const QString& fileName);
