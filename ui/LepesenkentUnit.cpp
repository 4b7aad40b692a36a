#include "ui/LepesenkentUnit.h"

#include "explain/StepSentences.h"
#include "ui/LepesenkentPrint.h"
#include "ui/RingTableModel.h"
#include "ui/StepRing.h"
#include "ui/toolkit/ChartImage.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/HungarianNumbers.h"
#include "ui/toolkit/PagePrint.h"
#include "ui/toolkit/TableCopy.h"
#include "ui/toolkit/Utf8Text.h"
#include "ui/toolkit/WindowFocus.h"

#include "ui_LepesenkentUnit.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidgetItem>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <functional>

TLepesenkentForm* LepesenkentForm = nullptr;

namespace {

// Characters outside the ring are set apart in grey, dark enough to read on the highlight too.
QColor outsideRing() {
    return {90, 90, 90};
}

} // namespace

TLepesenkentForm::TLepesenkentForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TLepesenkentForm>()) {
    setWindowFlag(Qt::Window);
    ui->setupUi(this);
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_table = new RingTableModel(this);
    ui->sgTabla->setModel(m_table);
    for (QHeaderView* header : {ui->sgTabla->horizontalHeader(), ui->sgTabla->verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setDefaultSectionSize(fontMetrics().height() + 6);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
    }
    ui->sgSav->horizontalHeader()->setMinimumSectionSize(1);
    ui->sgSav->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->sgSav->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->sgSav->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Places are written as in the lead and beside the box: "5 019 523".
    ui->sePozicio->setLocale(hungarianLocale());
    ui->sePozicio->setGroupSeparatorShown(true);
    // The strip holds as many characters as their places can be written over whole.
    ui->sgSav->installEventFilter(this);
    fitStrip();
    // For worksheets: the ring as an image, the strip and the table as cells, the page printed.
    attachChartMenu(ui->bcGyuru);
    attachTableCopy(ui->sgSav);
    attachTableCopy(ui->sgTabla);
    attachPagePrint(ui->btNyomtatas, ui->pcLepesenkent,
                    [this](PrintedPages& document, int page) { writeLepesenkentPage(document, *ui, page); });

    // The table is scrolled to the current cell once its page is shown and laid out: scrolled while
    // hidden, its headers would keep the offsets of a view that had no size yet.
    ui->sgTabla->viewport()->installEventFilter(this);

    m_player = new QTimer(this);
    connect(m_player, &QTimer::timeout, this, [this] { runGuarded([this] { playStep(); }); });

    connect(ui->btElore, &QPushButton::clicked, this, guarded(this, &TLepesenkentForm::btEloreClick));
    connect(ui->btVissza, &QPushButton::clicked, this, guarded(this, &TLepesenkentForm::btVisszaClick));
    connect(ui->btLejatszas, &QPushButton::clicked, this, guarded(this, &TLepesenkentForm::btLejatszasClick));
    connect(ui->btFrissites, &QPushButton::clicked, this, guarded(this, &TLepesenkentForm::btFrissitesClick));
    connect(ui->btBezar, &QPushButton::clicked, this, guarded(this, &TLepesenkentForm::btBezarClick));
    connect(ui->sePozicio, &QSpinBox::valueChanged, this, guarded(this, &TLepesenkentForm::sePozicioChange));
    connect(ui->cbDekodolas, &QCheckBox::toggled, this, guarded(this, &TLepesenkentForm::cbDekodolasChange));
    connect(ui->seSebesseg, &QSpinBox::valueChanged, this,
            [this](int stepsPerSecond) { m_player->setInterval(1000 / stepsPerSecond); });
    m_player->setInterval(1000 / ui->seSebesseg->value());
    connect(ui->sgSav, &QTableWidget::cellClicked, this, [this](int, int column) {
        const QTableWidgetItem* item = ui->sgSav->item(0, column);
        if (item != nullptr && item->data(Qt::UserRole).isValid())
            runGuarded([&] { goTo(item->data(Qt::UserRole).toULongLong()); });
    });

    // The arrow keys step and Home/End jump wherever the focus is, except in the place box, which
    // keeps them for its own editing.
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_Right), [this] { btEloreClick(); }},
        {QKeySequence(Qt::Key_Left), [this] { btVisszaClick(); }},
        {QKeySequence(Qt::Key_Home), [this] { goTo(0); }},
        {QKeySequence(Qt::Key_End), [this] { goTo(m_text ? m_text->characters() : 0); }},
    };
    for (const auto& key : keys) {
        auto* shortcut = new QShortcut(key.first, this);
        connect(shortcut, &QShortcut::activated, this, [action = key.second] { runGuarded(action); });
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, guarded(this, &TLepesenkentForm::btBezarClick));
    setSteps({}, {}, CipherSettings{});
}

TLepesenkentForm::~TLepesenkentForm() {
    QApplication::instance()->removeEventFilter(this);
    ui->sgTabla->viewport()->removeEventFilter(this);
}

