// The key-recovery view's charts as SVG. A measure chart: one bar per key length, the chosen one
// red, reference lines across with their legend (the coincidence of the language and of random
// letters). A row chart of the page "Oszlopok": a column's letters as bars with the language's
// letters shifted as a line over them, or each key letter's fit with the chosen one red.
import { element, gridStep } from './charts';
import type { ColumnData, MeasureChartData } from './keyRecoveryMessages';

const Bar = '#4a78c2';
const Chosen = '#d00000';
const LineColours = ['#008000', '#808080'];
const Font = 'sans-serif';

function svgOf(width: number, height: number, label: string): SVGSVGElement {
    const svg = element('svg', {
        xmlns: 'http://www.w3.org/2000/svg',
        viewBox: `0 0 ${width} ${height}`,
        width,
        height,
        role: 'img',
        'aria-label': label,
    });
    svg.append(element('rect', { x: 0, y: 0, width, height, fill: '#ffffff' }));
    return svg;
}

function titled<T extends SVGElement>(node: T, tip: string | undefined): T {
    if (tip)
        node.append(element('title', {}, tip));
    return node;
}

// Made once: each toLocaleString would make its formatter afresh, which costs the page's thread.
const formats = new Map<number, Intl.NumberFormat>();

// Makes the scales' formatters (the first one loads the locale's data) before a chart needs them.
export function prepareScales(): void {
    for (const places of [0, 3])
        format(0, places);
}
function format(value: number, places: number): string {
    let formatter = formats.get(places);
    if (formatter === undefined) {
        formatter = new Intl.NumberFormat('hu-HU', { minimumFractionDigits: places, maximumFractionDigits: places });
        formats.set(places, formatter);
    }
    return formatter.format(value);
}

export function measureChart(data: MeasureChartData, places: number): SVGSVGElement {
    const width = 624;
    const height = 250;
    const legend = [data.barsName, data.highlightedName, ...data.lineNames];
    // The legend under the caption, in as many rows as it needs.
    const items: Array<{ name: string; x: number; y: number; colour: string; line: boolean }> = [];
    let x = 48;
    let row = 33;
    legend.forEach((name, i) => {
        const room = 24 + name.length * 6.2;
        if (x + room > width && x > 48) {
            x = 48;
            row += 16;
        }
        items.push({ name, x, y: row, colour: i === 0 ? Bar : i === 1 ? Chosen : LineColours[(i - 2) % LineColours.length], line: i >= 2 });
        x += room;
    });
    const margin = { left: 48, right: 12, top: row + 16, bottom: 26 };
    const svg = svgOf(width, height, `${data.caption}: ${data.tips.join('; ')}`);
    svg.append(element('text', { x: width / 2, y: 18, 'text-anchor': 'middle', 'font-family': Font, 'font-size': 13, 'font-weight': 'bold' }, data.caption));
    for (const item of items) {
        svg.append(
            item.line
                ? element('line', { x1: item.x, x2: item.x + 12, y1: item.y, y2: item.y, stroke: item.colour, 'stroke-width': 2 })
                : element('rect', { x: item.x, y: item.y - 5, width: 12, height: 10, fill: item.colour }),
        );
        svg.append(element('text', { x: item.x + 16, y: item.y + 4, 'font-family': Font, 'font-size': 11 }, item.name));
    }
    const largest = Math.max(0, ...data.values, ...data.lineValues);
    const plotHeight = height - margin.top - margin.bottom;
    const plotWidth = width - margin.left - margin.right;
    const fractional = largest <= 1;
    const step = fractional ? niceFraction(largest) : gridStep(largest);
    const top = Math.max(step, Math.ceil(largest / step - 1e-9) * step);
    const y = (value: number) => margin.top + plotHeight - (value / top) * plotHeight;
    for (let value = 0; value <= top + step / 2; value += step) {
        svg.append(element('line', { x1: margin.left, x2: width - margin.right, y1: y(value), y2: y(value), stroke: '#dddddd' }));
        svg.append(element('text', { x: margin.left - 4, y: y(value) + 4, 'text-anchor': 'end', 'font-family': Font, 'font-size': 10 }, format(value, fractional ? places : 0)));
    }
    const slot = plotWidth / Math.max(1, data.values.length);
    data.values.forEach((value, i) => {
        const left = margin.left + i * slot;
        svg.append(
            titled(
                element('rect', {
                    x: left + slot * 0.15,
                    y: y(Math.max(value, 0)),
                    width: slot * 0.7,
                    height: (Math.max(value, 0) / top) * plotHeight,
                    fill: i === data.highlighted ? Chosen : Bar,
                }),
                data.tips[i],
            ),
        );
        if (data.values.length <= 40 || i % 2 === 0)
            svg.append(element('text', { x: left + slot / 2, y: height - 10, 'text-anchor': 'middle', 'font-family': Font, 'font-size': 10 }, data.labels[i] ?? ''));
    });
    data.lineValues.forEach((value, i) => {
        svg.append(
            titled(
                element('line', { x1: margin.left, x2: width - margin.right, y1: y(value), y2: y(value), stroke: LineColours[i % LineColours.length], 'stroke-width': 2, 'stroke-dasharray': i === 0 ? '' : '6 4' }),
                data.lineNames[i],
            ),
        );
    });
    return svg;
}

// A round step for a scale up to `largest` below 1.
function niceFraction(largest: number): number {
    const rough = Math.max(largest, 0.001) / 4;
    const power = 10 ** Math.floor(Math.log10(rough));
    return [1, 2, 5, 10].map((f) => f * power).find((s) => s >= rough) ?? rough;
}

const RowWidth = 600;
const RowHeight = 96;

function rowChart(name: string, labels: string[], values: number[], tips: string[], highlighted: number, line: number[] | null): SVGSVGElement {
    const margin = { left: 4, right: 4, top: 6, bottom: 18 };
    const svg = svgOf(RowWidth, RowHeight, name);
    const largest = Math.max(1e-9, ...values, ...(line ?? []));
    const plotHeight = RowHeight - margin.top - margin.bottom;
    const slot = (RowWidth - margin.left - margin.right) / Math.max(1, values.length);
    const y = (value: number) => margin.top + plotHeight - (value / largest) * plotHeight;
    values.forEach((value, i) => {
        const left = margin.left + i * slot;
        svg.append(titled(element('rect', { x: left + slot * 0.12, y: y(value), width: slot * 0.76, height: (value / largest) * plotHeight, fill: i === highlighted ? Chosen : Bar }), tips[i]));
        svg.append(element('text', { x: left + slot / 2, y: RowHeight - 5, 'text-anchor': 'middle', 'font-family': Font, 'font-size': 10, fill: i === highlighted ? Chosen : '#000000' }, labels[i] ?? ''));
    });
    if (line !== null) {
        const points = line.map((value, i) => `${margin.left + (i + 0.5) * slot},${y(value)}`).join(' ');
        svg.append(element('polyline', { points, fill: 'none', stroke: LineColours[0], 'stroke-width': 2 }));
    }
    return svg;
}

// The column's letters (bars) against the language's letters shifted by the column's shift (line).
export function columnLettersChart(column: ColumnData, capitals: string[]): SVGSVGElement {
    return rowChart(column.lettersName, capitals, column.histogram, column.letterTips, -1, column.expected);
}

// How well each key letter fits the column, the chosen one red.
export function columnFitChart(column: ColumnData): SVGSVGElement {
    return rowChart(column.fitName, column.fitLetters, column.fit, column.fitTips, column.shift, null);
}
