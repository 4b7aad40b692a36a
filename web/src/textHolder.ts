// A text area and the text it stands for. A text longer than a text area can lay out quickly is
// held whole beside it: the area then shows its start, read-only, and a note under it says so,
// while every command works on the whole text.
import { ShownCharacters, type Source } from './messages';

const decoder = new TextDecoder('windows-1250');

function sizeOf(source: Source): number {
    return source.kind === 'bytes' ? source.bytes.length : source.text.length;
}

export class TextHolder {
    private held: Source | null = null;

    constructor(
        private readonly area: HTMLTextAreaElement,
        private readonly note: HTMLElement,
        private readonly editable: boolean,
    ) {}

    // The whole text.
    source(): Source {
        return this.held ?? { kind: 'string', text: this.area.value };
    }

    hasText(): boolean {
        return this.held !== null ? sizeOf(this.held) > 0 : this.area.value !== '';
    }

    set(source: Source): void {
        if (sizeOf(source) <= ShownCharacters) {
            this.show(source.kind === 'bytes' ? decoder.decode(source.bytes) : source.text, null);
            return;
        }
        const start =
            source.kind === 'bytes'
                ? decoder.decode(source.bytes.subarray(0, ShownCharacters))
                : source.text.slice(0, ShownCharacters);
        this.show(start, source);
    }

    // `shown` is the start of `whole` (all of it where `complete`).
    setShown(shown: string, complete: boolean, whole: Source): void {
        this.show(shown, complete ? null : whole);
    }

    clear(): void {
        this.show('', null);
    }

    private show(text: string, held: Source | null): void {
        this.held = held;
        this.area.value = text;
        this.area.readOnly = !this.editable || held !== null;
        this.note.hidden = held === null;
        if (held !== null) {
            const total = sizeOf(held).toLocaleString('hu-HU');
            this.note.textContent = `Csak a szöveg eleje látszik (${ShownCharacters.toLocaleString('hu-HU')} karakter, a teljes szöveg ${total} karakter); minden művelet a teljes szövegen fut.`;
        }
    }
}
