#include "ui/LepesenkentUnit.h"

#include "ui/LepesenkentPrint.h"
#include "ui/RingTableModel.h"
#include "ui/StepRing.h"
#include "ui/toolkit/ChartImage.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/HungarianNumbers.h"
#include "ui/toolkit/PagePrint.h"
#include "ui/toolkit/TableCopy.h"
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

QString number(long long value) {
    return numberText(value);
}

// A sentence that begins with a character's name ("a szóköz ...") begins with a capital.
QString capitalized(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The key-origin switch, named as the main window names it.
QString keyOrigin(bool fromZero) {
    return fromZero ? QStringLiteral("„Nullától-e?” bejelölve") : QStringLiteral("„Nullától-e?” nincs bejelölve");
}

// A character named in a sentence: quoted, a space or a control character by its name.
QString named(char c) {
    if (c == ' ')
        return QStringLiteral("a szóköz");
    if (static_cast<unsigned char>(c) < 0x20)
        return QStringLiteral("a %1-es kódú vezérlőkarakter").arg(static_cast<unsigned char>(c));
    return QStringLiteral("„%1”").arg(cp1250Char(c));
}

// A character in a strip cell: a space and control characters made visible.
QString shown(char c) {
    if (c == ' ')
        return QStringLiteral("␣");
    if (static_cast<unsigned char>(c) < 0x20)
        return QStringLiteral("·");
    return cp1250Char(c);
}

// Characters outside the ring are set apart in grey, dark enough to read on the highlight too.
QColor outsideRing() {
    return {90, 90, 90};
}

QString shiftOrigin(bool fromZero) {
    return keyOrigin(fromZero) + (fromZero ? QStringLiteral(": a helye mínusz egy") : QStringLiteral(": a helye"));
}

// Why a capital became a small letter or the other way round: where the step crossed between them.
QString caseChangeReason(const CipherStep& step) {
    const Ring& ring = step.ringSize == Ring::hungarian().size() ? Ring::hungarian() : Ring::english();
    const int32_t half = step.ringSize / 2;
    const QString lastCapital = QStringLiteral("„%1”, %2. hely").arg(cp1250Char(ring.letterAt(half))).arg(half);
    const QString lastSmall =
        QStringLiteral("„%1”, %2. hely").arg(cp1250Char(ring.letterAt(step.ringSize))).arg(step.ringSize);
    const bool fromCapital = step.textPosition <= half;
    if (fromCapital && !step.wentRound())
        return QStringLiteral("Nagybetűből kisbetű lett: a lépés túlment a nagybetűk végén (%1), ahol a kisbetűk "
                              "kezdődnek.")
            .arg(lastCapital);
    if (fromCapital)
        return QStringLiteral("Nagybetűből kisbetű lett: a lépés visszafelé túlment a gyűrű elején, és a végén, a "
                              "kisbetűk között folytatódott (%1).")
            .arg(lastSmall);
    if (step.wentRound())
        return QStringLiteral("Kisbetűből nagybetű lett: a lépés túlment a gyűrű végén (%1), és elölről, a "
                              "nagybetűknél folytatódott.")
            .arg(lastSmall);
    return QStringLiteral("Kisbetűből nagybetű lett: a lépés visszafelé túlment a kisbetűk elején, és a nagybetűk "
                          "végére ért (%1).")
        .arg(lastCapital);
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
        ui->lbAllapot->setText(QStringLiteral("Nincs mit léptetni: a lépésekhez szöveg és kulcs kell."));
        ui->lbHossz->clear();
        ui->sgSav->setColumnCount(0);
        ui->lbLepes->clear();
        ui->lbTabla->clear();
        ui->bcGyuru->setStep(settings, 0, 0, irany());
        m_table->mark(-1, -1);
        return;
    }
    const std::size_t characters = m_text->characters();
    ui->lbAllapot->setText(
        QStringLiteral("„%1” kulccsal, %2 ábécé %3 betűs gyűrűjén, %4; a szöveg "
                       "%5 karakter.")
            .arg(cp1250ToQString(m_key),
                 settings.ring == &Ring::hungarian() ? QStringLiteral("a magyar") : QStringLiteral("az angol"),
                 number(settings.ring->size()), keyOrigin(settings.fromZero),
                 number(static_cast<long long>(characters))));
    ui->lbHossz->setText(QStringLiteral("/ %1").arg(number(static_cast<long long>(characters))));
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
    const QString widest = number(static_cast<long long>(m_text ? m_text->characters() : 0));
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
            texts[0] = texts[2] = QStringLiteral("↵");
            inRing = false;
        } else {
            const char key = StepText::keyFor(m_key, cell.index);
            const char result = ringStep(m_settings, cell.byte, key, Irany);
            texts[0] = shown(cell.byte);
            texts[1] = shown(key);
            texts[2] = shown(result);
            inRing = m_settings.ring->contains(cell.byte);
            header = number(static_cast<long long>(cell.index) + 1);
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
                item->setToolTip(QStringLiteral("sortörés: nem használ kulcsbetűt"));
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
    const std::size_t keyPlace = m_index % m_key.size() + 1;
    QString sentence =
        QStringLiteral("%1. karakter (%2. sor), a kulcs %3. betűjével.\n\n")
            .arg(number(static_cast<long long>(m_index) + 1),
                 number(static_cast<long long>(m_text->lineOf(m_index)) + 1), number(static_cast<long long>(keyPlace)));
    if (!step.inRing) {
        sentence +=
            capitalized(QStringLiteral("%1 nem betűje a gyűrűnek, ezért változatlanul marad; a kulcsbetűt (%2) mégis "
                                       "elhasználja, a következő karakter a kulcs következő betűjét kapja.")
                            .arg(named(step.text), named(step.key)));
    } else {
        sentence +=
            capitalized(QStringLiteral("%1 a gyűrű %2. helyén áll. ").arg(named(step.text)).arg(step.textPosition));
        if (step.keyPosition == 0)
            sentence += QStringLiteral("A kulcsbetű (%1) nincs a gyűrűn, helye 0, ezért eltolása %2 (%3). ")
                            .arg(named(step.key), numberText(step.shift), shiftOrigin(m_settings.fromZero));
        else
            sentence += QStringLiteral("A kulcsbetű (%1) a gyűrű %2. helyén áll, eltolása %3 (%4). ")
                            .arg(named(step.key))
                            .arg(step.keyPosition)
                            .arg(numberText(step.shift), shiftOrigin(m_settings.fromZero));
        const QString sign = step.Irany > 0 ? QStringLiteral("+") : QStringLiteral("−");
        const QString shift =
            step.shift < 0 ? QStringLiteral("(%1)").arg(numberText(step.shift)) : numberText(step.shift);
        if (step.Irany < 0)
            sentence += QStringLiteral("Dekódoláskor az eltolást levonjuk: ");
        sentence += QStringLiteral("%1 %2 %3 = %4").arg(step.textPosition).arg(sign, shift, numberText(step.sum));
        if (step.sum > step.ringSize)
            sentence += QStringLiteral(", ami túlmegy a gyűrű végén (%1 betű); körbeérve %2 − %1 = %3")
                            .arg(step.ringSize)
                            .arg(step.sum)
                            .arg(step.resultPosition);
        else if (step.sum < 1)
            sentence += QStringLiteral(", ami a gyűrű eleje elé esik; körbeérve %1 + %2 = %3")
                            .arg(numberText(step.sum))
                            .arg(step.ringSize)
                            .arg(step.resultPosition);
        sentence += QStringLiteral(". Ez a gyűrű %1. helye: %2.").arg(step.resultPosition).arg(named(step.result));
        if (step.caseChanged())
            sentence += QStringLiteral("\n\n") + caseChangeReason(step);
    }
    ui->lbLepes->setText(sentence);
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

    QString lead;
    if (row < 0)
        lead = QStringLiteral("A kulcsbetű (%1) nincs a gyűrűn, ezért nincs sora a táblában: eltolása %2. ")
                   .arg(named(step.key))
                   .arg(numberText(m_settings.fromZero ? -1 : 0));
    if (!step.inRing)
        lead += QStringLiteral("A szöveg karaktere (%1) nincs a gyűrűn: változatlanul marad.").arg(named(step.text));
    else if (row >= 0 && step.Irany > 0)
        lead += QStringLiteral("Kódoláskor a kulcsbetű (%1) sorában a szöveg betűje (%2) alatt áll az eredmény (%3).")
                    .arg(named(step.key), named(step.text), named(step.result));
    else if (row >= 0)
        lead += QStringLiteral("Dekódoláskor a kulcsbetű (%1) sorában megkeressük a titkos betűt (%2); fölötte, a "
                               "fejlécben áll az eredmény (%3).")
                    .arg(named(step.key), named(step.text), named(step.result));
    else
        lead += QStringLiteral("Így a szöveg betűjéből (%1) ez lesz: %2.").arg(named(step.text), named(step.result));
    ui->lbTabla->setText(lead);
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
