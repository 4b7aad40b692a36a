#include "ui/KiertekelesUnit.h"

#include "stats/BetuGyakorisag.h"
#include "stats/LetterTable.h"
#include "stats/RacsRendez.h"
#include "ui/StringGridCells.h"
#include "ui/toolkit/BarChart.h"
#include "ui/toolkit/ChartImage.h"
#include "ui/toolkit/ChartPalette.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/MessageBoxes.h"
#include "ui/toolkit/StringGrid.h"
#include "ui/toolkit/TableCopy.h"

#include "ui_KiertekelesUnit.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <array>
#include <cstdint>
#include <string>

TKiertekelesForm* KiertekelesForm = nullptr;

namespace {

QFont pixelFont(const QString& family, int pixels, bool bold = false, bool italic = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The letter tables' shared look: titles in row 0, and the three count columns.
void setupLetterTable(TStringGrid& grid) {
    grid.setFont(pixelFont(QStringLiteral("Courier New"), 10));
    StringGridCells cells(grid);
    writeLetterTitles(cells);
    TGridColumns columns = grid.columns();
    for (int i = 0; i < columns.count(); ++i) {
        TGridColumn column = columns.items(i);
        column.setTitleFont(pixelFont(QStringLiteral("Courier New"), 10), Qt::black);
        column.setCellFont(pixelFont(QStringLiteral("Courier New"), 13, i == 2, i == 2), Qt::black, Qt::AlignCenter);
    }
}

void plainTitles(TStringGrid& grid) {
    TGridColumns columns = grid.columns();
    for (int i = 0; i <= 2; ++i)
        columns.items(i).setTitleStyle(TitleStyle::Plain);
}

// Counts a text area as Szamlal counts its displayed lines, without laying the text out.
void szamlal(const TMemo& memo, TBetuGyakorisag& table) {
    const std::array<uint32_t, 256> counts = memo.byteCounts();
    for (std::size_t c = 0; c < 256; ++c)
        table[c] = static_cast<int32_t>(counts[c]);
}

void fillChart(const TMemo& memo, TBetuGyakorisag& table, TBarChart& chart, const QColor& colour) {
    if (!memo.lines().hasLines()) {
        chart.setVisible(false);
        return;
    }
    chart.setVisible(true);
    szamlal(memo, table);
    chart.clear();
    for (const BetuSor& sor : BetuSorok(table))
        chart.addBar(std::string(1, sor.jel), sor.osszDb, colour);
    // Drawn from the new bars by the time the command returns.
    chart.flush();
}

void fillTable(const TMemo& memo, TBetuGyakorisag& table, TStringGrid& grid) {
    if (!memo.lines().hasLines()) {
        grid.setVisible(false);
        return;
    }
    plainTitles(grid);
    grid.setVisible(true);
    szamlal(memo, table);
    StringGridCells cells(grid);
    writeLetterRows(cells, table);
}

} // namespace

TKiertekelesForm::TKiertekelesForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TKiertekelesForm>()) {
    setWindowFlag(Qt::Window);
    ui->setupUi(this);
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(309, 140);

    ui->pcKiertekeles->setFont(pixelFont(QStringLiteral("Book Antiqua"), 13));
    ui->pcKiertekeles->tabBar()->setFocusPolicy(Qt::NoFocus);
    for (TBarChart* chart : {ui->bcInputGyakorisag, ui->bcOutputGyakorisag})
        chart->setFont(pixelFont(QStringLiteral("Courier New"), 11));
    setupLetterTable(*ui->sgInputGyakorisag);
    setupLetterTable(*ui->sgOutputGyakorisag);
    for (TBarChart* chart : {ui->bcInputGyakorisag, ui->bcOutputGyakorisag})
        attachChartMenu(chart);
    for (TStringGrid* table : {ui->sgInputGyakorisag, ui->sgOutputGyakorisag})
        attachTableCopy(table);

    m_activeControl = ui->tsGyakorisag;
    QWidget* const pages = ui->tsGyakorisag->parentWidget();
    m_focusTracking = connect(qApp, &QApplication::focusChanged, this, [this, pages](QWidget*, QWidget* now) {
        // Qt moves the focus off a page that a page change hides (holding the pages' updates
        // meanwhile); no control of the window is chosen by that.
        if (!pages->updatesEnabled())
            return;
        if (now && now != this && isAncestorOf(now))
            m_activeControl = now;
    });
    connect(ui->pcKiertekeles, &QTabWidget::currentChanged, this, [this] {
        if (isVisible())
            markPageInFront();
        // A page change gives no control the focus: one that Qt focused on the new page gives it up.
        QWidget* const focus = QApplication::focusWidget();
        if (focus && focus != m_activeControl && isAncestorOf(focus))
            setFocus(Qt::OtherFocusReason);
    });

    connect(ui->btBecsuk, &QPushButton::clicked, this, guarded(this, &TKiertekelesForm::btBecsukClick));
    connect(ui->sgInputGyakorisag, &TStringGrid::headerClick, this,
            [this](bool IsColumn, int index) { runGuarded([&] { sgInputGyakorisagHeaderClick(IsColumn, index); }); });
    connect(ui->sgOutputGyakorisag, &TStringGrid::headerClick, this,
            [this](bool IsColumn, int index) { runGuarded([&] { sgOutputGyakorisagHeaderClick(IsColumn, index); }); });
}

