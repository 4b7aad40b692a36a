// Text files as the program writes them: Windows-1250 with CR LF line ends. A UTF-8 file is
// recognised (valid UTF-8 with at least one character beyond ASCII) and read as such.
import { download } from './dom';
import type { Source } from './messages';

// What the page holds comfortably: the text, its bytes and its output side by side.
export const MaxFileBytes = 200 * 1024 * 1024;

export class FileProblem extends Error {}

export interface ReadText {
    source: Source;
    utf8: boolean;
}

function hasNonAscii(bytes: Uint8Array): boolean {
    return bytes.some((byte) => byte >= 0x80);
}

export async function readTextFile(file: File): Promise<ReadText> {
    if (file.size > MaxFileBytes)
        throw new FileProblem(
            `„${file.name}”: a fájl túl nagy (${megabytes(file.size)} MB); legfeljebb ${megabytes(MaxFileBytes)} MB-os szöveget lehet megnyitni.`,
        );
    let bytes: Uint8Array<ArrayBuffer>;
    try {
        bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
        throw new FileProblem(`„${file.name}”: a fájl nem olvasható.`);
    }
    if (bytes.includes(0))
        throw new FileProblem(`„${file.name}”: a fájl nem szövegfájl.`);
    if (hasNonAscii(bytes)) {
        try {
            return { source: { kind: 'string', text: new TextDecoder('utf-8', { fatal: true }).decode(bytes) }, utf8: true };
        } catch {
            // not UTF-8: Windows-1250, as the program's own files
        }
    }
    return { source: { kind: 'bytes', bytes }, utf8: false };
}

function megabytes(size: number): string {
    return (size / (1024 * 1024)).toLocaleString('hu-HU', { maximumFractionDigits: 1 });
}

interface SaveFilePicker {
    showSaveFilePicker(options: {
        suggestedName: string;
        types: Array<{ description: string; accept: Record<string, string[]> }>;
    }): Promise<{ createWritable(): Promise<{ write(data: Blob): Promise<void>; close(): Promise<void> }> }>;
}

function hasSavePicker(w: Window): w is Window & SaveFilePicker {
    return 'showSaveFilePicker' in w;
}

// Saves through the browser's save dialog where it has one, else as a download. Rejects when the
// dialog is closed without a choice.
export async function saveTextFile(bytes: Uint8Array<ArrayBuffer>, name: string): Promise<void> {
    const blob = new Blob([bytes], { type: 'text/plain;charset=windows-1250' });
    if (!hasSavePicker(window)) {
        download(blob, name);
        return;
    }
    const handle = await window.showSaveFilePicker({
        suggestedName: name,
        types: [{ description: 'Szövegfájl', accept: { 'text/plain': ['.txt'] } }],
    });
    const writable = await handle.createWritable();
    await writable.write(blob);
    await writable.close();
}
