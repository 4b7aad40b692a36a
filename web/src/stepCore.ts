// The step-by-step view's functions of the module (StepBridge.cpp), added to the module's type.
import type { Step, StepText } from './stepMessages';

declare module './core' {
    interface CoreModule {
        // Room for the view's next text of `size` bytes (Windows-1250).
        stepTextBuffer(size: number): Uint8Array;
        // Takes the text written into that room.
        takeStepText(): void;
        // Steps through it with the key (Windows-1250) under the switches.
        setStepKey(key: Uint8Array, hungarian: boolean, fromZero: boolean): StepText;
        // The step at character `index` (from 0) in `direction`, `side` strip cells on each side;
        // null when the text or the key is empty.
        stepAt(index: number, direction: 1 | -1, side: number): Step | null;
    }
}