TKiertekelesForm::~TKiertekelesForm() {
    // ~QWidget still sends focus events; the tracker must not see a half-destroyed window.
    disconnect(m_focusTracking);
}

void TKiertekelesForm::showCounts(Page page, const TMemo& input, const TMemo& output) {
    if (page == Page::Egyebek) {
        InputCsokkeno = true;
        OutputCsokkeno = true;
    }
    makeVisible();
    if (page == Page::Gyakorisag) {
        ui->pcKiertekeles->setCurrentWidget(ui->tsGyakorisag);
        fillChart(input, InputGyakorisag, *ui->bcInputGyakorisag, ChartPalette::input());
        fillChart(output, OutputGyakorisag, *ui->bcOutputGyakorisag, ChartPalette::output());
    } else {
        ui->pcKiertekeles->setCurrentWidget(ui->tsEgyebek);
        fillTable(input, InputGyakorisag, *ui->sgInputGyakorisag);
        fillTable(output, OutputGyakorisag, *ui->sgOutputGyakorisag);
    }
}

void TKiertekelesForm::makeVisible() {
    if (isVisible())
        return;
    m_activationHandled = true;
    // The window below loses the activation at once, as a desktop takes it on showing this one: a
    // focused key field is done editing (and may encode) inside this step, before the fill reads
    // the texts.
    if (QApplication::activeWindow() != nullptr && QApplication::activeWindow() != this)
        QApplication::setActiveWindow(nullptr);
    show();
    raise();
    activateWindow();
    focusActiveControl();
}

void TKiertekelesForm::btBecsukClick() {
    hide();
    emit closedByButton();
}

void TKiertekelesForm::sgInputGyakorisagHeaderClick(bool, int index) {
    headerClick(*ui->sgInputGyakorisag, index);
}

void TKiertekelesForm::sgOutputGyakorisagHeaderClick(bool, int index) {
    headerClick(*ui->sgOutputGyakorisag, index);
}

void TKiertekelesForm::headerClick(TStringGrid& grid, int index) {
    plainTitles(grid);
    // Only count columns are items of the list: a letter cell below row 3 fails here.
    grid.columns().items(index - 1).setTitleStyle(TitleStyle::BoldItalic);
    const bool isInput = &grid == ui->sgInputGyakorisag;
    StringGridCells cells(grid);
    RacsRendez(
        cells, index, [this, isInput] { return isInput ? InputCsokkeno : OutputCsokkeno; },
        [](const std::string& cells) { ShowMessage(cells); });
    bool& csokkeno = isInput ? InputCsokkeno : OutputCsokkeno;
    csokkeno = !csokkeno;
}

void TKiertekelesForm::tsEgyebekEnter() {
    ui->pcKiertekeles->setCurrentWidget(ui->tsEgyebek);
    emit egyebekEntered();
}

void TKiertekelesForm::tsGyakorisagEnter() {
    ui->pcKiertekeles->setCurrentWidget(ui->tsGyakorisag);
    emit gyakorisagEntered();
}

void TKiertekelesForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        m_activationHandled = false;
    } else if (!m_activationHandled) {
        m_activationHandled = true;
        runGuarded([this] { focusActiveControl(); });
    }
}

void TKiertekelesForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    markPageInFront();
}

void TKiertekelesForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_activationHandled = false;
}

void TKiertekelesForm::markPageInFront() {
    if (ui->pcKiertekeles->currentWidget() == ui->tsGyakorisag)
        m_gyakorisagInFront = true;
    else if (ui->pcKiertekeles->currentWidget() == ui->tsEgyebek)
        m_egyebekInFront = true;
}

void TKiertekelesForm::focusActiveControl() {
    QWidget* const control = m_activeControl ? m_activeControl.data() : ui->tsGyakorisag;
    const bool isGyakorisag = control == ui->tsGyakorisag;
    const bool isEgyebek = control == ui->tsEgyebek;
    if (isGyakorisag || isEgyebek) {
        if (!(isGyakorisag ? m_gyakorisagInFront : m_egyebekInFront)) {
            // The sheet cannot take the focus yet; it stays the active control.
            setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
        control->setFocus(Qt::ActiveWindowFocusReason);
        m_activeControl = control;
        if (isGyakorisag)
            tsGyakorisagEnter();
        else
            tsEgyebekEnter();
    } else if (control->isVisible()) {
        control->setFocus(Qt::ActiveWindowFocusReason);
    } else {
        setFocus(Qt::ActiveWindowFocusReason);
    }
}
