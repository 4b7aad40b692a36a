// What the step-by-step view asks the worker and what it answers. The worker holds one text for
// the view at a time: its bytes under one id, given only when the text itself changed, and the key
// and switches with them under another. Asked under ids it does not hold (a worker started afresh
// holds none), it answers 'stepTextLost', and the view hands the text again.
import type { Source } from './messages';

// The main view's input, key and switches, as the view steps through them.
export interface StepInput {
    source: Source;
    key: string;
    hungarian: boolean;
    fromZero: boolean;
}

// Which step: the character's number (from 0), the direction, the strip cells on each side.
export interface StepPlace {
    index: number;
    direction: 1 | -1;
    side: number;
}

export type StepRequest =
    | {
          kind: 'stepText';
          textId: number; // the text with the key and switches
          sourceId: number; // the text alone
          source: Source | null; // null: the text held under sourceId
          key: string;
          hungarian: boolean;
          fromZero: boolean;
          at: StepPlace;
      }
    | { kind: 'step'; textId: number; at: StepPlace };

// What the view shows of a text whatever the place.
export interface StepText {
    characters: number; // 0: nothing to step
    headline: string;
    length: string; // beside the place box
    ringLetters: string; // one letter per ring place
    ringCaption: string;
    table: string; // the Vigenère table, a row of ringLetters.length letters and "\n" per key letter
}

export interface StripCell {
    lineBreak: boolean;
    text: string;
    tip?: string; // a line break's
    index?: number; // a character's number, from 0
    place?: string; // its number from 1, as written
    key?: string;
    result?: string;
    inRing?: boolean;
}

export interface Step {
    index: number;
    place: string;
    strip: StripCell[];
    innerLetters: string; // the result of each ring letter under the current key character
    ringMark: number; // the current letter's ring place from 0; -1: outside the ring
    tableRow: number; // -1: the key character has no row
    tableColumn: number; // -1: no column
    sentence: string;
    caseChanged: boolean;
    tableLead: string;
    printedPlace: string;
}

export type StepReply =
    | { kind: 'stepText'; text: StepText; step: Step | null }
    | { kind: 'step'; step: Step | null }
    | { kind: 'stepTextLost' };
