// The rings of one step as SVG: the ring's letters in ring order on an outer circle (the text's
// letter) and, inside them, the letter each one becomes under the current key character, so that a
// letter and its result stand side by side; the current pair marked and joined by a spoke. The
// inner letters are the module's ring step results: the drawing cannot tell another cipher.
import { element } from './charts';

const Svg = 'http://www.w3.org/2000/svg';
export const RingSide = 480;

// In letter sizes: a letter's room along the inner circle, the gap from the inner letters to the
// outer ones, the room outside the outer letters' centres; and the share of the side left as border.
const LetterPitch = 1.05;
const RingGap = 2.0;
const OuterRoom = 0.6;
const Border = 0.02;


export interface RingStep {
    letters: string; // the ring, one letter per place
    inner: string; // what each becomes
    mark: number; // the current letter's place from 0, -1 for none
    caption: string; // lines split by "\n"
}

export function ringSvg(label: string, ring: RingStep): SVGSVGElement {
    const n = ring.letters.length;
    const outerInLetters = (n * LetterPitch) / (2 * Math.PI) + RingGap;
    const letter = (RingSide * (1 - 2 * Border)) / (2 * (outerInLetters + OuterRoom));
    const outer = outerInLetters * letter;
    const inner = outer - letter * RingGap;
    const centre = RingSide / 2;
    const svg = element('svg', {
        xmlns: Svg,
        viewBox: `0 0 ${RingSide} ${RingSide}`,
        width: RingSide,
        height: RingSide,
        role: 'img',
        'aria-label': label,
        'font-family': 'DejaVu Sans, Verdana, sans-serif',
    });
    svg.append(element('rect', { x: 0, y: 0, width: RingSide, height: RingSide, fill: '#ffffff' }));
    for (const radius of [outer + letter * OuterRoom, (outer + inner) / 2, inner - letter * OuterRoom])
        svg.append(element('circle', { cx: centre, cy: centre, r: radius, fill: 'none', stroke: '#a0a0a0' }));
    const cell = letter * 1.3;
    const at = (place: number, radius: number) => {
        // Place 1 at the top, clockwise.
        const angle = (2 * Math.PI * place) / n - Math.PI / 2;
        return { x: centre + Math.cos(angle) * radius, y: centre + Math.sin(angle) * radius };
    };
    for (let i = 0; i < n; ++i) {
        const marked = i === ring.mark;
        for (const [radius, shown, colour] of [
            [outer, ring.letters[i], '#c00000'],
            [inner, ring.inner[i], '#0000c0'],
        ] as const) {
            const { x, y } = at(i, radius);
            if (marked)
                svg.append(element('circle', { cx: x, cy: y, r: cell / 2, fill: '#ffe678', class: 'mark' }));
            svg.append(
                element(
                    'text',
                    {
                        x,
                        y,
                        'text-anchor': 'middle',
                        'dominant-baseline': 'central',
                        'font-size': letter.toFixed(2),
                        'font-weight': marked ? 'bold' : 'normal',
                        fill: colour,
                    },
                    shown ?? '',
                ),
            );
        }
    }
    if (ring.mark >= 0) {
        const from = at(ring.mark, inner - cell);
        const to = at(ring.mark, inner - cell * 2.5);
        svg.append(element('line', { x1: from.x, y1: from.y, x2: to.x, y2: to.y, stroke: '#c89600', 'stroke-width': 2 }));
    }
    const lines = ring.caption.split('\n');
    lines.forEach((line, i) =>
        svg.append(
            element(
                'text',
                {
                    x: centre,
                    y: centre + (i - (lines.length - 1) / 2) * letter * 1.3,
                    'text-anchor': 'middle',
                    'dominant-baseline': 'central',
                    'font-size': letter.toFixed(2),
                    fill: '#000000',
                },
                line,
            ),
        ),
    );
    return svg;
}
