// The view "Kulcsfejtés": the desktop window's three pages over the main view's input. "Kulcshossz":
// the coincidence of the columns per key length against the language and random letters, Kasiski's
// repeats and the divisors of their distances, the length to work with and why it is suggested;
// "Oszlopok": each key position's letters against the language, every key letter's fit, the key
// letter to be set by hand; "Eredmény": the key (one of the student's own too, its score following),
// the candidates best first, the preview, and "Kulcs átvétele és visszafejtés".
//
// The analysis runs in the view's own worker. "Kulcsfejtés" in the main view and "Frissítés" analyse
// the input as it stands; a change in the main view since the last analysis is taken up when the
// view is entered again (as the desktop window does when it is activated while stale).
import { pngBlob, svgBlob } from './charts';
import { button, byId, download } from './dom';
import { columnFitChart, columnLettersChart, measureChart, prepareScales } from './keyRecoveryCharts';
import type { KeyRecoveryClient } from './keyRecoveryClient';
import type { AnalysisData, ChoicesData, ChosenData, ColumnData, KeyData, LengthsData, LessonData, MeasureChartData } from './keyRecoveryMessages';
import { cellTable } from './keyRecoveryTable';
import type { Source } from './messages';
import { say } from './status';
import { Superseded } from './workerClient';

// The main view's input and switches, as analysed.
export interface Analysed {
    source: Source;
    hungarian: boolean;
    fromZero: boolean;
}

export interface MainViewLink {
    analysed(): Analysed | null;
    // Puts the key into the main view's key field and decodes with it.
    decodeWith(key: string): void;
}

const Pages = ['lengths', 'columns', 'result'] as const;
type Page = (typeof Pages)[number];

function sameText(a: Analysed, b: Analysed): boolean {
    if (a.hungarian !== b.hungarian || a.fromZero !== b.fromZero || a.source.kind !== b.source.kind)
        return false;
    return a.source.kind === 'string' ? a.source.text === (b.source as typeof a.source).text : a.source.bytes === (b.source as typeof a.source).bytes;
}

interface ColumnRow {
    keyLetter: HTMLElement;
    letters: HTMLElement;
    fit: HTMLElement;
    shift: HTMLSelectElement;
    caseSwap: HTMLInputElement;
    reason: HTMLElement;
}

export class KeyRecoveryView {
    private readonly section = byId('key-recovery', HTMLElement);
    private readonly headline = byId('kr-headline', HTMLElement);
    private readonly warnings = byId('kr-warnings', HTMLElement);
    private readonly length = byId('kr-length', HTMLInputElement);
    private readonly key = byId('kr-key', HTMLInputElement);
    private readonly take = byId('kr-take', HTMLButtonElement);
    private readonly columns = byId('kr-columns', HTMLElement);
    private readonly announcer = byId('kr-announce', HTMLElement);
    private analysedFrom: Analysed | null = null;
    private analysis: AnalysisData | null = null;
    private rows: ColumnRow[] = [];
    private candidateRows: HTMLTableRowElement[] = [];
    private generation = 0;
    private busy = false;
    // What a page not shown now has still to draw: drawn when it is selected or printed, so that an
    // answer costs the page's thread only the page in front.
    private readonly toDraw = new Map<Page, () => void>();

