// The module's bridge (Bridge.cpp), as the worker calls it. Texts go in as bytes; the views that
// come back point into the module's memory and hold only until the next call.

export interface TransformOptions {
    hungarian: boolean;
    fromZero: boolean;
    direction: 1 | -1;
}

export interface CoreModule {
    // The hard lines of `text`, transformed, each ended by CR LF.
    transformText(text: Uint8Array, key: Uint8Array, options: TransformOptions): Uint8Array;
    // The letter table of the text: 27 lines of 4 tab-separated cells, the titles first.
    letterTable(text: Uint8Array): string;
    // The table's letter rows sorted once by column 1, 2 or 3.
    sortLetterTable(table: string, column: number, descending: boolean): string;
    // The Unicode code point of each Windows-1250 byte.
    cp1250CodePoints(): Uint32Array;
}

export type CreateCoreModule = () => Promise<CoreModule>;