void TLepesenkentForm::showSteps(std::string text, std::string key, const CipherSettings& settings) {
    setSteps(std::move(text), std::move(key), settings);
    if (!isVisible()) {
        // The first size fits the screen the window opens on, at any scale.
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            const QRect room = screen->availableGeometry();
            resize(std::min(width(), room.width() - 40), std::min(height(), room.height() - 60));
            move(room.topLeft() +
                 QPoint(std::max(0, (room.width() - width()) / 2), std::max(0, (room.height() - height()) / 3)));
        }
        // Not the place box, which keeps the arrow keys for its editing: from "Előre" they step at once.
        (ui->btElore->isEnabled() ? ui->btElore : ui->btBezar)->setFocus();
    }
    show();
    raise();
    ActivateNow(this);
}

void TLepesenkentForm::markStale() {
    m_stale = true;
}

void TLepesenkentForm::setSteps(std::string text, std::string key, const CipherSettings& settings) {
    m_stale = false;
    m_text.emplace(std::move(text));
    m_key = std::move(key);
    m_settings = settings;
    m_table->setSettings(settings);
    const bool steps = m_text->characters() > 0 && !m_key.empty();
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui->sePozicio, ui->btElore, ui->btVissza, ui->btLejatszas, ui->cbDekodolas})
        control->setEnabled(steps);
    if (!steps) {
        stopPlaying();
        m_index = 0;
        ui->lbAllapot->setText(utf8ToQString(nothingToStep()));
        ui->lbHossz->clear();
        ui->sgSav->setColumnCount(0);
        ui->lbLepes->clear();
        ui->lbTabla->clear();
        ui->bcGyuru->setStep(settings, 0, 0, irany());
        m_table->mark(-1, -1);
        return;
    }
    const std::size_t characters = m_text->characters();
    ui->lbAllapot->setText(utf8ToQString(stepsHeadline(m_key, settings, characters)));
    ui->lbHossz->setText(utf8ToQString(stepsLength(characters)));
    {
        const QSignalBlocker block(ui->sePozicio);
        ui->sePozicio->setRange(1, static_cast<int>(std::min<std::size_t>(characters, INT_MAX)));
    }
    m_index = std::min(m_index, characters - 1);
    showStep();
}

void TLepesenkentForm::goTo(std::size_t index) {
    if (!m_text || m_text->characters() == 0 || m_key.empty())
        return;
    m_index = std::min(index, m_text->characters() - 1);
    showStep();
}

int TLepesenkentForm::irany() const {
    return ui->cbDekodolas->isChecked() ? -1 : +1;
}

void TLepesenkentForm::showStep() {
    {
        const QSignalBlocker block(ui->sePozicio);
        ui->sePozicio->setValue(static_cast<int>(m_index + 1));
    }
    const CipherStep step =
        describeStep(m_settings, m_text->character(m_index), StepText::keyFor(m_key, m_index), irany());
    showStrip(irany());
    ui->bcGyuru->setStep(m_settings, step.text, step.key, step.Irany);
    showSentence(step);
    showTable(step);
}

// The cells on each side of the place: at most StripSide, fewer where the widest place number
// would not fit over a column of the strip's present width.
int TLepesenkentForm::stripSide() const {
    const QTableWidget* strip = ui->sgSav;
    QFont bold = strip->font();
    bold.setBold(true);
    const QString widest = numberText(static_cast<long long>(m_text ? m_text->characters() : 0));
    const int margin = 2 * strip->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, strip->horizontalHeader());
    const int column = std::max(QFontMetrics(bold).horizontalAdvance(widest),
                                QFontMetrics(bold).horizontalAdvance(QStringLiteral("W"))) +
                       margin + 4;
    const int room = strip->viewport()->width();
    return std::clamp((room / column - 1) / 2, 1, StripSide);
}

void TLepesenkentForm::showStrip(int Irany) {
    m_stripSide = stripSide();
    const std::vector<StepText::Cell> cells =
        m_text->around(m_index, static_cast<std::size_t>(m_stripSide), static_cast<std::size_t>(m_stripSide));
    QTableWidget* strip = ui->sgSav;
    // The cells are those of another place now, and a selection would hide the current one.
    strip->clearSelection();
    strip->setColumnCount(static_cast<int>(cells.size()));
    QFont bold = strip->font();
    bold.setBold(true);
    const QColor outside = outsideRing();
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        const StepText::Cell& cell = cells[static_cast<std::size_t>(column)];
        const bool current = !cell.lineBreak && cell.index == m_index;
        QString texts[3];
        QString header;
        bool inRing = true;
        if (cell.lineBreak) {
            texts[0] = texts[2] = utf8ToQString(lineBreakCell());
            inRing = false;
        } else {
            const char key = StepText::keyFor(m_key, cell.index);
            const char result = ringStep(m_settings, cell.byte, key, Irany);
            texts[0] = utf8ToQString(stripCell(cell.byte));
            texts[1] = utf8ToQString(stripCell(key));
            texts[2] = utf8ToQString(stripCell(result));
            inRing = m_settings.ring->contains(cell.byte);
            header = numberText(static_cast<long long>(cell.index) + 1);
        }
        auto* headerItem = new QTableWidgetItem(header);
        headerItem->setFont(current ? bold : strip->font());
        strip->setHorizontalHeaderItem(column, headerItem);
        for (int row = 0; row < 3; ++row) {
            auto* item = new QTableWidgetItem(texts[row]);
            item->setTextAlignment(Qt::AlignCenter);
            if (!cell.lineBreak)
                item->setData(Qt::UserRole, static_cast<qulonglong>(cell.index));
            if (cell.lineBreak)
                item->setToolTip(utf8ToQString(lineBreakTip()));
            else if (!inRing && row != 1)
                item->setForeground(outside);
            if (current) {
                item->setBackground(QColor(255, 220, 110));
                item->setFont(bold);
            }
            strip->setItem(row, column, item);
        }
    }
}