    constructor(
        private readonly client: KeyRecoveryClient,
        private readonly main: MainViewLink,
    ) {
        byId('key-recovery-open', HTMLButtonElement).addEventListener('click', () => this.open());
        byId('kr-refresh', HTMLButtonElement).addEventListener('click', () => this.analyse());
        byId('kr-close', HTMLButtonElement).addEventListener('click', () => this.close());
        byId('kr-print', HTMLButtonElement).addEventListener('click', () => this.print());
        this.section.addEventListener('keydown', (event) => {
            if (event.key === 'Escape')
                this.close();
        });
        // Entering the view after a change in the main view analyses the text as it stands now.
        this.section.addEventListener('focusin', () => {
            if (!this.busy && this.isStale())
                this.analyse();
        });
        for (const page of Pages) {
            const tab = byId(`kr-tab-${page}`, HTMLButtonElement);
            tab.addEventListener('click', () => this.select(page));
            tab.addEventListener('keydown', (event) => {
                const at = Pages.indexOf(page);
                const next = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: Pages.length - 1 }[event.key];
                if (next === undefined)
                    return;
                event.preventDefault();
                const target = Pages[(next + Pages.length) % Pages.length];
                this.select(target);
                byId(`kr-tab-${target}`, HTMLButtonElement).focus();
            });
        }
        this.length.addEventListener('change', () => {
            const length = Number(this.length.value);
            if (Number.isInteger(length) && length >= 1 && length <= Number(this.length.max))
                this.ask(this.client.change({ op: 'length', length }), (data) => this.showChosen(data));
        });
        this.key.addEventListener('input', () => {
            this.take.disabled = this.key.value === '' || this.busy;
            this.ask(this.client.change({ op: 'key', key: this.key.value }), (data) => this.showKey(data, false));
        });
        this.take.addEventListener('click', () => {
            if (this.key.value !== '')
                this.main.decodeWith(this.key.value);
        });
    }

    // Loads the view's module while the student works in the main view.
    prepare(): void {
        this.client.warmUp();
        prepareScales();
    }

    // "Kulcsfejtés" in the main view: the view in front, analysing the input.
    open(): void {
        this.section.hidden = false;
        this.analyse();
        this.section.scrollIntoView({ block: 'nearest' });
        byId(`kr-tab-${this.selected()}`, HTMLButtonElement).focus();
    }

    private close(): void {
        this.section.hidden = true;
        byId('key-recovery-open', HTMLButtonElement).focus();
    }

    private isStale(): boolean {
        const now = this.main.analysed();
        return now !== null && (this.analysedFrom === null || !sameText(now, this.analysedFrom));
    }

    private analyse(): void {
        const analysed = this.main.analysed();
        // A running analysis of the same text answers this request too (entering the view by its
        // "Frissítés" asks twice).
        if (analysed === null || (this.busy && this.analysedFrom !== null && sameText(analysed, this.analysedFrom)))
            return;
        this.analysedFrom = analysed;
        const generation = ++this.generation;
        this.setBusy(true);
        this.client
            .analyse(analysed.source, analysed.hungarian, analysed.fromZero, (headline) => {
                if (generation === this.generation)
                    this.headline.textContent = headline;
            })
            .then((data) => {
                if (generation !== this.generation)
                    return;
                this.setBusy(false);
                this.show(data);
            })
            .catch((error: unknown) => {
                if (error instanceof Superseded || generation !== this.generation)
                    return;
                this.setBusy(false);
                say(`A kulcsfejtés nem sikerült: ${error instanceof Error ? error.message : String(error)}`);
            });
    }

    // A change to the analysis shown; its answer is dropped when a newer analysis came meanwhile.
    private ask<T>(request: Promise<T>, show: (data: T) => void): void {
        const generation = this.generation;
        request.then(
            (data) => {
                if (generation === this.generation)
                    show(data);
            },
            (error: unknown) => {
                if (!(error instanceof Superseded) && generation === this.generation)
                    say(`A kulcsfejtés nem sikerült: ${error instanceof Error ? error.message : String(error)}`);
            },
        );
    }

    private setBusy(busy: boolean): void {
        this.busy = busy;
        this.section.setAttribute('aria-busy', String(busy));
        this.section.classList.toggle('busy', busy);
        this.length.disabled = busy || this.analysis?.chosen == null;
        this.take.disabled = busy || this.key.value === '';
    }

    private selected(): Page {
        return Pages.find((page) => byId(`kr-tab-${page}`, HTMLButtonElement).getAttribute('aria-selected') === 'true') ?? 'lengths';
    }

    private draw(page: Page, drawing: () => void): void {
        if (this.selected() === page) {
            this.toDraw.delete(page);
            drawing();
        } else {
            this.toDraw.set(page, drawing);
        }
    }

    private drawAll(): void {
        for (const drawing of this.toDraw.values())
            drawing();
        this.toDraw.clear();
    }

    private select(page: Page): void {
        const drawing = this.toDraw.get(page);
        this.toDraw.delete(page);
        drawing?.();
        for (const name of Pages) {
            const selected = name === page;
            byId(`kr-page-${name}`, HTMLElement).hidden = !selected;
            const tab = byId(`kr-tab-${name}`, HTMLButtonElement);
            tab.setAttribute('aria-selected', String(selected));
            tab.tabIndex = selected ? 0 : -1;
        }
    }

    private show(data: AnalysisData): void {
        this.analysis = data;
        const { texts } = data;
        byId('kr-lengths-lead', HTMLElement).textContent = texts.lengthsLead;
        byId('kr-coincidence-lead', HTMLElement).textContent = texts.coincidenceLead;
        byId('kr-kasiski-lead', HTMLElement).textContent = texts.kasiskiLead;
        byId('kr-columns-lead', HTMLElement).textContent = texts.columnsLead;
        byId('kr-result-lead', HTMLElement).textContent = texts.resultLead;
        this.headline.textContent = data.headline;
        this.headline.title = data.tip;
        this.rows = [];
        if (data.chosen === null) {
            this.length.max = '1';
            this.length.value = '1';
            this.length.disabled = true;
            this.showWarnings([]);
            this.toDraw.clear();
            for (const id of ['kr-suggestion', 'kr-coincidence', 'kr-repeats', 'kr-factors', 'kr-columns', 'kr-candidates'])
                byId(id, HTMLElement).replaceChildren();
            this.showLesson(null);
            this.showKey(data.key, true);
            return;
        }
        this.showChosen(data.chosen);
    }

    private showChosen(data: ChosenData): void {
        this.showWarnings(data.warnings);
        this.showLengths(data.lengths);
        this.rows = [];
        this.showChoices(data);
        this.draw('result', () => this.drawCandidates(data));
    }

    private drawCandidates(data: ChosenData): void {
        const table = cellTable('Jelölt kulcsok', ['Kulcs', 'Hossz', 'Pontszám'], data.candidates, [1, 2]);
        this.candidateRows = table.rows;
        table.rows.forEach((row, index) => {
            const cell = row.cells[0];
            const choose = button(cell.textContent ?? '', () =>
                this.ask(this.client.change({ op: 'candidate', index }), (chosen) => {
                    this.markCandidate(index);
                    this.showLengths(chosen.lengths);
                    this.rows = [];
                    this.showChoices(chosen);
                }),
            );
            choose.className = 'kr-candidate';
            cell.replaceChildren(choose);
        });
        byId('kr-candidates', HTMLElement).replaceChildren(table.element);
        this.markCandidate(data.chosenCandidate);
        this.showLesson(data.lesson, this.analysis?.texts.unit ?? '');
    }

    private markCandidate(index: number): void {
        this.candidateRows.forEach((row, i) => {
            row.classList.toggle('chosen', i === index);
            if (i === index)
                row.setAttribute('aria-current', 'true');
            else
                row.removeAttribute('aria-current');
        });
    }

    private showWarnings(warnings: string[]): void {
        this.warnings.textContent = warnings.join(' ');
        this.warnings.hidden = warnings.length === 0;
    }

    private showLengths(lengths: LengthsData): void {
        this.length.max = String(lengths.longest);
        this.length.value = String(lengths.chosen);
        this.length.disabled = this.busy;
        byId('kr-suggestion', HTMLElement).textContent = lengths.suggestion;
        this.draw('lengths', () => {
            this.showChart('kr-coincidence', lengths.coincidence, 3, 'egyezesi-index');
            this.showChart('kr-factors', lengths.kasiski, 0, 'kasiski-osztok');
            const table = cellTable('Ismétlődések', ['Ismétlődés', 'Helyek (karakter)', 'Távolság', 'Osztók'], lengths.repeats, [2]);
            byId('kr-repeats', HTMLElement).replaceChildren(table.element);
        });
    }

    private showChart(id: string, data: MeasureChartData, places: number, name: string): void {
        const svg = measureChart(data, places);
        const actions = document.createElement('figcaption');
        const save = (label: string, what: string, action: () => void) => {
            const b = button(label, action);
            b.setAttribute('aria-label', `${data.caption}: ${what}`);
            return b;
        };
        actions.append(
            save('SVG mentése', 'SVG mentése', () => download(svgBlob(svg), `${name}.svg`)),
            save('PNG mentése', 'PNG mentése', () => {
                pngBlob(svg).then(
                    (png) => download(png, `${name}.png`),
                    () => say('A kép nem menthető.'),
                );
            }),
        );
        byId(id, HTMLElement).replaceChildren(svg, actions);
    }

    private showChoices(data: ChoicesData): void {
        this.draw('columns', () => {
            if (this.rows.length !== data.columns.length)
                this.makeRows(data.columns);
            data.columns.forEach((column, i) => this.showColumn(i, column));
        });
        this.showKey(data.key, true);
    }

    // A key letter set by hand: the rows follow, and a screen reader hears the new letter and why.
    private changed(index: number, data: ChoicesData): void {
        this.showChoices(data);
        const column = data.columns[index];
        this.announcer.textContent = [column.keyLetterName, column.reason].filter((text) => text !== '').join(' ');
    }

    private makeRows(columns: ColumnData[]): void {
        const texts = this.analysis?.texts;
        const places = this.analysis?.places ?? [];
        const titles = document.createElement('div');
        titles.className = 'kr-column-titles';
        titles.setAttribute('aria-hidden', 'true');
        for (const title of texts?.columnTitles ?? []) {
            const span = document.createElement('span');
            span.textContent = title;
            titles.append(span);
        }
        const made = columns.map((column, index) => {
            const row = document.createElement('div');
            row.className = 'kr-column';
            row.setAttribute('role', 'group');
            row.setAttribute('aria-label', column.position);
            const head = document.createElement('div');
            head.className = 'kr-column-head';
            const position = document.createElement('span');
            position.textContent = column.position;
            const keyLetter = document.createElement('span');
            keyLetter.className = 'kr-key-letter';
            head.append(position, keyLetter);
            const charts = document.createElement('div');
            charts.className = 'kr-column-charts';
            const letters = document.createElement('div');
            const fit = document.createElement('div');
            const reason = document.createElement('p');
            reason.className = 'kr-reason';
            charts.append(letters, fit, reason);
            const choice = document.createElement('div');
            choice.className = 'kr-column-choice';
            const shift = document.createElement('select');
            shift.setAttribute('aria-label', column.shiftName);
            shift.title = texts?.shiftTip ?? '';
            for (const place of places)
                shift.add(new Option(place.text, String(place.place)));
            shift.addEventListener('change', () =>
                this.ask(this.client.change({ op: 'shift', column: index, place: Number(shift.value) }), (data) => this.changed(index, data)),
            );
            const caseLabel = document.createElement('label');
            caseLabel.className = 'check';
            caseLabel.title = texts?.caseSwapTip ?? '';
            const caseSwap = document.createElement('input');
            caseSwap.type = 'checkbox';
            caseSwap.setAttribute('aria-label', column.caseSwapName);
            caseSwap.addEventListener('change', () =>
                this.ask(this.client.change({ op: 'case', column: index, swaps: caseSwap.checked }), (data) => this.changed(index, data)),
            );
            caseLabel.append(caseSwap, ` ${texts?.caseSwapCaption ?? ''}`);
            choice.append(shift, caseLabel);
            row.append(head, charts, choice);
            return { element: row, parts: { keyLetter, letters, fit, shift, caseSwap, reason } };
        });
        this.rows = made.map((m) => m.parts);
        this.columns.replaceChildren(titles, ...made.map((m) => m.element));
    }

    private showColumn(index: number, column: ColumnData): void {
        const row = this.rows[index];
        row.keyLetter.textContent = column.keyLetter;
        row.keyLetter.setAttribute('aria-label', column.keyLetterName);
        row.letters.replaceChildren(columnLettersChart(column, this.analysis?.capitals ?? []));
        row.fit.replaceChildren(columnFitChart(column));
        row.shift.value = String(column.place);
        row.caseSwap.checked = column.caseBit !== 0;
        row.reason.textContent = column.reason;
        row.reason.hidden = column.reason === '';
    }

    private showLesson(lesson: LessonData | null, unit = ''): void {
        const box = byId('kr-lesson', HTMLElement);
        box.hidden = lesson === null;
        if (lesson === null)
            return;
        byId('kr-lesson-lead', HTMLElement).textContent = lesson.lead;
        const table = cellTable(
            'A szavak olvasásának lépései',
            ['Kulcsbetű helye', 'Előtte', 'Utána', 'Javulás (egység)'],
            lesson.steps.map((step) => step.cells),
            [0, 3],
        );
        table.rows.forEach((row, i) => {
            row.title = `${lesson.steps[i].sentence}\n${unit}`;
        });
        byId('kr-steps', HTMLElement).replaceChildren(table.element);
    }

    // `typed`: the key field takes the key too (not while the student types it).
    private showKey(data: KeyData, typed: boolean): void {
        if (typed)
            this.key.value = data.key;
        byId('kr-score', HTMLElement).textContent = data.score;
        byId('kr-preview', HTMLTextAreaElement).value = data.preview;
        this.take.disabled = this.key.value === '' || this.busy;
    }

    // The view alone, each page on its own sheet.
    private print(): void {
        this.drawAll();
        document.body.classList.add('printing-key-recovery');
        window.addEventListener('afterprint', () => document.body.classList.remove('printing-key-recovery'), { once: true });
        window.print();
    }
}
