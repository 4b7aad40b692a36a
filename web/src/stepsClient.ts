// The step-by-step view's side of the worker: hands the view's text to the worker once, the key
// and switches whenever they change, and then asks for steps. A worker started afresh (a newer
// transform ends a busy one) no longer holds the text; the text is then handed again.
import type { Reply, Request, Source } from './messages';
import type { Step, StepInput, StepPlace, StepText } from './stepMessages';
import { Superseded } from './workerClient';

export interface TakenText {
    text: StepText;
    step: Step | null;
}

function unexpected(reply: Reply): Error {
    return new Error(reply.kind === 'failure' ? reply.message : `unexpected reply: ${reply.kind}`);
}

// The same text: the same bytes the main view holds, or the same typed text.
function sameSource(a: Source, b: Source | undefined): boolean {
    if (b === undefined || a.kind !== b.kind)
        return false;
    return a.kind === 'bytes' ? a.bytes === (b as typeof a).bytes : a.text === (b as typeof a).text;
}

export class StepsClient {
    private textId = 0;
    private sourceId = 0;
    private sentSourceId = 0; // the text the worker holds, as far as known
    private held: StepInput | null = null;

    constructor(private readonly ask: (body: Request) => Promise<Reply>) {}

    // Hands `input` to the worker (its text only when it changed) and gives the step at `at` in it.
    take(input: StepInput, at: StepPlace): Promise<TakenText> {
        if (!sameSource(input.source, this.held?.source))
            ++this.sourceId;
        this.held = input;
        ++this.textId;
        return this.handOver(at);
    }

    async step(at: StepPlace): Promise<Step | null> {
        let reply: Reply;
        try {
            reply = await this.ask({ kind: 'step', textId: this.textId, at });
        } catch (error) {
            if (!(error instanceof Superseded))
                throw error;
            this.sentSourceId = 0;
            return (await this.handOver(at)).step;
        }
        if (reply.kind === 'stepTextLost') {
            this.sentSourceId = 0;
            return (await this.handOver(at)).step;
        }
        if (reply.kind !== 'step')
            throw unexpected(reply);
        return reply.step;
    }

    private async handOver(at: StepPlace): Promise<TakenText> {
        const held = this.held;
        if (held === null)
            throw new Error('no text to step through');
        for (;;) {
            const withText = this.sentSourceId !== this.sourceId;
            let reply: Reply;
            try {
                reply = await this.ask({
                    kind: 'stepText',
                    textId: this.textId,
                    sourceId: this.sourceId,
                    source: withText ? held.source : null,
                    key: held.key,
                    hungarian: held.hungarian,
                    fromZero: held.fromZero,
                    at,
                });
            } catch (error) {
                // Ended with a worker that a newer transform replaced: the fresh one holds nothing.
                if (!(error instanceof Superseded))
                    throw error;
                this.sentSourceId = 0;
                continue;
            }
            if (reply.kind === 'stepTextLost' && !withText) {
                this.sentSourceId = 0;
                continue;
            }
            if (reply.kind !== 'stepText')
                throw unexpected(reply);
            this.sentSourceId = this.sourceId;
            return { text: reply.text, step: reply.step };
        }
    }
}
