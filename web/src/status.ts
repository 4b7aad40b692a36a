// Status sentences in the live region under the main view, read out by screen readers.
import { byId } from './dom';

export function say(sentence: string): void {
    byId('status', HTMLParagraphElement).textContent = sentence;
}
