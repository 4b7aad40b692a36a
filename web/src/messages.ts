// What the worker is asked and what it answers.
import type { TransformOptions } from './core';

export type Request =
    | { kind: 'transform'; text: string; key: string; options: TransformOptions }
    | { kind: 'letterTable'; text: string }
    | { kind: 'sortLetterTable'; table: string; column: number; descending: boolean };

export interface TransformResult {
    kind: 'transform';
    bytes: Uint8Array<ArrayBuffer>; // Windows-1250, CR LF line ends: what a save writes
    text: string; // the same for the output area
    lines: number;
}

export type Reply =
    | TransformResult
    | { kind: 'letterTable'; table: string }
    | { kind: 'failure'; message: string }
    | { kind: 'ready' };

export interface Envelope<T> {
    id: number;
    body: T;
}
