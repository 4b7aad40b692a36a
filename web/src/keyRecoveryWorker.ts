// The worker's side of key recovery: the text written into the module's own buffer, the analysis
// run, the student's changes answered from what it kept. Before a long analysis the headline that
// says it is running goes out at once.
import type { Cp1250Encoder } from './cp1250';
import type { KeyRecoveryCore, KeyRecoveryReply, KeyRecoveryRequest } from './keyRecoveryMessages';

export function answerKeyRecovery(
    core: KeyRecoveryCore,
    encoder: Cp1250Encoder,
    request: KeyRecoveryRequest,
    busy: (reply: KeyRecoveryReply) => void,
): KeyRecoveryReply {
    switch (request.op) {
        case 'prepare':
            core.prepareRecovery();
            return { kind: 'keyRecovery', op: 'prepare' };
        case 'analyse': {
            busy({ kind: 'keyRecoveryBusy', headline: core.recoveryBusyHeadline(request.hungarian, request.fromZero) });
            const { source } = request;
            const bytes = source.kind === 'bytes' ? source.bytes : encoder.encode(source.text);
            core.recoveryInput(bytes.length).set(bytes);
            const data = { ...core.analyseRecoveryInput(request.hungarian, request.fromZero), texts: core.recoveryTexts() };
            return { kind: 'keyRecovery', op: 'analyse', data };
        }
        case 'length':
            return { kind: 'keyRecovery', op: 'length', data: core.chooseRecoveryLength(request.length) };
        case 'candidate':
            return { kind: 'keyRecovery', op: 'candidate', data: core.chooseRecoveryCandidate(request.index) };
        case 'shift':
            return { kind: 'keyRecovery', op: 'shift', data: core.setRecoveryShift(request.column, request.place) };
        case 'case':
            return { kind: 'keyRecovery', op: 'case', data: core.setRecoveryCase(request.column, request.swaps) };
        case 'key':
            return { kind: 'keyRecovery', op: 'key', data: core.setRecoveryKey(encoder.encode(request.key)) };
    }
}
