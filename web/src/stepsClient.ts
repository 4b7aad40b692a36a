// The step-by-step view's side of the worker: hands the view's text to the worker once and then
// asks for steps. A worker started afresh (a newer transform ends a busy one) no longer holds the
// text; the text is then handed again and the step asked with it.
import type { Reply, Request } from './messages';
import type { Step, StepInput, StepPlace, StepText } from './stepMessages';
import { Superseded } from './workerClient';

export interface TakenText {
    text: StepText;
    step: Step | null;
}

function unexpected(reply: Reply): Error {
    return new Error(reply.kind === 'failure' ? reply.message : `unexpected reply: ${reply.kind}`);
}

export class StepsClient {
    private textId = 0;
    private held: StepInput | null = null;

    constructor(private readonly ask: (body: Request) => Promise<Reply>) {}

    // Hands `input` to the worker and gives the step at `at` in it.
    take(input: StepInput, at: StepPlace): Promise<TakenText> {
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
            return (await this.handOver(at)).step;
        }
        if (reply.kind === 'stepTextLost')
            return (await this.handOver(at)).step;
        if (reply.kind !== 'step')
            throw unexpected(reply);
        return reply.step;
    }

    private async handOver(at: StepPlace): Promise<TakenText> {
        if (this.held === null)
            throw new Error('no text to step through');
        for (;;) {
            try {
                const reply = await this.ask({ kind: 'stepText', textId: this.textId, at, ...this.held });
                if (reply.kind !== 'stepText')
                    throw unexpected(reply);
                return { text: reply.text, step: reply.step };
            } catch (error) {
                // Ended with a worker that a newer transform replaced: the fresh one is asked.
                if (!(error instanceof Superseded))
                    throw error;
            }
        }
    }
}
