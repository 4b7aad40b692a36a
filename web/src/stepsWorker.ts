// The worker's side of the step-by-step view: the view's text goes into the module once, under
// the view's id for it; each step is then described by the module from the text it holds.
import type { CoreModule } from './core';
import type { Cp1250Encoder } from './cp1250';
import type { StepReply, StepRequest } from './stepMessages';
import './stepCore';

let heldTextId = 0;

export function answerStep(core: CoreModule, encoder: Cp1250Encoder, request: StepRequest): StepReply {
    const { index, direction, side } = request.at;
    if (request.kind === 'step') {
        if (request.textId !== heldTextId)
            return { kind: 'stepTextLost' };
        return { kind: 'step', step: core.stepAt(index, direction, side) };
    }
    heldTextId = 0; // until the new text is taken whole
    const bytes = request.source.kind === 'bytes' ? request.source.bytes : encoder.encode(request.source.text);
    core.stepTextBuffer(bytes.length).set(bytes);
    const text = core.setStepText(encoder.encode(request.key), request.hungarian, request.fromZero);
    heldTextId = request.textId;
    return { kind: 'stepText', text, step: core.stepAt(index, direction, side) };
}
