// The worker that runs the module: transforms and letter tables of any size, away from the page's
// thread. The module is loaded once; requests are answered in the order they come.
import type { CoreModule, CreateCoreModule } from './core';
import { Cp1250Encoder } from './cp1250';
import { answerKeyRecovery } from './keyRecoveryWorker';
import { type Envelope, type Reply, type Request, type Source, ShownCharacters } from './messages';
import { answerStep } from './stepsWorker';

declare const createCoreModule: CreateCoreModule;
declare const self: DedicatedWorkerGlobalScope;

// The module would first fetch its own embedded wasm (a data: URL), which the page's policy
// forbids and reports; without fetch it decodes the URL itself.
Reflect.deleteProperty(self, 'fetch');
Object.defineProperty(self, 'fetch', { value: undefined });

const ready: Promise<{ core: CoreModule; encoder: Cp1250Encoder }> = createCoreModule().then((core) => ({
    core,
    encoder: new Cp1250Encoder(core.cp1250CodePoints().slice()),
}));
void ready.then(() => self.postMessage({ id: 0, body: { kind: 'ready' } } satisfies Envelope<Reply>));
const decoder = new TextDecoder('windows-1250');
const LineFeed = 0x0a;

function countLines(bytes: Uint8Array): number {
    let lines = 0;
    for (let i = bytes.indexOf(LineFeed); i >= 0; i = bytes.indexOf(LineFeed, i + 1))
        ++lines;
    return lines;
}

// Writes the text into the module's input buffer.
function setInput(core: CoreModule, encoder: Cp1250Encoder, source: Source): void {
    const bytes = source.kind === 'bytes' ? source.bytes : encoder.encode(source.text);
    core.inputBuffer(bytes.length).set(bytes);
}

function answer(core: CoreModule, encoder: Cp1250Encoder, id: number, request: Request): [Reply, Transferable[]] {
    switch (request.kind) {
        case 'stepText':
        case 'step':
            return [answerStep(core, encoder, request), []];
        case 'transform': {
            setInput(core, encoder, request.source);
            const bytes = core.transformInput(encoder.encode(request.key), request.options).slice();
            const complete = bytes.length <= ShownCharacters;
            const shown = decoder.decode(complete ? bytes : bytes.subarray(0, ShownCharacters));
            return [{ kind: 'transform', bytes, shown, complete, lines: countLines(bytes) }, [bytes.buffer]];
        }
        case 'letterTable':
            setInput(core, encoder, request.source);
            return [{ kind: 'letterTable', table: core.letterTableOfInput() }, []];
        case 'sortLetterTable':
            return [
                {
                    kind: 'letterTable',
                    table: core.sortLetterTable(request.table, request.column, request.descending),
                },
                [],
            ];
        case 'keyRecovery':
            return [answerKeyRecovery(core, encoder, request, (busy) => self.postMessage({ id, body: busy } satisfies Envelope<Reply>)), []];
    }
}

self.onmessage = async (event: MessageEvent<Envelope<Request>>) => {
    const { id, body } = event.data;
    const { core, encoder } = await ready;
    try {
        const [reply, transfer] = answer(core, encoder, id, body);
        self.postMessage({ id, body: reply } satisfies Envelope<Reply>, transfer);
    } catch (error) {
        const message = error instanceof Error ? error.message : String(error);
        self.postMessage({ id, body: { kind: 'failure', message } } satisfies Envelope<Reply>);
    }
};
