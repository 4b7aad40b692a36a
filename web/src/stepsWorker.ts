// The worker's side of the step-by-step view: the view's text goes into the module once, under
// the view's id for it, and the key and switches under another; each step is then described by the
// module from the text it holds.
import type { CoreModule } from './core';
import type { Cp1250Encoder } from './cp1250';
import type { StepReply, StepRequest } from './stepMessages';
import './stepCore';

let heldSourceId = 0;
let heldTextId = 0;

export function answerStep(core: CoreModule, encoder: Cp1250Encoder, request: StepRequest): StepReply {
    const { index, direction, side } = request.at;
    if (request.kind === 'step') {
        if (request.textId !== heldTextId)
            return { kind: 'stepTextLost' };
        return { kind: 'step', step: core.stepAt(index, direction, side) };
    }
    // Until the new text and key are taken whole, no id is held.
    heldTextId = 0;
    if (request.source !== null) {
        heldSourceId = 0;
        const { source } = request;
        const bytes = source.kind === 'bytes' ? source.bytes : encoder.encode(source.text);
        core.stepTextBuffer(bytes.length).set(bytes);
        core.takeStepText();
        heldSourceId = request.sourceId;
    } else if (request.sourceId !== heldSourceId) {
        return { kind: 'stepTextLost' };
    }
    const text = core.setStepKey(encoder.encode(request.key), request.hungarian, request.fromZero);
    heldTextId = request.textId;
    return { kind: 'stepText', text, step: core.stepAt(index, direction, side) };
}
