// The page: the main view beside the letter counts and the guide, all computing through the
// module in one worker.
import { byId } from './dom';
import { Evaluation } from './evaluation';
import { KeyRecoveryClient } from './keyRecoveryClient';
import { KeyRecoveryView } from './keyRecoveryView';
import * as rules from './commands';
import { MainView } from './mainView';
import type { Source } from './messages';
import { say } from './status';
import { StepsView } from './steps';
import { Superseded, WorkerClient } from './workerClient';

const worker = new WorkerClient();

async function letterTable(source: Source): Promise<string> {
    const reply = await worker.request({ kind: 'letterTable', source });
    if (reply.kind !== 'letterTable')
        throw new Error(reply.kind === 'failure' ? reply.message : 'unexpected reply');
    return reply.table;
}

async function sortLetterTable(table: string, column: number, descending: boolean): Promise<string> {
    const reply = await worker.request({ kind: 'sortLetterTable', table, column, descending });
    if (reply.kind !== 'letterTable')
        throw new Error(reply.kind === 'failure' ? reply.message : 'unexpected reply');
    return reply.table;
}

// A count cut short by a newer transform is simply left; any other failure is said.
function countFailed(error: unknown): void {
    if (!(error instanceof Superseded))
        say(`A betűk számlálása nem sikerült: ${error instanceof Error ? error.message : String(error)}`);
}

const guide = byId('guide', HTMLElement);
let view: MainView;
const steps = new StepsView(
    (body) => worker.request(body),
    () => view.stepInput(),
    () => byId('steps-open', HTMLButtonElement).focus(),
);
const evaluation = new Evaluation(letterTable, sortLetterTable, () => view.apply(rules.evaluationClosed));

view = new MainView(
    {
        async transform(source, key, hungarian, fromZero, direction) {
            try {
                const reply = await worker.request({ kind: 'transform', source, key, options: { hungarian, fromZero, direction } });
                if (reply.kind !== 'transform')
                    throw new Error(reply.kind === 'failure' ? reply.message : 'unexpected reply');
                return reply;
            } catch (error) {
                if (error instanceof Superseded)
                    return null;
                throw error;
            }
        },
    },
    {
        charts(texts) {
            view.apply(rules.evaluationShown);
            evaluation.fillCharts(texts).catch(countFailed);
        },
        tables(texts) {
            view.apply(rules.evaluationShown);
            evaluation.fillTables(texts).catch(countFailed);
        },
        guide() {
            guide.hidden = false;
            view.apply(rules.guideShown);
            byId('guide-close', HTMLButtonElement).focus();
        },
        steps(input) {
            steps.show(input);
        },
        textsChanged() {
            steps.markStale();
        },
    },
);

const keyRecovery = new KeyRecoveryView(new KeyRecoveryClient(), { analysed: () => view.analysed(), decodeWith: (key) => view.decodeWith(key) });

byId('guide-close', HTMLButtonElement).addEventListener('click', () => {
    guide.hidden = true;
    view.apply(rules.guideClosed);
});
// The page is read to its end (the key-recovery worker's source stands after this script).
const pageRead = new Promise<void>((resolve) => {
    if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', () => resolve(), { once: true });
    else
        resolve();
});
void Promise.all([worker.ready, pageRead]).then(() => {
    performance.mark('titkositas-ready');
    document.documentElement.dataset['ready'] = 'true';
    // Only now: loading both workers' modules at once would make the page ready later.
    keyRecovery.prepare();
});
