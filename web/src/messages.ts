// What the worker is asked and what it answers.
import type { StepReply, StepRequest } from './stepMessages';
import type { TransformOptions } from './core';
import type { KeyRecoveryReply, KeyRecoveryRequest } from './keyRecoveryMessages';

// A text as the page holds it: typed (Unicode, encoded by the worker) or Windows-1250 bytes.
export type Source = { kind: 'string'; text: string } | { kind: 'bytes'; bytes: Uint8Array<ArrayBuffer> };

export type Request =
    | StepRequest
    | { kind: 'transform'; source: Source; key: string; options: TransformOptions }
    | { kind: 'letterTable'; source: Source }
    | { kind: 'sortLetterTable'; table: string; column: number; descending: boolean }
    | KeyRecoveryRequest;

// The most of a text that a text area shows: a browser lays out a larger one too slowly.
export const ShownCharacters = 30000;

export interface TransformResult {
    kind: 'transform';
    bytes: Uint8Array<ArrayBuffer>; // Windows-1250, CR LF line ends: what a save writes
    shown: string; // the text, or its first ShownCharacters characters
    complete: boolean; // `shown` is the whole text
    lines: number;
}

export type Reply =
    | StepReply
    | TransformResult
    | { kind: 'letterTable'; table: string }
    | KeyRecoveryReply
    | { kind: 'failure'; message: string }
    | { kind: 'ready' };

export interface Envelope<T> {
    id: number;
    body: T;
}
