// The main view: key, switches, input and output, and the commands, enabled by the main window's
// rules. The output's bytes (Windows-1250, CR LF) are kept as the module wrote them, for the save.
import * as rules from './commands';
import { byId } from './dom';
import { FileProblem, readTextFile, saveTextFile } from './files';
import type { Source, TransformResult } from './messages';
import type { StepInput } from './stepMessages';
import { say } from './status';
import { TextHolder } from './textHolder';

export interface Transformer {
    // Null when a newer transform superseded this one.
    transform(source: Source, key: string, hungarian: boolean, fromZero: boolean, direction: 1 | -1): Promise<TransformResult | null>;
}

export interface EvaluationCommands {
    charts(texts: Texts): void;
    tables(texts: Texts): void;
    guide(): void;
    steps(input: StepInput): void;
    // The input, the key or a switch changed: a lesson view showing them is out of date.
    textsChanged(): void;
}

// The two texts for the letter counts; null for a text without lines.
export interface Texts {
    input: Source | null;
    output: Source | null;
}

const SaveName = 'outputszoveg.txt';

export class MainView {
    readonly enabled = rules.atStart();
    private readonly key = byId('key', HTMLInputElement);
    private readonly hungarian = byId('hungarian', HTMLInputElement);
    private readonly fromZero = byId('from-zero', HTMLInputElement);
    private readonly inputArea = byId('input', HTMLTextAreaElement);
    private readonly input = new TextHolder(this.inputArea, byId('input-note', HTMLElement), true);
    private readonly output = new TextHolder(byId('output', HTMLTextAreaElement), byId('output-note', HTMLElement), false);
    private readonly file = byId('file', HTMLInputElement);
    private readonly keyRecovery = byId('key-recovery-open', HTMLButtonElement);
    private readonly buttons: Record<rules.Command, HTMLButtonElement | null> = {
        kodolas: byId('encode', HTMLButtonElement),
        dekodolas: byId('decode', HTMLButtonElement),
        torlesek: byId('clear', HTMLButtonElement),
        outputInputba: byId('output-to-input', HTMLButtonElement),
        kiertekeles: null,
        betugyakorisag: byId('charts', HTMLButtonElement),
        egyebek: byId('tables', HTMLButtonElement),
        tajekoztato: byId('guide-open', HTMLButtonElement),
        fajlba: byId('save', HTMLButtonElement),
        lepesenkent: byId('steps-open', HTMLButtonElement),
    };
    private outputBytes: Uint8Array<ArrayBuffer> = new Uint8Array(0);
    private outputLines = 0;
    private lastRun: Promise<void> = Promise.resolve();

    constructor(
        private readonly transformer: Transformer,
        private readonly evaluation: EvaluationCommands,
    ) {
        this.key.addEventListener('input', () => this.apply(rules.keyRule));
        this.inputArea.addEventListener('input', () => this.apply(rules.inputRule));
        // Entering or leaving the key field encodes, and so does Enter in it, while encoding can be chosen.
        this.key.addEventListener('focus', () => {
            this.key.select();
            this.encodeFromKey();
        });
        this.key.addEventListener('blur', () => this.encodeFromKey());
        this.key.addEventListener('keyup', (event) => {
            if (event.key === 'Enter')
                this.encodeFromKey();
        });
        this.on('kodolas', () => this.run(1));
        this.on('dekodolas', () => this.run(-1));
        // Leaving the key field for one of these buttons may just have started an encoding: as in
        // the main window, the command acts on its result.
        this.afterTransform('torlesek', () => this.clear());
        this.afterTransform('outputInputba', () => this.copyOutput());
        this.afterTransform('fajlba', () => this.save());
        this.afterTransform('betugyakorisag', () => this.evaluation.charts(this.texts()));
        this.afterTransform('egyebek', () => this.evaluation.tables(this.texts()));
        this.afterTransform('tajekoztato', () => this.evaluation.guide());
        // The steps show the input, not the output: they need not wait for an encoding under way.
        this.on('lepesenkent', () => this.evaluation.steps(this.stepInput()));
        for (const control of [this.key, this.inputArea])
            control.addEventListener('input', () => this.evaluation.textsChanged());
        for (const control of [this.hungarian, this.fromZero])
            control.addEventListener('change', () => this.evaluation.textsChanged());
        byId('load', HTMLButtonElement).addEventListener('click', () => this.file.click());
        this.file.addEventListener('change', () => void this.load());
        this.file.addEventListener('cancel', () => say('A fájlmegnyitás sikertelen.'));
        this.show();
    }

    // The input, the key and the switches as they stand.
    stepInput(): StepInput {
        return { source: this.input.source(), key: this.key.value, hungarian: this.hungarian.checked, fromZero: this.fromZero.checked };
    }

