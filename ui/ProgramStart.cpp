#include "ui/ProgramStart.h"

#include <QDirIterator>
#include <QIcon>
#include <QLatin1StringView>
#include <cstdio>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "ui/KiertekelesUnit.h"
#include "ui/KulcsfejtesUnit.h"
#include "ui/LepesenkentUnit.h"
#include "ui/TajekoztatoUnit.h"
#include "ui/Unit1.h"

namespace {

// Every size drawn for the desktop, from the program's resources; windows without an icon of their
// own show the application's.
QIcon programIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), QDirIterator::Subdirectories);
    while (sizes.hasNext()) {
        const QString file = sizes.next();
        if (file.endsWith(QLatin1StringView(".png"))) {
            icon.addFile(file);
        }
    }
    return icon;
}

// A large text passes through buffers of tens of megabytes (the file, its text, the document's copy,
// the output's lines). Mapped afresh for each command, their memory is filled page by page, which on
// a 10 MB text costs more than the command's own work; kept in the heap once freed, it serves the
// next load or transform at once.
void keepLargeBuffersForReuse() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

bool asksForVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<TApplication> StartApplication(int& argc, char** argv) {
    keepLargeBuffersForReuse();
    auto application = std::make_unique<TApplication>(argc, argv);
    TApplication::setApplicationName(QLatin1StringView(kProgramName));
    TApplication::setApplicationVersion(QStringLiteral(TITKOSITAS_VERSION));
    TApplication::setOrganizationName(QStringLiteral("Titkositas"));
    TApplication::setOrganizationDomain(QStringLiteral("titkositas.hu"));
    TApplication::setDesktopFileName(QStringLiteral(TITKOSITAS_APP_ID));
    TApplication::setWindowIcon(programIcon());
    InstallQtTranslations();
    InstallFontSubstitutes();
    return application;
}

void CreateWindows() {
    FoForm = new TFoForm;
    TajekoztatoForm = new TTajekoztatoForm;
    KiertekelesForm = new TKiertekelesForm;
    KulcsfejtesForm = new TKulcsfejtesForm;
    LepesenkentForm = new TLepesenkentForm;
    FoForm->attachWindows(*TajekoztatoForm, *KiertekelesForm, *KulcsfejtesForm);
    FoForm->attachStepWindow(*LepesenkentForm);
}

void DestroyWindows() {
    delete LepesenkentForm;
    LepesenkentForm = nullptr;
    delete KulcsfejtesForm;
    KulcsfejtesForm = nullptr;
    delete KiertekelesForm;
    KiertekelesForm = nullptr;
    delete TajekoztatoForm;
    TajekoztatoForm = nullptr;
    delete FoForm;
    FoForm = nullptr;
}

int RunProgram(int argc, char** argv) {
    if (asksForVersion(argc, argv)) {
        std::printf("%s %s\n", kProgramName, TITKOSITAS_VERSION);
        return 0;
    }
    const std::unique_ptr<TApplication> application = StartApplication(argc, argv);
    CreateWindows();
    FoForm->show();
    // Its first activation switches the Hungarian ring on; a bare X server would not activate it.
    FoForm->activateWindow();
    const int result = TApplication::exec();
    DestroyWindows();
    return result;
}
