// The step-by-step view "Lépésenként": one character at a time, what the cipher does with the main
// view's input and key on the ring in force. The strip of text, key and result around the current
// character; page "Gyűrű": the rings turned by the current key character and the step sentence;
// page "Tábla": the whole Vigenère table with the current row and column. Every word and every
// result comes from the module, which holds the text: a step anywhere in a long text costs the same.
//
// As the desktop window: the view takes the main view's texts when shown; a change there marks it
// out of date, and it takes them again when it is next entered or on "Frissítés".
import { pngBlob, svgBlob } from './charts';
import { byId, download } from './dom';
import type { Reply, Request } from './messages';
import type { Step, StepInput, StepPlace, StepText, StripCell } from './stepMessages';
import { ringSvg } from './stepsRing';
import { StepsClient } from './stepsClient';
import { VigenereTable } from './stepsTable';
import { say } from './status';

// Strip cells on each side of the current character, at most.
const StripSide = 16;
const RingLabel = 'A betűgyűrű: kívül a szöveg betűje, belül amivé válik';
const StripRows = ['Szöveg', 'Kulcs', 'Eredmény'] as const;

type Page = 'ring' | 'table';

export class StepsView {
    private readonly section = byId('steps', HTMLElement);
    private readonly headline = byId('steps-headline', HTMLElement);
    private readonly place = byId('steps-place', HTMLInputElement);
    private readonly length = byId('steps-length', HTMLElement);
    private readonly back = byId('steps-back', HTMLButtonElement);
    private readonly forward = byId('steps-forward', HTMLButtonElement);
    private readonly play = byId('steps-play', HTMLButtonElement);
    private readonly speed = byId('steps-speed', HTMLInputElement);
    private readonly decode = byId('steps-decode', HTMLInputElement);
    private readonly strip = byId('steps-strip', HTMLTableElement);
    private readonly stripBox = byId('steps-strip-box', HTMLElement);
    private readonly ring = byId('steps-ring', HTMLElement);
    private readonly sentence = byId('steps-sentence', HTMLElement);
    private readonly tableLead = byId('steps-table-lead', HTMLElement);
    private readonly printedPlace = byId('steps-printed-place', HTMLElement);
    private readonly table = new VigenereTable(byId('steps-table', HTMLTableElement), byId('steps-table-box', HTMLElement));
    private readonly client: StepsClient;

    private text: StepText | null = null;
    private index = 0; // the place asked for last, from 0
    private side = StripSide;
    private page: Page = 'ring';
    // Measured once and kept: measuring again would lay the page out before each step is shown.
    private stripWidth = 0;
    private titlesWidth = 0;
    private readonly columnWidths = new Map<number, number>(); // by the widest place's digits
    private stale = false;
    private player = 0; // the playing timer, 0 while stopped
    // What to ask next once the worker has answered: the newest place, or a new text with it.
    private wanted: { input: StepInput | null; at: StepPlace } | null = null;
    private asking = false;

