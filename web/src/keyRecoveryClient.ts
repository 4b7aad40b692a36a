// The key-recovery view's own worker, beside the one the main view transforms with: an analysis of
// a long text never holds up a transform, nor a transform an analysis. A newer analysis supersedes
// a running one: the busy worker is ended and a fresh one started, so the newest request is
// answered at once instead of after the older one; a change asked while an analysis runs waits for
// it. Nothing here runs the analysis on the page's thread.
import type { AnalysisData, CandidateData, ChoicesData, ChosenData, KeyData, KeyRecoveryChange } from './keyRecoveryMessages';
import type { Envelope, Reply, Request, Source } from './messages';
import { Superseded, lessonsWorkerUrl } from './workerClient';

interface Pending {
    resolve(reply: Reply): void;
    reject(error: Error): void;
}

// The worker's first message, once its module is loaded.
const ReadyId = 0;

function failure(reply: Reply): Error {
    return new Error(reply.kind === 'failure' ? reply.message : `unexpected reply: ${reply.kind}`);
}

export class KeyRecoveryClient {
    private readonly pending = new Map<number, Pending>();
    private nextId = ReadyId + 1;
    private runningAnalysis = 0;
    private worker: Worker | null = null;
    private onBusy: (headline: string) => void = () => undefined;

    // Loads the module and builds the language models ahead of the first analysis.
    warmUp(): void {
        if (this.worker === null)
            void this.send({ kind: 'keyRecovery', op: 'prepare' }, false);
    }

    // The whole analysis of `source`; `busy` gets the headline that says it is running.
    async analyse(source: Source, hungarian: boolean, fromZero: boolean, busy: (headline: string) => void): Promise<AnalysisData> {
        if (this.runningAnalysis !== 0)
            this.restart();
        this.onBusy = busy;
        const reply = await this.send({ kind: 'keyRecovery', op: 'analyse', source, hungarian, fromZero }, true);
        if (reply.kind !== 'keyRecovery' || reply.op !== 'analyse')
            throw failure(reply);
        return reply.data;
    }

    change(change: { op: 'length'; length: number }): Promise<ChosenData>;
    change(change: { op: 'candidate'; index: number }): Promise<CandidateData>;
    change(change: { op: 'shift'; column: number; place: number } | { op: 'case'; column: number; swaps: boolean }): Promise<ChoicesData>;
    change(change: { op: 'key'; key: string }): Promise<KeyData>;
    async change(change: KeyRecoveryChange): Promise<ChosenData | CandidateData | ChoicesData | KeyData> {
        const reply = await this.send({ kind: 'keyRecovery', ...change }, false);
        if (reply.kind !== 'keyRecovery' || reply.op !== change.op)
            throw failure(reply);
        return reply.data;
    }

    private send(body: Request, analysis: boolean): Promise<Reply> {
        const worker = (this.worker ??= this.start());
        const id = this.nextId++;
        if (analysis)
            this.runningAnalysis = id;
        return new Promise<Reply>((resolve, reject) => {
            this.pending.set(id, { resolve, reject });
            worker.postMessage({ id, body } satisfies Envelope<Request>);
        });
    }

    private start(): Worker {
        const worker = new Worker(lessonsWorkerUrl());
        worker.onmessage = (event: MessageEvent<Envelope<Reply>>) => {
            const { id, body } = event.data;
            if (id === ReadyId)
                return;
            if (body.kind === 'keyRecoveryBusy') {
                if (id === this.runningAnalysis)
                    this.onBusy(body.headline);
                return;
            }
            const pending = this.pending.get(id);
            this.pending.delete(id);
            if (id === this.runningAnalysis)
                this.runningAnalysis = 0;
            pending?.resolve(body);
        };
        return worker;
    }

    private restart(): void {
        this.worker?.terminate();
        for (const pending of this.pending.values())
            pending.reject(new Superseded());
        this.pending.clear();
        this.runningAnalysis = 0;
        this.worker = null;
        this.warmUp();
    }
}