    // Changes the enabled state of commands from outside the view (the other views' rows of the rules).
    apply(change: (state: rules.Enabled, texts: rules.Texts) => void): void {
        change(this.enabled, this.state());
        this.show();
    }

    // The input and the switches, as the key-recovery view analyses them; null without input.
    analysed(): { source: Source; hungarian: boolean; fromZero: boolean } | null {
        return this.input.hasText() ? { source: this.input.source(), hungarian: this.hungarian.checked, fromZero: this.fromZero.checked } : null;
    }

    // "Kulcs átvétele és visszafejtés": the key into the key field as if typed, then decoding where
    // the rules allow it. The focus goes to the output: in the key field it would encode again.
    decodeWith(key: string): void {
        this.key.value = key;
        this.apply(rules.keyRule);
        byId('output', HTMLTextAreaElement).focus();
        if (this.enabled.dekodolas)
            this.run(-1);
    }

    private on(command: rules.Command, action: () => void): void {
        this.buttons[command]?.addEventListener('click', action);
    }

    private afterTransform(command: rules.Command, action: () => void | Promise<void>): void {
        this.on(command, () => void this.lastRun.then(action));
    }

    private state(): rules.Texts {
        return { inputHasLines: this.input.hasText(), outputHasLines: this.outputLines > 0, keyTyped: this.key.value !== '' };
    }

    private texts(): Texts {
        return {
            input: this.input.hasText() ? this.input.source() : null,
            output: this.outputLines > 0 ? { kind: 'bytes', bytes: this.outputBytes } : null,
        };
    }

    private show(): void {
        for (const [command, button] of Object.entries(this.buttons) as Array<[rules.Command, HTMLButtonElement | null]>) {
            if (button === null)
                continue;
            const evaluation = command === 'betugyakorisag' || command === 'egyebek';
            button.disabled = !(this.enabled[command] && (!evaluation || this.enabled.kiertekeles));
        }
        // As in the main window: key recovery can be chosen while the input has text.
        this.keyRecovery.disabled = !this.input.hasText();
    }

    private encodeFromKey(): void {
        if (this.enabled.kodolas)
            this.run(1);
    }

    private run(direction: 1 | -1): void {
        const source = this.input.source();
        say(direction === 1 ? 'Kódolás folyamatban…' : 'Dekódolás folyamatban…');
        this.lastRun = this.transformer
            .transform(source, this.key.value, this.hungarian.checked, this.fromZero.checked, direction)
            .then((result) => {
                if (result === null)
                    return;
                this.setOutput(result);
                this.apply(rules.transformed);
                const count = result.lines.toLocaleString('hu-HU');
                say(direction === 1 ? `Kódolva: ${count} sor.` : `Dekódolva: ${count} sor.`);
            })
            .catch((error: unknown) => say(`A művelet nem sikerült: ${error instanceof Error ? error.message : String(error)}`));
    }

    private setOutput(result: { bytes: Uint8Array<ArrayBuffer>; shown: string; complete: boolean; lines: number }): void {
        this.outputBytes = result.bytes;
        this.outputLines = result.lines;
        this.output.setShown(result.shown, result.complete, { kind: 'bytes', bytes: result.bytes });
    }

    private clear(): void {
        this.input.clear();
        this.setOutput({ bytes: new Uint8Array(0), shown: '', complete: true, lines: 0 });
        this.key.value = '';
        this.evaluation.textsChanged();
        this.apply(rules.cleared);
        say('A szövegek és a kulcs törölve.');
    }

    private copyOutput(): void {
        if (this.outputLines > 0)
            this.input.set({ kind: 'bytes', bytes: this.outputBytes });
        else
            this.input.clear();
        this.evaluation.textsChanged();
        this.apply(rules.outputCopied);
        say('Az output az inputba került.');
    }

    private async load(): Promise<void> {
        const file = this.file.files?.[0];
        this.file.value = '';
        if (file === undefined) {
            say('A fájlmegnyitás sikertelen.');
            return;
        }
        try {
            const read = await readTextFile(file);
            this.input.set(read.source);
            this.evaluation.textsChanged();
            this.apply(rules.loaded);
            say(
                read.utf8
                    ? `„${file.name}”: a fájl UTF-8 kódolású; UTF-8 szövegként olvastam be.`
                    : `„${file.name}”: a fájl beolvasva.`,
            );
        } catch (error) {
            say(error instanceof FileProblem ? error.message : 'A fájlmegnyitás sikertelen.');
        }
    }

    private async save(): Promise<void> {
        try {
            await saveTextFile(this.outputBytes, SaveName);
        } catch {
            say('A fájlmentés sikertelen.');
            return;
        }
        this.apply((state) => rules.saved(state));
        say('Az output elmentve.');
    }
}