    constructor(
        ask: (body: Request) => Promise<Reply>,
        private readonly mainInput: () => StepInput,
        private readonly onClose: () => void,
    ) {
        this.client = new StepsClient(ask);
        this.forward.addEventListener('click', () => this.goTo(this.index + 1));
        this.back.addEventListener('click', () => this.goTo(Math.max(0, this.index - 1)));
        this.play.addEventListener('click', () => this.togglePlaying());
        this.place.addEventListener('change', () => {
            const wanted = Number(this.place.value);
            if (Number.isInteger(wanted) && wanted >= 1)
                this.goTo(wanted - 1);
            else
                this.showPlace();
        });
        this.speed.addEventListener('change', () => {
            if (this.player !== 0) {
                this.stopPlaying();
                this.startPlaying();
            }
        });
        this.decode.addEventListener('change', () => this.goTo(this.index));
        this.strip.addEventListener('click', (event) => {
            const cell = event.target instanceof Element ? event.target.closest('[data-index]') : null;
            if (cell instanceof HTMLElement)
                this.goTo(Number(cell.dataset['index']));
        });
        this.section.addEventListener('keydown', (event) => {
            if (event.key === 'Escape')
                this.close();
            else
                this.stepKey(event);
        });
        // Entered while out of date: the texts are taken again, as the desktop window does when activated.
        for (const entered of ['focusin', 'pointerdown'])
            this.section.addEventListener(entered, () => {
                if (this.stale)
                    this.refresh();
            });
        byId('steps-refresh', HTMLButtonElement).addEventListener('click', () => this.refresh());
        byId('steps-close', HTMLButtonElement).addEventListener('click', () => this.close());
        byId('steps-print', HTMLButtonElement).addEventListener('click', () => this.print());
        byId('steps-table-copy', HTMLButtonElement).addEventListener('click', () => void this.copyTable());
        byId('steps-ring-svg', HTMLButtonElement).addEventListener('click', () => this.saveRing('svg'));
        byId('steps-ring-png', HTMLButtonElement).addEventListener('click', () => this.saveRing('png'));
        for (const page of ['ring', 'table'] as const) {
            const tab = byId(`tab-${page}`, HTMLButtonElement);
            tab.addEventListener('click', () => this.select(page));
            tab.addEventListener('keydown', (event) => {
                if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
                    const other = page === 'ring' ? 'table' : 'ring';
                    this.select(other);
                    byId(`tab-${other}`, HTMLButtonElement).focus();
                }
            });
        }
        new ResizeObserver(([entry]) => {
            if (entry === undefined || entry.contentRect.width === 0)
                return; // hidden
            this.stripWidth = entry.contentRect.width;
            this.fitStrip();
        }).observe(this.stripBox);
        // Printed, the view shows both of its pages: the table is made if it has not been seen.
        window.addEventListener('beforeprint', () => {
            if (!this.section.hidden)
                this.table.setShown(true);
        });
        window.addEventListener('afterprint', () => this.table.setShown(this.page === 'table'));
    }

    // Takes `input` and shows the view, from "Előre" when it was hidden.
    show(input: StepInput): void {
        const wasHidden = this.section.hidden;
        this.section.hidden = false;
        // The text has at most as many characters as bytes: the strip's room is known before the answer.
        const size = input.source.kind === 'bytes' ? input.source.bytes.length : input.source.text.length;
        this.fitStrip(size, false);
        this.take(input);
        if (wasHidden) {
            this.section.scrollIntoView({ block: 'nearest' });
            this.forward.focus();
        }
    }

    // The main view's input, key or switches changed.
    markStale(): void {
        if (!this.section.hidden || this.text !== null)
            this.stale = true;
    }

    private refresh(): void {
        this.take(this.mainInput());
    }

    private take(input: StepInput): void {
        this.stale = false;
        this.ask(input, this.index);
    }

    private goTo(index: number): void {
        if (this.text === null || this.text.characters === 0)
            return;
        this.index = Math.min(Math.max(index, 0), this.text.characters - 1);
        this.showPlace();
        this.ask(null, this.index);
    }

    // Asks for the step at `index` (with a new text when `input` is given); asked while the worker
    // is still answering, only the newest place is asked next, and a new text is never dropped.
    private ask(input: StepInput | null, index: number): void {
        const at: StepPlace = { index, direction: this.decode.checked ? -1 : 1, side: this.side };
        this.wanted = { input: input ?? this.wanted?.input ?? null, at };
        if (!this.asking)
            void this.answerWanted();
    }

    private async answerWanted(): Promise<void> {
        this.asking = true;
        try {
            while (this.wanted !== null) {
                const { input, at } = this.wanted;
                this.wanted = null;
                if (input !== null) {
                    const taken = await this.client.take(input, at);
                    this.showText(taken.text);
                    this.showStep(taken.step);
                } else {
                    this.showStep(await this.client.step(at));
                }
            }
        } catch (error) {
            this.wanted = null;
            this.stopPlaying();
            say(`A lépés nem mutatható: ${error instanceof Error ? error.message : String(error)}`);
        } finally {
            this.asking = false;
        }
    }

    private showText(text: StepText): void {
        this.text = text;
        const steps = text.characters > 0;
        for (const control of [this.place, this.back, this.forward, this.play, this.decode])
            control.disabled = !steps;
        this.headline.textContent = text.headline;
        this.length.textContent = text.length;
        this.place.max = String(Math.max(1, text.characters));
        this.table.show(text.ringLetters, text.table);
        if (!steps)
            this.stopPlaying();
        this.fitStrip();
    }

    private showStep(step: Step | null): void {
        const text = this.text;
        if (text === null)
            return;
        if (step === null) {
            this.index = 0;
            this.strip.replaceChildren();
            this.sentence.textContent = '';
            this.tableLead.textContent = '';
            this.printedPlace.textContent = '';
            this.place.value = '';
            this.drawRing(text, text.ringLetters, -1);
            this.table.mark(-1, -1);
            return;
        }
        // A step asked before a newer place keeps the newer place in the box.
        if (this.wanted === null)
            this.index = step.index;
        this.showPlace();
        this.showStrip(step);
        this.drawRing(text, step.innerLetters, step.ringMark);
        this.sentence.textContent = step.sentence;
        this.tableLead.textContent = step.tableLead;
        this.printedPlace.textContent = step.printedPlace;
        this.table.mark(step.tableRow, step.tableColumn);
    }

    private showPlace(): void {
        this.place.value = this.text !== null && this.text.characters > 0 ? String(this.index + 1) : '';
    }

    private showStrip(step: Step): void {
        const head = document.createElement('thead');
        const places = head.insertRow();
        places.append(document.createElement('td'));
        const rows = StripRows.map((title) => {
            const tr = document.createElement('tr');
            const th = document.createElement('th');
            th.scope = 'row';
            th.textContent = title;
            tr.append(th);
            return tr;
        });
        for (const cell of step.strip) {
            const current = !cell.lineBreak && cell.index === step.index;
            // A line break has no place: its column has no title.
            const title = document.createElement(cell.lineBreak ? 'td' : 'th');
            if (!cell.lineBreak)
                title.scope = 'col';
            title.textContent = cell.place ?? '';
            if (current)
                title.className = 'current';
            places.append(title);
            const texts = [cell.text, cell.lineBreak ? '' : (cell.key ?? ''), cell.lineBreak ? cell.text : (cell.result ?? '')];
            rows.forEach((tr, row) => tr.append(this.stripCell(cell, texts[row] ?? '', row, current)));
        }
        const body = document.createElement('tbody');
        body.append(...rows);
        this.strip.replaceChildren(head, body);
    }

    private stripCell(cell: StripCell, text: string, row: number, current: boolean): HTMLTableCellElement {
        const td = document.createElement('td');
        td.textContent = text;
        if (cell.lineBreak) {
            td.className = 'line-break';
            td.title = cell.tip ?? '';
            return td;
        }
        td.dataset['index'] = String(cell.index);
        const classes = [];
        if (current)
            classes.push('current');
        if (!cell.inRing && row !== 1)
            classes.push('outside');
        td.className = classes.join(' ');
        return td;
    }

    private drawRing(text: StepText, inner: string, mark: number): void {
        const svg = ringSvg(RingLabel, { letters: text.ringLetters, inner, mark, caption: text.ringCaption });
        this.ring.replaceChildren(svg);
    }

    // As many strip cells on each side as the widest place number of `characters` leaves room
    // for; a change shows the strip again, unless `showAgain` is false.
    private fitStrip(characters = this.text?.characters ?? 0, showAgain = true): void {
        const widest = Math.max(characters, 10).toLocaleString('hu-HU');
        let column = this.columnWidths.get(widest.length);
        if (column === undefined) {
            const probe = document.createElement('span');
            probe.className = 'strip-probe';
            probe.textContent = widest; // only measured: a number as wide as the widest place
            this.stripBox.append(probe);
            column = probe.getBoundingClientRect().width + 10;
            probe.remove();
            this.columnWidths.set(widest.length, column);
        }
        if (this.stripWidth === 0)
            this.stripWidth = this.stripBox.clientWidth;
        if (this.titlesWidth === 0)
            this.titlesWidth = this.strip.tHead?.rows[0]?.cells[0]?.getBoundingClientRect().width ?? 0;
        const room = this.stripWidth - (this.titlesWidth || 110);
        const side = Math.min(StripSide, Math.max(1, Math.floor((room / column - 1) / 2)));
        if (side === this.side)
            return;
        this.side = side;
        if (showAgain && this.text !== null && this.text.characters > 0)
            this.ask(null, this.index);
    }

    private select(page: Page): void {
        for (const name of ['ring', 'table'] as const) {
            const selected = name === page;
            byId(`page-${name}`, HTMLElement).hidden = !selected;
            const tab = byId(`tab-${name}`, HTMLButtonElement);
            tab.setAttribute('aria-selected', String(selected));
            tab.tabIndex = selected ? 0 : -1;
        }
        this.page = page;
        this.table.setShown(page === 'table');
    }

    // The arrow keys step and Home/End jump wherever the focus is in the view, except in the
    // number boxes and on the tabs, which keep them for themselves.
    private stepKey(event: KeyboardEvent): void {
        const target = event.target;
        if (target instanceof HTMLInputElement && target.type === 'number')
            return;
        if (target instanceof HTMLElement && target.getAttribute('role') === 'tab')
            return;
        const characters = this.text?.characters ?? 0;
        const moves: Record<string, () => number> = {
            ArrowRight: () => this.index + 1,
            ArrowLeft: () => this.index - 1,
            Home: () => 0,
            End: () => characters - 1,
        };
        const move = moves[event.key];
        if (move === undefined || characters === 0 || event.altKey || event.ctrlKey || event.metaKey)
            return;
        event.preventDefault();
        this.goTo(move());
    }

    private togglePlaying(): void {
        if (this.player !== 0) {
            this.stopPlaying();
            return;
        }
        const characters = this.text?.characters ?? 0;
        if (characters === 0)
            return;
        if (this.index + 1 >= characters)
            this.goTo(0);
        this.startPlaying();
    }

    private startPlaying(): void {
        const perSecond = Math.min(20, Math.max(1, Number(this.speed.value) || 1));
        this.player = window.setInterval(() => this.playStep(), 1000 / perSecond);
        this.play.textContent = 'Megállítás';
        // Any key stops the playing, wherever the focus is; it neither steps nor presses a button.
        document.addEventListener('keydown', this.keyStops, true);
    }

    private readonly keyStops = (event: KeyboardEvent): void => {
        event.preventDefault();
        event.stopPropagation();
        this.stopPlaying();
    };

    private playStep(): void {
        const characters = this.text?.characters ?? 0;
        if (this.index + 1 >= characters) {
            this.stopPlaying();
            return;
        }
        this.goTo(this.index + 1);
        if (this.index + 1 >= characters)
            this.stopPlaying();
    }

    private stopPlaying(): void {
        if (this.player === 0)
            return;
        window.clearInterval(this.player);
        this.player = 0;
        this.play.textContent = 'Lejátszás';
        document.removeEventListener('keydown', this.keyStops, true);
    }

    private close(): void {
        this.stopPlaying();
        this.section.hidden = true;
        this.onClose();
    }

    private print(): void {
        // Only this view is printed, both of its pages.
        document.documentElement.dataset['print'] = 'steps';
        window.addEventListener('afterprint', () => delete document.documentElement.dataset['print'], { once: true });
        window.print();
    }

    private saveRing(kind: 'svg' | 'png'): void {
        const svg = this.ring.querySelector('svg');
        if (svg === null)
            return;
        if (kind === 'svg') {
            download(svgBlob(svg), 'lepesenkent-gyuru.svg');
            return;
        }
        pngBlob(svg).then(
            (png) => download(png, 'lepesenkent-gyuru.png'),
            () => say('A kép nem menthető.'),
        );
    }

    private async copyTable(): Promise<void> {
        try {
            await navigator.clipboard.writeText(this.table.tsv());
            say('A táblázat a vágólapra került.');
        } catch {
            say('A táblázat nem másolható a vágólapra.');
        }
    }
}
