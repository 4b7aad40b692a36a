// The whole Vigenère table of the ring in force: a row per key letter and a column per text
// letter, both in ring order, each cell the module's encoding of its column's letter by its row's
// key letter. The current step's row and column are marked, and the table is scrolled to them.
// Its 5 000 cells are made when the table is first seen (or printed), not before.
export class VigenereTable {
    private letters = '';
    private cells = ''; // the table's letters, a row and "\n" per key letter
    private built = false;
    private rows: HTMLTableRowElement[] = [];
    private marked: HTMLElement[] = [];
    private markRow = -1;
    private markColumn = -1;
    // Whether the table's page is shown; told by the view, since asking the page would lay it out.
    private shown = false;

    constructor(
        private readonly table: HTMLTableElement,
        private readonly box: HTMLElement,
    ) {}

    // The ring's letters and its table; a table like the one shown is kept as it is.
    show(letters: string, cells: string): void {
        if (cells === this.cells)
            return;
        this.letters = letters;
        this.cells = cells;
        this.built = false;
        this.marked = [];
        this.rows = [];
        this.table.replaceChildren();
        this.mark(-1, -1);
    }

    // Marks key row `row` and text column `column` (-1: none), their titles too.
    mark(row: number, column: number): void {
        this.markRow = row;
        this.markColumn = column;
        if (this.shown)
            this.reveal();
    }

    // The table's page was shown (or is printed) or hidden.
    setShown(shown: boolean): void {
        this.shown = shown;
        if (shown)
            this.reveal();
    }

    // Makes the table if it is not made yet, marks it and scrolls the mark into the middle of the box.
    private reveal(): void {
        if (!this.built)
            this.build();
        this.showMark();
        this.scrollToMark();
    }

    // The table as tab-separated cells, a title row and column first.
    tsv(): string {
        const lines = ['\t' + [...this.letters].join('\t'), ...this.rowTexts().map((cells, i) => [this.letters[i] ?? '', ...cells].join('\t'))];
        return lines.join('\n') + '\n';
    }

    private rowTexts(): string[] {
        return this.cells.split('\n').filter((row) => row !== '');
    }

    private build(): void {
        const head = document.createElement('thead');
        const titles = head.insertRow();
        titles.append(document.createElement('td'));
        for (const letter of this.letters) {
            const th = document.createElement('th');
            th.scope = 'col';
            th.textContent = letter;
            titles.append(th);
        }
        const body = document.createElement('tbody');
        this.rows = this.rowTexts().map((cells, row) => {
            const tr = body.insertRow();
            const th = document.createElement('th');
            th.scope = 'row';
            th.textContent = this.letters[row] ?? '';
            tr.append(th);
            for (const cell of cells) {
                const td = document.createElement('td');
                td.textContent = cell;
                tr.append(td);
            }
            return tr;
        });
        this.table.replaceChildren(head, body);
        this.marked = [];
        this.built = true;
    }

    private showMark(): void {
        for (const cell of this.marked)
            cell.classList.remove('in-line', 'crossing');
        this.marked = [];
        const rows = [this.table.tHead?.rows[0], ...this.rows];
        const markCell = (cell: Element | undefined, crossing: boolean) => {
            if (!(cell instanceof HTMLElement))
                return;
            cell.classList.add(crossing ? 'crossing' : 'in-line');
            this.marked.push(cell);
        };
        const { markRow: row, markColumn: column } = this;
        if (row >= 0)
            for (const cell of Array.from(rows[row + 1]?.cells ?? []))
                markCell(cell, false);
        if (column >= 0)
            for (const tr of rows)
                markCell(tr?.cells[column + 1], false);
        if (row >= 0 && column >= 0)
            markCell(rows[row + 1]?.cells[column + 1], true);
    }

    private scrollToMark(): void {
        const crossing = this.marked.find((cell) => cell.classList.contains('crossing'));
        const target = crossing ?? this.marked.find((cell) => cell.tagName === 'TD');
        if (target === undefined || !this.shown)
            return;
        this.box.scrollLeft = target.offsetLeft - (this.box.clientWidth - target.offsetWidth) / 2;
        this.box.scrollTop = target.offsetTop - (this.box.clientHeight - target.offsetHeight) / 2;
    }
}
