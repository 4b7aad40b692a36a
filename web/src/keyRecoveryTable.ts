// The key-recovery view's tables of text cells, with a button that copies them as cells (a line
// per row, tab-separated, the titles first) for a worksheet.
import { say } from './status';
import { button } from './dom';

const RowsAtOnce = 100;

export interface CellTable {
    element: HTMLElement; // the table and its copy button
    rows: HTMLTableRowElement[]; // the first RowsAtOnce rows: the others come on request
}

export function cellsText(titles: string[], rows: string[][]): string {
    return [titles, ...rows].map((cells) => cells.join('\t') + '\n').join('');
}

async function copy(text: string): Promise<void> {
    try {
        await navigator.clipboard.writeText(text);
        say('A táblázat a vágólapra került.');
    } catch {
        say('A táblázat nem másolható a vágólapra.');
    }
}

// `numeric`: the columns whose cells are numbers, set to the right.
export function cellTable(name: string, titles: string[], rows: string[][], numeric: number[] = []): CellTable {
    const table = document.createElement('table');
    table.setAttribute('aria-label', name);
    const head = table.createTHead().insertRow();
    for (const title of titles) {
        const th = document.createElement('th');
        th.scope = 'col';
        th.textContent = title;
        head.append(th);
    }
    const body = table.createTBody();
    const addRow = (cells: string[]) => {
        const row = body.insertRow();
        cells.forEach((text, column) => {
            const cell = row.insertCell();
            cell.textContent = text;
            if (numeric.includes(column))
                cell.className = 'number';
        });
        return row;
    };
    const made = rows.slice(0, RowsAtOnce).map(addRow);
    const box = document.createElement('div');
    box.className = 'kr-table';
    const scroller = document.createElement('div');
    scroller.className = 'kr-scroll';
    scroller.tabIndex = 0;
    scroller.setAttribute('role', 'region');
    scroller.setAttribute('aria-label', name);
    scroller.append(table);
    const copyButton = button('Másolás', () => void copy(cellsText(titles, rows)));
    copyButton.setAttribute('aria-label', `${name}: másolás`);
    const actions = document.createElement('div');
    actions.className = 'kr-table-actions';
    actions.append(copyButton);
    // Thousands of Kasiski repeats laid out at once would hold the page's thread up: the rows come
    // a screenful at a time, on request; a copy takes them all.
    if (rows.length > RowsAtOnce) {
        let shown = RowsAtOnce;
        const more = button('Továbbiak', () => {
            rows.slice(shown, shown + RowsAtOnce).forEach(addRow);
            shown += RowsAtOnce;
            more.hidden = shown >= rows.length;
        });
        more.setAttribute('aria-label', `${name}: továbbiak`);
        actions.append(more);
    }
    box.append(scroller, actions);
    return { element: box, rows: made };
}
