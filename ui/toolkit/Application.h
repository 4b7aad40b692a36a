#pragma once
// The application object and the look the windows are designed for.

#include <QApplication>

class QWidget;

// Reports an error that escaped an event handler of ours through the top-level error report, as
// a last resort: commands are guarded where Qt enters them (Guarded.h).
class TApplication final : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Qt's own texts (the file and print dialogs' labels and buttons, the text fields' context menus) in
// Hungarian, from Qt's translation catalogue; where the catalogue is missing they stay English.
void InstallQtTranslations();

// The windows ask for "Book Antiqua" and "Courier New"; Debian's metric-compatible fonts stand in.
void InstallFontSubstitutes();

// A window definition gives a character height in pixels as the dynamic property "fontPixelSize"
// (a .ui font holds only point sizes); this applies it to the window and every control under it.
void ApplyPixelFonts(QWidget* window);
