// The page's side of the worker. A newer transform supersedes a running one: the busy worker is
// ended and a fresh one started, so the newest request is answered at once instead of after the
// older one.
import type { Envelope, Reply, Request } from './messages';

// A worker's script, made from the page element that holds its source (the sources are the page's
// largest part, so the page does not run them as its own script).
function workerScript(elementId: string): string {
    const source = document.getElementById(elementId)?.textContent ?? '';
    return URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
}

// The main view's worker, with the core module, which starts at once.
export const workerUrl = workerScript('core-worker');

// The key-recovery view's worker, with the analysis and its language models besides: made when that
// view first starts one. Its source stands after the page's script, so that reading it does not delay
// the page; it is whole once the page is read.
let lessonsUrl: string | undefined;
export function lessonsWorkerUrl(): string {
    if (document.readyState === 'loading')
        throw new Error('Az oldal még töltődik; egy pillanat múlva próbáld újra.');
    lessonsUrl ??= workerScript('lessons-worker');
    return lessonsUrl;
}

export class Superseded extends Error {
    constructor() {
        super('superseded');
    }
}

interface Pending {
    resolve(reply: Reply): void;
    reject(error: Error): void;
}

// The worker's first message, once its module is loaded.
const ReadyId = 0;

export class WorkerClient {
    private readonly url = workerUrl;
    private readonly pending = new Map<number, Pending>();
    private nextId = ReadyId + 1;
    private runningTransform = 0;
    private signalReady: () => void = () => undefined;
    // Resolves when the first worker has loaded the module.
    readonly ready = new Promise<void>((resolve) => {
        this.signalReady = resolve;
    });
    private worker = this.start();

    request(body: Request): Promise<Reply> {
        if (body.kind === 'transform' && this.runningTransform !== 0)
            this.restart();
        const id = this.nextId++;
        if (body.kind === 'transform')
            this.runningTransform = id;
        return new Promise<Reply>((resolve, reject) => {
            this.pending.set(id, { resolve, reject });
            this.worker.postMessage({ id, body } satisfies Envelope<Request>);
        });
    }

    private start(): Worker {
        const worker = new Worker(this.url);
        worker.onmessage = (event: MessageEvent<Envelope<Reply>>) => {
            const { id, body } = event.data;
            if (id === ReadyId) {
                this.signalReady();
                return;
            }
            const pending = this.pending.get(id);
            this.pending.delete(id);
            if (id === this.runningTransform)
                this.runningTransform = 0;
            pending?.resolve(body);
        };
        return worker;
    }

    private restart(): void {
        this.worker.terminate();
        for (const pending of this.pending.values())
            pending.reject(new Superseded());
        this.pending.clear();
        this.runningTransform = 0;
        this.worker = this.start();
    }
}
