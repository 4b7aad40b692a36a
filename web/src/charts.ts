// A letter-count bar chart as SVG: one bar per letter "A" to "Z", its length proportional to the
// letter's combined count on a scale from the largest count, the caption as its title.
const Svg = 'http://www.w3.org/2000/svg';
const Width = 624;
const Height = 220;
const Margin = { left: 44, right: 12, top: 34, bottom: 26 };

function element<K extends keyof SVGElementTagNameMap>(
    name: K,
    attributes: Record<string, string | number>,
    text?: string,
): SVGElementTagNameMap[K] {
    const node = document.createElementNS(Svg, name);
    for (const [key, value] of Object.entries(attributes))
        node.setAttribute(key, String(value));
    if (text !== undefined)
        node.textContent = text;
    return node;
}

// A round step for the scale's grid lines: 1, 2 or 5 times a power of ten.
function gridStep(largest: number): number {
    const rough = Math.max(largest, 1) / 4;
    const power = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 5, 10].map((f) => f * power).find((s) => s >= rough) ?? rough;
    return Math.max(1, step);
}

export interface Bar {
    label: string;
    value: number;
}

export function barChart(caption: string, bars: Bar[], colour: string): SVGSVGElement {
    const svg = element('svg', {
        xmlns: Svg,
        viewBox: `0 0 ${Width} ${Height}`,
        width: Width,
        height: Height,
        role: 'img',
        'aria-label': `${caption.trim()}: ${bars.map((b) => `${b.label} ${b.value}`).join(', ')}`,
    });
    svg.append(element('rect', { x: 0, y: 0, width: Width, height: Height, fill: '#ffffff' }));
    svg.append(
        element(
            'text',
            { x: Width / 2, y: 20, 'text-anchor': 'middle', 'font-family': 'Courier New, monospace', 'font-size': 13 },
            caption.trim(),
        ),
    );
    const largest = Math.max(0, ...bars.map((b) => b.value));
    const step = gridStep(largest);
    const top = Math.max(step, Math.ceil(largest / step) * step);
    const plotHeight = Height - Margin.top - Margin.bottom;
    const plotWidth = Width - Margin.left - Margin.right;
    const y = (value: number) => Margin.top + plotHeight - (value / top) * plotHeight;
    for (let value = 0; value <= top; value += step) {
        svg.append(
            element('line', { x1: Margin.left, x2: Width - Margin.right, y1: y(value), y2: y(value), stroke: '#cccccc' }),
        );
        svg.append(
            element(
                'text',
                { x: Margin.left - 4, y: y(value) + 4, 'text-anchor': 'end', 'font-family': 'sans-serif', 'font-size': 10 },
                value.toLocaleString('hu-HU'),
            ),
        );
    }
    const slot = plotWidth / bars.length;
    bars.forEach((bar, i) => {
        const x = Margin.left + i * slot;
        svg.append(
            element('rect', {
                x: x + slot * 0.15,
                y: y(Math.max(bar.value, 0)),
                width: slot * 0.7,
                height: Math.max(0, (Math.max(bar.value, 0) / top) * plotHeight),
                fill: colour,
            }),
        );
        svg.append(
            element(
                'text',
                { x: x + slot / 2, y: Height - 10, 'text-anchor': 'middle', 'font-family': 'sans-serif', 'font-size': 11 },
                bar.label,
            ),
        );
    });
    return svg;
}

export function svgBlob(svg: SVGSVGElement): Blob {
    return new Blob([new XMLSerializer().serializeToString(svg)], { type: 'image/svg+xml' });
}

// The chart drawn at twice its size onto a canvas.
export async function pngBlob(svg: SVGSVGElement): Promise<Blob> {
    const width = Number(svg.getAttribute('width') ?? Width);
    const height = Number(svg.getAttribute('height') ?? Height);
    const url = URL.createObjectURL(svgBlob(svg));
    try {
        const image = new Image();
        image.src = url;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = width * 2;
        canvas.height = height * 2;
        const context = canvas.getContext('2d');
        if (context === null)
            throw new Error('no 2D canvas');
        context.drawImage(image, 0, 0, canvas.width, canvas.height);
        return await new Promise<Blob>((resolve, reject) =>
            canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('no PNG'))), 'image/png'),
        );
    } finally {
        URL.revokeObjectURL(url);
    }
}
