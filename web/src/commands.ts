// Which commands of the main view can be chosen, changed by the same rules as in the main window:
// the key rule, the input and output rules, and what each command sets once it has run.

export type Command =
    | 'kodolas'
    | 'dekodolas'
    | 'torlesek'
    | 'outputInputba'
    | 'kiertekeles'
    | 'betugyakorisag'
    | 'egyebek'
    | 'tajekoztato'
    | 'fajlba'
    | 'lepesenkent';

// What the rules look at: whether each text has a line, whether a key is typed.
export interface Texts {
    inputHasLines: boolean;
    outputHasLines: boolean;
    keyTyped: boolean;
}

export type Enabled = Record<Command, boolean>;

export function atStart(): Enabled {
    return {
        kodolas: false,
        dekodolas: false,
        torlesek: true,
        outputInputba: true,
        kiertekeles: false,
        betugyakorisag: false,
        egyebek: false,
        tajekoztato: true,
        fajlba: false,
        lepesenkent: false,
    };
}

function setEvaluation(state: Enabled, on: boolean): void {
    state.kiertekeles = on;
    state.betugyakorisag = on;
    state.egyebek = on;
}

export function keyRule(state: Enabled, texts: Texts): void {
    const k = texts.inputHasLines && texts.keyTyped;
    state.kodolas = k;
    state.dekodolas = k;
    state.lepesenkent = k;
    if (k)
        state.fajlba = false;
}

export function inputRule(state: Enabled, texts: Texts): void {
    setEvaluation(state, texts.inputHasLines);
    state.kodolas = texts.inputHasLines && texts.keyTyped;
    state.dekodolas = state.kodolas;
    state.lepesenkent = state.kodolas;
}

export function outputRule(state: Enabled, texts: Texts): void {
    setEvaluation(state, texts.outputHasLines);
}

// Encoding or decoding has written the output.
export function transformed(state: Enabled, texts: Texts): void {
    if (texts.outputHasLines)
        outputRule(state, texts);
    state.fajlba = true;
    state.torlesek = true;
    setEvaluation(state, true);
}

// A file has been read into the input.
export function loaded(state: Enabled, texts: Texts): void {
    keyRule(state, texts);
    state.torlesek = true;
    setEvaluation(state, true);
}

export function saved(state: Enabled): void {
    state.fajlba = false;
}

export function cleared(state: Enabled): void {
    for (const command of [
        'kodolas',
        'dekodolas',
        'fajlba',
        'torlesek',
        'outputInputba',
        'kiertekeles',
        'betugyakorisag',
        'egyebek',
        'lepesenkent',
    ] as const)
        state[command] = false;
}

// The output has been copied into the input line by line (the input rule runs for each line).
export function outputCopied(state: Enabled, texts: Texts): void {
    if (texts.inputHasLines)
        inputRule(state, texts);
    keyRule(state, texts);
}

// Either letter-count view has been filled.
export function evaluationShown(state: Enabled): void {
    state.betugyakorisag = false;
}

export function evaluationClosed(state: Enabled): void {
    setEvaluation(state, true);
}

export function guideShown(state: Enabled): void {
    state.tajekoztato = false;
}

export function guideClosed(state: Enabled): void {
    state.tajekoztato = true;
}