void TLepesenkentForm::showSentence(const CipherStep& step) {
    ui->lbLepes->setText(utf8ToQString(
        cipherStepSentence(m_index, m_text->lineOf(m_index), m_index % m_key.size() + 1, step, m_settings)));
    // Screen readers read the new step as it comes.
    QAccessibleEvent changed(ui->lbLepes, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void TLepesenkentForm::showTable(const CipherStep& step) {
    const Ring& ring = *m_settings.ring;
    const int row = ring.position(step.key) - 1;
    int column = -1;
    if (step.inRing)
        column = (step.Irany > 0 ? step.textPosition : step.resultPosition) - 1;
    m_table->mark(row, column);
    scrollTable();
    ui->lbTabla->setText(utf8ToQString(tableLead(step, m_settings)));
}

void TLepesenkentForm::btEloreClick() {
    if (m_text && m_index + 1 < m_text->characters())
        goTo(m_index + 1);
}

void TLepesenkentForm::btVisszaClick() {
    if (m_index > 0)
        goTo(m_index - 1);
}

void TLepesenkentForm::btLejatszasClick() {
    if (m_player->isActive()) {
        stopPlaying();
        return;
    }
    if (!m_text || m_text->characters() == 0 || m_key.empty())
        return;
    if (m_index + 1 >= m_text->characters())
        goTo(0);
    ui->btLejatszas->setText(QStringLiteral("&Megállítás"));
    ui->btLejatszas->setAccessibleName(QStringLiteral("Megállítás"));
    // Any key stops the playing, wherever the focus is.
    QApplication::instance()->installEventFilter(this);
    m_player->start();
}

void TLepesenkentForm::playStep() {
    if (!m_text || m_index + 1 >= m_text->characters()) {
        stopPlaying();
        return;
    }
    goTo(m_index + 1);
    if (m_index + 1 >= m_text->characters())
        stopPlaying();
}

void TLepesenkentForm::stopPlaying() {
    if (m_player == nullptr || !m_player->isActive())
        return;
    m_player->stop();
    QApplication::instance()->removeEventFilter(this);
    ui->btLejatszas->setText(QStringLiteral("&Lejátszás"));
    ui->btLejatszas->setAccessibleName(QStringLiteral("Lejátszás"));
}

bool TLepesenkentForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->sgTabla->viewport() && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
        QTimer::singleShot(0, this, [this] { scrollTable(); });
        return false;
    }
    if (watched == ui->sgSav && event->type() == QEvent::Resize) {
        if (m_text && m_text->characters() > 0 && !m_key.empty() && stripSide() != m_stripSide)
            runGuarded([this] { showStrip(irany()); });
        return false;
    }
    if (event->type() == QEvent::KeyPress && m_player->isActive()) {
        // The key only stops: it neither steps nor presses the button that would start again.
        stopPlaying();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TLepesenkentForm::btFrissitesClick() {
    emit refreshRequested();
}

void TLepesenkentForm::btBezarClick() {
    hide();
}

void TLepesenkentForm::sePozicioChange() {
    goTo(static_cast<std::size_t>(ui->sePozicio->value() - 1));
}

void TLepesenkentForm::cbDekodolasChange() {
    if (m_text && m_text->characters() > 0 && !m_key.empty())
        showStep();
}

void TLepesenkentForm::scrollTable() {
    if (m_table->marked().isValid() && ui->sgTabla->isVisible())
        ui->sgTabla->scrollTo(m_table->marked(), QAbstractItemView::PositionAtCenter);
}

void TLepesenkentForm::fitStrip() {
    // The strip shows its three rows whole, whatever the font and the scale.
    QTableWidget* strip = ui->sgSav;
    strip->setFixedHeight(strip->horizontalHeader()->sizeHint().height() + strip->verticalHeader()->length() +
                          2 * strip->frameWidth());
}

void TLepesenkentForm::showEvent(QShowEvent* event) {
    fitStrip();
    QWidget::showEvent(event);
}

void TLepesenkentForm::hideEvent(QHideEvent* event) {
    stopPlaying();
    QWidget::hideEvent(event);
}

void TLepesenkentForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_stale)
        runGuarded([this] { emit refreshRequested(); });
}
