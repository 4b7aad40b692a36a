// What the key-recovery view asks the module (KeyRecoveryBridge.cpp) through its worker, and the
// shapes of the answers. Every text in them is worded by the module's explanation layer.
import type { Source } from './messages';

export type KeyRecoveryChange =
    | { op: 'length'; length: number }
    | { op: 'candidate'; index: number }
    | { op: 'shift'; column: number; place: number }
    | { op: 'case'; column: number; swaps: boolean }
    | { op: 'key'; key: string };

export type KeyRecoveryRequest =
    | { kind: 'keyRecovery'; op: 'prepare' }
    | { kind: 'keyRecovery'; op: 'analyse'; source: Source; hungarian: boolean; fromZero: boolean }
    | ({ kind: 'keyRecovery' } & KeyRecoveryChange);

// The texts that do not depend on the analysis.
export interface RecoveryTexts {
    lengthsLead: string;
    coincidenceLead: string;
    kasiskiLead: string;
    coincidenceCaption: string;
    kasiskiCaption: string;
    columnsLead: string;
    columnTitles: string[];
    shiftTip: string;
    caseSwapCaption: string;
    caseSwapTip: string;
    resultLead: string;
    unit: string;
}

export interface MeasureChartData {
    caption: string;
    barsName: string;
    highlightedName: string;
    labels: string[];
    tips: string[];
    lineNames: string[];
    lineValues: number[];
    values: number[];
    highlighted: number; // the bar of the chosen length; outside the bars for none
}

export interface LengthsData {
    longest: number;
    chosen: number;
    suggestion: string;
    coincidence: MeasureChartData;
    kasiski: MeasureChartData;
    repeats: string[][]; // the Kasiski table's rows of cells
}

export interface ColumnData {
    position: string;
    lettersName: string;
    fitName: string;
    shiftName: string;
    caseSwapName: string;
    histogram: number[];
    expected: number[];
    letterTips: string[];
    fit: number[];
    fitLetters: string[];
    fitTips: string[];
    shift: number;
    caseBit: number;
    place: number;
    keyLetter: string;
    keyLetterName: string;
    reason: string;
}

export interface KeyData {
    key: string;
    score: string; // "pontszám: …", empty without a usable key
    preview: string;
}

export interface LessonData {
    lead: string;
    steps: Array<{ cells: string[]; sentence: string }>;
    unit: string;
}

export interface ChoicesData {
    columns: ColumnData[];
    key: KeyData;
}

export interface ChosenData extends ChoicesData {
    lengths: LengthsData;
    candidates: string[][];
    chosenCandidate: number;
    warnings: string[];
    lesson: LessonData | null;
}

export interface CandidateData extends ChoicesData {
    lengths: LengthsData;
}

export interface AnalysisData {
    headline: string;
    tip: string;
    places: Array<{ place: number; text: string }>;
    capitals: string[]; // the ring's letters as the columns fold them
    key: KeyData;
    chosen: ChosenData | null; // null: too few letters
    texts: RecoveryTexts;
}

export type KeyRecoveryReply =
    | { kind: 'keyRecoveryBusy'; headline: string }
    | { kind: 'keyRecovery'; op: 'prepare' }
    | { kind: 'keyRecovery'; op: 'analyse'; data: AnalysisData }
    | { kind: 'keyRecovery'; op: 'length'; data: ChosenData }
    | { kind: 'keyRecovery'; op: 'candidate'; data: CandidateData }
    | { kind: 'keyRecovery'; op: 'shift' | 'case'; data: ChoicesData }
    | { kind: 'keyRecovery'; op: 'key'; data: KeyData };

// The module's key-recovery functions (KeyRecoveryBridge.cpp).
export interface KeyRecoveryCore {
    prepareRecovery(): void;
    recoveryTexts(): RecoveryTexts;
    recoveryBusyHeadline(hungarian: boolean, fromZero: boolean): string;
    recoveryInput(size: number): Uint8Array;
    analyseRecoveryInput(hungarian: boolean, fromZero: boolean): Omit<AnalysisData, 'texts'>;
    chooseRecoveryLength(length: number): ChosenData;
    chooseRecoveryCandidate(index: number): CandidateData;
    setRecoveryShift(column: number, place: number): ChoicesData;
    setRecoveryCase(column: number, swaps: boolean): ChoicesData;
    setRecoveryKey(key: Uint8Array): KeyData;
}
