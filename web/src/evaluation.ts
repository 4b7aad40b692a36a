// The letter counts of the input and the output: bar charts on the page "Gyakoriság", tables on
// the page "Egyebek" that a click on a count column's title sorts, each table with its own
// direction (descending first after a fill, then alternating).
import { barChart, pngBlob, svgBlob } from './charts';
import { button, byId, download } from './dom';
import type { Texts } from './mainView';
import type { Source } from './messages';
import { say } from './status';

export type LetterTableSource = (text: Source) => Promise<string>;
export type LetterTableSort = (table: string, column: number, descending: boolean) => Promise<string>;

interface Side {
    name: 'input' | 'output';
    caption: string;
    colour: string;
    chart: HTMLElement;
    table: HTMLElement;
    tsv: string;
    descending: boolean;
}

function rows(tsv: string): string[][] {
    return tsv
        .split('\n')
        .filter((line) => line !== '')
        .map((line) => line.split('\t'));
}

export class Evaluation {
    private readonly section = byId('evaluation', HTMLElement);
    private readonly sides: Side[] = [
        {
            name: 'input',
            caption: ' Input Gyakoriságdiagram ',
            colour: '#ff0000',
            chart: byId('chart-input', HTMLElement),
            table: byId('table-input', HTMLElement),
            tsv: '',
            descending: false,
        },
        {
            name: 'output',
            caption: ' Output Gyakoriságdiagram',
            colour: '#0000ff',
            chart: byId('chart-output', HTMLElement),
            table: byId('table-output', HTMLElement),
            tsv: '',
            descending: false,
        },
    ];

    constructor(
        private readonly count: LetterTableSource,
        private readonly sort: LetterTableSort,
        onClose: () => void,
    ) {
        byId('evaluation-close', HTMLButtonElement).addEventListener('click', () => {
            this.section.hidden = true;
            onClose();
        });
        byId('tab-charts', HTMLButtonElement).addEventListener('click', () => this.select('charts'));
        byId('tab-tables', HTMLButtonElement).addEventListener('click', () => this.select('tables'));
        for (const id of ['tab-charts', 'tab-tables'])
            byId(id, HTMLButtonElement).addEventListener('keydown', (event) => {
                if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
                    const next = id === 'tab-charts' ? 'tables' : 'charts';
                    this.select(next);
                    byId(`tab-${next}`, HTMLButtonElement).focus();
                }
            });
    }

    // The charts of the texts that have lines; a text without lines hides its chart.
    async fillCharts(texts: Texts): Promise<void> {
        this.show('charts');
        for (const side of this.sides) {
            const text = texts[side.name];
            side.chart.hidden = text === null;
            if (text === null)
                continue;
            const table = rows(await this.count(text));
            const bars = table.slice(1).map((row) => ({ label: row[0] ?? '', value: Number(row[3]) }));
            this.drawChart(side, bars);
        }
    }

    // The tables in letter order; the next sort of each is descending.
    async fillTables(texts: Texts): Promise<void> {
        for (const side of this.sides)
            side.descending = true;
        this.show('tables');
        for (const side of this.sides) {
            const text = texts[side.name];
            side.table.hidden = text === null;
            if (text === null)
                continue;
            side.tsv = await this.count(text);
            this.drawTable(side, 0);
        }
    }

    private show(page: 'charts' | 'tables'): void {
        this.section.hidden = false;
        this.select(page);
    }

    private select(page: 'charts' | 'tables'): void {
        for (const name of ['charts', 'tables'] as const) {
            const selected = name === page;
            byId(`page-${name}`, HTMLElement).hidden = !selected;
            const tab = byId(`tab-${name}`, HTMLButtonElement);
            tab.setAttribute('aria-selected', String(selected));
            tab.tabIndex = selected ? 0 : -1;
        }
    }

    private drawChart(side: Side, bars: Array<{ label: string; value: number }>): void {
        const svg = barChart(side.caption, bars, side.colour);
        const name = `${side.name}-gyakorisag`;
        const actions = document.createElement('figcaption');
        actions.append(
            button('SVG mentése', () => download(svgBlob(svg), `${name}.svg`)),
            button('PNG mentése', () => {
                pngBlob(svg).then(
                    (png) => download(png, `${name}.png`),
                    () => say('A kép nem menthető.'),
                );
            }),
        );
        side.chart.replaceChildren(svg, actions);
    }

    // `sortedColumn` is the column whose title is marked (0: none).
    private drawTable(side: Side, sortedColumn: number): void {
        const [titles = [], ...letters] = rows(side.tsv);
        const table = document.createElement('table');
        const caption = table.createCaption();
        caption.textContent = side.name === 'input' ? 'Inputszöveg' : 'Outputszöveg';
        const head = table.createTHead().insertRow();
        titles.forEach((title, column) => {
            const th = document.createElement('th');
            th.scope = 'col';
            if (column === 0) {
                th.textContent = title;
            } else {
                th.append(button(title, () => this.sortBy(side, column).catch(() => say('A rendezés nem sikerült.'))));
                if (column === sortedColumn) {
                    th.classList.add('sorted');
                    th.setAttribute('aria-sort', side.descending ? 'ascending' : 'descending');
                }
            }
            head.append(th);
        });
        const body = table.createTBody();
        for (const cells of letters) {
            const row = body.insertRow();
            cells.forEach((text, column) => {
                const cell = column === 0 ? document.createElement('th') : document.createElement('td');
                if (column === 0)
                    (cell as HTMLTableCellElement).scope = 'row';
                cell.textContent = text;
                row.append(cell);
            });
        }
        const copy = button('Másolás', () => void this.copy(side));
        copy.setAttribute('aria-label', `${caption.textContent} táblázatának másolása`);
        side.table.replaceChildren(table, copy);
    }

    private async sortBy(side: Side, column: number): Promise<void> {
        side.tsv = await this.sort(side.tsv, column, side.descending);
        side.descending = !side.descending;
        this.drawTable(side, column);
        (side.table.querySelectorAll('thead button')[column - 1] as HTMLButtonElement | undefined)?.focus();
    }

    private async copy(side: Side): Promise<void> {
        try {
            await navigator.clipboard.writeText(side.tsv);
            say('A táblázat a vágólapra került.');
        } catch {
            say('A táblázat nem másolható a vágólapra.');
        }
    }
}
