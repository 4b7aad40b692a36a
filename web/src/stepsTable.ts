// The whole Vigenère table of the ring in force: a row per key letter and a column per text
// letter, both in ring order, each cell the module's encoding of its column's letter by its row's
// key letter. The current step's row and column are marked, and the table is scrolled to them.
export class VigenereTable {
    private shownTable = '';
    private letters = '';
    private rows: HTMLTableRowElement[] = [];
    private marked: HTMLElement[] = [];

    constructor(
        private readonly table: HTMLTableElement,
        private readonly box: HTMLElement,
    ) {}

    // Builds the table afresh only when the ring or the key origin made another one.
    show(letters: string, table: string): void {
        if (table === this.shownTable)
            return;
        this.shownTable = table;
        this.letters = letters;
        this.marked = [];
        const head = document.createElement('thead');
        const titles = head.insertRow();
        titles.append(document.createElement('td'));
        for (const letter of letters) {
            const th = document.createElement('th');
            th.scope = 'col';
            th.textContent = letter;
            titles.append(th);
        }
        const body = document.createElement('tbody');
        this.rows = table
            .split('\n')
            .filter((row) => row !== '')
            .map((cells, row) => {
                const tr = body.insertRow();
                const th = document.createElement('th');
                th.scope = 'row';
                th.textContent = letters[row] ?? '';
                tr.append(th);
                for (const cell of cells) {
                    const td = document.createElement('td');
                    td.textContent = cell;
                    tr.append(td);
                }
                return tr;
            });
        this.table.replaceChildren(head, body);
    }

    // Marks key row `row` and text column `column` (-1: none), their titles too.
    mark(row: number, column: number): void {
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
        if (row >= 0)
            for (const cell of Array.from(rows[row + 1]?.cells ?? []))
                markCell(cell, false);
        if (column >= 0)
            for (const tr of rows)
                markCell(tr?.cells[column + 1], false);
        if (row >= 0 && column >= 0)
            markCell(rows[row + 1]?.cells[column + 1], true);
        this.scrollToMark();
    }

    // Scrolls the marked cell (or line) to the middle of the box; a hidden box is scrolled when shown.
    scrollToMark(): void {
        if (this.box.offsetParent === null)
            return;
        const crossing = this.marked.find((cell) => cell.classList.contains('crossing'));
        const target = crossing ?? this.marked.find((cell) => cell.tagName === 'TD');
        if (target === undefined)
            return;
        this.box.scrollLeft = target.offsetLeft - (this.box.clientWidth - target.offsetWidth) / 2;
        this.box.scrollTop = target.offsetTop - (this.box.clientHeight - target.offsetHeight) / 2;
    }

    // The table as tab-separated cells, a title row and column first.
    tsv(): string {
        const rows = this.shownTable.split('\n').filter((row) => row !== '');
        const lines = ['\t' + [...this.letters].join('\t'), ...rows.map((cells, i) => [this.letters[i] ?? '', ...cells].join('\t'))];
        return lines.join('\n') + '\n';
    }
}
