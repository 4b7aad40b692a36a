// The module's bridge (Bridge.cpp), as the worker calls it. A text is written into the input
// buffer; the views that come back point into the module's memory and hold only until the next call.

import type { KeyRecoveryCore } from './keyRecoveryMessages';

export interface TransformOptions {
    hungarian: boolean;
    fromZero: boolean;
    direction: 1 | -1;
}

export interface CoreModule extends KeyRecoveryCore {
    // Room for the next text of `size` bytes (Windows-1250).
    inputBuffer(size: number): Uint8Array;
    // The input's hard lines, transformed, each ended by CR LF.
    transformInput(key: Uint8Array, options: TransformOptions): Uint8Array;
    // The letter table of the input: 27 lines of 4 tab-separated cells, the titles first.
    letterTableOfInput(): string;
    // The table's letter rows sorted once by column 1, 2 or 3.
    sortLetterTable(table: string, column: number, descending: boolean): string;
    // The Unicode code point of each Windows-1250 byte.
    cp1250CodePoints(): Uint32Array;
}

export type CreateCoreModule = () => Promise<CoreModule>;
